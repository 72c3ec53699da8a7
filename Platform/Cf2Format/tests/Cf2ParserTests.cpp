// The CF2 parser: keywords, field splitting, line codes, calls and the placement of model points.
#include <Cf2Format/Cf2Parser.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// One line per record, numbers rounded to 3 decimals (-0 written as 0).
class Recorder : public cf2::Cf2RecordSink
{
public:
    // Kept in the order the parser calls the sink, so comparing the whole list also checks the
    // order of the records.
    std::vector<std::string> lines;

    void Segment(double x1, double y1, double x2, double y2, int type, int group, int bridges, double width) override
    {
        Add("S " + N(x1) + " " + N(y1) + " " + N(x2) + " " + N(y2) + " t" + std::to_string(type) + " g" +
            std::to_string(group) + " b" + std::to_string(bridges) + " " + N(width));
    }
    // The bridge width is left unnamed and unrecorded, so the arc cases check the bridge count but
    // not the width.
    void Arc(double sx, double sy, double ex, double ey, double cx, double cy, int type, int group, int bridges,
             double) override
    {
        Add("A " + N(sx) + " " + N(sy) + " " + N(ex) + " " + N(ey) + " " + N(cx) + " " + N(cy) + " t" +
            std::to_string(type) + " g" + std::to_string(group) + " b" + std::to_string(bridges));
    }
    void Text(double x, double y, double angle, double height, int type, int group, const std::string& text) override
    {
        Add("T " + N(x) + " " + N(y) + " " + N(angle) + " " + N(height) + " t" + std::to_string(type) + " g" +
            std::to_string(group) + " [" + text + "]");
    }
    void Pose(double dx, double dy, double angle, double u, double v, int group) override
    {
        Add("P " + N(dx) + " " + N(dy) + " " + N(angle) + " " + N(u) + " " + N(v) + " g" + std::to_string(group));
    }
    void ModelName(int group, const std::string& name) override { Add("N g" + std::to_string(group) + " " + name); }
    void ExtentsMin(double x, double y) override { Add("LL " + N(x) + " " + N(y)); }
    void ExtentsMax(double x, double y) override { Add("UR " + N(x) + " " + N(y)); }

private:
    void Add(const std::string& line) { lines.push_back(line); }
    static std::string N(double v)
    {
        char text[64];
        // Values that would round to zero are replaced first, because a tiny negative one would
        // print as "-0.000". Such remainders are usual after a quarter turn, where the cosine does
        // not come out as exactly 0.
        std::snprintf(text, sizeof text, "%.3f", std::fabs(v) < 5e-4 ? 0.0 : v);
        return text;
    }
};

// Passes no model limit, so the parser's default applies; the test of the full table relies on
// that.
std::vector<std::string> Parse(const std::string& text)
{
    std::istringstream in(text);
    Recorder recorder;
    cf2::ParseCf2(in, recorder);
    return recorder.lines;
}

struct ParseCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    const char* file;
    // The complete expected output. An empty list is a real expectation: the file must send
    // nothing at all.
    std::vector<std::string> records;
};

