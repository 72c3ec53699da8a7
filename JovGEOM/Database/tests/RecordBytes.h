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
