#pragma once

#include <JovFactory/JovStrategyAnimationTime.h>

namespace JovEntities
{
// The animation of one foldable shape (the strategy's shape). After editing the shape's steps
// the caller runs ResetMaxStep.
class JovStrategyAnimationFoldable : public JovStrategyAnimationTime
{
public:
    JovStrategyAnimationFoldable() = default;

    enuType GetType() const override { return ANIMATION_FOLDABLE; }
    using JovFoldingStrategy::Initialize;
    // Takes the shape and its largest step.
    void Initialize(const JovShapeFoldable* shape);
    const JovShapeFoldable* GetShapeFoldable() const { return _pShape; }

protected:
    // The shape's largest step; 1 (with a warning) without a shape. Listeners hear of it.
    void ComputeMaxStep() const override;
};
} // namespace JovEntities
