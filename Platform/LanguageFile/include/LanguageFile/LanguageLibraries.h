#pragma once

#include <LanguageFile/LanguageFile.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Where a program's language files lie: beside the program file, named after it with the
// language's three-letter abbreviation and ".lang" (Jovalen3DFRA.lang beside Jovalen3D).
namespace LanguageLibraries
{
constexpr const char* kExtension = ".lang";

// The language file of an abbreviation; empty when the abbreviation is empty.
std::filesystem::path LibraryPath(const std::filesystem::path& programFile, const std::string& abbreviation);
// The files beside the program named like a language file of it (any three characters in place
// of the abbreviation), in name order. A folder that cannot be read gives what was read so far.
std::vector<std::filesystem::path> FindLibraries(const std::filesystem::path& programFile);
// The texts of a language file; null when the path is empty or the file is refused.
std::unique_ptr<LanguageFile> ReadLibrary(const std::filesystem::path& path);
} // namespace LanguageLibraries
