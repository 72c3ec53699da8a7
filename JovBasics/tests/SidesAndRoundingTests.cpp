#include <JovBasics/JovSegSerializerAbstract.h>
#include <JovBasics/Round.h>
#include <JovBasics/eSide.h>

#include "RecordingSegSerializer.h"

#include <gtest/gtest.h>

#include <string>

TEST(Sides, NamesBothWays)
{
    struct Case
    {
        int value;
        const char* name;
    };
    const Case names[] = {{0, "INTERIOR"}, {1, "EXTERIOR"}, {2, "EDGE"}, {3, "ALL"}, {4, "UNKNOWN"}, {-1, "UNKNOWN"}};
    for (const Case& c : names)
        EXPECT_EQ(JovBasics::SideToString(static_cast<CGAL::eSide>(c.value)), c.name) << c.value;

    struct Parse
    {
        std::string text;
        int value;
    };
    const Parse parses[] = {
        {"INTERIOR", 0}, {"exterior", 1}, {"Edge", 2},     {"all", 3},      {"", -1},
        {" ALL", -1},    {"ALLx", -1},    {"UNKNOWN", -1}, {"INTERIO", -1},
    };
    for (const Parse& p : parses)
        EXPECT_EQ(static_cast<int>(JovBasics::StringToESide(p.text)), p.value) << '"' << p.text << '"';
    EXPECT_EQ(JovBasics::StringToESide("edge"), CGAL::eSide::EDGE);

    for (const char* s : {"interior", "Exterior", "eDGE", "All"})
    {
        std::string upper = s;
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(JovBasics::SideToString(JovBasics::StringToESide(s)), upper);
    }
}

TEST(Rounding, HalfWayGoesDown)
{
    struct Case
    {
        double x;
        int decimals;
        double expected;
    };
    const Case cases[] = {
        {2.5, 0, 2},        {-2.5, 0, -3},    {2.6, 0, 3},      {-2.6, 0, -3},       {0.125, 2, 0.12},
        {1.005, 2, 1.0}, // 1.005 * 100 is 100.49999999999999
        {1234.5, -2, 1200}, {1250, -2, 1200}, {1251, -2, 1300}, {3.14159, 3, 3.142}, {7, 0, 7},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(JovBasics::Round(c.x, c.decimals), c.expected) << c.x << " to " << c.decimals;
}

using JovBasicsTest::RecordingSegSerializer;

TEST(JovSegSerializerAbstract, DispatchesToTheImplementation)
{
    RecordingSegSerializer writer;
    JovBasics::JovSegSerializerAbstract& base = writer;
    base.Open("board.jov");
    base.Write({Segment_2(Point_2(0, 0), Point_2(1, 0)), Segment_2(Point_2(1, 0), Point_2(1, 1))}, {{1, 0}, {1, 2}});
    base.Close();
    EXPECT_EQ(writer.log, "open board.jov;seg 1,0;seg 1,2;close;");
}
