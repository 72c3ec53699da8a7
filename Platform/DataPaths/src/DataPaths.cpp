/*
 * Looks up data files, helper programs and plug-ins, and makes the user's own folders, from
 * environment variables, the running program's location and folders fixed at build time. A lookup
 * walks an ordered folder list, built through AddOnce, and takes the first folder that holds the
 * name as a regular file, so the order of the AddOnce calls is the search priority. An empty path
 * means not found or not available. Only the data folder list follows the environment and is kept
 * between calls, by DataDirs under a mutex.
 */
#include "DataPaths/DataPaths.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace DataPaths
{
namespace
{
// An environment value that names an absolute folder; relative values are ignored, as the
// XDG base directory rules say.
fs::path AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    // The test on the first character also turns away an empty value, so callers need only check
    // for an empty path.
    if (value == nullptr || value[0] != '/')
        return {};
    return fs::path(value);
}

fs::path Home() { return AbsoluteEnv("HOME"); }

fs::path XdgDataHome()
{
    fs::path dir = AbsoluteEnv("XDG_DATA_HOME");
    // The fallback applies when the variable is unset, empty or relative; without a usable HOME
    // the result stays empty.
    if (dir.empty() && !Home().empty())
        dir = Home() / ".local" / "share";
    return dir;
}

std::vector<fs::path> XdgDataDirs()
{
    std::vector<fs::path> dirs;
    const char* value = std::getenv("XDG_DATA_DIRS");
    // Only an unset or empty variable brings the default list; one holding nothing but relative
    // items gives no folders.
    std::string list = (value != nullptr && value[0] != '\0') ? value : "/usr/local/share:/usr/share";
    size_t start = 0;
    // With "/a:/b" the items start at 0 and 3, then start becomes 6, past the size of 5, and the
    // loop ends. A start equal to the size is still valid for substr and gives an empty item,
    // which is skipped.
    while (start <= list.size())
    {
        const size_t end = std::min(list.find(':', start), list.size());
        const std::string item = list.substr(start, end - start);
        if (!item.empty() && item[0] == '/')
            dirs.emplace_back(item);
        start = end + 1;
    }
    return dirs;
}

void AddOnce(std::vector<fs::path>& dirs, const fs::path& dir)
{
    if (dir.empty())
        return;
    // Works on the text alone, without resolving links: "/usr/bin/../share" becomes "/usr/share".
    // Comparing normal forms keeps one folder spelled two ways from being listed twice, and the
    // earlier place wins.
    const fs::path normal = dir.lexically_normal();
    for (const fs::path& known : dirs)
        if (known == normal)
            return;
    dirs.push_back(normal);
}

bool IsFile(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

fs::path MakeDir(const fs::path& dir, fs::perms perms)
{
    if (dir.empty())
        return {};
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The outcome is judged by whether the folder exists now, so one that was already there counts
    // as success.
    if (!fs::is_directory(dir, ec))
        return {};
    // Replaces the mode of an existing folder too; a failure here is ignored and the folder is
    // still returned.
    fs::permissions(dir, perms, fs::perm_options::replace, ec);
    return dir;
}
} // namespace

fs::path ProgramDir()
{
    // The running program's file does not move while it runs: read once.
    static const fs::path folder = [] {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return ec ? fs::path() : exe.parent_path();
    }();
    return folder;
}

namespace
{
std::vector<fs::path> ComputeDataDirs()
{
    std::vector<fs::path> dirs;
    const fs::path program = ProgramDir();
    // The program's own folder goes first, so files beside the program win over installed ones;
    // the user's folder precedes the system ones, and the build-time folder is the last resort.
    AddOnce(dirs, program);
    if (!program.empty())
        AddOnce(dirs, program.parent_path() / "share" / "jov");
    if (const fs::path home = XdgDataHome(); !home.empty())
        AddOnce(dirs, home / "jov");
    for (const fs::path& dir : XdgDataDirs())
        AddOnce(dirs, dir / "jov");
    AddOnce(dirs, fs::path(JOV_INSTALL_DATADIR));
    return dirs;
}

std::string EnvValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : std::string();
}
} // namespace

std::vector<fs::path> DataDirs()
{
    // Every data file lookup asks for the list: it is made again only when a variable it is made
    // from has changed (a test points them elsewhere), not at every call. The program's own folder
    // cannot change while it runs.
    static std::mutex guard;
    static std::string known[3];
    static std::vector<fs::path> dirs;
    static bool made = false;
    const std::string now[3] = {EnvValue("HOME"), EnvValue("XDG_DATA_HOME"), EnvValue("XDG_DATA_DIRS")};
    // The lock covers the comparison, the rebuild and the copying of the result, so a caller's
    // list is unaffected by a later rebuild.
    const std::lock_guard<std::mutex> lock(guard);
    if (!made || !std::equal(std::begin(now), std::end(now), std::begin(known)))
    {
        dirs = ComputeDataDirs();
        std::copy(std::begin(now), std::end(now), std::begin(known));
        made = true;
    }
    return dirs;
}

fs::path FindDataFile(const fs::path& relative)
{
    // An absolute path skips the search and is returned as it is when it names a file; an empty
    // one fails IsFile and gives an empty path.
    if (relative.empty() || relative.is_absolute())
        return IsFile(relative) ? relative : fs::path();
    for (const fs::path& dir : DataDirs())
        if (IsFile(dir / relative))
            return dir / relative;
    return {};
}

fs::path FindHelperProgram(const fs::path& relative)
{
    std::vector<fs::path> dirs;
    const fs::path program = ProgramDir();
    AddOnce(dirs, program);
    if (!program.empty())
        AddOnce(dirs, program.parent_path() / "libexec" / "jov");
    AddOnce(dirs, fs::path(JOV_INSTALL_LIBEXECDIR));
    for (const fs::path& dir : dirs)
        if (IsFile(dir / relative))
            return dir / relative;
    return {};
}

std::vector<fs::path> PluginDirs()
{
    std::vector<fs::path> dirs;
    const fs::path program = ProgramDir();
    if (!program.empty())
    {
        AddOnce(dirs, program / "plugins");
        AddOnce(dirs, program.parent_path() / JOV_INSTALL_PLUGINDIR_RELATIVE);
    }
    AddOnce(dirs, fs::path(JOV_INSTALL_PLUGINDIR));
    return dirs;
}

fs::path FindPlugin(const fs::path& relative)
{
    // Unlike FindDataFile, an absolute path is refused, so a plug-in can come only by a relative
    // name joined to a listed folder.
    if (relative.empty() || relative.is_absolute())
        return {};
    for (const fs::path& dir : PluginDirs())
        if (IsFile(dir / relative))
            return dir / relative;
    return {};
}

std::string MissingDataMessage(const fs::path& relative)
{
    std::string message = "The data file \"" + relative.string() + "\" was not found in:";
    for (const fs::path& dir : DataDirs())
        message += " " + dir.string();
    return message;
}

fs::path UserConfigDir()
{
    fs::path base = AbsoluteEnv("XDG_CONFIG_HOME");
    if (base.empty() && !Home().empty())
        base = Home() / ".config";
    // The configuration folder is for its owner alone (0700), while UserDataDir lets others read
    // and enter (0755).
    return base.empty() ? fs::path() : MakeDir(base / "jov", fs::perms::owner_all);
}

fs::path UserDataDir()
{
    const fs::path base = XdgDataHome();
    return base.empty() ? fs::path()
                        : MakeDir(base / "jov", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                    fs::perms::others_read | fs::perms::others_exec);
}
} // namespace DataPaths
