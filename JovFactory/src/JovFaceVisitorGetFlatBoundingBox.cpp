/*
 * Grows a 2D box around the mesh points of the visited faces in their own flat coordinates; the
 * transformation is ignored. Faces without a mesh add nothing, so a walk that meets no mesh leaves
 * the empty box.
 */
#include <JovFactory/JovFaceVisitorGetFlatBoundingBox.h>

#include <JovFactory/JovFace.h>

#include <JovBasics/JovMesh2D.h>

namespace JovEntities
{
JovFaceVisitorGetFlatBoundingBox::JovFaceVisitorGetFlatBoundingBox() = default;

// CGAL's default box is the empty one: minima +infinity, maxima -infinity.
void JovFaceVisitorGetFlatBoundingBox::Initialize(const JovShapeFoldable*) { _box = Bbox_2(); }

void JovFaceVisitorGetFlatBoundingBox::ProcessFace(const JovFace* face, const JovFace*, const Aff_transformation_3&)
{
    const JovBasics::JovMesh2D* mesh = face->GetMesh2D();
    if (mesh == nullptr)
        return;
    for (unsigned int i = 0; i < mesh->GetNoPoints(); ++i)
        _box += mesh->GetPoint(i).bbox();
}

void JovFaceVisitorGetFlatBoundingBox::Finish() {}
} // namespace JovEntities
