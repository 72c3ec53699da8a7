#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>

// Waits, the events running, until the command is enabled again, as a user waits for a greyed
// button: the frame updates its commands' states on a timer, which a loaded machine runs late,
// so no fixed time is waited. Ends early once the scenario was stopped (its limit ran out).
// `waiting` is true meanwhile, for the scenario to hold its next steps back.
inline bool AwaitEnabled(const QAction& action, bool& waiting, const bool& stopped)
{
    waiting = true;
    while (!action.isEnabled() && !stopped)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    waiting = false;
    return action.isEnabled();
}
