#pragma once

#include <JovFactory/JovStrategyAnimation.h>

namespace JovEntities
{
// The animation of one foldable shape (the strategy's shape).
class JovStrategyAnimationFoldable : public JovStrategyAnimation
{
public:
    JovStrategyAnimationFoldable() = default;

    enuType GetType() const override { return ANIMATION_FOLDABLE; }
    using JovFoldingStrategy::Initialize;
    // Takes the shape and its largest step.
    void Initialize(const JovShapeFoldable* shape);
    const JovShapeFoldable* GetShapeFoldable() const { return _pShape; }

protected:
    // The shape's largest step; 1 (with a warning) without a shape.
    void ComputeMaxStep() const override;
};
} // namespace JovEntities
