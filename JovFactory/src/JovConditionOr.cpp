/*
 * Accepts what either operand accepts, asking the second only when the first refuses; both must be
 * non-null, are owned here and are cloned deeply.
 */
#include <JovFactory/JovConditionOr.h>

namespace JovEntities
{
JovConditionOr::JovConditionOr(JovCondition* first, JovCondition* second) : _pFirst(first), _pSecond(second) {}

JovConditionOr::~JovConditionOr()
{
    delete _pFirst;
    delete _pSecond;
}

bool JovConditionOr::Accept(const JovEntity* entity) const
{
    return _pFirst->Accept(entity) || _pSecond->Accept(entity);
}

JovCondition* JovConditionOr::Clone() const { return new JovConditionOr(_pFirst->Clone(), _pSecond->Clone()); }
} // namespace JovEntities
