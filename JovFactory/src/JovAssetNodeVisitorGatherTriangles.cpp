/*
 * Collects the three-cornered faces of the visited nodes into one flat list of triangles, placed
 * by the accumulated transformation. Initialize empties the list, so a new walk starts afresh
 * instead of adding to the last one.
 */
#include <JovFactory/JovAssetNodeVisitorGatherTriangles.h>

namespace JovEntities
{
void JovAssetNodeVisitorGatherTriangles::Initialize(const JovShapeAsset* asset)
{
    JovAssetNodeVisitor::Initialize(asset);
    _triangles.clear();
}

void JovAssetNodeVisitorGatherTriangles::ProcessNode(const JovAssetNode* node, const JovAssetNode*,
                                                     const Aff_transformation_3&,
                                                     const Aff_transformation_3& accumulated)
{
    ForEachTriangle(node, [&](const Point_3& a, const Point_3& b, const Point_3& c) {
        _triangles.emplace_back(accumulated(a), accumulated(b), accumulated(c));
    });
}
} // namespace JovEntities
