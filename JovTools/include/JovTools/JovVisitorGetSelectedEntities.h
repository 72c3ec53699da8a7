/*
 * GetEntities hands out a reference to the visitor's own list, so it must not outlive the visitor;
 * the entries are plain pointers the visitor does not own, usable only while their entities exist.
 */
#pragma once

#include <JovFactory/JovFactoryVisitorConst.h>

#include <vector>

namespace JovTools
{
// The selected entities of every kind, in visiting order.
class JovVisitorGetSelectedEntities : public JovEntities::JovFactoryVisitorConst
{
public:
    JovVisitorGetSelectedEntities() = default;

    void Initialize(const JovEntities::JovFactoryBase* factory) override;
    bool Process(const JovEntities::JovEntity* entity) override;
    void Finish() override;

    const std::vector<const JovEntities::JovEntity*>& GetEntities() const { return _entities; }
    bool Empty() const { return _entities.empty(); }

private:
    std::vector<const JovEntities::JovEntity*> _entities;
};
} // namespace JovTools
