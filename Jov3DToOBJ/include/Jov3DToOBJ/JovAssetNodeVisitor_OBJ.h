#pragma once

#include <JovFactory/JovAssetNodeVisitor.h>

#include <cstdint>
#include <string>

namespace JovEntities
{
class JovSolid;
}

namespace OBJ
{
// An asset solid as one mesh per asset mesh, with one material (and texture) per asset material.
class JovAssetNodeVisitor_OBJ : public JovEntities::JovAssetNodeVisitor
{
public:
    JovAssetNodeVisitor_OBJ(const JovEntities::JovSolid* solid, JovEntities::JovLogListener* listener);

    void Initialize(const JovEntities::JovShapeAsset* asset) override;
    void Finish() override {}
    void ProcessNode(const JovEntities::JovAssetNode* node, const JovEntities::JovAssetNode* parent,
                     const Aff_transformation_3& local, const Aff_transformation_3& accumulated) override;

    // "mtl_" + the shape's name + "_" + the material's index.
    std::string GetMaterialName(const uint32_t& index) const;

private:
    const JovEntities::JovSolid* _pSolid;
};
} // namespace OBJ
