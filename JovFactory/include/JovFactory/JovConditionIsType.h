#pragma once

#include <JovFactory/JovCondition.h>

namespace JovEntities
{
// Accepts every shape.
class JovConditionIsType : public JovCondition
{
public:
    JovConditionIsType();

    bool Accept(const JovEntity* entity) const override;
    JovCondition* Clone() const override;
};
} // namespace JovEntities
