/*
 * Counts the ProcessFace calls of a walk; the count starts again from 0 at each Initialize.
 */
#include <JovFactory/JovFaceVisitorGetNoFaces.h>

namespace JovEntities
{
void JovFaceVisitorGetNoFaces::Initialize(const JovShapeFoldable*) { _faceCount = 0; }

void JovFaceVisitorGetNoFaces::ProcessFace(const JovFace*, const JovFace*, const Aff_transformation_3&)
{
    ++_faceCount;
}

void JovFaceVisitorGetNoFaces::Finish() {}
} // namespace JovEntities
