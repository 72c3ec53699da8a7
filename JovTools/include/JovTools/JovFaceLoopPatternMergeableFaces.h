#pragma once

#include <JovTools/JovFaceLoopPattern.h>

namespace JovTools
{
// An even loop whose fold k (faces k, k+1) lies on the line of its mirror fold (faces n-1-k,
// n-k) for every k of the first half; the rule is carried by the fold of faces n-1 and 0.
class JovFaceLoopPatternMergeableFaces : public JovFaceLoopPattern
{
public:
    std::string GetName() const override { return "MergeableFaces"; }
    bool matchesNoFaces(const unsigned int& noFaces) const override { return noFaces >= 4 && noFaces % 2 == 0; }
    bool identifyPatternInGivenOrder(const JovEntities::JovFaceLoop& loop,
                                     JovEntities::JovFoldRule*& rule) const override;
};
} // namespace JovTools
