#include <JovFactory/JovConditionNot.h>

namespace JovEntities
{
JovConditionNot::JovConditionNot(JovCondition* operand) : _pOperand(operand) {}

JovConditionNot::~JovConditionNot() { delete _pOperand; }

bool JovConditionNot::Accept(const JovEntity* entity) const
{
    // Without an operand this is the negation of accept-everything: nothing passes.
    return _pOperand != nullptr && !_pOperand->Accept(entity);
}

JovCondition* JovConditionNot::Clone() const
{
    return new JovConditionNot(_pOperand != nullptr ? _pOperand->Clone() : nullptr);
}
} // namespace JovEntities
