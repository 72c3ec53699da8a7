#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

// Writing beside a target and renaming over it, for the output file only.
namespace OutputSafeSave
{
struct PendingFile
{
    std::FILE* stream = nullptr;
    std::filesystem::path temporary;
    std::filesystem::path target;
};

// Creates a private temporary file beside target (same folder, so the rename stays on one file
// system), with the permissions of an existing target. False when it cannot be created.
bool Begin(const std::filesystem::path& target, PendingFile& file);
// Closes the stream; when keep is set and the close succeeded, renames the temporary over the
// target, else removes the temporary. True when the target now holds the new bytes.
bool Finish(PendingFile& file, bool keep);
} // namespace OutputSafeSave
