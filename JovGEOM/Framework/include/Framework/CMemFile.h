#pragma once

#include <Framework/CFile.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// A file held in memory, as the framework's memory file: clipboard contents, tests, fuzzing.
// Writing past the end grows it; a seek past the end is allowed and a later write fills the
// gap with zeros.
class CMemFile : public CFile
{
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<uint8_t> contents);
    CMemFile(const uint8_t* data, std::size_t size);
    CMemFile(const CMemFile& other);
    CMemFile& operator=(const CMemFile& other);

    uint32_t Read(void* buffer, uint32_t count) override;
    void Write(const void* buffer, uint32_t count) override;
    uint64_t GetLength() const override { return m_bytes.size(); }
    uint64_t Seek(int64_t offset, SeekPosition from) override;

    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }

private:
    void HoldBytes() { SetHeld(m_bytes.data(), 0, m_bytes.size()); }

    std::vector<uint8_t> m_bytes;
};
