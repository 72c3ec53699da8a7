#include <JovFactory/JovStrategyAnimationAssembly.h>

#include <JovFactory/JovAssembly.h>

#include <stdexcept>

namespace JovEntities
{
JovStrategyAnimationAssembly::JovStrategyAnimationAssembly(const JovAssembly* assembly)
{
    SetNoFramesPerStep(FRAMES_PER_STEP);
    Initialize(assembly);
}

JovStrategyAnimationAssembly::~JovStrategyAnimationAssembly()
{
    if (_pAssembly != nullptr)
        _pAssembly->DetachListener(this);
}

void JovStrategyAnimationAssembly::Initialize(const JovAssembly* assembly)
{
    if (assembly == nullptr)
        return;
    if (_pAssembly != nullptr && _pAssembly != assembly)
        _pAssembly->DetachListener(this);
    _pAssembly = assembly;
    _pAssembly->AttachListener(this);
    ComputeMaxStep();
}

void JovStrategyAnimationAssembly::Release()
{
    if (_pAssembly != nullptr)
        _pAssembly->DetachListener(this);
    _pAssembly = nullptr;
}

void JovStrategyAnimationAssembly::SetTime(const double& t)
{
    _pos = _maxStep > 0 ? static_cast<int>(GetNoFramesPerStep() * _maxStep * t) : 0;
}

void JovStrategyAnimationAssembly::ComputeMaxStep() const
{
    if (_pAssembly == nullptr)
        throw std::logic_error("Using uninitialized JovStrategyAnimationAssembly!");
    const int m = _pAssembly->GetMaxStep();
    if (m == _maxStep)
        return;
    _maxStep = m;
    NotifyOnMaxStepChanged();
    NotifyOnPosChanged();
}

void JovStrategyAnimationAssembly::OnStepAdded(const unsigned int&, const unsigned int&) { ComputeMaxStep(); }
void JovStrategyAnimationAssembly::OnStepRemoved(const unsigned int&, const unsigned int&) { ComputeMaxStep(); }
} // namespace JovEntities
