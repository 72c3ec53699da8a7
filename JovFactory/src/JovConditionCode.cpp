/*
 * Accepts entities whose code equals the one given at construction; the entity must not be null.
 */
#include <JovFactory/JovConditionCode.h>

namespace JovEntities
{
JovConditionCode::JovConditionCode(const JovEntity::enuCode& code) : _code(code) {}

bool JovConditionCode::Accept(const JovEntity* entity) const { return entity->GetCode() == _code; }

JovCondition* JovConditionCode::Clone() const { return new JovConditionCode(_code); }
} // namespace JovEntities
