#include <JovFactory/JovConditionIsSolid.h>
#include <JovFactory/JovEntity.h>

namespace JovEntities
{
JovConditionIsSolid::JovConditionIsSolid() = default;

bool JovConditionIsSolid::Accept(const JovEntity* entity) const
{
    // Code 5 belongs to no kind today but is still taken for a solid.
    return entity->Is3D() && !entity->IsType() &&
           (entity->GetCode() == JovEntity::CODE_SOLID || static_cast<int>(entity->GetCode()) == 5);
}

JovCondition* JovConditionIsSolid::Clone() const { return new JovConditionIsSolid(); }
} // namespace JovEntities
