#pragma once

#include <JovFactory/JovCondition.h>

namespace JovEntities
{
// Accepts the solids.
class JovConditionIsSolid : public JovCondition
{
public:
    JovConditionIsSolid();

    bool Accept(const JovEntity* entity) const override;
    JovCondition* Clone() const override;
};
} // namespace JovEntities
