#pragma once

#include <Framework/CObject.h>

#include <cstdint>
#include <string>
#include <utility>

// The application framework's binary file: reads and writes bytes at a current position. Reads
// deliver fewer bytes than asked at the end of the file (never an error); a write that cannot
// be done throws std::runtime_error, which the record operations let pass to their caller.
class CFile : public CObject
{
public:
    enum SeekPosition
    {
        begin = 0,
        current = 1,
        end = 2
    };

    // The number of bytes delivered into buffer, count or fewer.
    virtual uint32_t Read(void* buffer, uint32_t count) = 0;
    virtual void Write(const void* buffer, uint32_t count) = 0;
    virtual uint64_t GetPosition() const = 0;
    virtual uint64_t GetLength() const = 0;
    // The new position; a position before the start throws std::runtime_error.
    virtual uint64_t Seek(int64_t offset, SeekPosition from) = 0;

    // The path of the file on disk that this file holds (a drawing being read, whose records look
    // for their companion files beside it); empty when it stands for none.
    const std::string& GetFilePath() const { return m_filePath; }
    void SetFilePath(std::string path) { m_filePath = std::move(path); }

protected:
    CFile() = default;

private:
    std::string m_filePath;
};
