// The CF2 reader over the creation adapter: groups and names, placed copies of later calls,
// the adapter's call order, and failures.
#include "RecordingAdapter.h"
#include "TempDir.h"

#include <Interchange/CF2_FileReader.h>
#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

namespace
{
void Write(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

struct Ends
{
    int group;
    double x1, y1, x2, y2;
};

Ends EndsOf(const deslib::DES_Segment& s)
{
    const double a = s.direction * 3.14159265358979323846 / 180.0;
    const double dx = std::cos(a) * s.halfLength, dy = std::sin(a) * s.halfLength;
    return Ends{s.group, s.x - dx, s.y - dy, s.x + dx, s.y + dy};
}

// Whether e matches o in either direction within tol.
bool Same(const Ends& e, const Ends& o, double tol)
{
    auto near = [tol](double a, double b) { return std::fabs(a - b) <= tol; };
    if (e.group != o.group)
        return false;
    return (near(e.x1, o.x1) && near(e.y1, o.y1) && near(e.x2, o.x2) && near(e.y2, o.y2)) ||
           (near(e.x1, o.x2) && near(e.y1, o.y2) && near(e.x2, o.x1) && near(e.y2, o.y1));
}

TEST(Cf2Reader, ModelsBecomeNamedGroupsAndLaterCallsPlacedCopies)
{
    TempDir dir;
    const std::string path = dir.File("box.cf2");
    Write(path, "MAIN,box\nC,Patte\xe9,10,0,0,1,1\nC,Patte\xe9,0,10,90,1,1\nL,1,1,0,0,0,5,0,0,0\nEND\n"
                "SUB,Patte\xe9\nL,1,42,0,0,0,1,0,2,0.5\nA,1,2,0,1,0,0,1,0,0,-1,0,0\nT,1,1,0,0,0,0,2,0\nABC\nEND\n");
    RecordingAdapter adapter;
    deslib::CF2_FileReader reader;
    ASSERT_TRUE(reader.ReadFile(path, &adapter)) << reader.GetLastError();
    EXPECT_EQ(adapter.calls,
              (std::vector<std::string>{"onBegin", "AddSegment", "AddGroupLayerSet", "AddSegment", "AddArc", "AddText",
                                        "AddSegment", "AddArc", "Finish", "onEnd"}));
    ASSERT_EQ(adapter.groupLayers.size(), 1u);
    ASSERT_EQ(adapter.groupLayers[0].groups.size(), 1u);
    EXPECT_EQ(adapter.groupLayers[0].groups[0].id, 1);
    EXPECT_EQ(adapter.groupLayers[0].groups[0].name, "Patte\xc3\xa9");

    ASSERT_EQ(adapter.segments.size(), 3u);
    EXPECT_EQ(adapter.segments[0].group, 0);
    // A bridged line is one segment; the copy keeps the pen code.
    EXPECT_EQ(adapter.segments[1].penCode, 2);
    EXPECT_EQ(adapter.segments[2].penCode, 2);
    EXPECT_TRUE(Same(EndsOf(adapter.segments[1]), Ends{1, 10, 0, 11, 0}, 1e-4));
    // The second call turns the placed model by 90 degrees and moves it to (0, 10).
    EXPECT_TRUE(Same(EndsOf(adapter.segments[2]), Ends{1, 0, 10, 0, 11}, 1e-4));

    // The arc of direction -1 runs counter-clockwise from its end (10, 1) to its start (11, 0).
    ASSERT_EQ(adapter.arcs.size(), 2u);
    EXPECT_NEAR(adapter.arcs[0].x, 10, 1e-5);
    EXPECT_NEAR(adapter.arcs[0].radius, 1, 1e-5);
    EXPECT_NEAR(adapter.arcs[0].startAngle, 90, 1e-4);
    EXPECT_NEAR(adapter.arcs[0].sweep, 270, 1e-4);
    EXPECT_EQ(adapter.arcs[0].penCode, 6);
    EXPECT_NEAR(adapter.arcs[1].startAngle, 180, 1e-3);
    EXPECT_NEAR(adapter.arcs[1].x, -0, 1e-4);
    EXPECT_NEAR(adapter.arcs[1].y, 10, 1e-4);

    ASSERT_EQ(adapter.texts.size(), 1u);
    EXPECT_EQ(adapter.texts[0].text, "ABC");
    EXPECT_EQ(adapter.texts[0].group, 1);
    EXPECT_NEAR(adapter.texts[0].x, 10, 1e-5);
    EXPECT_NEAR(adapter.texts[0].height, 2, 1e-5);
}

TEST(Cf2Reader, FailuresAreReportedNotThrown)
{
    TempDir dir;
    deslib::CF2_FileReader reader;
    {
        RecordingAdapter adapter;
        EXPECT_FALSE(reader.ReadFile(dir.File("absent.cf2"), &adapter));
        EXPECT_FALSE(reader.GetLastError().empty());
        EXPECT_TRUE(adapter.calls.empty());
    }
    const std::string path = dir.File("x.cf2");
    Write(path, "L,1,1,0,0,0,1,0,0,0\nL,1,1,0,0,0,2,0,0,0\n");
    for (const char* refused : {"onBegin", "AddSegment", "Finish", "onEnd"})
    {
        RecordingAdapter adapter;
        adapter.throwIn = refused;
        EXPECT_FALSE(reader.ReadFile(path, &adapter)) << refused;
        EXPECT_NE(reader.GetLastError().find("refused by the test"), std::string::npos) << reader.GetLastError();
        // onEnd always closes the read; Finish comes only after a full one.
        EXPECT_EQ(adapter.calls.back(), "onEnd") << refused;
        const bool finished = std::find(adapter.calls.begin(), adapter.calls.end(), "Finish") != adapter.calls.end();
        EXPECT_EQ(finished, std::string(refused) == "Finish" || std::string(refused) == "onEnd") << refused;
    }
    // A file of no CF2 at all is an empty drawing.
    Write(path, std::string("\x00\xff\x01", 3));
    RecordingAdapter adapter;
    EXPECT_TRUE(reader.ReadFile(path, &adapter));
    EXPECT_TRUE(adapter.RecordCalls().empty());
}

// The placed end points of a generated file of several models called several times agree with
// a script written from the format's rules.
TEST(Cf2Reader, PlacedEndPointsAgreeWithTheRules)
{
    TempDir dir;
    const std::string file = dir.File("multi.cf2"), points = dir.File("points.txt");
    ASSERT_EQ(TestSupport::RunProcess(
                  {TestSupport::Python3(), std::string(JOV_TEST_DATA_DIR) + "/cf2_placed.py", file, points}),
              0);
    std::vector<Ends> expected;
    std::ifstream in(points);
    for (Ends e{}; in >> e.group >> e.x1 >> e.y1 >> e.x2 >> e.y2;)
        expected.push_back(e);
    ASSERT_GT(expected.size(), 10u);

    RecordingAdapter adapter;
    deslib::CF2_FileReader reader;
    ASSERT_TRUE(reader.ReadFile(file, &adapter)) << reader.GetLastError();
    ASSERT_EQ(adapter.segments.size(), expected.size());
    std::vector<bool> used(expected.size(), false);
    for (const deslib::DES_Segment& s : adapter.segments)
    {
        const Ends got = EndsOf(s);
        bool found = false;
        for (std::size_t i = 0; i < expected.size() && !found; ++i)
            if (!used[i] && Same(got, expected[i], 2e-3))
                used[i] = found = true;
        EXPECT_TRUE(found) << "group " << got.group << " " << got.x1 << "," << got.y1 << " " << got.x2 << "," << got.y2;
    }
}
} // namespace
