#pragma once

#include <JovFactory/JovCondition.h>

namespace JovEntities
{
// Accepts the entity with one id.
class JovConditionId : public JovCondition
{
public:
    explicit JovConditionId(const unsigned int& id);

    bool Accept(const JovEntity* entity) const override;
    JovCondition* Clone() const override;

private:
    unsigned int _id;
};
} // namespace JovEntities
