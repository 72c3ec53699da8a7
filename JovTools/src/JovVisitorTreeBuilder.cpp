/*
 * Forwards what a factory traversal meets to two listeners: type entities that are shapes and all
 * assemblies go to the factory listener, and each assembly is then walked by a nested visitor of
 * its own, which is given the assembly listener.
 */
#include <JovTools/JovVisitorTreeBuilder.h>

#include <JovTools/JovAVisitorTreeBuilder.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryListener.h>
#include <JovFactory/JovShape.h>

namespace JovTools
{
JovVisitorTreeBuilder::JovVisitorTreeBuilder(JovEntities::JovFactoryListener* factoryListener,
                                             JovEntities::JovAssemblyListener* assemblyListener)
    : _pFactoryListener(factoryListener), _pAssemblyListener(assemblyListener), _pFactory(nullptr)
{
}

void JovVisitorTreeBuilder::Initialize(JovEntities::JovFactoryBase* factory)
{
    // The cast yields null when the factory is no JovFactory, and the listener calls below pass
    // that null on.
    _pFactory = dynamic_cast<JovEntities::JovFactory*>(factory);
}

bool JovVisitorTreeBuilder::Process(JovEntities::JovEntity* entity)
{
    if (_pFactoryListener == nullptr || !entity->IsType())
        return true;
    if (auto* shape = dynamic_cast<JovEntities::JovShape*>(entity))
        _pFactoryListener->OnShapeAdded(_pFactory, shape);
    return true;
}

bool JovVisitorTreeBuilder::ProcessAssembly(JovEntities::JovAssembly* assembly)
{
    if (_pFactoryListener != nullptr)
        _pFactoryListener->OnAssemblyAdded(_pFactory, assembly);
    // Runs with or without a factory listener, and after the assembly itself was announced.
    JovAVisitorTreeBuilder visitor(_pAssemblyListener);
    assembly->ProcessVisitor(&visitor);
    return true;
}

void JovVisitorTreeBuilder::Finish() {}
} // namespace JovTools
