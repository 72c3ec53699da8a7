#pragma once

#include <JovFactory/JovCondition.h>

namespace JovEntities
{
// Accepts what either operand (owned) accepts; the second is asked only when the first rejects.
class JovConditionOr : public JovCondition
{
public:
    explicit JovConditionOr(JovCondition* first, JovCondition* second);
    ~JovConditionOr() override;

    bool Accept(const JovEntity* entity) const override;
    JovCondition* Clone() const override;

private:
    JovCondition* _pFirst;
    JovCondition* _pSecond;
};
} // namespace JovEntities
