#pragma once

#include <JovFactory/JovFaceVisitor.h>

#include <vector>

namespace JovEntities
{
// The trace of a solid, given as triangles in scene coordinates, on every face of the folded
// board, in the flat coordinates of the blank.
class JovFaceVisitorComputeIntersection : public JovFaceVisitor
{
public:
    // output (not owned) receives the trace; it is emptied when the walk starts.
    JovFaceVisitorComputeIntersection(const std::vector<Triangle_3>& solidTriangles, std::vector<Segment_2>* output);

    void Initialize(const JovShapeFoldable* shape) override;
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) override;
    void Finish() override;

private:
    std::vector<Triangle_3> _solidTriangles;
    std::vector<Segment_2>* _pOutput;
};
} // namespace JovEntities
