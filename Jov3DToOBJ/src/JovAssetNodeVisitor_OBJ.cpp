/*
 * Exports a solid whose shape is an asset: nodes that refer by index to meshes, which refer by
 * index to materials. Initialize writes the asset's materials, and ProcessNode writes the meshes a
 * node lists, each with the material name built from the same index. Both go through the
 * OBJ_Exporter singleton, so its files must be open by then.
 */
#include <Jov3DToOBJ/JovAssetNodeVisitor_OBJ.h>

#include <Jov3DToOBJ/OBJ_Exporter.h>

#include <JovFactory/JovAssetMaterial.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovAssetNode.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovTextureWrapperSingle.h>
#include <JovFactory/JovSolid.h>

#include <JovBasics/JovMesh3D.h>

namespace OBJ
{
JovAssetNodeVisitor_OBJ::JovAssetNodeVisitor_OBJ(const JovEntities::JovSolid* solid,
                                                 JovEntities::JovLogListener* listener)
    : JovEntities::JovAssetNodeVisitor(listener), _pSolid(solid)
{
}

std::string JovAssetNodeVisitor_OBJ::GetMaterialName(const uint32_t& index) const
{
    // Index 2 of a shape "chair" gives "mtl_chair_2"; the index keeps apart the materials of one
    // asset.
    return "mtl_" + GetShape()->GetName() + "_" + std::to_string(index);
}

void JovAssetNodeVisitor_OBJ::Initialize(const JovEntities::JovShapeAsset* asset)
{
    // The base class takes the asset first, since GetMaterialName below goes through GetShape.
    JovEntities::JovAssetNodeVisitor::Initialize(asset);
    OBJ_Exporter* exporter = OBJ_Exporter::GetInstance();
    for (uint32_t k = 0; k < asset->GetNoMaterials(); ++k)
    {
        const JovEntities::JovAssetMaterial& material = asset->GetAssetMaterial(k);
        std::string texture;
        if (material.HasAtLeastOneTexture() && material.GetTextureWrapper() != nullptr)
            texture = exporter->WriteTexture(*material.GetTextureWrapper(), GetTexturePath(k), true);
        exporter->WriteMaterial(material.GetMaterial(), texture, GetMaterialName(k));
    }
}

void JovAssetNodeVisitor_OBJ::ProcessNode(const JovEntities::JovAssetNode* node, const JovEntities::JovAssetNode*,
                                          const Aff_transformation_3&, const Aff_transformation_3& accumulated)
{
    const JovEntities::JovShapeAsset* asset = GetShape();
    OBJ_Exporter* exporter = OBJ_Exporter::GetInstance();
    // Position in the node's list, used in the mesh name. It advances for a missing mesh too, so
    // the later names keep their numbers.
    unsigned int i = 0;
    for (const uint32_t index : node->GetMeshIndices())
    {
        const std::string name = "Processing mesh " + _pSolid->GetName() + "_" + std::to_string(i++);
        writeInfo(name);
        const JovEntities::JovAssetMesh* mesh = asset->GetMesh(index);
        if (mesh == nullptr)
            continue;
        const JovEntities::JovAssetMaterial& material = asset->GetAssetMaterial(mesh->GetMaterialIndex());
        // The accumulated placement is worked into the vertices, because OBJ has no node tree that
        // could carry a transformation. The node's own relative one is therefore not needed.
        const JovBasics::JovMesh3D built = mesh->BuildJovMesh3D(material.GetFirstTextureIndex()).Transform(accumulated);
        exporter->WriteMesh(built, material.HasAtLeastOneTexture(), GetMaterialName(mesh->GetMaterialIndex()),
                            asset->GetName(), name);
    }
}
} // namespace OBJ
