#pragma once

#include <JovFactory/JovAssetNodeVisitor.h>

#include <vector>

namespace JovEntities
{
// The triangular faces of the meshes the nodes show, placed in the caller's frame; faces of
// any other vertex count are left out.
class JovAssetNodeVisitorGatherTriangles : public JovAssetNodeVisitor
{
public:
    void Initialize(const JovShapeAsset* asset) override;
    void ProcessNode(const JovAssetNode* node, const JovAssetNode* parent, const Aff_transformation_3& local,
                     const Aff_transformation_3& accumulated) override;
    const std::vector<Triangle_3>& GetTriangles() const { return _triangles; }

private:
    std::vector<Triangle_3> _triangles;
};
} // namespace JovEntities
