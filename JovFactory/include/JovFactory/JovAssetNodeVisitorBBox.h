#pragma once

#include <JovFactory/JovAssetNodeVisitor.h>

namespace JovEntities
{
// The box of every vertex of every mesh the nodes show, used or not by a face.
class JovAssetNodeVisitorBBox : public JovAssetNodeVisitor
{
public:
    JovAssetNodeVisitorBBox();
    JovAssetNodeVisitorBBox(const JovAssetNodeVisitorBBox& other) = default;
    JovAssetNodeVisitorBBox& operator=(const JovAssetNodeVisitorBBox& other) = default;

    void Initialize(const JovShapeAsset* asset) override;
    void ProcessNode(const JovAssetNode* node, const JovAssetNode* parent, const Aff_transformation_3& local,
                     const Aff_transformation_3& accumulated) override;
    const Bbox_3& GetBoundingBox() const { return _box; }

private:
    Bbox_3 _box;
};
} // namespace JovEntities
