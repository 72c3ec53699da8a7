#include <JovTools/JovFaceLoopPattern.h>

#include <JovTools/JovFoldRuleCorner.h>
#include <JovTools/JovFoldRuleEntering.h>
#include <JovTools/JovFoldRuleMergeableFaces.h>

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFaceLoop.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovFoldRuleBreak.h>

#include <algorithm>

using JovEntities::JovFace;
using JovEntities::JovFaceLoop;
using JovEntities::JovFold;
using JovEntities::JovFoldRule;

namespace JovTools
{
bool JovFaceLoopPattern::identifyPattern(const JovFaceLoop& loop, JovFoldRule*& rule) const
{
    if (!loop.IsValid() || !matchesNoFaces(loop.GetNoFaces()))
        return false;
    for (int k = 0; k < static_cast<int>(loop.GetNoFaces()); ++k)
        if (identifyPatternInGivenOrder(loop.GetIncrementedVersion(k), rule))
            return true;
    return false;
}

JovFoldRule* JovFaceLoopPattern::InstantiateFoldRule(const JovFaceLoop& loop, JovFold* master,
                                                     const JovFoldRule::FoldRuleType& type)
{
    if (!loop.IsValid() || master == nullptr)
        return nullptr;
    switch (type)
    {
    case JovFoldRule::BREAK:
        return new JovEntities::JovFoldRuleBreak(loop, master);
    case JovFoldRule::ENTERING:
        return new JovFoldRuleEntering(loop, master);
    case JovFoldRule::MERGEABLE_FACES:
        return new JovFoldRuleMergeableFaces(loop, master);
    case JovFoldRule::CORNER:
        return new JovFoldRuleCorner(loop, master);
    }
    return nullptr;
}

bool JovFaceLoopPattern::LeadsOnlyTo(const JovFace* face, std::initializer_list<const JovFace*> others)
{
    for (const JovFold* fold : face->GetFolds())
    {
        const JovFace* other = fold->GetOtherFace(face);
        if (std::find(others.begin(), others.end(), other) == others.end())
            return false;
    }
    return true;
}

bool JovFaceLoopPattern::NoneLarger(std::initializer_list<const JovFace*> small,
                                    std::initializer_list<const JovFace*> large)
{
    for (const JovFace* s : small)
        for (const JovFace* l : large)
            if (s->OuterArea() > l->OuterArea())
                return false;
    return true;
}
} // namespace JovTools
