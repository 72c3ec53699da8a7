/*
 * Accepts a 2D entity when its group is in one list and its layer in the other, compared by
 * address. An empty list rejects everything and does not mean that there is no restriction.
 */
#include <JovFactory/JovConditionGroupsAndLayers.h>
#include <JovFactory/JovEntity2D.h>

#include <algorithm>

namespace JovEntities
{
JovConditionGroupsAndLayers::JovConditionGroupsAndLayers(const std::vector<const JovGroup*>& groups,
                                                         const std::vector<const JovLayer*>& layers)
    : _groups(groups), _layers(layers)
{
}

bool JovConditionGroupsAndLayers::Accept(const JovEntity* entity) const
{
    // Leaves before the cast, which is valid only for 2D entities.
    if (!entity->Is2D())
        return false;
    const JovEntity2D* e = static_cast<const JovEntity2D*>(entity);
    return std::find(_groups.begin(), _groups.end(), e->GetGroup()) != _groups.end() &&
           std::find(_layers.begin(), _layers.end(), e->GetLayer()) != _layers.end();
}

JovCondition* JovConditionGroupsAndLayers::Clone() const { return new JovConditionGroupsAndLayers(_groups, _layers); }
} // namespace JovEntities
