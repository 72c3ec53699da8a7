/*
 * Accepts the entities that report themselves as types; Clone passes nothing on, since there is
 * nothing to configure.
 */
#include <JovFactory/JovConditionIsType.h>
#include <JovFactory/JovEntity.h>

namespace JovEntities
{
JovConditionIsType::JovConditionIsType() = default;

bool JovConditionIsType::Accept(const JovEntity* entity) const { return entity->IsType(); }

JovCondition* JovConditionIsType::Clone() const { return new JovConditionIsType(); }
} // namespace JovEntities
