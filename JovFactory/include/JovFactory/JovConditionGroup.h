#pragma once

#include <JovFactory/JovCondition.h>

namespace JovEntities
{
class JovGroup;

// Accepts the 2D entities of one group (not owned; compared by identity).
class JovConditionGroup : public JovCondition
{
public:
    explicit JovConditionGroup(const JovGroup* group);

    bool Accept(const JovEntity* entity) const override;
    JovCondition* Clone() const override;

private:
    const JovGroup* _pGroup;
};
} // namespace JovEntities
