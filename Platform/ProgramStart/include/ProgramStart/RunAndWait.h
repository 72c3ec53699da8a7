#pragma once

#include <string>
#include <vector>

class QProcess;

namespace ProgramStart
{
// A program that started in time has started; this bounds only a hung start.
constexpr int kStartWaitMs = 30000;

enum class Output
{
    Shared,   // the program writes to our own standard output and error
    Captured, // its standard output and error are kept in the result, each apart
};

struct RunOptions
{
    // Look a program name without a slash up on PATH; otherwise it is a path as given.
    bool searchPath = false;
    // The longest the program may run; still running then, it is ended with its process group.
    // Zero or less waits without a limit.
    int timeoutMs = 60 * 1000;
    Output output = Output::Shared;
    // While it waits, the application's event loop (when there is one) runs between short waits,
    // user input left queued: the windows of a program that waits for a converter keep painting.
    bool keepEventsRunning = false;
    // The program runs at idle priority (nice 19), below ours.
    bool idlePriority = false;
};

struct RunResult
{
    enum class Outcome
    {
        NotStarted, // missing, not executable, or refused by the system: startError tells why
        TimedOut,   // still running after the timeout: it was ended
        Crashed,    // ended by a signal
        Exited,     // ended on its own with exitCode
    };
    Outcome outcome = Outcome::NotStarted;
    int exitCode = -1;
    int startError = 0; // the system's error code when not started
    std::string standardOutput;
    std::string standardError;
    std::string problem; // why it did not start or did not end on its own; empty when it exited

    // A program says it succeeded by exiting 0; anything else is a failure.
    bool Succeeded() const { return outcome == Outcome::Exited && exitCode == 0; }
};

// Starts program with arguments, each one argv element, no shell in between, in a process group
// of its own with its input from /dev/null, and waits for its end, at most options.timeoutMs.
// Our buffered output is flushed first, so that what we printed comes before what the program
// prints.
RunResult RunAndWait(const std::string& program, const std::vector<std::string>& arguments,
                     const RunOptions& options = {});

// The path program runs from, or the system's error code (ENOENT, EACCES...) why it cannot run.
// A name without a slash is searched on PATH when searchPath, else it is a file of the working
// folder (resolved is then ./name); a folder is not a program.
int FindProgram(const std::string& program, bool searchPath, std::string& resolved);

// Sets the program (already found), its arguments, and a process group of its own for the
// child, so that EndProcess reaches whatever the program starts in turn; idlePriority as in
// RunOptions.
void PrepareProcess(QProcess& process, const std::string& resolved, const std::vector<std::string>& arguments,
                    bool idlePriority = false);

// Ends a running process and its group: asks them to stop, kills them when the process has not
// stopped within graceMs, and reaps it. True when it was running.
bool EndProcess(QProcess& process, int graceMs = 3000);
} // namespace ProgramStart
