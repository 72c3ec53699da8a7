/*
 * Checks how a segment becomes a midpoint, half length and direction, and that a dump written by
 * JovSegSerializer reads back through the deslib reader. SegmentReader is the receiving end of
 * that reader: it keeps the segments in file order and counts the group and layer blocks. The dump
 * has to be closed before it is read, and it is removed once the checks are through.
 */
#include <JovTools/JovSegSerializer.h>

#include <Interchange/DES_FileReader.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>

using JovTools::JovSegSerializer;

namespace
{
class SegmentReader : public deslib::DES_CreationAdapter
{
public:
    std::vector<deslib::DES_Segment> segments;
    int groupBlocks = 0;
    void AddSegment(const deslib::DES_Segment& s) override { segments.push_back(s); }
    void AddGroupLayerSet(const deslib::DES_GroupLayerSet&) override { ++groupBlocks; }
};

// The process id in the name keeps test processes that run side by side from writing to the same
// dump.
std::string TempFile(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("segdump-" + std::to_string(getpid()) + "-" + name)).string();
}
} // namespace

TEST(JovSegSerializer, LegacyCoordinates)
{
    struct Case
    {
        double x1, y1, x2, y2;
        float x, y, half, direction;
    };
    for (const Case& c :
         {Case{0, 0, 10, 0, 5, 0, 5, 0}, Case{0, 0, 0, -10, 0, -5, 5, 270}, Case{0, 0, -10, 0, -5, 0, 5, 180},
          Case{0, 0, -10, -10, -5, -5, 7.0710678f, 225}, Case{1, 1, 1, 5, 1, 3, 2, 90}})
    {
        float x, y, half, direction;
        // Directions are expected in degrees from 0 up to 360, not as negative angles: (0, 0) to
        // (0, -10) is 270. For (0, 0) to (-10, -10) the half length is sqrt(200) / 2 = 7.0710678.
        JovSegSerializer::GetLegacyCoord(Segment_2(Point_2(c.x1, c.y1), Point_2(c.x2, c.y2)), x, y, half, direction);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
        EXPECT_FLOAT_EQ(half, c.half);
        EXPECT_FLOAT_EQ(direction, c.direction) << c.x2 << "," << c.y2;
    }
}

TEST(JovSegSerializer, DumpHoldsHeaderAndTypedSegments)
{
    const std::string path = TempFile("dump.des");
    {
        JovSegSerializer dump(path);
        dump.Write(Segment_2(Point_2(0, 0), Point_2(10, 0)), {1, 3});
        dump.Write({Segment_2(Point_2(0, 0), Point_2(0, -10)), Segment_2(Point_2(0, 0), Point_2(-10, 0))},
                   {{2, 0}, {6, 4}});
        dump.Write(std::vector<Segment_2>{Segment_2(Point_2(0, 0), Point_2(1, 1))},
                   std::vector<std::pair<char, char>>{}); // sizes differ: nothing
        dump.Close();
    } // the destructor closes again, harmlessly

    SegmentReader r;
    deslib::DES_FileReader reader;
    ASSERT_TRUE(reader.ReadFile(path, &r)) << reader.GetLastError();
    // One segment from the single write and two from the vector write. Asserted, because the lines
    // below index all three.
    ASSERT_EQ(r.segments.size(), 3u);
    EXPECT_EQ(r.groupBlocks, 1);
    EXPECT_EQ(r.segments[0].penCode, 1);
    EXPECT_EQ(r.segments[0].group, 3);
    EXPECT_EQ(r.segments[0].layer, 0);
    EXPECT_EQ(r.segments[0].lock, 0);
    EXPECT_FLOAT_EQ(r.segments[0].x, 5);
    EXPECT_FLOAT_EQ(r.segments[1].direction, 270);
    EXPECT_EQ(r.segments[2].penCode, 6);
    EXPECT_EQ(r.segments[2].group, 4);
    EXPECT_FLOAT_EQ(r.segments[2].direction, 180);
    std::filesystem::remove(path);
}
