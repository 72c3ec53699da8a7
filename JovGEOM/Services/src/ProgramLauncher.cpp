#include <Services/ProgramLauncher.h>

#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <ProgramStart/RunAndWait.h>
#include <ProgramStart/StartDetached.h>

#include <string_view>

#include <sys/stat.h>

namespace
{
constexpr int kTextProgramMissing = 314;
constexpr int kTextProgramStopped = 59430;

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

    ProgramStart::RunOptions options;
    options.timeoutMs = timeoutMs;
    options.keepEventsRunning = true;
    options.idlePriority = true;
    const ProgramStart::RunResult run = ProgramStart::RunAndWait(program, arguments, options);
    using Outcome = ProgramStart::RunResult::Outcome;
    if (run.outcome == Outcome::NotStarted)
        return 0;
    outcome.started = true;
    if (run.outcome == Outcome::TimedOut)
    {
        outcome.timedOut = true;
        std::string text = LanguageLibrary::GetText(kTextProgramStopped);
        text = ReplaceArgument(text, "%1", program);
        text = ReplaceArgument(text, "%2", std::to_string(timeoutMs / 1000));
        ShowMessageBox(text);
        return 0;
    }
    outcome.finished = true;
    outcome.crashed = run.outcome == Outcome::Crashed;
    outcome.exitCode = outcome.crashed ? -1 : run.exitCode;
    return run.Succeeded() ? 1 : 0;
}
