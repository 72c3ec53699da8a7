#pragma once

#include <JovFactory/JovFoldRule.h>

namespace JovTools
{
// With n faces and for i below n / 2, fold Bi (faces n-1-i and n-i, face n being face 0) takes
// the angle of its paired fold Ai (faces i and i+1), so the faces on either side of the aligned
// folds stay in one plane. B0 is the master fold; every Bi is a slave.
class JovFoldRuleMergeableFaces : public JovEntities::JovFoldRule
{
public:
    JovFoldRuleMergeableFaces(const JovEntities::JovFaceLoop& loop, JovEntities::JovFold* master);

    FoldRuleType GetType() const override { return MERGEABLE_FACES; }
    bool IsSlave(const JovEntities::JovFold* fold) const override;
    double GetAngle(const JovEntities::JovFold* fold, const JovEntities::JovFoldingStrategy* strategy,
                    const JovEntities::JovEntity3D* entity) const override;
    JovEntities::JovFold* GetAssociatedFold(const JovEntities::JovFold* fold) const override;
    // The size of A0's interpolation, whatever the fold.
    unsigned int GetInterpSize(const JovEntities::JovFold* fold) const override;
    std::pair<double, double> GetPairAt(const JovEntities::JovFold* fold, const int& index) const override;
    double GetInterpAngle(const JovEntities::JovFold* fold, const double& time) const override;
    JovEntities::JovFoldRule* Clone(const JovEntities::JovFaceLoop& loop, JovEntities::JovFold* master) const override;

    // Ai when fold is Bi, else null.
    JovEntities::JovFold* GetPairedFold(const JovEntities::JovFold* fold) const;
};
} // namespace JovTools
