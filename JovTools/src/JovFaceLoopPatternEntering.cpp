#include <JovTools/JovFaceLoopPatternEntering.h>

#include <JovTools/JovFoldRuleEntering.h>

#include <JovFactory/JovFaceLoop.h>
#include <JovFactory/JovFold.h>

using JovEntities::JovFold;

namespace JovTools
{
bool JovFaceLoopPatternEntering::identifyPatternInGivenOrder(const JovEntities::JovFaceLoop& loop,
                                                             JovEntities::JovFoldRule*& rule) const
{
    const JovFold* folds[4] = {loop.GetFold(0, 1), loop.GetFold(1, 2), loop.GetFold(2, 3), loop.GetFold(3, 0)};
    for (const JovFold* fold : folds)
        if (fold == nullptr)
            return false;
    for (int k = 0; k < 4; ++k)
        if (!JovFold::AreParallel(folds[k], folds[(k + 1) % 4], 0.01))
            return false;
    if (!LeadsOnlyTo(loop[2], {loop[1], loop[3]}) || !LeadsOnlyTo(loop[3], {loop[2], loop[0]}))
        return false;
    if (!NoneLarger({loop[2], loop[3]}, {loop[0], loop[1]}))
        return false;
    rule = new JovFoldRuleEntering(loop, loop.GetFold(2, 3));
    return true;
}
} // namespace JovTools
