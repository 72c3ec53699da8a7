#include <JovTools/JovFaceLoopPatternCorner.h>

#include <JovTools/JovFoldRuleCorner.h>

#include <JovFactory/JovFaceLoop.h>
#include <JovFactory/JovFold.h>

#include <JovBasics/LineHelpers.h>

#include <vector>

using JovEntities::JovFold;

namespace JovTools
{
bool JovFaceLoopPatternCorner::identifyPatternInGivenOrder(const JovEntities::JovFaceLoop& loop,
                                                           JovEntities::JovFoldRule*& rule) const
{
    std::vector<Line_2> lines;
    for (unsigned int k = 0; k < 5; ++k)
    {
        const JovFold* fold = loop.GetFold(k, k + 1);
        if (fold == nullptr)
            return false;
        lines.emplace_back(fold->Pt0(), fold->Pt1());
    }
    if (!JovBasics::LineHelpers::AreLineConverging(lines, 3.0))
        return false;
    if (!LeadsOnlyTo(loop[2], {loop[1], loop[3]}) || !LeadsOnlyTo(loop[3], {loop[2], loop[4]}))
        return false;
    if (!NoneLarger({loop[2], loop[3]}, {loop[0], loop[1], loop[4]}))
        return false;
    rule = new JovFoldRuleCorner(loop, loop.GetFold(2, 3));
    return true;
}
} // namespace JovTools