// In ModelCalledThreeTimes the first call, at (10, 0), sends nothing. The third, at (0, 5) turned
// by 180, has cosine -1 and sine 0, so u = 0 + 10 = 10 and v = 5, with the plain shift (-10, 5)
// before them. The name comes only when SUB is reached, and the segment from 0 to 1 is drawn at
// the first call's place, from 10 to 11.
const ParseCase kCases[] = {
    {"MainLineWithAndWithoutBridges",
     "$BOF\nV2\nMAIN,box\nUM\nSCALE,1,1\nL,1,1,0,0,0,10,0\nL,1,1,0,0,0,10,0,2\nL,1,1,0,0,0,10,0,2,0.5\n"
     "L,1,1,0,0,0,10\n$EOF\n",
     // Seven fields are too few; eight give no bridge width: the count is the last field's index.
     {"S 0.000 0.000 10.000 0.000 t1 g0 b-1 0.000", "S 0.000 0.000 10.000 0.000 t1 g0 b2 0.500"}},
    {"ModelCalledThreeTimes",
     "MAIN,x\nC,lid,10,0,0,1,1\nC,lid,20,0,90,1,1\nC,lid,0,5,180,1,1\nEND\nSUB,lid\nL,1,1,0,0,0,1,0,0,0\nEND\n",
     {"P 10.000 0.000 90.000 20.000 -10.000 g1", "P -10.000 5.000 180.000 10.000 5.000 g1", "N g1 lid",
      "S 10.000 0.000 11.000 0.000 t1 g1 b0 0.000"}},
    {"NegativeYScaleMirrorsInY",
     "MAIN,x\nC,m,0,0,0,1,-1\nEND\nSUB,m\nL,1,1,0,1,2,3,4,0,0\nA,1,1,0,1,0,0,1,0,0,1,0,0\nEND\n",
     // x scale -1 and angle 180: (x, y) -> (-x, y); the arc's ends swap as the mirror turns it.
     {"N g1 m", "S -1.000 2.000 -3.000 4.000 t1 g1 b0 0.000", "A 0.000 1.000 -1.000 0.000 0.000 0.000 t1 g1 b0"}},
    {"Code42InTheSecondModel",
     "MAIN,x\nC,a,0,0,0,1,1\nC,b,100,0,0,2,2\nL,1,42,0,0,0,1,1,0,0\nEND\nSUB,a\nEND\nSUB,b\n"
     "L,1,42,0,0,0,1,1,0,0\nEND\n",
     {"S 0.000 0.000 1.000 1.000 t2 g0 b0 0.000", "N g1 a", "N g2 b", "S 100.000 0.000 102.000 2.000 t2 g2 b0 0.000"}},
    {"ArcOfDirectionMinusOne",
     "MAIN,x\nA,1,2,0,1,0,0,1,0,0,-1,0,0\nA,1,2,0,1,0,0,1,0,0,1,0,0\n",
     {"A 0.000 1.000 1.000 0.000 0.000 0.000 t6 g0 b0", "A 1.000 0.000 0.000 1.000 0.000 0.000 t6 g0 b0"}},
    {"TextTakesTheNextLine",
     "MAIN,x\nT,1,3,0,5,6,30,2.5,0\r\nABC\r\nL,1,1,0,0,0,1,0,0,0\n",
     {"T 5.000 6.000 30.000 2.500 t4 g0 [ABC]", "S 0.000 0.000 1.000 0.000 t1 g0 b0 0.000"}},
    {"OrderWithoutEndSwallowsTheRest", "MAIN,x\nORDER\n1\nL,1,1,0,0,0,1,0,0,0\n", {}},
    {"OrderEndsAtItsEnd",
     "ORDER\nL,1,1,0,0,0,1,0,0,0\nEND\nL,1,1,0,0,0,2,0,0,0\n",
     {"S 0.000 0.000 2.000 0.000 t1 g0 b0 0.000"}},
    {"ExtentsNeedTheirFields", "LL,1,2\nLL,1,2,3\nUR,5,6,7\nUR,5,6,7,8\n", {"LL 1.000 2.000", "UR 7.000 8.000"}},
    {"BlanksDroppedEmptyFieldsReadZero",
     "L, 1 ,\t1,,  , 2 ,3x,4.5e1,0,0\n",
     {"S 0.000 2.000 3.000 45.000 t1 g0 b0 0.000"}},
    {"FieldsNotReachedKeepEarlierText",
     "L,1,1,0,1,2,3,4,0,0\nT,1,1,0,9\nhello\n",
     // T has a count of 3 here and is ignored; its text line is read as an ordinary line.
     {"S 1.000 2.000 3.000 4.000 t1 g0 b0 0.000"}},
    {"ModelNeverCalledStaysWhereDefined",
     "SUB,alone\nL,1,1,0,1,2,3,4,0,0\nEND\nL,1,1,0,1,2,3,4,0,0\n",
     {"S 1.000 2.000 3.000 4.000 t1 g1 b0 0.000", "S 1.000 2.000 3.000 4.000 t1 g0 b0 0.000"}},
    {"RotatedScaledModel",
     "C,m,10,20,90,2,2\nSUB,m\nL,1,1,0,1,0,2,0,0,0\nT,1,1,0,1,0,10,3,0\nhi\nEND\n",
     {"N g1 m", "S 10.000 22.000 10.000 24.000 t1 g1 b0 0.000", "T 10.000 22.000 100.000 6.000 t1 g1 [hi]"}},
};

// The cases are registered under "Cases/Cf2Parse", which keeps them apart from the plain tests
// below that use Cf2Parse as their suite name.
class Cf2Parse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(Cf2Parse, GivesTheRecords) { EXPECT_EQ(Parse(GetParam().file), GetParam().records); }

INSTANTIATE_TEST_SUITE_P(Cases, Cf2Parse, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Cf2LineType, FollowsTheCodeTable)
{
    // The last three codes, 5, -1 and 99, are not in the parser's table and check the fallback to
    // 8.
    const std::pair<int, int> table[] = {{0, 12}, {1, 1},  {2, 6},   {3, 4},   {4, 5}, {40, 9}, {41, 11},
                                         {42, 2}, {43, 7}, {44, 10}, {45, 13}, {5, 8}, {-1, 8}, {99, 8}};
    for (const auto& [code, type] : table)
    {
        // The code is streamed into the message because the loop would otherwise not show which
        // entry failed.
        EXPECT_EQ(cf2::Cf2LineType(code), type) << code;
    }
}

