/*
 * Carries one point through the transformation of the face with the requested id. If no visited
 * face has that id, _result is left as it was.
 */
#include <JovFactory/JovFaceVisitorCoord.h>

#include <JovFactory/JovFace.h>

namespace JovEntities
{
JovFaceVisitorCoord::JovFaceVisitorCoord(const Point_3& point, const int& faceId) : _point(point), _faceId(faceId) {}

void JovFaceVisitorCoord::Initialize(const JovShapeFoldable*) {}

void JovFaceVisitorCoord::ProcessFace(const JovFace* face, const JovFace*, const Aff_transformation_3& T)
{
    // Compared as signed values, so a negative _faceId matches no face instead of converting to a
    // large unsigned id.
    if (static_cast<long long>(face->GetId()) == _faceId)
        _result = T(_point);
}

void JovFaceVisitorCoord::Finish() {}
} // namespace JovEntities
