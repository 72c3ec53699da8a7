/*
 * Shared base for collecting a 2D drawing from solids: an assembly is broken into its solids, each
 * handed to Process, and PlacedSolid filters what Process receives and works out where the solid
 * lies.
 */
#include <JovTools/JovVisitorDrawing2D.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovSolid.h>

namespace JovTools
{
JovVisitorDrawing2D::JovVisitorDrawing2D(const JovEntities::JovFoldingStrategy* strategy, const Aff_transformation_3& T)
    : JovFactoryVisitorConst(nullptr), _pStrategy(strategy), _transformation(T)
{
}

bool JovVisitorDrawing2D::ProcessAssembly(const JovEntities::JovAssembly* assembly)
{
    for (const JovEntities::JovSolid* solid : assembly->GetSolids())
        Process(solid);
    return true;
}

void JovVisitorDrawing2D::Finish() {}

const JovEntities::JovSolid* JovVisitorDrawing2D::PlacedSolid(const JovEntities::JovEntity* entity,
                                                              Aff_transformation_3& placement) const
{
    const auto* solid = dynamic_cast<const JovEntities::JovSolid*>(entity);
    if (solid == nullptr || solid->GetShape() == nullptr)
        return nullptr;
    // The solid's own transformation under the strategy applies first, the drawing's second. On
    // the null return above, placement is left untouched.
    placement = _transformation * solid->GetTransformation(_pStrategy);
    return solid;
}
} // namespace JovTools
