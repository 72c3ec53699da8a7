/*
 * Accepts 2D entities of one group, compared by address; a null group selects those without a
 * group.
 */
#include <JovFactory/JovConditionGroup.h>
#include <JovFactory/JovEntity2D.h>

namespace JovEntities
{
JovConditionGroup::JovConditionGroup(const JovGroup* group) : _pGroup(group) {}

bool JovConditionGroup::Accept(const JovEntity* entity) const
{
    // The 2D test must come first, because the cast is valid only after it.
    return entity->Is2D() && static_cast<const JovEntity2D*>(entity)->GetGroup() == _pGroup;
}

JovCondition* JovConditionGroup::Clone() const { return new JovConditionGroup(_pGroup); }
} // namespace JovEntities