// Beyond the table's room, a model shares the main drawing: its calls make nothing, its
// entities stay where defined in group 0.
TEST(Cf2Parse, ModelsBeyondTheTableGoToTheMainDrawing)
{
    std::string file;
    // Two calls per model: the first only stores the placement, the second sends one pose. The
    // model past the limit sends none, so the poses equal kMaxModels and the segment makes one
    // more.
    for (int i = 1; i <= cf2::kMaxModels + 1; ++i)
        file += "C,m" + std::to_string(i) + ",0,0,0,1,1\nC,m" + std::to_string(i) + ",5,0,0,1,1\n";
    // The name m12 and the g11 expected below are written for a limit of 11; a change of
    // kMaxModels has to change both.
    file += "SUB,m12\nL,1,1,0,0,0,1,0,0,0\nEND\n";
    const std::vector<std::string> records = Parse(file);
    // ASSERT rather than EXPECT, as the next lines index the list and would read past the end of a
    // shorter one.
    ASSERT_EQ(records.size(), static_cast<std::size_t>(cf2::kMaxModels) + 1);
    EXPECT_EQ(records[cf2::kMaxModels - 1], "P 5.000 0.000 0.000 5.000 0.000 g11");
    EXPECT_EQ(records.back(), "S 0.000 0.000 1.000 0.000 t1 g0 b0 0.000");
}

// Lines and fields far beyond any fixed buffer are read whole; numbers too large for an integer
// are held at its limits.
TEST(Cf2Parse, LongLinesAndHugeNumbers)
{
    const std::string longName(100000, 'n');
    // The code exceeds an int and is held at its maximum, which no table entry matches, hence t8.
    // The trailing commas give empty fields that read as 0, so the bridge count is 0; fields past
    // the twelfth are counted but not stored.
    const std::string file = "C," + longName + ",1,0,0,1,1\nSUB," + longName + "\nL,1,99999999999999999999,0,0,0,1,0" +
                             std::string(50000, ',') + "\nT,1,1,0,0,0,0,1,0\n" + std::string(70000, 'x') + "\n";
    const std::vector<std::string> records = Parse(file);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], "N g1 " + longName);
    // The call at (1, 0) moves the segment from 0..1 to 1..2. The 36 characters end at the first
    // digit of the bridge width.
    EXPECT_EQ(records[1].substr(0, 36), "S 1.000 0.000 2.000 0.000 t8 g1 b0 0");
    // Comparing lengths shows that none of the 70000 characters was cut, without printing them all
    // on a failure.
    EXPECT_EQ(records[2].size(), std::string("T 1.000 0.000 0.000 1.000 t1 g1 []").size() + 70000);
}
} // namespace

// A reader may give more models a group of their own; the parser tells it of a model defined
// before any call and, once per name, of one the table has no room for.
TEST(Cf2Parse, RoomForModelsAndWhatHasNoPlace)
{
    // Notices go to a list of their own, so the indices into lines count drawing records only.
    struct Events : Recorder
    {
        std::vector<std::string> events;
        // Recorder does not override this and can still be instantiated, so the sink's base class
        // supplies a body and a reader may ignore the notice.
        void UncalledModel(int group, const std::string& name) override
        {
            events.push_back("U g" + std::to_string(group) + " " + name);
        }
        void ModelBeyondTable(const std::string& name) override { events.push_back("F " + name); }
    };
    std::string file;
    for (int i = 1; i <= 13; ++i)
        file += "C,m" + std::to_string(i) + ",0,0,0,1,1\nC,m" + std::to_string(i) + ",5,0,0,1,1\n";
    // The L lines have seven commas after the first, enough for a segment but not for its bridge
    // fields, hence b-1.
    file += "SUB,m13\nL,1,1,0,0,0,1,0,0\nEND\nSUB,lone\nL,1,1,0,0,0,1,0,0\nEND\n";
    std::istringstream in(file);
    Events sink;
    cf2::ParseCf2(in, sink, 12);
    // Twelve poses from the models that fit, then the two segments of m13 and lone, both in group
    // 0.
    ASSERT_EQ(sink.lines.size(), 12u + 2u);
    EXPECT_EQ(sink.lines[11], "P 5.000 0.000 0.000 5.000 0.000 g12");
    EXPECT_EQ(sink.lines[12], "S 0.000 0.000 1.000 0.000 t1 g0 b-1 0.000");
    // The name m13 is mentioned three times, in two calls and a SUB, yet reported once. As the
    // table is full, lone is reported as refused and not as uncalled.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"F m13", "F lone"}));

    std::istringstream again("SUB,lone\nL,1,1,0,0,0,1,0,0\nEND\n");
    Events roomy;
    cf2::ParseCf2(again, roomy, 255);
    // With room in the table the same definition takes number 1 and its segment goes to group 1.
    // No name record is sent, as SUB sends that only for a model already known.
    EXPECT_EQ(roomy.events, (std::vector<std::string>{"U g1 lone"}));
    EXPECT_EQ(roomy.lines, (std::vector<std::string>{"S 0.000 0.000 1.000 0.000 t1 g1 b-1 0.000"}));
}
