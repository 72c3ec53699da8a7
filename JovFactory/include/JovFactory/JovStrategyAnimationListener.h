#pragma once

namespace JovEntities
{
// What the player and fold-step views hear from an animation. Not owned by the animation, and
// never destroyed through this interface.
class JovStrategyAnimationListener
{
public:
    virtual void OnPosChanged(const int& position) = 0;
    virtual void OnStepChanged(const int& step) = 0;
    virtual void OnMaxStepChanged(const int& maxStep) = 0;
    virtual void OnModeChanged() = 0;

protected:
    ~JovStrategyAnimationListener() = default;
};
} // namespace JovEntities
