#pragma once

#include <Database/CBdd.h>
#include <Framework/CMemFile.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// Record fixtures written as hex text ("c8 13 00 00 00 ..."), so a test shows the bytes it
// expects.
inline std::vector<uint8_t> HexBytes(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    std::istringstream in(hex);
    std::string byte;
    while (in >> byte)
        bytes.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
    return bytes;
}

inline std::string ToHex(const std::vector<uint8_t>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes)
    {
        if (!text.empty())
            text += ' ';
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// A whole record's bytes less its opening (tag 1 and the type code): what an entity reads.
inline std::vector<uint8_t> Body(const std::string& hex)
{
    const std::vector<uint8_t> bytes = HexBytes(hex);
    return std::vector<uint8_t>(bytes.begin() + 5, bytes.end());
}

// The entity reads body as its record, up to the body's end.
inline int32_t Read(CBdd& e, const std::vector<uint8_t>& body, PendingAssociations& pending, int32_t mode = 0)
{
    CMemFile file(body);
    return e.ReadWriteDes(&file, mode, static_cast<uint32_t>(body.size()), &pending);
}

// The entity's record as it writes it, in hex.
inline std::string Written(CBdd& e)
{
    CMemFile file;
    EXPECT_EQ(e.ReadWriteDes(&file, 1, 0, nullptr), 0);
    return ToHex(file.GetBytes());
}

// Read in both modes, the record writes again byte for byte (its associations pointed at an
// entity of number 3 meanwhile, as the database would).
template <class Entity>
void ExpectRewrittenAsRead(const std::string& record)
{
    for (int32_t mode : {0, 2})
    {
        SCOPED_TRACE(mode);
        Entity e;
        PendingAssociations pending;
        ASSERT_EQ(Read(e, Body(record), pending, mode), 0);
        CBdd target(2);
        target.SetNumber(3);
        for (const auto& item : pending)
            e.SetAssoTarget(static_cast<uint8_t>(item->GetKind()), &target);
        EXPECT_EQ(Written(e), ToHex(HexBytes(record)));
    }
}

// A file holding only the first bytes of body, cut anywhere, while the record claims them all:
// damage, and nothing read past the bytes there. Missing arguments: 166.
template <class Entity>
void ExpectDamageWhereverCut(const std::vector<uint8_t>& body)
{
    for (size_t cut = 0; cut < body.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        Entity e;
        PendingAssociations pending;
        CMemFile file(std::vector<uint8_t>(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_EQ(e.ReadWriteDes(&file, 0, static_cast<uint32_t>(body.size()), &pending), 165);
        EXPECT_LE(file.GetPosition(), cut);
    }
    Entity e;
    PendingAssociations pending;
    EXPECT_EQ(e.ReadWriteDes(nullptr, 0, 10, &pending), 166);
    EXPECT_EQ(e.ReadWriteDes(nullptr, 1, 0, nullptr), 166);
    CMemFile file(body);
    EXPECT_EQ(e.ReadWriteDes(&file, 0, 10, nullptr), 166);
    EXPECT_EQ(e.ReadWriteDes(&file, 0, 0, &pending), 166);
}
