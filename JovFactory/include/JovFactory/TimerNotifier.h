#pragma once

#include <vector>

namespace JovEntities
{
class TimerListener;

// An animation player's side of the timer pair. Listeners are not owned and must be removed
// before they are destroyed.
class TimerNotifier
{
public:
    TimerNotifier() = default;
    TimerNotifier(const TimerNotifier&) = default;
    TimerNotifier& operator=(const TimerNotifier&) = default;
    virtual ~TimerNotifier() = default;

    void AddListener(TimerListener* listener);
    void RemoveListener(TimerListener* listener);
    // Sets the steps of every listener, in registration order, and ticks it.
    void SetStep(const int& step, const int& first, const int& last);

private:
    std::vector<TimerListener*> _listeners;
};
} // namespace JovEntities
