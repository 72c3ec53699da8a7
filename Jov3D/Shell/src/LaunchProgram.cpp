#include <Jov3DShell/LaunchProgram.h>

#include <Jov3DShell/Jov3DStrings.h>

#include <Jov3D/Jov3DMessages.h>
#include <Journal/CGlobalLog.h>

#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <system_error>

#include <sys/resource.h>

namespace
{
constexpr int kFileNotFound = 162;
constexpr int kIdlePriority = 19; // the lowest scheduling priority a child can be given
} // namespace

bool LaunchProgram(const std::string& program, const std::string& argument)
{
    std::error_code error;
    if (program.empty() || !std::filesystem::is_regular_file(program, error))
    {
        CJov3DMessages::Get().ShowMessage(FormatJov3DString(kFileNotFound, program),
                                          CJov3DMessages::Buttons::Ok);
        return false;
    }
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    QStringList arguments;
    if (!argument.empty())
        arguments << QString::fromStdString(argument);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier([] { setpriority(PRIO_PROCESS, 0, kIdlePriority); });
    const bool started = process.startDetached();
    if (!started)
        JOV_LOG(nsCLog::ERROR, "LaunchProgram", "Could not start " + program);
    return started;
}
