#pragma once

#include <filesystem>
#include <string>

namespace XmlDom
{
// Writes bytes to a fresh file beside target and renames it over target; on any failure the
// temporary file is removed and target stays as it was. The new file gets the mode of the file
// it replaces (0644 for a new one), or 0600 when ownerOnly.
// Kept in this one place so that it can give way to the suite's shared save helper.
bool ReplaceFile(const std::filesystem::path& target, const std::string& bytes, bool ownerOnly);
} // namespace XmlDom
