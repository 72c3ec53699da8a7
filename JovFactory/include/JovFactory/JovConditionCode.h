#pragma once

#include <JovFactory/JovCondition.h>
#include <JovFactory/JovEntity.h>

namespace JovEntities
{
// Accepts the entities of one kind.
class JovConditionCode : public JovCondition
{
public:
    explicit JovConditionCode(const JovEntity::enuCode& code);

    bool Accept(const JovEntity* entity) const override;
    JovCondition* Clone() const override;

private:
    JovEntity::enuCode _code;
};
} // namespace JovEntities
