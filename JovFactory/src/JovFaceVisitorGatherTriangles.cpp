/*
 * Gathers the mesh triangles of the walked faces in 3D, each with a flag per side, and at the end
 * feeds them to a BSP tree that is drawn from a point high on the z axis. The walk only fills
 * _triangles; the tree gets them in Finish, so GetSegments is meant for after that.
 */
#include <JovFactory/JovFaceVisitorGatherTriangles.h>

#include <JovFactory/JovFace.h>

#include <JovBasics/JovLoop.h>
#include <JovBasics/JovMesh2D.h>
#include <JovBasics/PolygonHelpers.h>

namespace JovEntities
{
namespace
{
const double ON_LOOP_TOLERANCE = 0.01;
const Point_3 EYE(0.0, 0.0, 10000.0);
} // namespace

JovFaceVisitorGatherTriangles::JovFaceVisitorGatherTriangles(const bool& drawingBoard, const bool& allEdges,
                                                             JovBasics::JovSegSerializerAbstract* writer)
    : _bspTree(drawingBoard, writer), _allEdges(allEdges)
{
}

void JovFaceVisitorGatherTriangles::Initialize(const JovShapeFoldable*) { _triangles.clear(); }

void JovFaceVisitorGatherTriangles::ProcessFace(const JovFace* face, const JovFace*, const Aff_transformation_3& T)
{
    const JovBasics::JovMesh2D* mesh = face->GetMesh2D();
    if (mesh == nullptr)
        return;
    for (unsigned int i = 0; i < mesh->GetNoTriangles(); ++i)
    {
        const Triangle_2 t = mesh->GetTriangleFull(i);
        // The flag tells whether the side lies on a loop of the face. A quad split into two
        // triangles has its diagonal on no loop, so that side gets false unless _allEdges is set,
        // which also skips the loop test.
        const bool e0 = _allEdges || IsSegmentOnALoopOfFace(face, t[0], t[1]);
        const bool e1 = _allEdges || IsSegmentOnALoopOfFace(face, t[1], t[2]);
        const bool e2 = _allEdges || IsSegmentOnALoopOfFace(face, t[2], t[0]);
        _triangles.emplace_back(Point_2ToPoint_3(t[0], T), Point_2ToPoint_3(t[1], T), Point_2ToPoint_3(t[2], T), e0, e1,
                                e2);
    }
}

void JovFaceVisitorGatherTriangles::Finish()
{
    _bspTree.initialize();
    // The tree is given a heap copy of each triangle, so _triangles stays as gathered.
    for (const CGAL::Triangle_3Edges& t : _triangles)
        _bspTree.insert(new CGAL::Triangle_3Edges(t));
    _bspTree.draw(EYE);
}

std::vector<Segment_2> JovFaceVisitorGatherTriangles::GetSegments() const { return _bspTree.getSegments(); }

bool JovFaceVisitorGatherTriangles::IsSegmentOnALoopOfFace(const JovFace* face, const Point_2& a,
                                                           const Point_2& b) const
{
    const Segment_2 segment(a, b);
    for (std::size_t l = 0; l < face->GetNoLoops(); ++l)
        if (JovBasics::PolygonHelpers::EvalSegmentOnPolygon(face->GetLoop(l)->GetPolygon(), segment, ON_LOOP_TOLERANCE))
            return true;
    return false;
}
} // namespace JovEntities
