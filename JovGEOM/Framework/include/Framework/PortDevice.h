#pragma once

#include <string>

// Ports of outside devices (plotters, cutting tables, digitiser tablets): a path opened as an
// existing device, never created and never handed to a shell, and never becoming the program's
// controlling terminal. A terminal keeps the speed and framing set in the system.
enum class PortDirection
{
    // Written: a character device or an existing regular file (truncated); a terminal gets raw
    // output (no newline translation). The descriptor blocks.
    Output,
    // Read: a character device only; a terminal gets raw input (no line editing, echo, flow
    // control or character translation). The descriptor does not block.
    Input
};

// The open descriptor (close-on-exec), or -1 when the path cannot be opened, is not the kind of
// file the direction takes, or a terminal refuses the settings.
int OpenPortDevice(const std::string& path, PortDirection direction);
