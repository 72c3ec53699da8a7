#include <JovTools/JovVisitorDrawing2D.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovSolid.h>

namespace JovTools
{
JovVisitorDrawing2D::JovVisitorDrawing2D(const JovEntities::JovFoldingStrategy* strategy,
                                         const Aff_transformation_3& T)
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

Aff_transformation_3 JovVisitorDrawing2D::Placement(const JovEntities::JovSolid* solid) const
{
    return _transformation * solid->GetTransformation(_pStrategy);
}
} // namespace JovTools
