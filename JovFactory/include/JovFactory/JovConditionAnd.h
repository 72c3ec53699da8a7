#pragma once

#include <JovFactory/JovCondition.h>

namespace JovEntities
{
// Accepts what both operands (owned) accept; the second is asked only when the first accepts.
class JovConditionAnd : public JovCondition
{
public:
    explicit JovConditionAnd(JovCondition* first, JovCondition* second);
    ~JovConditionAnd() override;

    bool Accept(const JovEntity* entity) const override;
    JovCondition* Clone() const override;

private:
    JovCondition* _pFirst;
    JovCondition* _pSecond;
};
} // namespace JovEntities
