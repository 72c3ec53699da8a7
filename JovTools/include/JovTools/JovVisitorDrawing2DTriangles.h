#pragma once

#include <JovTools/JovVisitorDrawing2D.h>

#include <JovBasics/Triangle_3Edges.h>

#include <vector>

namespace JovTools
{
// The triangles of every solid with a drawn flag per edge: a foldable board's mid-plane mesh
// with its loop edges drawn, or another shape's triangles with every edge drawn.
class JovVisitorDrawing2DTriangles : public JovVisitorDrawing2D
{
public:
    using JovVisitorDrawing2D::JovVisitorDrawing2D;

    void Initialize(const JovEntities::JovFactoryBase* factory) override;
    bool Process(const JovEntities::JovEntity* entity) override;

    std::vector<CGAL::Triangle_3Edges> GetTriangles() const { return _triangles; }

private:
    std::vector<CGAL::Triangle_3Edges> _triangles;
};
} // namespace JovTools
