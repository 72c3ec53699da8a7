/*
 * Reports the solids and dimensions met on a walk through an assembly to a listener, each solid
 * together with the walked assembly; when the listener is null, the walk goes on without
 * reporting.
 */
#include <JovTools/JovAVisitorTreeBuilder.h>

#include <JovFactory/JovAssemblyListener.h>

namespace JovTools
{
JovAVisitorTreeBuilder::JovAVisitorTreeBuilder(JovEntities::JovAssemblyListener* listener)
    : JovAssemblyVisitor(Aff_transformation_3(CGAL::IDENTITY), nullptr), _pAssemblyListener(listener)
{
}

void JovAVisitorTreeBuilder::ProcessSolid(JovEntities::JovSolid* solid)
{
    if (_pAssemblyListener != nullptr)
        _pAssemblyListener->OnSolidAdded(GetAssembly(), solid);
}

void JovAVisitorTreeBuilder::ProcessDimension(JovEntities::JovDimension* dimension)
{
    if (_pAssemblyListener != nullptr)
        _pAssemblyListener->OnDimensionAdded(dimension);
}
} // namespace JovTools
