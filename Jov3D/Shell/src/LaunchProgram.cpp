/*
 * Starts another program detached from this one, once its path is known to name a regular file,
 * and returns whether the start succeeded.
 */
#include <Jov3DShell/LaunchProgram.h>

#include <Jov3D/Jov3DStrings.h>

#include <Jov3D/Jov3DMessages.h>
#include <Journal/CGlobalLog.h>
#include <ProgramStart/StartDetached.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace
{
constexpr int kFileNotFound = 162;
} // namespace

bool LaunchProgram(const std::string& program, const std::string& argument)
{
    // The error_code overload gives false instead of throwing, so a path that cannot be examined
    // ends in the same message as a missing file.
    std::error_code error;
    if (program.empty() || !std::filesystem::is_regular_file(program, error))
    {
        CJov3DMessages::Get().ShowMessage(FormatJov3DString(kFileNotFound, program), CJov3DMessages::Buttons::Ok);
        return false;
    }
    std::vector<std::string> arguments;
    // Without this test the program would receive an empty string as its first argument.
    if (!argument.empty())
        arguments.push_back(argument);
    ProgramStart::DetachedOptions options;
    options.inputFromNull = true;
    const bool started = ProgramStart::StartDetached(program, arguments, options);
    if (!started)
        JOV_LOG(nsCLog::ERROR, "LaunchProgram", "Could not start " + program);
    return started;
}
