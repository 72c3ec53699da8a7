#include <Jov3DToSTL/JovAssemblyVisitor_STL.h>

#include <Jov3DToSTL/JovAssetNodeVisitor_STL.h>
#include <Jov3DToSTL/JovFaceVisitor_STL.h>
#include <Jov3DToSTL/STL_Exporter.h>

#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovStrategyAnimationAssembly.h>

namespace STL
{
JovAssemblyVisitor_STL::JovAssemblyVisitor_STL(JovEntities::JovLogListener* listener)
    : JovTools::JovVisitorExporter(Aff_transformation_3(CGAL::IDENTITY), listener)
{
}

bool JovAssemblyVisitor_STL::IsFreezed() const { return STL_Exporter::GetInstance()->isFreezed(); }

unsigned int JovAssemblyVisitor_STL::FreezedStep() const
{
    return static_cast<unsigned int>(STL_Exporter::GetInstance()->freezeStep());
}

void JovAssemblyVisitor_STL::ProcessSolid(JovEntities::JovSolid* solid)
{
    if (solid == nullptr)
        return;
    writeInfo("Processing solid " + solid->GetName() + "...");
    const Aff_transformation_3 T = GetSolidPlacement(solid);
    const JovEntities::JovShape* shape = solid->GetShape();
    if (shape->GetCode() == JovEntities::JovEntity::CODE_SHAPE_FOLDABLE)
    {
        JovFaceVisitor_STL visitor(solid, getListener());
        static_cast<const JovEntities::JovShapeFoldable*>(shape)->ProcessFaceVisitor(
            &visitor, T, STL_Exporter::GetInstance()->GetStrategy(), solid, nullptr);
    }
    else if (shape->GetCode() == JovEntities::JovEntity::CODE_SHAPE_ASSET)
    {
        JovAssetNodeVisitor_STL visitor(solid, getListener());
        static_cast<const JovEntities::JovShapeAsset*>(shape)->ProcessNodeVisitor(&visitor, T, solid);
    }
    writeInfo("\n");
}
} // namespace STL
