/*
 * Accepts the entities that report themselves as 2D; Clone passes nothing on, since there is
 * nothing to configure.
 */
#include <JovFactory/JovConditionIs2D.h>
#include <JovFactory/JovEntity.h>

namespace JovEntities
{
JovConditionIs2D::JovConditionIs2D() = default;

bool JovConditionIs2D::Accept(const JovEntity* entity) const { return entity->Is2D(); }

JovCondition* JovConditionIs2D::Clone() const { return new JovConditionIs2D(); }
} // namespace JovEntities
