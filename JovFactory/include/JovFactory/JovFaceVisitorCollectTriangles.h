#pragma once

#include <JovFactory/JovFaceVisitorDrawing.h>

#include <vector>

namespace JovEntities
{
// The closed solid of the board: per face its exterior and interior surfaces and a wall along
// every loop edge (fold edges included).
class JovFaceVisitorCollectTriangles : public JovFaceVisitorDrawing
{
public:
    JovFaceVisitorCollectTriangles() = default;

    void Initialize(const JovShapeFoldable* shape) override;
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) override;
    void Finish() override;
    // Always empty.
    std::vector<Segment_2> GetSegments() const override { return _segments; }
    std::vector<Triangle_3> GetTriangles() const { return _triangles; }

private:
    std::vector<Segment_2> _segments;
    std::vector<Triangle_3> _triangles;
};
} // namespace JovEntities
