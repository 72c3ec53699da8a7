#include <JovFactory/JovStrategyAnimationFoldable.h>

#include <JovFactory/JovShapeFoldable.h>

#include <Journal/CGlobalLog.h>

namespace JovEntities
{
void JovStrategyAnimationFoldable::Initialize(const JovShapeFoldable* shape)
{
    SetShape(shape);
    ComputeMaxStep();
}

void JovStrategyAnimationFoldable::ComputeMaxStep() const
{
    if (_pShape == nullptr)
    {
        JOV_LOG(nsCLog::WARNING, "JovStrategyAnimationFoldable::ComputeMaxStep",
                "Using uninitialized JovStrategyAnimationFoldable?");
        _maxStep = 1;
    }
    else
        _maxStep = _pShape->GetMaxStep();
    NotifyOnMaxStepChanged();
    NotifyOnPosChanged();
}
} // namespace JovEntities
