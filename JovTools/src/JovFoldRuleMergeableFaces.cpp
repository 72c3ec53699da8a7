/*
 * Makes the folds of the second half of a face loop copy those of the first half, mirrored about
 * the middle, so that faces can lie on each other. IsSlave and GetPairedFold walk the same index
 * pairs; the angle and sample getters forward a slave's question to its paired fold and leave
 * other folds to the base rule.
 */
#include <JovTools/JovFoldRuleMergeableFaces.h>

#include <JovFactory/JovFaceLoop.h>
#include <JovFactory/JovFold.h>

#include <stdexcept>

using JovEntities::JovFold;

namespace JovTools
{
JovFoldRuleMergeableFaces::JovFoldRuleMergeableFaces(const JovEntities::JovFaceLoop& loop, JovFold* master)
    : JovFoldRule(loop, master)
{
}

bool JovFoldRuleMergeableFaces::IsSlave(const JovFold* fold) const
{
    // The loop may lack a fold, and its null would otherwise match a null argument below.
    if (fold == nullptr)
        return false;
    const unsigned int n = GetFaceLoop().GetNoFaces();
    // With 6 faces, folds (5, 6), (4, 5) and (3, 4) are slaves of (0, 1), (1, 2) and (2, 3). With
    // 5 the halving rounds down, so the middle fold (2, 3) has no partner and is no slave.
    for (unsigned int i = 0; i < n / 2; ++i)
        if (GetFaceLoop().GetFold(n - 1 - i, n - i) == fold)
            return true;
    return false;
}

JovFold* JovFoldRuleMergeableFaces::GetPairedFold(const JovFold* fold) const
{
    if (fold == nullptr)
        return nullptr;
    const unsigned int n = GetFaceLoop().GetNoFaces();
    for (unsigned int i = 0; i < n / 2; ++i)
        if (GetFaceLoop().GetFold(n - 1 - i, n - i) == fold)
            return GetFaceLoop().GetFold(i, i + 1);
    return nullptr;
}

JovFold* JovFoldRuleMergeableFaces::GetAssociatedFold(const JovFold* fold) const
{
    return IsSlave(fold) ? GetPairedFold(fold) : nullptr;
}

double JovFoldRuleMergeableFaces::GetAngle(const JovFold* fold, const JovEntities::JovFoldingStrategy* strategy,
                                           const JovEntities::JovEntity3D* entity) const
{
    if (!IsSlave(fold))
        return JovFoldRule::GetAngle(fold, strategy, entity);
    const JovFold* paired = GetPairedFold(fold);
    return paired != nullptr ? paired->GetAngle(strategy, entity, true) : 0.0;
}

unsigned int JovFoldRuleMergeableFaces::GetInterpSize(const JovFold*) const
{
    // The count is that of fold (0, 1) for whichever fold is asked, so it relies on the leading
    // folds having equally many samples.
    const JovFold* first = GetFaceLoop().GetFold(0, 1);
    return first != nullptr ? first->GetInterpSize() : 0;
}

std::pair<double, double> JovFoldRuleMergeableFaces::GetPairAt(const JovFold* fold, const int& index) const
{
    if (!IsSlave(fold))
        return JovFoldRule::GetPairAt(fold, index);
    const JovFold* paired = GetPairedFold(fold);
    if (paired == nullptr)
        paired = GetFaceLoop().GetFold(0, 1);
    // Unlike the angle getters, which answer 0 without a partner, a sample has no neutral value.
    if (paired == nullptr)
        throw std::out_of_range("invalid vector subscript");
    return paired->GetInterpPairAt(index);
}

double JovFoldRuleMergeableFaces::GetInterpAngle(const JovFold* fold, const double& time) const
{
    if (!IsSlave(fold))
        return JovFoldRule::GetInterpAngle(fold, time);
    const JovFold* paired = GetPairedFold(fold);
    return paired != nullptr ? paired->GetInterpAngle(time) : 0.0;
}

JovEntities::JovFoldRule* JovFoldRuleMergeableFaces::Clone(const JovEntities::JovFaceLoop& loop, JovFold* master) const
{
    return new JovFoldRuleMergeableFaces(loop, master);
}
} // namespace JovTools
