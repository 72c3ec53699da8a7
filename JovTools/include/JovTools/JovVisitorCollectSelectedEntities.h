#pragma once

#include <JovFactory/JovFactoryVisitor.h>

#include <vector>

namespace JovTools
{
// The selected 2D entities, in visiting order, for commands that change them.
class JovVisitorCollectSelectedEntities : public JovEntities::JovFactoryVisitor
{
public:
    JovVisitorCollectSelectedEntities() = default;

    void Initialize(JovEntities::JovFactoryBase* factory) override;
    bool Process(JovEntities::JovEntity* entity) override;
    void Finish() override;

    const std::vector<JovEntities::JovEntity*>& GetEntities() const { return _entities; }

private:
    std::vector<JovEntities::JovEntity*> _entities;
};
} // namespace JovTools
