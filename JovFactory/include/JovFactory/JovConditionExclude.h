#pragma once

#include <JovFactory/JovCondition.h>

#include <vector>

namespace JovEntities
{
// Accepts every entity except the listed ones (not owned; compared by identity).
class JovConditionExclude : public JovCondition
{
public:
    explicit JovConditionExclude(std::vector<const JovEntity*> excluded);

    bool Accept(const JovEntity* entity) const override;
    JovCondition* Clone() const override;

private:
    std::vector<const JovEntity*> _excluded;
};
} // namespace JovEntities
