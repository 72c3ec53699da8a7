#pragma once

#include <JovFactory/JovFactoryVisitorConst.h>

#include <vector>

namespace JovEntities
{
// Collects, in visiting order, the entities that the walk's filter lets through.
class JovVisitorSelectConst : public JovFactoryVisitorConst
{
public:
    JovVisitorSelectConst() = default;

    void Initialize(const JovFactoryBase* factory) override;
    bool Process(const JovEntity* entity) override;
    void Finish() override;

    const std::vector<const JovEntity*>& GetEntities() const { return _entities; }

private:
    std::vector<const JovEntity*> _entities;
};
} // namespace JovEntities
