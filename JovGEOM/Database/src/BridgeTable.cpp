/*
 * Keeps a table of bridge pairs as one float array, the count in front and two floats per pair
 * after it, and carries it to and from the drawing's records. Set replaces the table, and a
 * negative count leaves none. HeldCount bounds what Write and CopyFrom take by the pairs really
 * allocated.
 */
#include <Database/BridgeTable.h>

#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>

#include <cmath>
#include <cstring>
#include <vector>

int32_t BridgeTable::HeldCount() const
{
    if (!m_values)
        return 0;
    // The count truncated, never more than the pairs held (compared as floats: a huge count does
    // not fit an integer).
    const float count = m_values[0];
    // Negated so that a NaN count also gives 0.
    if (!(count >= 1.0f))
        return 0;
    return count >= static_cast<float>(m_pairs) ? m_pairs : static_cast<int32_t>(count);
}

// pairs must not point into this table, which is released first; a null pairs leaves the new ones
// zero.
void BridgeTable::Set(int32_t count, const float* pairs)
{
    m_values.reset();
    m_pairs = 0;
    if (count < 0)
        return;
    m_values = std::make_unique<float[]>(2 * static_cast<size_t>(count) + 1);
    m_values[0] = static_cast<float>(count);
    if (count > 0 && pairs)
        std::memcpy(&m_values[1], pairs, sizeof(float) * 2 * static_cast<size_t>(count));
    m_pairs = count;
}

void BridgeTable::CopyFrom(const BridgeTable& other)
{
    if (&other == this)
        return;
    if (other.m_values)
        Set(other.HeldCount(), &other.m_values[1]);
    else if (m_values)
        Set(-1, nullptr); // without a table there are no pairs: nothing to clear
}

void BridgeTable::Write(CFile& file) const
{
    const int32_t n = HeldCount();
    if (n < 1)
        return;
    RecordWriter out(file);
    out.WriteU8(des99::kTagBridges);
    out.WriteU32(static_cast<uint32_t>(n) * 8u + 4u);
    out.WriteF32(static_cast<float>(n));
    for (int32_t i = 1; i <= 2 * n; ++i)
        out.WriteF32(m_values[i]);
}

int32_t BridgeTable::Read(RecordReader& in)
{
    Set(-1, nullptr);
    uint32_t length = 0;
    if (!in.ReadU32(length) || length < 4 || length > in.Remaining())
        return des99::kResultShortRead;
    const uint64_t itemEnd = in.GetPosition() + length;
    float count = 0.0f;
    if (!in.ReadF32(count) || std::isnan(count) || count < 0.0f)
        return des99::kResultShortRead;
    // The pairs that fit the item's length: 20 bytes hold the count and 2 pairs, so a count of 5
    // reads 2.
    const uint32_t fit = (length - 4) / 8;
    const int32_t n = count >= static_cast<float>(fit) ? static_cast<int32_t>(fit) : static_cast<int32_t>(count);
    if (count >= 1.0f && n >= 1)
    {
        std::vector<float> pairs(2 * static_cast<size_t>(n));
        for (float& v : pairs)
            if (!in.ReadF32(v))
                return des99::kResultShortRead;
        Set(n, pairs.data());
        // The count is kept as read, fraction included; HeldCount truncates it at use.
        m_values[0] = count;
    }
    return in.Skip(itemEnd - in.GetPosition()) ? 0 : des99::kResultShortRead;
}
