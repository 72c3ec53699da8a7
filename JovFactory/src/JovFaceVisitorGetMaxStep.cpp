/*
 * Finds the highest step among the folds crossed in a walk, starting from 0. Folds without angle
 * steps are passed over before GetMaxStep is asked, so if none has steps the result is 0.
 */
#include <JovFactory/JovFaceVisitorGetMaxStep.h>

#include "FaceWalkHelpers.h"

#include <JovFactory/JovFold.h>

#include <algorithm>

namespace JovEntities
{
void JovFaceVisitorGetMaxStep::Initialize(const JovShapeFoldable*) { _maxStep = 0; }

void JovFaceVisitorGetMaxStep::ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3&)
{
    const JovFold* fold = FaceWalkHelpers::Joining(*_pShape, face, from);
    if (fold != nullptr && !fold->GetAngleSteps().empty())
        _maxStep = std::max(_maxStep, fold->GetMaxStep());
}

void JovFaceVisitorGetMaxStep::Finish() {}
} // namespace JovEntities
