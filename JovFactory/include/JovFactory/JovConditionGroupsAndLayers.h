#pragma once

#include <JovFactory/JovCondition.h>

#include <vector>

namespace JovEntities
{
class JovGroup;
class JovLayer;

// Accepts the 2D entities whose group and layer are both listed (compared by identity;
// an entity without a layer passes only when the layer list holds a null).
class JovConditionGroupsAndLayers : public JovCondition
{
public:
    explicit JovConditionGroupsAndLayers(const std::vector<const JovGroup*>& groups,
                                         const std::vector<const JovLayer*>& layers);

    bool Accept(const JovEntity* entity) const override;
    JovCondition* Clone() const override;

private:
    std::vector<const JovGroup*> _groups;
    std::vector<const JovLayer*> _layers;
};
} // namespace JovEntities
