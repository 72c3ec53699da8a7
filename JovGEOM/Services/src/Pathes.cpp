#include <DataPaths/DataPaths.h>
#include <Services/Pathes.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Failures of the work folder are reported the way the program always reported them.
std::string ReportTempFailure(int error)
{
    std::printf("GetTempPath() failed with error %d.\n", error);
    std::fflush(stdout);
    return {};
}

std::string WithSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// Makes folder when missing (mode 0700) and accepts it only as a real folder of this user's,
// whose mode is then narrowed to 0700; errno's value on refusal, 0 on success.
int PreparePrivateFolder(const std::string& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return errno;
    struct stat info
    {
    };
    if (::lstat(folder.c_str(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return EPERM;
    if ((info.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return errno;
    return 0;
}

// A real folder of this user's, of mode 0700 (not through a link).
bool IsPrivateFolder(const std::string& folder)
{
    struct stat info
    {
    };
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 07777) == 0700;
}

// Only a name inside the work folder: no separators, no zero characters.
bool IsPlainName(std::string_view text)
{
    return text.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// A per-user folder of the suite's (Platform/DataPaths) as this class writes folders.
std::string KeptFolder(const std::filesystem::path& folder)
{
    return folder.empty() ? std::string() : WithSeparator(folder.string());
}

// The folder of the running program, from the kernel's link to it.
std::string ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path())
        return {};
    return WithSeparator(program.parent_path().string());
}

std::string CreateUniqueFile(std::string_view prefix, const std::string& suffix)
{
    if (!IsPlainName(prefix) || !IsPlainName(suffix))
        return {};
    const std::string folder = Pathes::GetTempDirectory();
    if (folder.empty())
        return {};
    std::string name = folder + std::string(prefix.substr(0, 3)) + "XXXXXX" + suffix;
    const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        return {};
    ::close(fd);
    return name;
}
} // namespace

std::string Pathes::GetTempDirectory()
{
    std::string cache;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        cache = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        cache = WithSeparator(home) + ".cache";
    else
        return ReportTempFailure(ENOENT);
    cache = WithSeparator(cache);
    const std::string folder = cache + "JovGEOM";
    // Every work file is named through here, several times per import: a folder already as it must
    // be costs one look instead of the two folder creations and the checks.
    if (IsPrivateFolder(folder))
        return WithSeparator(folder);
    if (::mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST)
        return ReportTempFailure(errno);
    if (const int error = PreparePrivateFolder(folder))
        return ReportTempFailure(error);
    return WithSeparator(folder);
}

std::string Pathes::GetInstallDirectory()
{
    // Found at run time: an installation elsewhere (or a test tree) names its root in the
    // environment; the build's root otherwise.
    if (const char* root = std::getenv("JOVGEOM_INSTALL_ROOT"); root && root[0] == '/')
        return WithSeparator(root);
    return ProgramFolder();
}

std::string Pathes::GetBaseDirectory()
{
    if (const char* root = std::getenv("JOVGEOM_INSTALL_ROOT"); root && root[0] == '/')
        return WithSeparator(root);
    return GetConfigDirectory();
}

std::string Pathes::GetFontDirectory()
{
    const std::string font = FindDataFile("Police.jov");
    if (!font.empty())
        return WithSeparator(std::filesystem::path(font).parent_path().string());
    const std::vector<std::string> folders = GetDataDirectories();
    return folders.empty() ? std::string() : folders.front();
}

std::vector<std::string> Pathes::GetDataDirectories()
{
    // The suite's one search order for shipped data (Platform/DataPaths), with a separator at
    // the end of each folder as the rest of this class writes them.
    std::vector<std::string> folders;
    for (const std::filesystem::path& folder : DataPaths::DataDirs())
        if (!folder.empty())
            folders.push_back(WithSeparator(folder.string()));
    return folders;
}

std::string Pathes::FindPlugin(std::string_view name)
{
    const std::filesystem::path file(std::string{name});
    if (name.empty() || file != file.filename() || name == "." || name == "..")
        return {};
    std::vector<std::filesystem::path> folders;
    if (const char* root = std::getenv("JOVGEOM_INSTALL_ROOT"); root && root[0] == '/')
        folders.push_back(std::filesystem::path(root) / "plugins");
    for (const std::filesystem::path& folder : DataPaths::PluginDirs())
        folders.push_back(folder);
    for (const std::filesystem::path& folder : folders)
    {
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / file, error))
            return (folder / file).string();
    }
    return {};
}

std::vector<std::string> Pathes::GetInstalledDataDirectories()
{
    std::vector<std::string> folders = GetDataDirectories();
    const std::string own = ProgramFolder();
    folders.erase(std::remove(folders.begin(), folders.end(), own), folders.end());
    return folders;
}

std::string Pathes::FindDataFile(std::string_view name)
{
    const std::filesystem::path relative(std::string{name});
    if (name.empty() || relative.is_absolute())
        return {};
    for (const auto& part : relative)
        if (part == "..")
            return {};
    for (const std::string& folder : GetDataDirectories())
    {
        std::error_code error;
        const std::string candidate = folder + std::string(name);
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return {};
}

std::string Pathes::FindUserOrDataFile(std::string_view name)
{
    if (!IsPlainName(name) || name.empty())
        return FindDataFile(name);
    if (const std::string base = GetBaseDirectory(); !base.empty())
    {
        std::error_code error;
        const std::string own = base + std::string(name);
        if (std::filesystem::is_regular_file(own, error))
            return own;
    }
    return FindDataFile(name);
}

std::string Pathes::GetConfigDirectory() { return KeptFolder(DataPaths::UserConfigDir()); }

std::string Pathes::GetUserDataDirectory() { return KeptFolder(DataPaths::UserDataDir()); }

std::string Pathes::GetTempFileName(std::string_view prefix) { return CreateUniqueFile(prefix, ".tmp"); }

std::string Pathes::GetTempFileNameWithExtension(std::string_view prefix, std::string_view extension)
{
    return CreateUniqueFile(prefix, "." + std::string(extension));
}

std::string Pathes::ChangeExtension(std::string_view path, std::string_view extension)
{
    const std::size_t separator = path.find_last_of("\\/");
    const std::size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
    // Leading dots belong to the name (".profile" has no extension).
    const std::size_t stemStart = path.find_first_not_of('.', nameStart);
    std::size_t dot = path.rfind('.');
    if (stemStart == std::string_view::npos || dot == std::string_view::npos || dot < stemStart)
        dot = path.size();
    return std::string(path.substr(0, dot)) + "." + std::string(extension);
}
