#pragma once

#include <JovFactory/JovAssetNodeVisitor.h>

#include <cstdint>

namespace JovEntities
{
class JovAssetMesh;
class JovGraphics;

// Draws the meshes of every node inside the node's and its ancestors' transformations, pushed
// on the renderer's stack; each node's meshes are named by the node id for picking. Modes:
// 0 solid (with the material and its first usable texture), 2 wireframe, 3 flat.
class JovAssetNodeVisitorDrawing : public JovAssetNodeVisitor
{
public:
    JovAssetNodeVisitorDrawing(JovGraphics* renderer, const int32_t& mode);

    void Initialize(const JovShapeAsset* asset) override;
    void ProcessNode(const JovAssetNode* node, const JovAssetNode* parent, const Aff_transformation_3& local,
                     const Aff_transformation_3& accumulated) override;
    void PostProcessNode(const JovAssetNode* node, const Aff_transformation_3& local) override;

private:
    void DrawSolid(const JovAssetMesh& mesh) const;
    void DrawFlat(const JovAssetMesh& mesh) const;

    int32_t _mode;
    JovGraphics* _pRenderer;
};
} // namespace JovEntities
