#pragma once

#include <string>
#include <string_view>
#include <vector>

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
    // The folder of the outside programs the view starts (layout, generator, 3D hand-off): the
    // absolute path in the environment variable JOVGEOM_INSTALL_ROOT when it is set, else the
    // running program's own folder.
    static std::string GetInstallDirectory();
    // The folder of the files the program keeps for its user (import mappings, work files of the
    // conversions): JOVGEOM_INSTALL_ROOT when it is set, else GetConfigDirectory().
    static std::string GetBaseDirectory();
    // The folder of the shipped stroke font: the data folder that holds "Police.jov", else the
    // first data folder.
    static std::string GetFontDirectory();

    // ----- Shipped data: language files, stroke font, default mappings, prologs, help -----
    // The folders searched, in order: the running program's folder (the build tree keeps every
    // shipped file there), $XDG_DATA_HOME/jov (~/.local/share/jov), each $XDG_DATA_DIRS entry
    // + /jov (/usr/local/share:/usr/share), then the install prefix's share/jov. Relative
    // entries are ignored, as XDG says; duplicates are listed once.
    static std::vector<std::string> GetDataDirectories();
    // The same without the running program's folder: where an installed program's shipped files
    // lie when its own folder holds none (the language files beside another program file).
    static std::vector<std::string> GetInstalledDataDirectories();
    // The first regular file `name` (relative, sub-folders allowed) of those folders; empty when
    // none holds it or the name would leave them. Every reader of shipped data calls this.
    static std::string FindDataFile(std::string_view name);
    // The user's own copy in GetBaseDirectory() when there is one (a mapping saved from a
    // dialog), else the shipped file of FindDataFile; empty when neither exists.
    static std::string FindUserOrDataFile(std::string_view name);

    // ----- Plug-in libraries (code, kept with the suite's libraries) -----
    // The first regular file `name` (a plain file name) of the plug-in folders: "plugins" under
    // JOVGEOM_INSTALL_ROOT when it is set, then the suite's plug-in folders (Platform/DataPaths:
    // beside the program in the build tree, lib/<multiarch>/jov/plugins installed); empty when
    // none holds it.
    static std::string FindPlugin(std::string_view name);

    // ----- What the program keeps: the suite's per-user folders (Platform/DataPaths), made on
    // first use, empty when that fails -----
    // $XDG_CONFIG_HOME/jov/ (~/.config/jov/): the profile and the import mappings.
    static std::string GetConfigDirectory();
    // $XDG_DATA_HOME/jov/ (~/.local/share/jov/): data the user adds (fonts, mappings to share).
    static std::string GetUserDataDirectory();
    // A new, empty file of a unique name in the work folder, created for the caller alone: the
    // first three characters of prefix, six unique ones and ".tmp".
    static std::string GetTempFileName(std::string_view prefix);
    // As GetTempFileName, the name ending in "." + extension; the file is created with that name
    // at once, so no other file is left behind and nobody can take the name in between.
    static std::string GetTempFileNameWithExtension(std::string_view prefix, std::string_view extension);
    // The path with the extension of its file name replaced by extension, or "." + extension
    // appended when the name has none. Both '\' and '/' end a folder, so the dots of folder
    // names and the leading dots of a file name are never taken for an extension.
    static std::string ChangeExtension(std::string_view path, std::string_view extension);
};
