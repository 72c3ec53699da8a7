#pragma once

#include <Framework/CObject.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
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
    uint64_t GetPosition() const { return m_position; }
    virtual uint64_t GetLength() const = 0;
    // The new position; a position before the start throws std::runtime_error.
    virtual uint64_t Seek(int64_t offset, SeekPosition from) = 0;

    // count bytes from the position when the file holds them in memory already (its read
    // buffer, a memory file's bytes): copied and the position moved on, without a call through
    // the file. false: nothing done, Read is the way. A drawing's values are a few bytes each.
    bool ReadHeld(void* buffer, uint32_t count)
    {
        const uint64_t into = m_position - m_heldStart;
        if (count == 0 || m_position < m_heldStart || into > m_heldSize || count > m_heldSize - into)
            return false;
        std::memcpy(buffer, m_held + into, count);
        m_position += count;
        return true;
    }

    // The same for writing: count bytes at the position when the file has room for them in
    // memory (its write buffer, at the end of what was written).
    bool WriteHeld(const void* buffer, uint32_t count)
    {
        if (count == 0 || count > m_roomSize)
            return false;
        std::memcpy(m_room, buffer, count);
        m_room += count;
        m_roomSize -= count;
        m_position += count;
        return true;
    }

    // The path of the file on disk that this file holds (a drawing being read, whose records look
    // for their companion files beside it); empty when it stands for none.
    const std::string& GetFilePath() const { return m_filePath; }
    void SetFilePath(std::string path) { m_filePath = std::move(path); }

protected:
    CFile() = default;
    // A copy holds no bytes in memory until its own class says which.
    CFile(const CFile& other) : CObject(other), m_position(other.m_position), m_filePath(other.m_filePath) {}
    CFile& operator=(const CFile& other)
    {
        m_position = other.m_position;
        m_filePath = other.m_filePath;
        SetHeld(nullptr, 0, 0);
        SetRoom(nullptr, 0);
        return *this;
    }
    // The bytes the file holds in memory, from the file's offset start on (none: size 0). Set
    // by the file whenever they change or move.
    void SetHeld(const uint8_t* bytes, uint64_t start, std::size_t size)
    {
        m_held = bytes;
        m_heldStart = start;
        m_heldSize = size;
    }

    // The room WriteHeld fills, at the position (none: size 0); RoomAt is where it has come to.
    void SetRoom(uint8_t* at, std::size_t size)
    {
        m_room = at;
        m_roomSize = size;
    }
    uint8_t* RoomAt() const { return m_room; }

    uint64_t m_position = 0;

private:
    std::string m_filePath;
    const uint8_t* m_held = nullptr;
    uint64_t m_heldStart = 0;
    std::size_t m_heldSize = 0;
    uint8_t* m_room = nullptr;
    std::size_t m_roomSize = 0;
};
