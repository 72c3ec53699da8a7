/*
 * Answers geometric questions about a board's faces: which fold joins two of them, at what height
 * it hinges, and where a placed face meets a solid. The functions share no state except a
 * process-wide counter, which TopologyChanged raises and TopologyGeneration reads.
 */
#include "FaceWalkHelpers.h"

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovShapeFoldable.h>

#include <JovBasics/IntersectionHelpers.h>
#include <JovBasics/JovMesh2D.h>
#include <JovBasics/TransformationHelpers.h>

#include <atomic>
#include <cmath>

namespace JovEntities
{
JovFold* FaceWalkHelpers::Joining(const JovShapeFoldable& shape, const JovFace* face, const JovFace* from)
{
    if (face == nullptr || from == nullptr)
        return nullptr;
    JovFold* first = face->GetFoldToFace(from);
    if (first == nullptr)
        return nullptr;
    // The first fold found stands only when it is the sole one; with two joins, for instance,
    // GetFoldFromFaces chooses instead.
    std::size_t joins = 0;
    for (const JovFold* fold : face->GetFolds())
        joins += fold->GetOtherFace(face) == from;
    // Several folds join the pair: the shape's order decides.
    return joins == 1 ? first : shape.GetFoldFromFaces(face, from);
}

double FaceWalkHelpers::HingeHeight(const JovShapeFoldable& shape, const double& angle, bool thicknessAware)
{
    // Within 0.1 of 180 or -180 the relative position counts as 0. With thickness 4, position 0.25
    // and thickness awareness, 90 gives 1, -90 gives 3, 180 gives 0 and -180 gives 4.
    const bool flat = std::fabs(angle - 180.0) < 0.1 || std::fabs(angle + 180.0) < 0.1;
    const double r = flat || !thicknessAware ? 0.0 : shape.GetFoldRelativePosition();
    return angle > 0.0 ? r * shape.GetThickness() : (1.0 - r) * shape.GetThickness();
}

namespace
{
std::atomic<std::uint64_t> g_topologyGeneration{0};
}

// Relaxed order keeps the count itself exact across threads but publishes no other data along with
// it.
void FaceWalkHelpers::TopologyChanged() { g_topologyGeneration.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t FaceWalkHelpers::TopologyGeneration() { return g_topologyGeneration.load(std::memory_order_relaxed); }

double FaceWalkHelpers::ExteriorHeight(const JovShapeFoldable& shape)
{
    return (1.0 - shape.GetFoldRelativePosition()) * shape.GetThickness();
}

// One thickness below ExteriorHeight: -1 against 3 for thickness 4 and position 0.25.
double FaceWalkHelpers::InteriorHeight(const JovShapeFoldable& shape)
{
    return -shape.GetFoldRelativePosition() * shape.GetThickness();
}

Triangle_3 FaceWalkHelpers::Place(const Point_2& a, const Point_2& b, const Point_2& c, const double& z,
                                  const Aff_transformation_3& T)
{
    return Triangle_3(T(Point_3(a.x(), a.y(), z)), T(Point_3(b.x(), b.y(), z)), T(Point_3(c.x(), c.y(), z)));
}

void FaceWalkHelpers::TraceSolid(const JovFace& face, const Aff_transformation_3& T,
                                 const std::vector<Triangle_3>& solid, std::vector<Segment_2>& out)
{
    const JovBasics::JovMesh2D* mesh = face.GetMesh2D();
    if (mesh == nullptr)
        return;
    std::vector<Triangle_3> placed;
    for (unsigned int i = 0; i < mesh->GetNoTriangles(); ++i)
    {
        const Triangle_2 t = mesh->GetTriangleFull(i);
        const Point_2 &a = t[0], &b = t[1], &c = t[2];
        // A negative cross product means clockwise, and swapping b and c then gives the triangles
        // one winding before T applies: (0, 0), (0, 1), (1, 0) compares 0 < 1 and is swapped.
        const bool clockwise = (b.x() - a.x()) * (c.y() - a.y()) < (b.y() - a.y()) * (c.x() - a.x());
        placed.push_back(clockwise ? Place(a, c, b, 0.0, T) : Place(a, b, c, 0.0, T));
    }
    std::vector<Segment_3> crossings;
    if (JovBasics::IntersectionHelpers::intersectTwoSetsOfTriangle_3(placed, solid, crossings, nullptr))
        JovBasics::TransformationHelpers::transformSetOfSegments(crossings, T, out);
}
} // namespace JovEntities
