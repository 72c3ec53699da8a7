/*
 * Flattens a tree of asset nodes into a list, one entry per visited node with its parent's id (0
 * for a root), mesh indices and own transformation as a matrix, leaving the passed transformations
 * unused.
 */
#include <JovTools/JovAssetNodeVisitorListNode.h>

#include <JovBasics/TransformationHelpers.h>
#include <JovFactory/JovAssetNode.h>

namespace JovTools
{
void JovAssetNodeVisitorListNode::ProcessNode(const JovEntities::JovAssetNode* node,
                                              const JovEntities::JovAssetNode* parent, const Aff_transformation_3&,
                                              const Aff_transformation_3&)
{
    double matrix[16];
    JovBasics::TransformationHelpers::ComputeGLMatrix(node->GetTransformation(), matrix);
    m_nodes.emplace_back(node->GetId(), parent ? parent->GetId() : 0, node->GetMeshIndices(), matrix);
}
} // namespace JovTools
