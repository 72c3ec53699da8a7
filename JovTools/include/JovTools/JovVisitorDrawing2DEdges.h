#pragma once

#include <JovTools/JovVisitorDrawing2D.h>

#include <vector>

namespace JovTools
{
// The edges of every solid seen from above (z dropped): a foldable board's loop edges, put in
// front of what was gathered so far, or the three sides of each triangle of another shape.
class JovVisitorDrawing2DEdges : public JovVisitorDrawing2D
{
public:
    using JovVisitorDrawing2D::JovVisitorDrawing2D;

    void Initialize(const JovEntities::JovFactoryBase* factory) override;
    bool Process(const JovEntities::JovEntity* entity) override;

    virtual std::vector<Segment_2> GetSegments() const { return _segments; }

private:
    std::vector<Segment_2> _segments;
};
} // namespace JovTools
