#pragma once

#include <JovFactory/JovCondition.h>

namespace JovEntities
{
// Accepts the 2D entities.
class JovConditionIs2D : public JovCondition
{
public:
    JovConditionIs2D();

    bool Accept(const JovEntity* entity) const override;
    JovCondition* Clone() const override;
};
} // namespace JovEntities
