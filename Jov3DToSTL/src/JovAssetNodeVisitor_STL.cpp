/*
 * Logs one line for each mesh index of an asset node and writes no geometry. The number is the
 * position within the node and starts again at 0: two meshes in solid box give box_0 and box_1.
 */
#include <Jov3DToSTL/JovAssetNodeVisitor_STL.h>

#include <JovFactory/JovAssetNode.h>
#include <JovFactory/JovSolid.h>

#include <string>

namespace STL
{
JovAssetNodeVisitor_STL::JovAssetNodeVisitor_STL(const JovEntities::JovSolid* solid,
                                                 JovEntities::JovLogListener* listener)
    : JovEntities::JovAssetNodeVisitor(listener), _pSolid(solid)
{
}

void JovAssetNodeVisitor_STL::ProcessNode(const JovEntities::JovAssetNode* node, const JovEntities::JovAssetNode*,
                                          const Aff_transformation_3&, const Aff_transformation_3&)
{
    for (std::size_t i = 0; i < node->GetMeshIndices().size(); ++i)
        writeInfo("Processing mesh " + _pSolid->GetName() + "_" + std::to_string(i));
}
} // namespace STL
