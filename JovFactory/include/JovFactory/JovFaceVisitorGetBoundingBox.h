#pragma once

#include <JovFactory/JovFaceVisitor.h>

namespace JovEntities
{
// The 3D box of every face's outer contour at heights 0 and thickness, folded.
class JovFaceVisitorGetBoundingBox : public JovFaceVisitor
{
public:
    JovFaceVisitorGetBoundingBox() = default;

    void Initialize(const JovShapeFoldable* shape) override;
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) override;
    void Finish() override;
    bool IsThicknessAware() const override { return true; }
    // Empty (minima +infinity, maxima -infinity) until a face with a loop is met.
    const Bbox_3& GetBoundingBox() const { return _box; }

private:
    Bbox_3 _box;
};
} // namespace JovEntities
