/*
 * Keeps what FaceWalkHelpers::Joining returns for one chosen face, matched by pointer, and the
 * face it was reached from; null until that face is met.
 */
#include <JovFactory/JovFaceVisitorFoldFromFace.h>

#include "FaceWalkHelpers.h"

namespace JovEntities
{
void JovFaceVisitorFoldFromFace::Initialize(const JovShapeFoldable*) { _pFold = nullptr; }

void JovFaceVisitorFoldFromFace::ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3&)
{
    if (face == _pFace)
        _pFold = FaceWalkHelpers::Joining(*_pShape, face, from);
}

void JovFaceVisitorFoldFromFace::Finish() {}
} // namespace JovEntities
