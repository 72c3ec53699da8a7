#include <JovFactory/JovAVisitorSelect.h>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/SolidRetriever.h>

namespace JovEntities
{
bool SolidRetriever::GetById(JovFactory* factory, const int& id, JovSolid*& solid)
{
    solid = nullptr;
    if (factory == nullptr)
        return false;
    // Solids are held by the assemblies, never by the entity list.
    JovAVisitorSelect select(id);
    for (JovAssembly* assembly : factory->GetAssemblies())
    {
        assembly->ProcessVisitor(&select);
        if (select.HasSolids())
        {
            solid = select.GetSolids().front();
            return true;
        }
    }
    return false;
}
} // namespace JovEntities
