#pragma once

#include <JovFactory/JovFactoryVisitor.h>

namespace JovEntities
{
class JovAssemblyListener;
class JovFactory;
class JovFactoryListener;
} // namespace JovEntities

namespace JovTools
{
// Replays a design as "added" notifications, so that a model tree fills itself from an
// existing design: every shape, then each assembly followed by its solids and dimensions.
// The listeners are not owned; either may be null.
class JovVisitorTreeBuilder : public JovEntities::JovFactoryVisitor
{
public:
    JovVisitorTreeBuilder(JovEntities::JovFactoryListener* factoryListener,
                          JovEntities::JovAssemblyListener* assemblyListener);

    void Initialize(JovEntities::JovFactoryBase* factory) override;
    bool Process(JovEntities::JovEntity* entity) override;
    bool ProcessAssembly(JovEntities::JovAssembly* assembly) override;
    void Finish() override;

private:
    JovEntities::JovFactoryListener* _pFactoryListener;
    JovEntities::JovAssemblyListener* _pAssemblyListener;
    JovEntities::JovFactory* _pFactory;
};
} // namespace JovTools
