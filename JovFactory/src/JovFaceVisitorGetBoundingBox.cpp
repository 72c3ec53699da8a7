/*
 * Grows a 3D box around the visited faces as they are placed by their transformations, from the
 * points of the outer loop only.
 */
#include <JovFactory/JovFaceVisitorGetBoundingBox.h>

#include <JovFactory/JovFace.h>
#include <JovFactory/JovShapeFoldable.h>

#include <JovBasics/JovLoop.h>

namespace JovEntities
{
void JovFaceVisitorGetBoundingBox::Initialize(const JovShapeFoldable*) { _box = Bbox_3(); }

void JovFaceVisitorGetBoundingBox::ProcessFace(const JovFace* face, const JovFace*, const Aff_transformation_3& T)
{
    const JovBasics::JovLoop* outer = face->GetOuterLoop();
    if (outer == nullptr)
        return;
    const double t = _pShape->GetThickness();
    for (const auto& pointAndFlag : *outer)
    {
        const Point_2& p = pointAndFlag.first;
        // Both surfaces count, since a turned face puts its thickness along another axis than z.
        _box += T(Point_3(p.x(), p.y(), 0.0)).bbox();
        _box += T(Point_3(p.x(), p.y(), t)).bbox();
    }
}

void JovFaceVisitorGetBoundingBox::Finish() {}
} // namespace JovEntities
