// The results file's save, through the suite's one safe save.
#include "RunnerParts.h"

#include <SafeSave/SafeSaveFile.h>

namespace Jov3DExporter
{
bool ReplaceFileContents(const std::filesystem::path& target, const std::string& bytes, std::string& problem)
{
    std::string error;
    if (SafeSave::SaveFile(target.string(), bytes, &error))
        return true;
    problem = "cannot write " + target.string() + ": " + error;
    return false;
}
} // namespace Jov3DExporter
