#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace TestSupport
{
// The whole content of a file; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& path);

// Runs work in a child process whose files may not grow beyond limitBytes (writes past it fail
// with EFBIG rather than killing the child). 1 when work returned true, 0 when false, -1 when
// the child did not end normally.
int RunWithFileSizeLimit(std::size_t limitBytes, const std::function<bool()>& work);

// The check every writer passes: an old file named fileName in a fresh folder, then write given
// its path, in a child process whose files may not grow beyond 8 KiB (write must try more).
// Expects write to report false, the file to keep its old bytes and the folder to hold nothing
// else.
void ExpectFailedWriteKeepsOldFile(const std::string& fileName, const std::function<bool(const std::string&)>& write);

// As RunWithFileSizeLimit, in this process: the limit holds while work runs and is then given
// back. For work that needs this process's threads, which a forked child lacks (Qt's painter
// draws larger pictures on its thread pool). -1 when the limit could not be set or restored.
int RunWithFileSizeLimitInProcess(std::size_t limitBytes, const std::function<bool()>& work);

// As ExpectFailedWriteKeepsOldFile, the write run in this process under
// RunWithFileSizeLimitInProcess.
void ExpectFailedWriteKeepsOldFileInProcess(const std::string& fileName,
                                            const std::function<bool(const std::string&)>& write);

// Runs work while folder is read-only (mode 0555) and, where this process is the superuser,
// while the calling thread has given up the capabilities that pass over file permissions (they
// come back afterwards): the writes work makes on this thread, and those of the programs it
// starts, then meet the folder as a user does. As RunWithFileSizeLimit; -1 also when a file could still be made in the
// folder.
int RunInReadOnlyFolder(const std::filesystem::path& folder, const std::function<bool()>& work);

// The faults a save meets at the window: a full disk (files may not grow beyond a limit), a
// folder the user may not write in, and a target another program holds (the test makes that).
enum class WriteFault
{
    FullDisk,
    ReadOnlyFolder,
    HeldByAnotherProgram
};

// Runs work under fault: RunWithFileSizeLimitInProcess with fullDiskBytes, RunInReadOnlyFolder
// on folder, or plainly for a held target. As RunWithFileSizeLimit.
int RunUnderWriteFault(WriteFault fault, std::size_t fullDiskBytes, const std::filesystem::path& folder,
                       const std::function<bool()>& work);

// What a folder holds, all the way down: one "<relative path> <bytes>" line per file ("<folder>"
// for a folder), sorted; for checking that a failed write left everything as it was.
std::string FolderListing(const std::filesystem::path& folder);
} // namespace TestSupport
