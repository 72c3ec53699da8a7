/*
 * Collects the triangles of each solid into one list, using the placement worked out by
 * PlacedSolid. Foldable shapes are gathered by a face visitor, other shapes through GetTriangles,
 * and Initialize empties the list for a new pass.
 */
#include <JovTools/JovVisitorDrawing2DTriangles.h>

#include <JovFactory/JovFaceVisitorGatherTriangles.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>

namespace JovTools
{
void JovVisitorDrawing2DTriangles::Initialize(const JovEntities::JovFactoryBase*) { _triangles.clear(); }

bool JovVisitorDrawing2DTriangles::Process(const JovEntities::JovEntity* entity)
{
    Aff_transformation_3 placement;
    const JovEntities::JovSolid* solid = PlacedSolid(entity, placement);
    // A non-solid or a solid without a shape adds nothing, yet the result stays true.
    if (solid == nullptr)
        return true;
    if (const auto* foldable = dynamic_cast<const JovEntities::JovShapeFoldable*>(solid->GetShape()))
    {
        JovEntities::JovFaceVisitorGatherTriangles visitor(true, false, nullptr);
        foldable->ProcessFaceVisitor(&visitor, placement, _pStrategy, solid, nullptr);
        const std::vector<CGAL::Triangle_3Edges> triangles = visitor.GetTriangles();
        _triangles.insert(_triangles.end(), triangles.begin(), triangles.end());
        return true;
    }
    for (const Triangle_3& t : solid->GetShape()->GetTriangles(_pStrategy, placement))
        _triangles.emplace_back(t[0], t[1], t[2], true, true, true);
    return true;
}
} // namespace JovTools
