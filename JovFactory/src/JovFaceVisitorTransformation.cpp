/*
 * Keeps the transformation with which the walk places one face, chosen by id; if no face has that
 * id, _transformation stays unchanged.
 */
#include <JovFactory/JovFaceVisitorTransformation.h>

#include <JovFactory/JovFace.h>

namespace JovEntities
{
void JovFaceVisitorTransformation::Initialize(const JovShapeFoldable*) {}

void JovFaceVisitorTransformation::ProcessFace(const JovFace* face, const JovFace*, const Aff_transformation_3& T)
{
    if (static_cast<long long>(face->GetId()) == _faceId)
        _transformation = T;
}

void JovFaceVisitorTransformation::Finish() {}
} // namespace JovEntities
