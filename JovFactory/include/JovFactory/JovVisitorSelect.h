#pragma once

#include <JovFactory/JovFactoryVisitor.h>

#include <vector>

namespace JovEntities
{
// Collects, in visiting order, the entities that the walk's filter lets through.
class JovVisitorSelect : public JovFactoryVisitor
{
public:
    JovVisitorSelect() = default;

    void Initialize(JovFactoryBase* factory) override;
    bool Process(JovEntity* entity) override;
    void Finish() override;

    const std::vector<JovEntity*>& GetEntities() const { return _entities; }

private:
    std::vector<JovEntity*> _entities;
};
} // namespace JovEntities
