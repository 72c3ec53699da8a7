/*
 * Grows a box around the vertices of the visited meshes, placed by the accumulated transformation.
 * Initialize resets the box, so a visitor can be used for another walk.
 */
#include <JovFactory/JovAssetNodeVisitorBBox.h>

#include <JovFactory/JovAssetMesh.h>

#include <JovBasics/BboxHelpers.h>

namespace JovEntities
{
using JovBasics::BboxHelpers;

JovAssetNodeVisitorBBox::JovAssetNodeVisitorBBox() { BboxHelpers::Initialize(_box); }

void JovAssetNodeVisitorBBox::Initialize(const JovShapeAsset* asset)
{
    JovAssetNodeVisitor::Initialize(asset);
    BboxHelpers::Initialize(_box);
}

void JovAssetNodeVisitorBBox::ProcessNode(const JovAssetNode* node, const JovAssetNode*, const Aff_transformation_3&,
                                          const Aff_transformation_3& accumulated)
{
    ForEachMesh(node, [&](const JovAssetMesh& mesh) {
        // Placing each vertex before extending gives a tighter box than turning a finished one
        // would. Vertices that no face uses count too.
        for (uint32_t i = 0; i < mesh.GetNoVertices(); ++i)
            BboxHelpers::Extend(_box, accumulated(mesh.GetPoint(i)));
    });
}
} // namespace JovEntities
