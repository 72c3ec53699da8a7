#pragma once

#include <JovFactory/JovFaceVisitor.h>

#include <utility>
#include <vector>

namespace JovEntities
{
class JovFace;
class JovSolid;
} // namespace JovEntities

namespace JovTools
{
class JovGenericExporter;

// The face visitor a derived exporter walks a foldable shape with: the fold angles over the
// animation, and at the export's time.
class JovFaceVisitorExporter : public JovEntities::JovFaceVisitor
{
public:
    explicit JovFaceVisitorExporter(JovEntities::JovLogListener* listener);
    JovFaceVisitorExporter(const JovFaceVisitorExporter&) = default;
    JovFaceVisitorExporter& operator=(const JovFaceVisitorExporter&) = default;
    ~JovFaceVisitorExporter() override = default;

    // The exporter whose frozen or default time applies.
    virtual const JovGenericExporter* GetExporter() const = 0;
    // One (time, angle) pair per animation step of solid for the fold joining the two faces (in
    // either order); empty when no fold joins them.
    virtual std::vector<std::pair<double, double>> GetValueArray(const JovEntities::JovSolid* solid,
                                                                 const JovEntities::JovFace* first,
                                                                 const JovEntities::JovFace* second) const;
    // That fold's angle at the exporter's time, interpolated between the pairs of GetValueArray.
    virtual double GetAngleAtDefaultTime(const JovEntities::JovSolid* solid, const JovEntities::JovFace* first,
                                         const JovEntities::JovFace* second) const;
};
} // namespace JovTools
