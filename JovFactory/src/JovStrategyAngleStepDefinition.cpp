/*
 * Animates folds from their previous angle to the angle of the current step, started by a click on
 * a face. SetClickedFace stores the face id, and GetFoldAngle, when not read-only, uses it up and
 * advances the transition stored in the fold. TimerTick empties the list of moving folds, which
 * those calls fill again.
 */
#include <JovFactory/JovStrategyAngleStepDefinition.h>

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFold.h>

#include <algorithm>

namespace JovEntities
{
namespace
{
const unsigned int AT_END = 0;
const unsigned int FORWARD = 2;
const double INCREMENT = 0.01;

// The angle of the last pair whose step is at most step; 0 when there is none.
double AngleAtOrBefore(const JovFold::StepAngles& steps, const int& step)
{
    // The last match wins, so pairs must ascend by step: with (0, 0) and (2, 90), step 1 gives 0
    // and step 3 gives 90.
    double angle = 0.0;
    for (const JovFold::StepAngle& pair : steps)
        if (pair.first <= step)
            angle = pair.second;
    return angle;
}
} // namespace

double JovStrategyAngleStepDefinition::GetFoldAngle(const JovEntity3D*, const JovFold* fold, const bool& readOnly) const
{
    // Read-only calls leave the transition alone; others advance it per call, not per tick.
    if (!readOnly)
    {
        unsigned int state = fold->GetTransitionState();
        if (_pFarFace != nullptr && static_cast<long long>(_pFarFace->GetId()) == _clickedFaceId)
        {
            if (state == AT_END)
            {
                state = FORWARD;
                fold->SetTransitionState(state);
                fold->SetTransitionPosition(0.0);
            }
            // Used up even if the fold is already moving.
            _clickedFaceId = -1;
        }
        if (state == FORWARD)
            fold->SetTransitionPosition(fold->GetTransitionPosition() + INCREMENT);
        if (fold->GetTransitionPosition() >= 1.0)
        {
            fold->SetTransitionState(AT_END);
            fold->SetTransitionPosition(1.0);
        }
        else if (state == FORWARD)
            KeepAsFolding(fold);
    }
    const double s = AngleAtOrBefore(fold->GetAngleSteps(), _currentStep);
    const double p = fold->GetPreviousAngle();
    // From 0 to 90 at position 0.25 this gives 22.5.
    return p + (s - p) * fold->GetTransitionPosition();
}

JovPosition JovStrategyAngleStepDefinition::GetPosition(const JovEntity3D*) const { return JovPosition::NULL_POSITION; }

void JovStrategyAngleStepDefinition::TimerTick()
{
    _foldsInMotion.clear();
    Update();
}

void JovStrategyAngleStepDefinition::SetClickedFace(const int& faceId)
{
    _clickedFaceId = faceId;
    Update();
}

void JovStrategyAngleStepDefinition::KeepAsFolding(const JovFold* fold) const
{
    if (std::find(_foldsInMotion.begin(), _foldsInMotion.end(), fold) == _foldsInMotion.end())
        _foldsInMotion.push_back(fold);
}
} // namespace JovEntities
