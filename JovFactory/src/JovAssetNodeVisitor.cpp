#include <JovFactory/JovAssetNodeVisitor.h>

#include <JovFactory/JovAssetMaterial.h>
#include <JovFactory/JovAssetNode.h>
#include <JovFactory/JovLogListener.h>
#include <JovFactory/JovShapeAsset.h>

namespace JovEntities
{
void JovAssetNodeVisitor::Initialize(const JovShapeAsset* asset) { _pShape = asset; }
void JovAssetNodeVisitor::Finish() {}
void JovAssetNodeVisitor::PostProcessNode(const JovAssetNode*, const Aff_transformation_3&) {}

void JovAssetNodeVisitor::writeInfo(const std::string& message) const
{
    if (_pListener != nullptr)
        _pListener->writeInfo(message);
}

void JovAssetNodeVisitor::writeError(const std::string& file, const long& line, const std::string& function,
                                     const std::string& message) const
{
    if (_pListener != nullptr)
        _pListener->writeError(file, line, function, message);
}

std::string JovAssetNodeVisitor::GetTexturePath(const uint32_t& materialIndex) const
{
    if (_pShape == nullptr)
        return std::string();
    const JovAssetMaterial* material = _pShape->FindMaterial(materialIndex);
    if (material == nullptr || !material->HasAtLeastOneTexture())
        return std::string();
    return _pShape->GetNameExt() + "_" + std::to_string(materialIndex) + ".png";
}

std::string JovAssetNodeVisitor::GetMeshName(const uint32_t& meshIndex) const
{
    return _pShape->GetNameExt() + "_m_" + std::to_string(meshIndex);
}

std::string JovAssetNodeVisitor::GetNodeName(const JovAssetNode* node) const
{
    return _pShape->GetNameExt() + "_node_" + std::to_string(node->GetId());
}
} // namespace JovEntities
