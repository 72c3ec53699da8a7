#include <JovFactory/JovStrategyFaceClicking.h>

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFold.h>

namespace JovEntities
{
namespace
{
enum : unsigned int
{
    AT_END = 0,
    AT_START = 1,
    FORWARD = 2,
    BACKWARD = 3
};
} // namespace

double JovStrategyFaceClicking::GetFoldAngle(const JovEntity3D*, const JovFold* fold, const bool& readOnly) const
{
    if (!readOnly)
    {
        unsigned int state = fold->GetTransitionState();
        if (_pFarFace != nullptr && static_cast<long long>(_pFarFace->GetId()) == _clickedFaceId)
        {
            if (state == AT_END)
            {
                state = BACKWARD;
                fold->SetTransitionPosition(1.0);
            }
            else if (state == AT_START)
            {
                state = FORWARD;
                fold->SetTransitionPosition(0.0);
            }
            else if (state == FORWARD)
                state = BACKWARD;
            else if (state == BACKWARD)
                state = FORWARD;
            fold->SetTransitionState(state);
            _clickedFaceId = -1;
        }
        const double d = 1.0 / static_cast<double>(_timeIncrementDivisor);
        double position = fold->GetTransitionPosition();
        if (state == FORWARD)
            position += d;
        else if (state == BACKWARD)
            position -= d;
        if (position >= 1.0)
        {
            fold->SetTransitionState(AT_END);
            position = 1.0;
        }
        else if (position <= 0.0)
        {
            fold->SetTransitionState(AT_START);
            position = 0.0;
        }
        else if (state == FORWARD || state == BACKWARD)
            ++_runningCount;
        fold->SetTransitionPosition(position);
    }
    return fold->GetInterpAngle(fold->GetTransitionPosition());
}

JovPosition JovStrategyFaceClicking::GetPosition(const JovEntity3D*) const
{
    JovPosition position;
    position.SetVisibilityStatus(JovPosition::VISIBLE);
    return position;
}

void JovStrategyFaceClicking::TimerTick()
{
    _runningCount = 0;
    Update();
}

void JovStrategyFaceClicking::SetClickedFace(const int& faceId)
{
    _clickedFaceId = faceId;
    _runningCount = 1;
    Update();
}
} // namespace JovEntities
