#pragma once

#include <JovTools/JovVisitorExporter.h>

struct aiNode;

namespace FBX
{
class FBX_Scene;

// One node per solid under the scene root, placed by its position unless every mesh hangs
// from the root; foldable solids go on to the face visitor, the other kinds write no geometry.
class JovAssemblyVisitor_FBX : public JovTools::JovVisitorExporter
{
public:
    JovAssemblyVisitor_FBX(FBX_Scene* scene, JovEntities::JovLogListener* listener);

    void ProcessSolid(JovEntities::JovSolid* solid) override;
    void ProcessDimension(JovEntities::JovDimension*) override {}
    bool IsFreezed() const override;
    unsigned int FreezedStep() const override;

    bool ProcessFoldableSolid(const JovEntities::JovSolid* solid, aiNode* node, const Aff_transformation_3& T);
    bool ProcessAssetSolid(const JovEntities::JovSolid* solid, aiNode* node, const Aff_transformation_3& T);

private:
    FBX_Scene* _scene;
};
} // namespace FBX
