#include <JovFactory/JovFaceVisitorComputeIntersection.h>

#include "FaceWalkHelpers.h"

#include <JovFactory/JovFace.h>

#include <JovBasics/IntersectionHelpers.h>
#include <JovBasics/JovMesh2D.h>
#include <JovBasics/TransformationHelpers.h>

namespace JovEntities
{
JovFaceVisitorComputeIntersection::JovFaceVisitorComputeIntersection(const std::vector<Triangle_3>& solidTriangles,
                                                                     std::vector<Segment_2>* output)
    : _solidTriangles(solidTriangles), _pOutput(output)
{
}

void JovFaceVisitorComputeIntersection::Initialize(const JovShapeFoldable*) { _pOutput->clear(); }

void JovFaceVisitorComputeIntersection::ProcessFace(const JovFace* face, const JovFace*,
                                                    const Aff_transformation_3& T)
{
    const JovBasics::JovMesh2D* mesh = face->GetMesh2D();
    if (mesh == nullptr)
        return;
    std::vector<Triangle_3> placed;
    for (unsigned int i = 0; i < mesh->GetNoTriangles(); ++i)
    {
        const Triangle_2 t = mesh->GetTriangleFull(i);
        const Point_2 &a = t[0], &b = t[1], &c = t[2];
        const bool clockwise = (b.x() - a.x()) * (c.y() - a.y()) < (b.y() - a.y()) * (c.x() - a.x());
        placed.push_back(clockwise ? FaceWalkHelpers::Place(a, c, b, 0.0, T) : FaceWalkHelpers::Place(a, b, c, 0.0, T));
    }
    std::vector<Segment_3> crossings;
    if (JovBasics::IntersectionHelpers::intersectTwoSetsOfTriangle_3(placed, _solidTriangles, crossings, nullptr))
        JovBasics::TransformationHelpers::transformSetOfSegments(crossings, T, *_pOutput);
}

void JovFaceVisitorComputeIntersection::Finish() {}
} // namespace JovEntities
