#pragma once

namespace JovEntities
{
class JovEntity;

// A node of a filter's condition tree. Copied only through Clone, which copies the whole subtree.
class JovCondition
{
public:
    JovCondition() = default;
    JovCondition(const JovCondition&) = delete;
    JovCondition& operator=(const JovCondition&) = delete;
    virtual ~JovCondition() = default;

    virtual bool Accept(const JovEntity* entity) const = 0;
    virtual JovCondition* Clone() const = 0;
};
} // namespace JovEntities
