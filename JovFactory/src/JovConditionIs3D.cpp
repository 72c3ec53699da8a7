/*
 * Accepts the entities that report themselves as 3D; Clone passes nothing on, since there is
 * nothing to configure.
 */
#include <JovFactory/JovConditionIs3D.h>
#include <JovFactory/JovEntity.h>

namespace JovEntities
{
JovConditionIs3D::JovConditionIs3D() = default;

bool JovConditionIs3D::Accept(const JovEntity* entity) const { return entity->Is3D(); }

JovCondition* JovConditionIs3D::Clone() const { return new JovConditionIs3D(); }
} // namespace JovEntities
