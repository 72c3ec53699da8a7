/*
 * Passes each step on to the registered listeners in the order they were added, each held at most
 * once.
 */
#include <JovFactory/TimerListener.h>
#include <JovFactory/TimerNotifier.h>

#include <algorithm>

namespace JovEntities
{
void TimerNotifier::AddListener(TimerListener* listener)
{
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
        _listeners.push_back(listener);
}

void TimerNotifier::RemoveListener(TimerListener* listener)
{
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

void TimerNotifier::SetStep(const int& step, const int& first, const int& last)
{
    // A listener may remove itself while ticking.
    const std::vector<TimerListener*> listeners = _listeners;
    // A listener removed by another during this round is still called, so it must stay alive until
    // the round ends.
    for (TimerListener* listener : listeners)
        listener->SetStep(step, first, last);
}
} // namespace JovEntities
