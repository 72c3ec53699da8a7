#pragma once

namespace JovEntities
{
class JovAssembly;
class JovEntity;
class JovFactory;
class JovShape;

// Follows the changes of a design (views, model trees, filter panes). Listeners attach
// themselves and must detach before they are destroyed.
class JovFactoryListener
{
public:
    virtual ~JovFactoryListener() = default;

    // Also called when the listener was attached already.
    virtual void OnAttached(JovFactory* factory) = 0;
    virtual void OnShapeAdded(JovFactory* factory, JovShape* shape) = 0;
    virtual void OnAssemblyAdded(JovFactory* factory, JovAssembly* assembly) = 0;
    // The factory is going; it must not be used afterwards.
    virtual void OnFactoryDestroyed(JovFactory* factory) = 0;
    virtual void OnEntityRemoved(JovFactory* factory, JovEntity* entity) = 0;
    virtual void OnAssemblyRemoved(JovFactory* factory, JovAssembly* assembly) = 0;
    virtual void OnNameChanged(JovFactory* factory, JovEntity* entity) = 0;
    virtual void OnGroupsLayersModified() {}
    virtual void OnModifications(JovFactory* factory) = 0;
};
} // namespace JovEntities
