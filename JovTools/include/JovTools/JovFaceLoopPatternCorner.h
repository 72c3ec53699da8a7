#pragma once

#include <JovTools/JovFaceLoopPattern.h>

namespace JovTools
{
// A box corner closed by a gusset: base (face 0), walls (1 and 4) and two gusset faces (2 and 3)
// whose five folds meet at one point; the gusset faces are no larger than base or walls and
// are joined to nothing else.
class JovFaceLoopPatternCorner : public JovFaceLoopPattern
{
public:
    std::string GetName() const override { return "Corner"; }
    bool matchesNoFaces(const unsigned int& noFaces) const override { return noFaces == 5; }
    bool identifyPatternInGivenOrder(const JovEntities::JovFaceLoop& loop,
                                     JovEntities::JovFoldRule*& rule) const override;
};
} // namespace JovTools
