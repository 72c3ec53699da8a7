#pragma once

#include <JovTools/JovFaceLoopPattern.h>

namespace JovTools
{
// A ring of four panels joined by parallel folds: two large panels (faces 0 and 1) joined by the
// driving fold, and two wedge panels (2 and 3) no larger than either, joined to nothing else.
class JovFaceLoopPatternEntering : public JovFaceLoopPattern
{
public:
    std::string GetName() const override { return "Entering wedge"; }
    bool matchesNoFaces(const unsigned int& noFaces) const override { return noFaces == 4; }
    bool identifyPatternInGivenOrder(const JovEntities::JovFaceLoop& loop,
                                     JovEntities::JovFoldRule*& rule) const override;
};
} // namespace JovTools
