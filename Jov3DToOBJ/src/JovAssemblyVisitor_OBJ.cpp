#include <Jov3DToOBJ/JovAssemblyVisitor_OBJ.h>

#include <Jov3DToOBJ/JovAssetNodeVisitor_OBJ.h>
#include <Jov3DToOBJ/JovFaceVisitor_OBJ.h>
#include <Jov3DToOBJ/OBJ_Exporter.h>

#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovStrategyAnimationAssembly.h>

namespace OBJ
{
JovAssemblyVisitor_OBJ::JovAssemblyVisitor_OBJ(JovEntities::JovLogListener* listener)
    : JovTools::JovVisitorExporter(Aff_transformation_3(CGAL::IDENTITY), listener)
{
}

bool JovAssemblyVisitor_OBJ::IsFreezed() const { return OBJ_Exporter::GetInstance()->isFreezed(); }

unsigned int JovAssemblyVisitor_OBJ::FreezedStep() const
{
    return static_cast<unsigned int>(OBJ_Exporter::GetInstance()->freezeStep());
}

void JovAssemblyVisitor_OBJ::ProcessSolid(JovEntities::JovSolid* solid)
{
    if (solid == nullptr)
        return;
    writeInfo("Processing solid " + solid->GetName() + "...");
    const Aff_transformation_3 T = GetSolidPlacement(solid);
    switch (solid->GetShape()->GetCode())
    {
    case JovEntities::JovEntity::CODE_SHAPE_FOLDABLE:
        ProcessFoldableSolid(solid, T);
        break;
    case JovEntities::JovEntity::CODE_SHAPE_ASSET:
        ProcessAssetSolid(solid, T);
        break;
    case JovEntities::JovEntity::CODE_SHAPE_REVOLUTION:
    case JovEntities::JovEntity::CODE_SHAPE_EXTRUSION:
    case JovEntities::JovEntity::CODE_SHAPE_REPETITION:
        ProcessTessellatedSolid(solid, T);
        break;
    default:
        break;
    }
    writeInfo("\n");
}

bool JovAssemblyVisitor_OBJ::ProcessFoldableSolid(const JovEntities::JovSolid* solid, const Aff_transformation_3& T)
{
    JovFaceVisitor_OBJ visitor(solid, getListener());
    static_cast<const JovEntities::JovShapeFoldable*>(solid->GetShape())
        ->ProcessFaceVisitor(&visitor, T, OBJ_Exporter::GetInstance()->GetStrategy(), solid, nullptr);
    return true;
}

bool JovAssemblyVisitor_OBJ::ProcessAssetSolid(const JovEntities::JovSolid* solid, const Aff_transformation_3& T)
{
    JovAssetNodeVisitor_OBJ visitor(solid, getListener());
    static_cast<const JovEntities::JovShapeAsset*>(solid->GetShape())->ProcessNodeVisitor(&visitor, T, solid);
    return true;
}

bool JovAssemblyVisitor_OBJ::ProcessTessellatedSolid(const JovEntities::JovSolid*, const Aff_transformation_3&)
{
    return true;
}
} // namespace OBJ
