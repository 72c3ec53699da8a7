/*
 * Looks up the fold that leads to the face with a given id, and throws rather than hand out null.
 */
#include <JovFactory/JovFaceVisitorGetFoldFromFace.h>

#include "FaceWalkHelpers.h"

#include <JovFactory/JovFace.h>

#include <stdexcept>
#include <string>

namespace JovEntities
{
JovFaceVisitorGetFoldFromFace::JovFaceVisitorGetFoldFromFace(const unsigned int& faceId) : _faceId(faceId)
{
    if (faceId <= 1)
        throw std::invalid_argument("Cannot retrieve fold for face with id <= 1");
}

void JovFaceVisitorGetFoldFromFace::Initialize(const JovShapeFoldable*) {}

void JovFaceVisitorGetFoldFromFace::ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3&)
{
    if (face->GetId() == _faceId)
        _pFold = FaceWalkHelpers::Joining(*_pShape, face, from);
}

// GetFold is called for its check alone: a walk that found no fold for the id fails here, at its
// end, not at the first use of the result.
void JovFaceVisitorGetFoldFromFace::Finish() { GetFold(); }

JovFold* JovFaceVisitorGetFoldFromFace::GetFold() const
{
    if (_pFold == nullptr)
        throw std::runtime_error("Failed to retrieve fold from face id = " + std::to_string(_faceId));
    return _pFold;
}
} // namespace JovEntities
