#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The one way the 2D program starts an outside program (converters, packaging tools, the PDF
// page converter). The program path is used as given, never searched on PATH nor parsed: each
// argument reaches the program as one argv element, whatever blanks or quotes it holds, and no
// shell comes in between. Children run at idle priority (nice 19), below the program.

// How a waited-for program ended.
struct LaunchStatus
{
    bool started = false;  // the process was created
    bool finished = false; // it ended by itself (not stopped at the time limit)
    bool timedOut = false; // it ran past the time limit and was killed
    bool crashed = false;  // it ended on a signal
    int32_t exitCode = -1; // its exit status when it ended normally
};

// The time limit of LaunchProgramAndWait unless the caller gives one.
constexpr int32_t kDefaultLaunchTimeoutMs = 120000;

// Message 314 with program's path (stop icon), as the launchers show it for a missing program;
// for callers that find no program to start at all.
void ReportMissingProgram(const std::string& program);

// Starts program with arguments and returns at once; the child is not tracked. 1 when it
// started; 0 when the program file is missing (message 314 with its path, stop icon) or could
// not be started (not executable, no permission).
int32_t LaunchProgram(const std::string& program, const std::vector<std::string>& arguments);

// Starts program with arguments and waits for it, at most timeoutMs, keeping the user interface
// responsive meanwhile (the event loop runs between short waits when there is an application).
// A child still running at the limit is ended with whatever it started, and reported (message
// 59430). show is kept for the callers' sake: programs here have no window to show or hide. 1
// only when the program started, ended by itself and exited with status 0; 0 otherwise, with
// the details in status.
int32_t LaunchProgramAndWait(const std::string& program, const std::vector<std::string>& arguments, int32_t show,
                             LaunchStatus* status = nullptr, int32_t timeoutMs = kDefaultLaunchTimeoutMs);
