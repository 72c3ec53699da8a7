#pragma once

#include <JovFactory/JovAssetNodeVisitor.h>

#include <map>
#include <string>

class PDF3DModel;

namespace JovEntities
{
class JovEntity3D;
}

namespace PDF3DExport
{
class AssemblySceneBuilder;

// Turns an imported asset of a solid (or repetition copy) into a tree of node models, each with
// the node's accumulated matrix, and a mesh model under it for every valid mesh of the node: the
// mesh every exporter writes (JovTools::JovSolidMeshBuilder::AssetPart, texture coordinates
// mirrored as the material says), its material and the texture of its material. Triangles that
// name a vertex the mesh lacks are reported and dropped: they never reach the scene.
class JovAssetNodeVisitorPDF3DModels : public JovEntities::JovAssetNodeVisitor
{
public:
    JovAssetNodeVisitorPDF3DModels(AssemblySceneBuilder* builder, int parentIndex, const std::string& namePrefix);

    // Caches the asset's materials, then checks its meshes (BuildMeshes).
    void Initialize(const JovEntities::JovShapeAsset* asset) override;
    void ProcessNode(const JovEntities::JovAssetNode* node, const JovEntities::JovAssetNode* parent,
                     const Aff_transformation_3& local, const Aff_transformation_3& accumulated) override;

    void BuildMesh(const JovEntities::JovAssetNode* node, int parentIndex);
    // Announces each valid mesh (numbered among the valid ones) and reports each triangle that
    // names a vertex the mesh lacks; adds nothing to the scene.
    void BuildMeshes();

private:
    void AttachTexture(PDF3DModel& model, uint32_t materialIndex);

    AssemblySceneBuilder* m_builder;
    int m_parentIndex;
    std::string m_prefix;
    std::map<const JovEntities::JovAssetNode*, int> m_nodeModels;
};
} // namespace PDF3DExport
