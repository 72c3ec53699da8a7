#include <Jov3DToFBX/JovAssemblyVisitor_FBX.h>

#include <Jov3DToFBX/FBX_Exporter.h>
#include <Jov3DToFBX/FBX_Scene.h>
#include <Jov3DToFBX/JovFaceVisitor_FBXMesh.h>

#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovStrategyAnimationAssembly.h>

#include <assimp/scene.h>

namespace FBX
{
JovAssemblyVisitor_FBX::JovAssemblyVisitor_FBX(FBX_Scene* scene, JovEntities::JovLogListener* listener)
    : JovTools::JovVisitorExporter(Aff_transformation_3(CGAL::IDENTITY), listener), _scene(scene)
{
}

bool JovAssemblyVisitor_FBX::IsFreezed() const { return FBX_Exporter::GetInstance()->isFreezed(); }

unsigned int JovAssemblyVisitor_FBX::FreezedStep() const
{
    return static_cast<unsigned int>(FBX_Exporter::GetInstance()->freezeStep());
}

void JovAssemblyVisitor_FBX::ProcessSolid(JovEntities::JovSolid* solid)
{
    if (solid == nullptr)
        return;
    writeInfo("Processing solid " + solid->GetName() + "...");
    aiNode* node = _scene->AddNode(_scene->Root(), solid->GetName());
    const Aff_transformation_3 T = GetSolidPlacement(solid);
    if (!FBX_Exporter::GetInstance()->_rootNode)
    {
        // The node carries the solid's translation and rotation.
        aiMatrix4x4& m = node->mTransformation;
        ai_real* cells[3][4] = {{&m.a1, &m.a2, &m.a3, &m.a4}, {&m.b1, &m.b2, &m.b3, &m.b4}, {&m.c1, &m.c2, &m.c3, &m.c4}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j)
                *cells[i][j] = static_cast<ai_real>(CGAL::to_double(T.m(i, j)));
    }
    switch (solid->GetShape()->GetCode())
    {
    case JovEntities::JovEntity::CODE_SHAPE_FOLDABLE:
        ProcessFoldableSolid(solid, node, T);
        break;
    case JovEntities::JovEntity::CODE_SHAPE_ASSET:
        ProcessAssetSolid(solid, node, T);
        break;
    default:
        break;
    }
    writeInfo("\n");
}

bool JovAssemblyVisitor_FBX::ProcessFoldableSolid(const JovEntities::JovSolid* solid, aiNode* node,
                                                  const Aff_transformation_3& T)
{
    const FBX_Exporter* exporter = FBX_Exporter::GetInstance();
    JovFaceVisitor_FBXMesh visitor(_scene, node, solid, getListener());
    const Aff_transformation_3 placement = exporter->_rootNode ? T : Aff_transformation_3(CGAL::IDENTITY);
    static_cast<const JovEntities::JovShapeFoldable*>(solid->GetShape())
        ->ProcessFaceVisitor(&visitor, placement, exporter->GetStrategy(), solid, nullptr);
    return true;
}

bool JovAssemblyVisitor_FBX::ProcessAssetSolid(const JovEntities::JovSolid* solid, aiNode*, const Aff_transformation_3&)
{
    // Assets keep their solid node only.
    return dynamic_cast<const JovEntities::JovShapeAsset*>(solid->GetShape()) != nullptr;
}
} // namespace FBX
