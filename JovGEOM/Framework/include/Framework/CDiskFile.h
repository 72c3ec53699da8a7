#pragma once

#include <Framework/CFile.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace SafeSave
{
class SafeSaveFile;
}

// A failure of the file layer, with the framework's cause number (none 0, generic 1, file not
// found 2, bad path 3, too many open files 4, access denied 5, invalid file 6, remove-current-dir 7,
// directory full 8, bad seek 9, hard I/O 10, sharing violation 11, lock violation 12, disk full 13,
// end of file 14).
class CFileException : public std::runtime_error
{
public:
    enum Cause
    {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14
    };

    CFileException(int32_t cause, const std::string& what) : std::runtime_error(what), m_cause(cause) {}
    int32_t GetCause() const { return m_cause; }

    // The cause of a failed system call's errno.
    static int32_t CauseOfErrno(int error);

private:
    int32_t m_cause;
};

// While one lives on this thread, the files CDiskFile opens for writing are scratch files
// (SafeSave::SafeSaveFile::SetScratch): for a reader whose work files nothing outlives, the
// buffer and block drawings of a conversion.
class ScratchWrites
{
public:
    ScratchWrites();
    ~ScratchWrites();
    ScratchWrites(const ScratchWrites&) = delete;
    ScratchWrites& operator=(const ScratchWrites&) = delete;
    static bool Active();
};

// A file on disk. Opened for reading it is read-only and buffered. Opened for writing it is
// built in a temporary file beside the target, which takes the target's place only when Commit
// is called after every write succeeded; a file closed or destroyed without Commit leaves the
// target as it was. Writes may go back over bytes already written (patched offsets), never past
// the end. Failures throw CFileException.
class CDiskFile : public CFile
{
public:
    enum OpenMode
    {
        modeRead = 0,
        modeWrite = 1
    };

    CDiskFile();
    ~CDiskFile() override;
    CDiskFile(const CDiskFile&) = delete;
    CDiskFile& operator=(const CDiskFile&) = delete;

    // false with the cause when the file cannot be opened (a file already open is closed first).
    bool Open(const std::string& path, OpenMode mode, int32_t* cause = nullptr);
    bool IsOpen() const;
    // Writing: flushes and renames the temporary file over the target; throws on failure (the
    // target then stays as it was). Reading: closes.
    void Commit();
    // Closes without committing: a file being written is discarded.
    void Abort();

    uint32_t Read(void* buffer, uint32_t count) override;
    void Write(const void* buffer, uint32_t count) override;
    uint64_t GetLength() const override;
    uint64_t Seek(int64_t offset, SeekPosition from) override;

private:
    void WriteBuffered(const void* buffer, uint32_t count);
    void Flush();
    void Reserve(std::size_t size);
    // The bytes WriteHeld put in the room counted as buffered, the room closed.
    void TakeRoom();
    // Room for WriteHeld when the position is at the end of what was written, up to the size at
    // which the buffer goes to the file.
    void OpenRoom();
    std::size_t Buffered() const;
    [[noreturn]] void Throw(int error, const std::string& step) const;

    int m_read = -1; // descriptor of a file opened for reading
    // The file's bytes from m_readStart on: m_readSize of them in a block of m_readCapacity, which
    // is only ever as large as the reads have needed and is kept from one open to the next.
    std::unique_ptr<uint8_t[]> m_readBuffer;
    std::size_t m_readCapacity = 0;
    std::size_t m_readSize = 0;
    uint64_t m_readStart = 0;
    std::unique_ptr<SafeSave::SafeSaveFile> m_write;
    // Bytes written after m_flushed, not yet handed to the file: m_bufferSize of m_bufferCapacity.
    // Not a vector: its resize clears what the write then copies over, a few bytes at a time.
    std::unique_ptr<uint8_t[]> m_buffer;
    std::size_t m_bufferSize = 0;
    std::size_t m_bufferCapacity = 0;
    uint64_t m_flushed = 0;
    uint64_t m_length = 0;
};
