#include <Shell/Pathes.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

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
    struct stat info{};
    if (::lstat(folder.c_str(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return EPERM;
    if ((info.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return errno;
    return 0;
}

// Only a name inside the work folder: no separators, no zero characters.
bool IsPlainName(std::string_view text)
{
    return text.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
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
    if (::mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST)
        return ReportTempFailure(errno);
    const std::string folder = cache + "JovGEOM";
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
    return WithSeparator(JOVGEOM_INSTALL_ROOT);
}

std::string Pathes::GetBaseDirectory() { return GetInstallDirectory(); }

std::string Pathes::GetFontDirectory() { return GetInstallDirectory() + "Polices/"; }

std::string Pathes::GetTempFileName(std::string_view prefix)
{
    return CreateUniqueFile(prefix, ".tmp");
}

std::string Pathes::GetTempFileNameWithExtension(std::string_view prefix,
                                                 std::string_view extension)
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
