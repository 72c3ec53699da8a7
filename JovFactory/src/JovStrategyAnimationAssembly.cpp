#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovStrategyAnimationAssembly.h>

#include <algorithm>

namespace JovEntities
{
JovStrategyAnimationAssembly::JovStrategyAnimationAssembly(const JovAssembly* assembly)
    : _pAssembly(assembly), _maxStep(-1), _frame(0)
{
    if (_pAssembly == nullptr)
        return;
    _pAssembly->AttachListener(this);
    _maxStep = _pAssembly->GetMaxStep();
}

JovStrategyAnimationAssembly::~JovStrategyAnimationAssembly()
{
    if (_pAssembly != nullptr)
        _pAssembly->DetachListener(this);
}

void JovStrategyAnimationAssembly::SetTime(const double& t)
{
    _frame = static_cast<int>(FRAMES_PER_STEP * _maxStep * t);
}

double JovStrategyAnimationAssembly::GetTime() const
{
    if (_maxStep <= 0)
        return 0.0;
    return static_cast<double>(_frame) / (static_cast<double>(_maxStep) * FRAMES_PER_STEP);
}

double JovStrategyAnimationAssembly::GetFoldAngle(const JovEntity3D*, const JovFold*, const bool&) const
{
    return 0.0;
}

JovPosition JovStrategyAnimationAssembly::GetPosition(const JovEntity3D* entity) const
{
    const double time = GetTime();
    const auto* solid = dynamic_cast<const JovSolid*>(entity);
    if (solid == nullptr || solid->GetNoPositions() == 0)
    {
        JovPosition position;
        position.SetFoldStatus(time);
        return position;
    }
    const std::vector<JovPositionLink>& positions = solid->StepPositions();
    const size_t n = positions.size();
    if (n == 1 || time <= 0.0)
        return positions.front();
    if (time >= 1.0)
        return positions.back();
    const double last = static_cast<double>(n - 1);
    const size_t k = std::min(n - 2, static_cast<size_t>(time * last));
    const double t = (time - k / last) / (1.0 / last);
    return JovPosition::interpolate(positions[k], positions[k + 1], t);
}

bool JovStrategyAnimationAssembly::IsCompleted() const { return _frame >= FRAMES_PER_STEP * _maxStep; }

void JovStrategyAnimationAssembly::OnStepAdded(const unsigned int&, const unsigned int&)
{
    _maxStep = _pAssembly->GetMaxStep();
}

void JovStrategyAnimationAssembly::OnStepRemoved(const unsigned int&, const unsigned int&)
{
    _maxStep = _pAssembly->GetMaxStep();
}
} // namespace JovEntities
