#pragma once

#include <JovFactory/JovCondition.h>

namespace JovEntities
{
// Accepts the solids of a repetition or composite shape.
class JovConditionSplitable : public JovCondition
{
public:
    JovConditionSplitable();

    bool Accept(const JovEntity* entity) const override;
    JovCondition* Clone() const override;
};
} // namespace JovEntities
