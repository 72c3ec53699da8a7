#pragma once

#include <JovFactory/JovFoldRule.h>

namespace JovEntities
{
// Only cuts its loop at the master fold: the walk does not cross it, and it drives no other fold.
class JovFoldRuleBreak : public JovFoldRule
{
public:
    JovFoldRuleBreak(const JovFaceLoop& loop, JovFold* master) : JovFoldRule(loop, master) {}
    JovFoldRuleBreak(const JovFoldRuleBreak&) = default;
    JovFoldRuleBreak& operator=(const JovFoldRuleBreak&) = default;
    ~JovFoldRuleBreak() override = default;

    FoldRuleType GetType() const override { return BREAK; }
    JovFoldRule* Clone(const JovFaceLoop& loop, JovFold* master) const override;
};
} // namespace JovEntities
