#include <JovFactory/JovStrategyAnimation.h>

#include <JovFactory/JovFold.h>

#include <algorithm>
#include <cmath>

namespace JovEntities
{
double JovStrategyAnimation::GetFoldAngle(const JovEntity3D* entity, const JovFold* fold, const bool&) const
{
    double x = 0.0;
    if (!ContainerFoldStatus(entity, x))
        x = GetTime();
    return fold->GetInterpAngle(x);
}

JovPosition JovStrategyAnimation::GetPosition(const JovEntity3D*) const
{
    JovPosition position;
    position.SetVisibilityStatus(JovPosition::VISIBLE);
    position.SetFoldStatus(GetTime());
    return position;
}

int JovStrategyAnimation::GetCurrentStepFloor() const
{
    int step = GetMaxStep();
    while (step > 0 && static_cast<long long>(step) * _framesPerStep > _pos)
        --step;
    return step;
}

const int& JovStrategyAnimation::GetMaxStep() const
{
    if (_maxStep == -1)
        ComputeMaxStep();
    return _maxStep;
}

void JovStrategyAnimation::ResetMaxStep()
{
    _maxStep = -1;
    GetMaxStep();
}

double JovStrategyAnimation::GetTime() const
{
    const int m = GetMaxStep();
    if (m <= 0)
        return 0.0;
    return static_cast<double>(_pos) / (static_cast<double>(m) * _framesPerStep);
}

double JovStrategyAnimation::GetStepTime(const int& step) const
{
    const int m = GetMaxStep();
    return m <= 0 ? 0.0 : static_cast<double>(step) / m;
}

int JovStrategyAnimation::GetCurrentPos() const
{
    const int m = GetMaxStep();
    if (m <= 0)
        return 0;
    return static_cast<int>(static_cast<double>(_posMax - _posMin) * _pos / (static_cast<double>(m) * _framesPerStep));
}

void JovStrategyAnimation::SetCurrentPos(const int& playerPos)
{
    const long long range = static_cast<long long>(_posMax) - _posMin;
    const long long m = std::max(GetMaxStep(), 0);
    const long long frames = (static_cast<long long>(playerPos) - _posMin) * _framesPerStep * m;
    _pos = range == 0 ? 0 : static_cast<int>(static_cast<double>(frames) / static_cast<double>(range));
    Update();
}

void JovStrategyAnimation::SetCurrentStep(const int& step)
{
    const int m = std::max(GetMaxStep(), 0);
    _pos = std::clamp(step, 0, m) * _framesPerStep;
    Update();
}

void JovStrategyAnimation::SetPosRange(const int& minimum, const int& maximum)
{
    _posMin = minimum;
    _posMax = maximum;
}

void JovStrategyAnimation::SetNoFrames(const int& n)
{
    const int m = GetMaxStep();
    if (m <= 0)
        return;
    SetNoFramesPerStep(static_cast<int>(std::floor(static_cast<double>(n) / m)));
}

void JovStrategyAnimation::SetNoFramesPerStep(const int& n) { _framesPerStep = std::max(n, 1); }
} // namespace JovEntities
