#pragma once

#include <functional>
#include <string>

// Formats the message (printf rules) and shows it in pane 0 of the main frame's status bar;
// nothing happens while no status bar is installed (start-up, batch runs, tests without one).
void ShowStatusMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The main frame installs its status bar's pane 0 here; an empty function removes it.
void SetStatusMessageTarget(std::function<void(const std::string&)> showInPane0);
