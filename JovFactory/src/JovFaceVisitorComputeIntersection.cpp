/*
 * Hands each visited face, with its transformation and the solid's triangles, to TraceSolid, which
 * gets the caller's segment vector for its output. That vector must be non-null and outlive the
 * walk; Initialize empties it, so earlier segments are lost.
 */
#include <JovFactory/JovFaceVisitorComputeIntersection.h>

#include "FaceWalkHelpers.h"

#include <JovFactory/JovFace.h>

namespace JovEntities
{
JovFaceVisitorComputeIntersection::JovFaceVisitorComputeIntersection(const std::vector<Triangle_3>& solidTriangles,
                                                                     std::vector<Segment_2>* output)
    : _solidTriangles(solidTriangles), _pOutput(output)
{
}

void JovFaceVisitorComputeIntersection::Initialize(const JovShapeFoldable*) { _pOutput->clear(); }

void JovFaceVisitorComputeIntersection::ProcessFace(const JovFace* face, const JovFace*, const Aff_transformation_3& T)
{
    FaceWalkHelpers::TraceSolid(*face, T, _solidTriangles, *_pOutput);
}

void JovFaceVisitorComputeIntersection::Finish() {}
} // namespace JovEntities
