/*
 * Stores the step and its range before OnTimerTick runs, so a handler calling GetTime gets the new
 * fraction, or 0.0 for an empty range.
 */
#include <JovFactory/TimerListener.h>

namespace JovEntities
{
void TimerListener::SetStep(const int& step, const int& first, const int& last)
{
    _currentStep = step;
    _firstStep = first;
    _lastStep = last;
    OnTimerTick();
}

double TimerListener::GetTime() const
{
    const int range = _lastStep - _firstStep;
    if (range <= 0)
        return 0.0;
    return static_cast<double>(_currentStep - _firstStep) / static_cast<double>(range);
}
} // namespace JovEntities
