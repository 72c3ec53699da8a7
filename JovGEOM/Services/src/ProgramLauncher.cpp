#include <Services/ProgramLauncher.h>

#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <ProgramStart/StartDetached.h>

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string_view>

#include <sys/resource.h>
#include <sys/stat.h>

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
    struct stat info
    {
    };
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
    return ProgramStart::StartDetached(program, arguments) ? 1 : 0;
}

int32_t LaunchProgramAndWait(const std::string& program, const std::vector<std::string>& arguments, int32_t /*show*/,
                             LaunchStatus* status, int32_t timeoutMs)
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
