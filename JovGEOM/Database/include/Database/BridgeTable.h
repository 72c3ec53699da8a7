#pragma once

#include <cstdint>
#include <memory>

class CFile;
class RecordReader;

// The bridges of an outline entity (segment, arc): element 0 the count, then n pairs (position,
// width), whose meaning the entity gives. The table remembers how many pairs it holds, so a count
// read from a file never reaches past them.
class BridgeTable
{
public:
    BridgeTable() = default;
    BridgeTable(const BridgeTable&) = delete;
    BridgeTable& operator=(const BridgeTable&) = delete;

    // Null without a table.
    const float* Get() const { return m_values.get(); }
    bool HasTable() const { return m_values != nullptr; }
    // The pairs held (0 without a table).
    int32_t GetCount() const { return m_values ? m_pairs : 0; }
    // The bridges the count names, truncated and bounded by the pairs held; 0 without a table.
    int32_t HeldCount() const;
    float Position(int32_t i) const { return m_values[1 + 2 * i]; }
    float Width(int32_t i) const { return m_values[2 + 2 * i]; }
    // A table of count pairs (pairs may be null for count 0); a table of count 0 is kept but not
    // written. A negative count removes the table.
    void Set(int32_t count, const float* pairs);
    // The other's held bridges, or no table when it has none.
    void CopyFrom(const BridgeTable& other);

    // Tag 217 with the held bridges, when there is at least one.
    void Write(CFile& file) const;
    // The item after its tag, framed by its length: at most the pairs it holds are read, the rest
    // passed over. 0, or 165 for a short item, a NaN or negative count. The old table goes first.
    int32_t Read(RecordReader& in);

private:
    std::unique_ptr<float[]> m_values;
    int32_t m_pairs = 0; // pairs allocated: a count read may claim more than its item held
};
