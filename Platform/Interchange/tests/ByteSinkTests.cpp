#include "TempDir.h"

#include "ByteSink.h"

#include <SafeSave/SafeSaveFile.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace deslib;

namespace
{
// What a draining sink writes must not depend on where its buffer happened to be full: the same
// records (each a length patched once its body is written, as the writer does) are written to a
// file and into a plain byte list, and the two must be equal. The sizes put the ends of the
// records before, across and after the buffer's growth steps and its drains, with long blocks
// that skip the buffer.
struct Case
{
    const char* name;
    std::size_t total;      // bytes to write, about
    std::size_t longEvery;  // one long block every this many records (0: none)
    std::size_t longLength; // its length
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class DrainedSink : public ::testing::TestWithParam<Case>
{
};

TEST_P(DrainedSink, WritesTheBytesAndPatchesOfAPlainList)
{
    const Case c = GetParam();
    TempDir dir;
    const std::string path = dir.File("sink.bin");
    std::vector<uint8_t> expected;
    const auto put = [&](const void* data, std::size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        expected.insert(expected.end(), p, p + size);
    };

    SafeSave::SafeSaveFile file;
    ASSERT_TRUE(file.Open(path));
    {
        ByteSink sink(&file);
        std::mt19937 random(7);
        std::vector<uint8_t> block;
        for (std::size_t record = 0; expected.size() < c.total; ++record)
        {
            ASSERT_EQ(sink.Size(), expected.size());
            sink.U8(0xA5);
            put("\xA5", 1);
            const std::size_t lengthAt = sink.Size();
            sink.U32(0);
            put("\0\0\0\0", 4);
            const int items = static_cast<int>(random() % 40);
            for (int i = 0; i < items; ++i)
            {
                const uint32_t v = static_cast<uint32_t>(random());
                sink.U32(v);
                put(&v, 4);
                const double d = v * 0.5;
                sink.F64(d);
                put(&d, 8);
            }
            const bool isLong = c.longEvery > 0 && record % c.longEvery == c.longEvery - 1;
            block.resize(isLong ? c.longLength : random() % 3000);
            for (uint8_t& b : block)
                b = static_cast<uint8_t>(random());
            sink.Bytes(block.data(), block.size());
            put(block.data(), block.size());
            const uint32_t length = static_cast<uint32_t>(sink.Size() - lengthAt - 4);
            sink.PatchU32(lengthAt, length);
            std::memcpy(&expected[lengthAt], &length, 4);
        }
        // The file's first field, long drained in the larger cases.
        const uint32_t total = static_cast<uint32_t>(sink.Size());
        sink.PatchU32(1, total);
        std::memcpy(&expected[1], &total, 4);
        sink.Drain();
    }
    ASSERT_TRUE(file.Commit()) << file.GetError();

    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> written{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}

INSTANTIATE_TEST_SUITE_P(ByteSink, DrainedSink,
                         ::testing::Values(Case{"smallerThanTheFirstBuffer", 900, 0, 0},
                                           Case{"throughTheGrowthSteps", 700 << 10, 0, 0},
                                           Case{"drainedSeveralTimes", 3 << 20, 0, 0},
                                           Case{"withLongBlocks", 3 << 20, 50, 200 << 10},
                                           Case{"longBlockFirst", 400 << 10, 1, 64 << 10}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
