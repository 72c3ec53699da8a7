#pragma once

#include <Interchange/DES_AssetNode.h>
#include <JovFactory/JovAssetNodeVisitor.h>

#include <vector>

namespace JovTools
{
// Lists the nodes of an asset's tree, parents before children, as node records: id, parent id
// (0 for the root), mesh ids and the node's own transformation as an OpenGL matrix.
class JovAssetNodeVisitorListNode : public JovEntities::JovAssetNodeVisitor
{
public:
    void ProcessNode(const JovEntities::JovAssetNode* node, const JovEntities::JovAssetNode* parent,
                     const Aff_transformation_3& local, const Aff_transformation_3& accumulated) override;

    const std::vector<deslib::DES_AssetNode>& GetNodes() const { return m_nodes; }

private:
    std::vector<deslib::DES_AssetNode> m_nodes;
};
} // namespace JovTools
