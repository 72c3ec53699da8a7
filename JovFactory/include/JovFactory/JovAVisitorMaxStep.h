#pragma once

#include <JovFactory/JovAssemblyVisitor.h>

namespace JovEntities
{
// The largest step index over the solids of an assembly; 0 without solids.
class JovAVisitorMaxStep : public JovAssemblyVisitor
{
public:
    explicit JovAVisitorMaxStep(const Aff_transformation_3& transformation = Aff_transformation_3(CGAL::IDENTITY));

    bool Initialize(JovAssembly* assembly) override;
    void ProcessSolid(JovSolid* solid) override;

    const int& GetMaxStep() const { return _maxStep; }

private:
    int _maxStep;
};
} // namespace JovEntities
