// The rewriting of the exporter's binary records on small files made here: what it keeps, the
// null records it adds, and the files it refuses without reading past their end.
#include "../src/FBX_BinaryRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
std::string LE(std::uint64_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

std::string Header(std::uint32_t version) { return std::string("Kaydara FBX Binary  \0\x1a\0", 23) + LE(version, 4); }

// A record of the 64-bit form beginning at offset at: its properties as bytes, its children
// already laid out from at + header + name + properties, no null record of its own.
std::string Record64(std::size_t at, const std::string& name, int count, const std::string& props,
                     const std::vector<std::string (*)(std::size_t)>& children = {})
{
    std::string body = name + props;
    std::size_t child = at + 25 + body.size();
    for (const auto& make : children)
    {
        const std::string c = make(child);
        body += c;
        child += c.size();
    }
    return LE(at + 25 + body.size(), 8) + LE(static_cast<std::uint64_t>(count), 8) + LE(props.size(), 8) +
           std::string(1, static_cast<char>(name.size())) + body;
}

std::string VersionRecord(std::size_t at) { return Record64(at, "FBXVersion", 1, "I" + LE(7500, 4)); }
std::string EmptyRecord(std::size_t at) { return Record64(at, "Objects", 0, ""); }

// Header, a record with one child, a record with neither properties nor children, the top
// level's null record and an old footer.
std::string Sample()
{
    std::string file = Header(7500);
    file += Record64(file.size(), "FBXHeaderExtension", 0, "", {&VersionRecord});
    file += EmptyRecord(file.size());
    file += std::string(25, '\0') + std::string(40, '\x55');
    return file;
}
} // namespace

TEST(FbxBinaryRecords, RecordsGetTheirNullRecordsAndTheVersionItsNumber)
{
    std::string out, error;
    ASSERT_TRUE(FBX::RewriteAsVersion7400(Sample(), out, error)) << error;
    std::string expected = Header(7400);
    // FBXHeaderExtension: no properties, one child, closed by a null record.
    const std::string version = "FBXVersion" + std::string("I") + LE(7400, 4);
    const std::size_t child = expected.size() + 13 + 18;
    const std::string inner = LE(child + 13 + version.size(), 4) + LE(1, 4) + LE(5, 4) + "\x0a" + version;
    expected += LE(expected.size() + 13 + 18 + inner.size() + 13, 4) + LE(0, 4) + LE(0, 4) + "\x12" +
                "FBXHeaderExtension" + inner + std::string(13, '\0');
    // Objects: no properties, so a null record too.
    expected += LE(expected.size() + 13 + 7 + 13, 4) + LE(0, 4) + LE(0, 4) + "\x07" + "Objects" + std::string(13, '\0');
    expected += std::string(13, '\0');
    ASSERT_GE(out.size(), expected.size() + 16);
    EXPECT_EQ(out.substr(0, expected.size()), expected);
    // The footer ends with its version, 120 zero bytes and the closing block.
    EXPECT_EQ(out.substr(out.size() - 16 - 120 - 4, 4), LE(7400, 4));
    EXPECT_EQ((out.size() - 16 - 120 - 4) % 16, 0u);
}

TEST(FbxBinaryRecords, DamagedFilesAreRefused)
{
    const std::string good = Sample();
    std::string deep = Header(7500);
    // Records nested past any scene's depth, each ending at the end of the file.
    const int levels = 100;
    const std::size_t size = 27 + levels * 26 + 25;
    for (int i = 0; i < levels; ++i)
        deep += LE(size, 8) + LE(0, 8) + LE(0, 8) + std::string(1, '\x01') + "N";
    deep += std::string(25, '\0');
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"not FBX", std::string(64, 'x')},
        {"version 6100", Header(6100) + std::string(25, '\0')},
        {"cut in a header", good.substr(0, 40)},
        {"cut in a record", good.substr(0, 60)},
        {"end past the file", Header(7500) + LE(1 << 20, 8) + LE(0, 8) + LE(0, 8) + std::string(1, '\0')},
        {"end before the record", Header(7500) + LE(10, 8) + LE(0, 8) + LE(0, 8) + std::string(1, '\0')},
        {"properties past the end", Header(7500) + LE(27 + 25 + 1, 8) + LE(1, 8) + LE(500, 8) + "\x01N"},
        {"broken null record", Header(7500) + std::string(8, '\0') + std::string(17, '\x01')},
        {"too deep", deep},
    };
    for (const Case& c : cases)
    {
        std::string out = "untouched", error;
        EXPECT_FALSE(FBX::RewriteAsVersion7400(c.bytes, out, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(out, "untouched") << c.name;
    }
}
