#pragma once

#include <string>
#include <string_view>

// The path operations the 2D program shares. Folder results end with a separator; results are
// UTF-8 file-system paths, empty on failure.
class Pathes
{
public:
    Pathes() = delete;

    // The folder of the work, autosave and rescue files: the user's own, private (mode 0700)
    // folder JovGEOM under $XDG_CACHE_HOME (or ~/.cache), kept from run to run because restore
    // reads what an earlier run left. Created when missing; refused when it is not a folder of
    // this user's (a planted link or someone else's folder): then the failure goes to standard
    // output and the result is empty.
    static std::string GetTempDirectory();
    // The install root and the folders under it: the absolute path in the environment variable
    // JOVGEOM_INSTALL_ROOT when it is set, else the build setting.
    static std::string GetInstallDirectory();
    static std::string GetBaseDirectory();
    static std::string GetFontDirectory();
    // A new, empty file of a unique name in the work folder, created for the caller alone: the
    // first three characters of prefix, six unique ones and ".tmp".
    static std::string GetTempFileName(std::string_view prefix);
    // As GetTempFileName, the name ending in "." + extension; the file is created with that name
    // at once, so no other file is left behind and nobody can take the name in between.
    static std::string GetTempFileNameWithExtension(std::string_view prefix,
                                                    std::string_view extension);
    // The path with the extension of its file name replaced by extension, or "." + extension
    // appended when the name has none. Both '\' and '/' end a folder, so the dots of folder
    // names and the leading dots of a file name are never taken for an extension.
    static std::string ChangeExtension(std::string_view path, std::string_view extension);
};
