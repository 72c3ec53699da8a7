#pragma once

#include <filesystem>
#include <string>

// The desktop's association of a file type with the program, made per user: a shared-mime-info
// type for "*<extension>" and a desktop entry that opens such files with the program's own
// path. Files that already say the same are left alone, so the association is written once
// and again only when the program moves.
struct ShellFileType
{
    std::string mimeType;              // "application/x-<description>-<extension>", lower case
    std::filesystem::path mimeFile;    // <data home>/mime/packages/<description>-<extension>.xml
    std::filesystem::path desktopFile; // <data home>/applications/<description>.desktop
};

// The names for an extension without its dot and a description without blanks, under the
// user's data folder (XDG_DATA_HOME, else ~/.local/share).
ShellFileType ShellFileTypeNames(const std::string& extension, const std::string& description);

// Writes both files when their contents differ from what stands, then refreshes the user's
// MIME and desktop databases (update-mime-database, update-desktop-database) when a file
// changed. False when a file could not be written.
bool InstallShellFileType(const std::filesystem::path& program, const std::string& extension,
                          const std::string& description);
