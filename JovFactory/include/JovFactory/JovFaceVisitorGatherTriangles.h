#pragma once

#include <JovFactory/JovFaceVisitorDrawing.h>

#include <JovBasics/JovBSPTree.h>
#include <JovBasics/Triangle_3Edges.h>

#include <vector>

namespace JovBasics
{
class JovSegSerializerAbstract;
}

namespace JovEntities
{
// Mid-plane triangles of the folded board with a drawn flag per edge (contour and hole edges
// only, unless every edge is asked for), and their hidden-line projection seen from above.
class JovFaceVisitorGatherTriangles : public JovFaceVisitorDrawing
{
public:
    // writer (not owned, may be null) receives the visible segments when the tree is drawn.
    explicit JovFaceVisitorGatherTriangles(const bool& drawingBoard = true, const bool& allEdges = false,
                                           JovBasics::JovSegSerializerAbstract* writer = nullptr);

    void Initialize(const JovShapeFoldable* shape) override;
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) override;
    // Builds and draws the hidden-line tree from the eye point (0, 0, 10000).
    void Finish() override;
    // The visible 2D segments of the last Finish.
    std::vector<Segment_2> GetSegments() const override;
    std::vector<CGAL::Triangle_3Edges> GetTriangles() const { return _triangles; }
    // Whether the segment a-b lies on one of the face's loops (tolerance 0.01).
    bool IsSegmentOnALoopOfFace(const JovFace* face, const Point_2& a, const Point_2& b) const;

private:
    std::vector<CGAL::Triangle_3Edges> _triangles;
    JovBasics::JovBSPTree _bspTree;
    bool _allEdges;
};
} // namespace JovEntities
