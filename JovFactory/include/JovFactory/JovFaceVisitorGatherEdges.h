#pragma once

#include <JovFactory/JovFaceVisitorDrawing.h>

#include <vector>

namespace JovEntities
{
// The mid-plane edges of every loop of the folded board.
class JovFaceVisitorGatherEdges : public JovFaceVisitorDrawing
{
public:
    JovFaceVisitorGatherEdges() = default;

    void Initialize(const JovShapeFoldable* shape) override;
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) override;
    void Finish() override;
    // The edges projected along z, without hidden-line removal.
    std::vector<Segment_2> GetSegments() const override;
    const std::vector<Segment_3>& GetEdges() const { return _edges; }

private:
    std::vector<Segment_3> _edges;
};
} // namespace JovEntities
