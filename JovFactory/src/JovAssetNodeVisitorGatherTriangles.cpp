#include <JovFactory/JovAssetNodeVisitorGatherTriangles.h>

#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovAssetNode.h>
#include <JovFactory/JovShapeAsset.h>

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
    for (const uint32_t index : node->GetMeshIndices())
    {
        const JovAssetMesh* mesh = _pShape->GetMesh(index);
        if (mesh == nullptr)
            continue;
        for (uint32_t f = 0; f < mesh->GetNoTriangles(); ++f)
        {
            const JovAssetFace& face = mesh->GetFace(f);
            if (face.GetCount() != 3 || !mesh->IsFaceInside(f))
                continue;
            _triangles.emplace_back(accumulated(mesh->GetPoint(face.GetIndex(0))),
                                    accumulated(mesh->GetPoint(face.GetIndex(1))),
                                    accumulated(mesh->GetPoint(face.GetIndex(2))));
        }
    }
}
} // namespace JovEntities
