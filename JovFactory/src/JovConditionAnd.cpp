/*
 * Accepts an entity when both conditions do, and asks the second only if the first has accepted.
 */
#include <JovFactory/JovConditionAnd.h>

namespace JovEntities
{
// Takes ownership of both conditions, which must be two different objects and not null.
JovConditionAnd::JovConditionAnd(JovCondition* first, JovCondition* second) : _pFirst(first), _pSecond(second) {}

JovConditionAnd::~JovConditionAnd()
{
    delete _pFirst;
    delete _pSecond;
}

bool JovConditionAnd::Accept(const JovEntity* entity) const
{
    return _pFirst->Accept(entity) && _pSecond->Accept(entity);
}

JovCondition* JovConditionAnd::Clone() const { return new JovConditionAnd(_pFirst->Clone(), _pSecond->Clone()); }
} // namespace JovEntities
