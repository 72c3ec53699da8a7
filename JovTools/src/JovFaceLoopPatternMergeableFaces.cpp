#include <JovTools/JovFaceLoopPatternMergeableFaces.h>

#include <JovTools/JovFoldRuleMergeableFaces.h>

#include <JovFactory/JovFaceLoop.h>
#include <JovFactory/JovFold.h>

using JovEntities::JovFold;

namespace JovTools
{
bool JovFaceLoopPatternMergeableFaces::identifyPatternInGivenOrder(const JovEntities::JovFaceLoop& loop,
                                                                   JovEntities::JovFoldRule*& rule) const
{
    const unsigned int n = loop.GetNoFaces();
    for (unsigned int i = 0; i < n / 2; ++i)
    {
        const JovFold* a = loop.GetFold(i, i + 1);
        const JovFold* b = loop.GetFold(n - 1 - i, n - i);
        if (a == nullptr || b == nullptr || !JovFold::AreAligned(a, b, 0.01))
            return false;
    }
    rule = new JovFoldRuleMergeableFaces(loop, loop.GetFold(n - 1, 0));
    return true;
}
} // namespace JovTools
