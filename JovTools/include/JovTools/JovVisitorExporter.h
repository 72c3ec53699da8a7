#pragma once

#include <JovBasics/JovKernel.h>
#include <JovFactory/JovAssemblyVisitor.h>
#include <JovFactory/JovPosition.h>

#include <utility>
#include <vector>

namespace JovEntities
{
class JovSolid;
}

namespace JovTools
{
// The assembly visitor a derived exporter obtains the positions of a solid with: over the whole
// animation, or the one position of a frozen step.
class JovVisitorExporter : public JovEntities::JovAssemblyVisitor
{
public:
    JovVisitorExporter(const Aff_transformation_3& transformation, JovEntities::JovLogListener* listener);
    JovVisitorExporter(const JovVisitorExporter&) = default;
    JovVisitorExporter& operator=(const JovVisitorExporter&) = default;
    ~JovVisitorExporter() override = default;

    // Answered from the derived visitor's exporter (isFreezed, freezeStep).
    virtual bool IsFreezed() const = 0;
    virtual unsigned int FreezedStep() const = 0;
    // Frozen: the position at the frozen step (the last one when the solid has fewer), appended
    // at time 0, index 0. Otherwise every sampled position replaces positions; index is the last.
    virtual void GetSolidPositions(const JovEntities::JovSolid* solid,
                                   std::vector<std::pair<float, JovEntities::JovPosition>>& positions,
                                   int& index) const;
    // The solid's place in the assembly for this export: the transformation of the position
    // GetSolidPositions picks. Throws std::out_of_range for a solid without positions.
    Aff_transformation_3 GetSolidPlacement(const JovEntities::JovSolid* solid) const;
};
} // namespace JovTools
