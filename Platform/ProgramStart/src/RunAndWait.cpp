#include <ProgramStart/RunAndWait.h>

#include "IdlePriority.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ProgramStart
{
namespace
{
// How long one wait lasts before the event loop runs again, when it is kept running.
constexpr int kWaitSliceMs = 50;

// The signal goes to the program's group when the program leads one, as PrepareProcess asks.
void Signal(const QProcess& process, int signal)
{
    const pid_t pid = static_cast<pid_t>(process.processId());
    if (pid <= 0)
        return;
    if (::getpgid(pid) == pid)
        ::kill(-pid, signal);
    ::kill(pid, signal);
}

// True when the process ended within timeoutMs (no limit when zero or less).
bool WaitForEnd(QProcess& process, int timeoutMs, bool keepEventsRunning)
{
    if (!keepEventsRunning || !QCoreApplication::instance())
        return process.waitForFinished(timeoutMs > 0 ? timeoutMs : -1);
    const QDeadlineTimer deadline = timeoutMs > 0 ? QDeadlineTimer(timeoutMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    for (;;)
    {
        const qint64 left = deadline.remainingTime(); // -1 without a limit
        const int slice = left < 0 ? kWaitSliceMs : static_cast<int>(std::min<qint64>(left, kWaitSliceMs));
        // The event loop may have seen the end already, and waitForFinished then answers false.
        if (process.waitForFinished(slice) || process.state() == QProcess::NotRunning)
            return true;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, kWaitSliceMs);
    }
}
} // namespace

int FindProgram(const std::string& program, bool searchPath, std::string& resolved)
{
    resolved = program;
    if (program.empty())
        return ENOENT;
    if (program.find('/') == std::string::npos)
    {
        // Without the search a bare name is a file of the working folder, and says so: QProcess
        // would look a name without a slash up on PATH and run another program than the one found.
        resolved =
            searchPath ? QStandardPaths::findExecutable(QString::fromStdString(program)).toStdString() : "./" + program;
        if (resolved.empty())
            return ENOENT;
    }
    struct stat status;
    if (::stat(resolved.c_str(), &status) != 0)
        return errno;
    if (S_ISDIR(status.st_mode))
        return EACCES;
    return ::access(resolved.c_str(), X_OK) == 0 ? 0 : errno;
}

void PrepareProcess(QProcess& process, const std::string& resolved, const std::vector<std::string>& arguments,
                    bool idlePriority)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    process.setProgram(QString::fromStdString(resolved));
    process.setArguments(list);
    // Runs in the child before exec: setpgid is async-signal-safe, setpriority a bare system call.
    process.setChildProcessModifier([idlePriority] {
        ::setpgid(0, 0);
        if (idlePriority)
            ::setpriority(PRIO_PROCESS, 0, kIdlePriority);
    });
}

bool EndProcess(QProcess& process, int graceMs)
{
    if (process.state() == QProcess::NotRunning)
        return false;
    Signal(process, SIGTERM);
    if (!process.waitForFinished(graceMs))
    {
        Signal(process, SIGKILL);
        process.waitForFinished(graceMs);
    }
    return true;
}

RunResult RunAndWait(const std::string& program, const std::vector<std::string>& arguments, const RunOptions& options)
{
    RunResult run;
    std::string resolved;
    run.startError = FindProgram(program, options.searchPath, resolved);
    if (run.startError != 0)
    {
        run.problem = "cannot start " + program + ": " + std::strerror(run.startError);
        return run;
    }

    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);

    QProcess process;
    PrepareProcess(process, resolved, arguments, options.idlePriority);
    process.setProcessChannelMode(options.output == Output::Shared ? QProcess::ForwardedChannels
                                                                   : QProcess::SeparateChannels);
    // Nobody types into a program that is waited for: reading its input ends at once.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(kStartWaitMs))
    {
        // It passed the checks above but could not be executed (no interpreter line, wrong format).
        run.startError = ENOEXEC;
        run.problem = "cannot start " + program + ": " + process.errorString().toStdString();
        EndProcess(process);
        return run;
    }
    const bool ended = WaitForEnd(process, options.timeoutMs, options.keepEventsRunning);
    if (!ended)
    {
        EndProcess(process);
        run.outcome = RunResult::Outcome::TimedOut;
        const int seconds = (options.timeoutMs + 999) / 1000;
        run.problem = program + " did not end within " + std::to_string(seconds) + " s and was stopped";
    }
    run.standardOutput = process.readAllStandardOutput().toStdString();
    run.standardError = process.readAllStandardError().toStdString();
    if (!ended)
        return run;
    if (process.exitStatus() == QProcess::CrashExit)
    {
        run.outcome = RunResult::Outcome::Crashed;
        // On a crash the exit code is the signal that ended it.
        run.problem = program + " was ended by signal " + std::to_string(process.exitCode());
        return run;
    }
    run.outcome = RunResult::Outcome::Exited;
    run.exitCode = process.exitCode();
    return run;
}
} // namespace ProgramStart
