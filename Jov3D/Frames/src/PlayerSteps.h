#pragma once

#include <JovFactory/JovStrategyAnimation.h>

#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

// The step the "<" and ">" buttons of a player go to: the next one, or back to the start of the
// current step and, from there, the one before; always within the animation's steps.
inline int NeighbourStep(const JovEntities::JovStrategyAnimation& animation, int delta)
{
    const int floor = animation.GetCurrentStepFloor();
    const bool onStep = animation.GetPos() == floor * animation.GetNoFramesPerStep();
    const int target = delta > 0 ? floor + 1 : (onStep ? floor - 1 : floor);
    return std::clamp(target, 0, std::max(animation.GetMaxStep(), 0));
}

// Moves the animation to that step over the slider's range and the slider with it, quietly;
// the step gone to.
inline int StepAnimationBy(JovEntities::JovStrategyAnimation& animation, QSlider& slider, int delta)
{
    const int step = NeighbourStep(animation, delta);
    animation.SetPosRange(slider.minimum(), slider.maximum());
    animation.SetCurrentStep(step);
    const QSignalBlocker quiet(&slider);
    slider.setValue(animation.GetCurrentPos());
    return step;
}
