#pragma once

#include <JovFactory/JovCondition.h>

namespace JovEntities
{
// Accepts the 3D entities (solids, dimensions).
class JovConditionIs3D : public JovCondition
{
public:
    JovConditionIs3D();

    bool Accept(const JovEntity* entity) const override;
    JovCondition* Clone() const override;
};
} // namespace JovEntities
