/*
 * Accepts the entity whose id equals the one kept at construction; Clone hands that same id to the
 * copy.
 */
#include <JovFactory/JovConditionId.h>
#include <JovFactory/JovEntity.h>

namespace JovEntities
{
JovConditionId::JovConditionId(const unsigned int& id) : _id(id) {}

bool JovConditionId::Accept(const JovEntity* entity) const { return entity->GetId() == _id; }

JovCondition* JovConditionId::Clone() const { return new JovConditionId(_id); }
} // namespace JovEntities
