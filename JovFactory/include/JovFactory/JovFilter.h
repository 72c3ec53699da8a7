#pragma once

namespace JovEntities
{
class JovCondition;
class JovEntity;

// Decides which entities a walk looks at. Owns its condition tree; without one it accepts
// everything. Copies and combinations hold deep copies of their operands' trees.
class JovFilter
{
public:
    // Takes ownership of condition.
    JovFilter(JovCondition* condition = nullptr);
    JovFilter(const JovFilter& other);
    JovFilter& operator=(const JovFilter& other);
    virtual ~JovFilter();

    bool Accept(const JovEntity* entity) const;
    // The negation; negating the empty filter gives a filter that rejects everything.
    JovFilter operator!() const;

    static const JovFilter FilterType;
    static const JovFilter FilterSolid;
    static const JovFilter FilterDim;
    static const JovFilter Filter2D;

private:
    friend JovFilter operator&&(const JovFilter& a, const JovFilter& b);
    friend JovFilter operator||(const JovFilter& a, const JovFilter& b);

    JovCondition* _pCondition;
};

// Both must accept; an operand without a condition does not restrict.
JovFilter operator&&(const JovFilter& a, const JovFilter& b);
// Either must accept; an operand without a condition accepts everything.
JovFilter operator||(const JovFilter& a, const JovFilter& b);
} // namespace JovEntities
