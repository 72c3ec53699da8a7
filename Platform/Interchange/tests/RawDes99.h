/*
 * Assembles a drawing file in a byte vector: the constructor writes the preamble, the body header
 * and an empty group and layer block, tests append records, and Finish adds the entity table.
 * Begin notes the offset of each record for that table, so it must come before the record's items.
 * Lengths and offsets not yet known are written as 0 and patched later.
 */
#pragma once

// Builds native drawing files byte by byte, apart from the library's writer, to feed the reader
// records the writer never makes and damage it would never write.

#include <Des99Format/Des99Format.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

class RawDes99
{
public:
    using Bytes = std::vector<uint8_t>;

    RawDes99()
    {
        for (const auto& r : des99::kDummyRecords)
        {
            I16(r.kind);
            for (float f : r.f)
                F32(f);
            for (int16_t a : r.a)
                I16(a);
        }
        m_b.insert(m_b.end(), des99::kSignature, des99::kSignature + des99::kSignatureSize);
        // Slot of the stored length; Finish fills it in.
        U32(0);
        for (float v : {-1.0f, -2.0f, 3.0f, 4.0f})
            F32(v);
        U8(des99::kMarkerNoMatrices);
        // Body header: tag 90, texts, revision, dates, tag 95.
        U8(90);
        const std::size_t p90 = m_b.size();
        U32(0);
        Str(200, "ACME");
        Str(201, "");
        Str(202, "");
        U8(92);
        I32(3);
        U8(203);
        for (int32_t v : {1, 1, 2001, 0, 0, 0})
            I32(v);
        U8(204);
        for (int32_t v : {2, 2, 2002, 1, 1, 1})
            I32(v);
        // The slot after tag 90 receives the offset just behind the dates, where tag 95 stands.
        Patch(p90, static_cast<uint32_t>(m_b.size()));
        U8(95);
        // Remembered because the table's offset is known only in Finish.
        m_p95 = m_b.size();
        U32(0);
        // Empty group and layer block.
        Begin(des99::kTypeGroupLayerBlock);
        U32(0);
        U32(0);
    }

    void Begin(int32_t type)
    {
        // The offset is taken before the marker byte, so the table points at the byte 1 that
        // starts the record.
        m_table.emplace_back(type, static_cast<uint32_t>(m_b.size()));
        U8(1);
        I32(type);
    }
    void Common(float x, float y, float angle, float radius, uint8_t pen = 1, uint8_t layer = 0, uint8_t group = 0,
                uint8_t lock = 0)
    {
        F(2, x);
        F(3, y);
        F(4, angle);
        F(5, radius);
        U8(150);
        U8(pen);
        U8(151);
        U8(layer);
        U8(152);
        U8(group);
        U8(153);
        U8(lock);
    }
    void F(uint8_t tag, float v)
    {
        U8(tag);
        F32(v);
    }
    void Str(uint8_t tag, const std::string& cp1252)
    {
        U8(tag);
        // The length counts bytes, which in this one-byte encoding equals characters; no
        // terminator follows.
        U32(static_cast<uint32_t>(cp1252.size()));
        m_b.insert(m_b.end(), cp1252.begin(), cp1252.end());
    }

    // Closes the body: table, offsets and stored length.
    Bytes Finish()
    {
        const uint32_t table = static_cast<uint32_t>(m_b.size());
        U8(255);
        // One more than the records, for the closing entry of type 0 that holds the table's own
        // offset. Four records give a count of 5 and a table of 5 + 8 * 5 = 45 bytes.
        U32(static_cast<uint32_t>(m_table.size() + 1));
        for (const auto& [type, offset] : m_table)
        {
            I32(type);
            U32(offset);
        }
        I32(0);
        U32(table);
        Patch(m_p95, table);
        // Comes last because the stored length covers the whole file, table included.
        Patch(des99::kStoredLengthOffset, static_cast<uint32_t>(m_b.size()));
        return m_b;
    }

    // Lets a test change entries before Finish writes them, for a table that disagrees with the
    // records.
    std::vector<std::pair<int32_t, uint32_t>>& Table() { return m_table; }

    void U8(uint8_t v) { m_b.push_back(v); }
    void I16(int16_t v) { Raw(&v, 2); }
    void I32(int32_t v) { Raw(&v, 4); }
    void U32(uint32_t v) { Raw(&v, 4); }
    void F32(float v) { Raw(&v, 4); }
    void F64(double v) { Raw(&v, 8); }

    static void Save(const std::string& path, const Bytes& bytes)
    {
        // The temporary stream is closed at the end of the statement, so the file is complete when
        // the reader opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    static Bytes Load(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Overwrites 4 bytes in place; at + 4 must not pass the end of b.
    static void Patch(Bytes& b, std::size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

private:
    void Raw(const void* p, std::size_t n)
    {
        const auto* c = static_cast<const uint8_t*>(p);
        m_b.insert(m_b.end(), c, c + n);
    }
    void Patch(std::size_t at, uint32_t v) { std::memcpy(&m_b[at], &v, 4); }

    Bytes m_b;
    std::size_t m_p95 = 0;
    std::vector<std::pair<int32_t, uint32_t>> m_table;
};
