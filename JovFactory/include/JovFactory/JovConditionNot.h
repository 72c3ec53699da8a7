#pragma once

#include <JovFactory/JovCondition.h>

namespace JovEntities
{
// Accepts what its operand (owned) rejects.
class JovConditionNot : public JovCondition
{
public:
    explicit JovConditionNot(JovCondition* operand);
    ~JovConditionNot() override;

    bool Accept(const JovEntity* entity) const override;
    JovCondition* Clone() const override;

private:
    JovCondition* _pOperand;
};
} // namespace JovEntities
