#pragma once

#include <JovFactory/JovAssetNodeVisitor.h>

namespace JovEntities
{
class JovSolid;
}

namespace STL
{
// Assets write no geometry to the STL file; each of their meshes is reported.
class JovAssetNodeVisitor_STL : public JovEntities::JovAssetNodeVisitor
{
public:
    JovAssetNodeVisitor_STL(const JovEntities::JovSolid* solid, JovEntities::JovLogListener* listener);

    void Initialize(const JovEntities::JovShapeAsset*) override {}
    void Finish() override {}
    void ProcessNode(const JovEntities::JovAssetNode* node, const JovEntities::JovAssetNode* parent,
                     const Aff_transformation_3& local, const Aff_transformation_3& accumulated) override;

private:
    const JovEntities::JovSolid* _pSolid;
};
} // namespace STL
