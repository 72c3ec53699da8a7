#pragma once

namespace JovEntities
{
// Receives the ticks of an animation player (a TimerNotifier).
class TimerListener
{
public:
    TimerListener() = default;
    TimerListener(const TimerListener&) = default;
    TimerListener& operator=(const TimerListener&) = default;
    virtual ~TimerListener() = default;

    virtual void OnTimerTick() = 0;

    // Stores the three steps, then ticks.
    void SetStep(const int& step, const int& first, const int& last);
    // (current - first) / (last - first), not clamped; 0 when the range is empty or reversed.
    double GetTime() const;

protected:
    int _firstStep = 0;
    int _lastStep = 0;
    int _currentStep = 0;
};
} // namespace JovEntities
