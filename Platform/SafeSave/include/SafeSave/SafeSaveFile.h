#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace SafeSave
{
// A file that takes the place of its target only when all of it was written. Open makes a
// temporary file of a unique name beside the target (created exclusively, so that no other file
// is ever written through, and locked until the rename); every write is checked, and the first failure is kept. Commit
// flushes the data to disk, gives the file the target's permissions and renames it over the
// target; after any failure, or when the object goes without Commit, the temporary file is
// removed and the target stays as it was.
class SafeSaveFile
{
public:
    SafeSaveFile() = default;
    ~SafeSaveFile();
    SafeSaveFile(const SafeSaveFile&) = delete;
    SafeSaveFile& operator=(const SafeSaveFile&) = delete;

    // newFileMode: the permissions when there is no target yet (the target's own otherwise);
    // with ModePolicy::Always, the permissions whatever the target had (a file holding a secret).
    enum class ModePolicy
    {
        KeepTarget,
        Always
    };
    bool Open(const std::string& target, unsigned int newFileMode = 0644, ModePolicy policy = ModePolicy::KeepTarget);
    // Appends size bytes; false once the file has failed.
    bool Write(const void* data, std::size_t size);
    bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
    // Overwrites bytes already written (a header patched at the end); false once the file has failed.
    bool WriteAt(std::uint64_t offset, const void* data, std::size_t size);
    bool Commit();
    // A work file that nothing outlives (an import's scratch drawings): it still takes the
    // target's place only when whole, but Commit does not wait for the disk, since after a crash
    // nobody reads it again. Set before Commit; stays for the next Open.
    void SetScratch(bool scratch) { m_scratch = scratch; }
    // Gives up: the temporary file goes, the target stays.
    void Discard();

    bool IsOpen() const { return m_fd >= 0; }
    bool IsGood() const { return m_error.empty(); }
    // The first failure, as "<step>: <reason>"; empty while all went well.
    const std::string& GetError() const { return m_error; }
    // The errno of the first failure; 0 while all went well.
    int GetErrorNumber() const { return m_errno; }
    const std::string& GetTarget() const { return m_target; }

private:
    bool Fail(const char* step, int error);

    std::string m_target;
    std::string m_tempPath;
    std::string m_error;
    int m_errno = 0;
    unsigned int m_mode = 0644;
    int m_fd = -1;
    bool m_scratch = false;
    // Bytes appended so far, and the first of them whose write to disk was not started yet.
    static constexpr std::uint64_t kWritebackStep = std::uint64_t(8) << 20;
    std::uint64_t m_written = 0;
    std::uint64_t m_writebackFrom = 0;
};

// Removes the temporary files that saves of target ended without Commit or Discard left beside
// it (a program killed midway): only names of the form a save gives them, and only those no save
// holds. Open does this itself; a program opening target may call it as well. The number removed.
int RemoveStaleTemporaries(const std::string& target);

// The errno of the last safe save of this thread that failed, for the window that reports it
// after the writer's own layers gave up: 0 when none failed since ForgetLastFailure.
int LastFailure();
void ForgetLastFailure();
// Its text (strerror's), to show as the cause; empty without one.
std::string LastFailureReason();

// Writes bytes in place of target through a SafeSaveFile. False leaves target as it was; error,
// when given, receives the reason.
bool SaveFile(const std::string& target, std::string_view bytes, std::string* error = nullptr,
              unsigned int newFileMode = 0644, SafeSaveFile::ModePolicy policy = SafeSaveFile::ModePolicy::KeepTarget);
} // namespace SafeSave
