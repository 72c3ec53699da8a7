#pragma once

#include <JovFactory/JovFaceVisitor.h>

namespace JovEntities
{
// The box of the unfolded blank: every point of every face's flat mesh, whatever the fold
// angles. Empty (minima +infinity, maxima -infinity) until a face is met.
class JovFaceVisitorGetFlatBoundingBox : public JovFaceVisitor
{
public:
    JovFaceVisitorGetFlatBoundingBox();

    void Initialize(const JovShapeFoldable* shape) override;
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) override;
    void Finish() override;
    const Bbox_2& GetFlatBoundingBox() const { return _box; }

private:
    Bbox_2 _box;
};
} // namespace JovEntities
