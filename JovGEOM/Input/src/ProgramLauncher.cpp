#include <Input/ProgramLauncher.h>

#include <Shell/LanguageLibrary.h>
#include <Shell/MessageBox.h>

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <string_view>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr int kTextProgramMissing = 314;
constexpr int kTextProgramStopped = 59430;
// How long one wait lasts before the event loop runs again.
constexpr int kWaitSliceMs = 50;

std::string ReplaceArgument(std::string text, std::string_view marker, const std::string& value)
{
    const std::size_t at = text.find(marker);
    if (at == std::string::npos)
        return text + " " + value;
    return text.replace(at, marker.size(), value);
}

// The existence test takes the path exactly as given: no PATH search, no trimming.
bool ProgramExists(const std::string& program)
{
    struct stat info{};
    if (!program.empty() && ::stat(program.c_str(), &info) == 0)
        return true;
    ReportMissingProgram(program);
    return false;
}

void LowerPriority() { ::setpriority(PRIO_PROCESS, 0, 19); }

QStringList ToArguments(const std::vector<std::string>& arguments)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(arguments.size()));
    for (const std::string& argument : arguments)
        list.append(QString::fromStdString(argument));
    return list;
}

// A detached child: the intermediate child forks the program and ends at once, so nothing is
// left for us to reap. The exec error (if any) comes back through a pipe closed by a good exec.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    const pid_t middle = ::fork();
    if (middle < 0)
    {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return false;
    }
    if (middle == 0)
    {
        ::close(pipeEnds[0]);
        ::setsid();
        const pid_t child = ::fork();
        if (child == 0)
        {
            LowerPriority();
            ::execv(program.c_str(), argv.data());
            const int error = errno;
            (void)!::write(pipeEnds[1], &error, sizeof error);
            ::_exit(127);
        }
        if (child < 0)
        {
            const int error = errno;
            (void)!::write(pipeEnds[1], &error, sizeof error);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR)
    {
    }
    int error = 0;
    ssize_t got = 0;
    do
        got = ::read(pipeEnds[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    ::close(pipeEnds[0]);
    return got == 0;
}
} // namespace

void ReportMissingProgram(const std::string& program)
{
    MessageBoxRequest request;
    request.text = ReplaceArgument(LanguageLibrary::GetText(kTextProgramMissing), "%1", program);
    request.caption = "Message";
    request.style = MB_OK | MB_ICONSTOP;
    AskMessageBox(request);
}

int32_t LaunchProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    if (!ProgramExists(program))
        return 0;
    return StartDetached(program, arguments) ? 1 : 0;
}

int32_t LaunchProgramAndWait(const std::string& program, const std::vector<std::string>& arguments,
                             int32_t /*show*/, LaunchStatus* status, int32_t timeoutMs)
{
    LaunchStatus local;
    LaunchStatus& outcome = status ? *status : local;
    outcome = LaunchStatus();
    if (!ProgramExists(program))
        return 0;

    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setArguments(ToArguments(arguments));
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setChildProcessModifier(LowerPriority);
    process.start();
    if (!process.waitForStarted(-1))
        return 0;
    // A child that reads its input finds its end at once rather than waiting for the limit.
    process.closeWriteChannel();
    outcome.started = true;

    // The limit counts wait slices, not the clock, so that a busy event loop cannot stretch it.
    const bool pumpEvents = QCoreApplication::instance() != nullptr;
    int32_t waited = 0;
    while (!process.waitForFinished(kWaitSliceMs))
    {
        if (process.state() == QProcess::NotRunning)
            break;
        waited += kWaitSliceMs;
        if (waited >= timeoutMs)
        {
            process.kill();
            process.waitForFinished(-1);
            outcome.timedOut = true;
            std::string text = LanguageLibrary::GetText(kTextProgramStopped);
            text = ReplaceArgument(text, "%1", program);
            text = ReplaceArgument(text, "%2", std::to_string(timeoutMs / 1000));
            ShowMessageBox(text);
            return 0;
        }
        if (pumpEvents)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, kWaitSliceMs);
    }
    outcome.finished = true;
    outcome.crashed = process.exitStatus() == QProcess::CrashExit;
    outcome.exitCode = outcome.crashed ? -1 : process.exitCode();
    return !outcome.crashed && outcome.exitCode == 0 ? 1 : 0;
}
