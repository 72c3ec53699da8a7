/*
 * Collects the outline segments of each solid it is given into one 2D list, which Initialize
 * empties. Foldable shapes supply their edges through a face visitor; other shapes are taken as
 * triangles and flattened by dropping z.
 */
#include <JovTools/JovVisitorDrawing2DEdges.h>

#include <JovFactory/JovFaceVisitorGatherEdges.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>

namespace JovTools
{
void JovVisitorDrawing2DEdges::Initialize(const JovEntities::JovFactoryBase*) { _segments.clear(); }

bool JovVisitorDrawing2DEdges::Process(const JovEntities::JovEntity* entity)
{
    Aff_transformation_3 placement;
    const JovEntities::JovSolid* solid = PlacedSolid(entity, placement);
    if (solid == nullptr)
        return true;
    if (const auto* foldable = dynamic_cast<const JovEntities::JovShapeFoldable*>(solid->GetShape()))
    {
        JovEntities::JovFaceVisitorGatherEdges visitor;
        foldable->ProcessFaceVisitor(&visitor, placement, _pStrategy, solid, nullptr);
        const std::vector<Segment_2> edges = visitor.GetSegments();
        // Edges of a later foldable solid go ahead of everything already collected, whereas the
        // triangle edges below go to the end.
        _segments.insert(_segments.begin(), edges.begin(), edges.end());
        return true;
    }
    const auto flat = [](const Point_3& p) { return Point_2(p.x(), p.y()); };
    // Two triangles sharing an edge each add it, so the list can hold it twice.
    for (const Triangle_3& t : solid->GetShape()->GetTriangles(_pStrategy, placement))
    {
        _segments.emplace_back(flat(t[0]), flat(t[1]));
        _segments.emplace_back(flat(t[1]), flat(t[2]));
        _segments.emplace_back(flat(t[2]), flat(t[0]));
    }
    return true;
}
} // namespace JovTools
