#pragma once
// The one lookup of shipped data and helper programs for every program of the suite, and the
// per-user folders the programs keep their files in.
#include <filesystem>
#include <string>
#include <vector>

namespace DataPaths
{
// The folder of the running program (from /proc/self/exe); empty when it cannot be read.
std::filesystem::path ProgramDir();

// The folders searched for shipped data, in order: the program's folder (the build tree keeps
// every data file beside the programs), its "../share/jov" (an installed tree moved elsewhere),
// $XDG_DATA_HOME/jov (default ~/.local/share/jov), each $XDG_DATA_DIRS entry/jov (default
// /usr/local/share:/usr/share), and the install prefix's share/jov.
std::vector<std::filesystem::path> DataDirs();

// The first existing file `relative` under DataDirs(); empty when none holds it.
std::filesystem::path FindDataFile(const std::filesystem::path& relative);

// The same, for a helper program the suite installs outside bin (SolidMesher): beside the
// program, then its "../libexec/jov", then the install prefix's libexec/jov.
std::filesystem::path FindHelperProgram(const std::filesystem::path& relative);

// The folders searched for plug-in libraries, in order: the program's "plugins" folder (the build
// tree keeps the plug-ins beside the programs), its "../lib/<multiarch>/jov/plugins" (an installed
// tree moved elsewhere), and the install prefix's lib/<multiarch>/jov/plugins. Plug-ins are code:
// they lie with the suite's libraries, never in a data folder.
std::vector<std::filesystem::path> PluginDirs();

// The first existing file `relative` under PluginDirs(); empty when none holds it.
std::filesystem::path FindPlugin(const std::filesystem::path& relative);

// A message naming a data file that was not found and the folders that were searched.
std::string MissingDataMessage(const std::filesystem::path& relative);

// Per-user folders, made on first use (mode 0700 for the config folder): $XDG_CONFIG_HOME/jov
// (default ~/.config/jov) and $XDG_DATA_HOME/jov. Empty when they cannot be made.
std::filesystem::path UserConfigDir();
std::filesystem::path UserDataDir();
} // namespace DataPaths
