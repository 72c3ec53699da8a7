/*
 * Accepts solids that are built from several parts, that is, whose shape is a repetition or a
 * composite.
 */
#include <JovFactory/JovConditionSplitable.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/JovSolid.h>

namespace JovEntities
{
JovConditionSplitable::JovConditionSplitable() = default;

bool JovConditionSplitable::Accept(const JovEntity* entity) const
{
    if (entity->GetCode() != JovEntity::CODE_SOLID)
        return false;
    // The code test above has to come first, because it is what justifies this unchecked cast to a
    // solid.
    const JovShape* shape = static_cast<const JovSolid*>(entity)->GetShape();
    if (shape == nullptr)
        return false;
    const JovEntity::enuCode code = shape->GetCode();
    return code == JovEntity::CODE_SHAPE_REPETITION || code == JovEntity::CODE_SHAPE_COMPOSITE;
}

JovCondition* JovConditionSplitable::Clone() const { return new JovConditionSplitable(); }
} // namespace JovEntities
