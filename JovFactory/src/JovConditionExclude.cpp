/*
 * Accepts entities that are not in a given list, compared by address, so a copy of an excluded
 * entity still passes. An empty list excludes nothing.
 */
#include <JovFactory/JovConditionExclude.h>

#include <algorithm>
#include <utility>

namespace JovEntities
{
JovConditionExclude::JovConditionExclude(std::vector<const JovEntity*> excluded) : _excluded(std::move(excluded)) {}

bool JovConditionExclude::Accept(const JovEntity* entity) const
{
    return std::find(_excluded.begin(), _excluded.end(), entity) == _excluded.end();
}

JovCondition* JovConditionExclude::Clone() const { return new JovConditionExclude(_excluded); }
} // namespace JovEntities
