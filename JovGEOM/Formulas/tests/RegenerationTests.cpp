// Regeneration of parametric drawings: the length solver of one axis, and small drawings moved,
// stretched and filleted to new parameter values.
#include "ParametricFixture.h"

#include <Formulas/CParamException.h>
#include <Formulas/Regeneration.h>

#include <Database/CBddBezier.h>
#include <Files/GestFic.h>
#include <Output/CEG.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Dimensions 0-100 and 100-150 with new lengths 120 and 50 bring the end at 150 to 170, while the
// one over 0-150 asks for 200. The message names the old coordinate, 150. The solver test and the
// refusal test both meet this conflict.
const char* const kConflictAt150 =
    "The dimensions on the x axis cannot all take their new lengths: their ends meet at 150.";

TEST(LengthSolver, RowsSortedAndSolved)
{
    struct Row
    {
        // In the input rows the length is the new one wanted; in the solved rows it is a filler 0
        // that is not compared.
        double start, end, length;
    };
    struct Case
    {
        const char* what;
        std::vector<Row> rows;   // in database order
        std::vector<Row> solved; // sorted order: new start, new end; empty when a conflict
        // Empty for a case that must be solved.
        std::string conflict;
    };
    // A start that coincides with a solved end takes that end's new place: 100.39 counts as 100
    // and goes to 120, so its end lands at 170. At 100.4 the dimension begins a chain of its own,
    // keeps its start and ends at 150.4. In the last case the end at 100 goes to 80, and the third
    // dimension is solved backwards from it: 80 less 30 puts its start at 50.
    const Case cases[] = {
        {"two chained dimensions", {{0, 100, 120}, {100, 150, 50}}, {{0, 120, 0}, {120, 170, 0}}, ""},
        {"chained through their ends, the total contradicting",
         {{0, 100, 120}, {100, 150, 50}, {0, 150, 200}},
         {},
         kConflictAt150},
        {"chained through their ends, the total agreeing",
         {{0, 100, 120}, {100, 150, 50}, {0, 150, 170}},
         {{0, 120, 0}, {0, 170, 0}, {120, 170, 0}},
         ""},
        {"one span given two lengths",
         {{0, 100, 120}, {0, 100, 130}},
         {},
         "The dimensions on the x axis cannot all take their new lengths: their ends meet at 100."},
        {"ends 0.39 apart coincide", {{0, 100, 120}, {100.39, 150, 50}}, {{0, 120, 0}, {120, 170, 0}}, ""},
        {"ends 0.4 apart do not", {{0, 100, 120}, {100.4, 150, 50}}, {{0, 120, 0}, {100.4, 150.4, 0}}, ""},
        {"a later dimension anchors its own chain by its start",
         {{300, 350, 10}, {0, 100, 50}, {350, 400, 20}},
         {{0, 50, 0}, {300, 310, 0}, {310, 330, 0}},
         ""},
        {"chained at the starts and from an end back",
         {{0, 50, 60}, {0, 100, 80}, {90, 100, 30}},
         {{0, 60, 0}, {0, 80, 0}, {50, 80, 0}},
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int32_t n = static_cast<int32_t>(c.rows.size());
        std::vector<double> S, E, L;
        for (const Row& r : c.rows)
        {
            S.push_back(r.start);
            E.push_back(r.end);
            L.push_back(r.length);
        }
        std::vector<double> sortedS(S.size()), sortedE(S.size()), sortedL(S.size()), s(S.size()), e(S.size());
        // SolveAxis works on the sorted copies, which is why the solved rows are listed in sorted
        // order and not in that of the input.
        Parametrage::SortByStart(S.data(), E.data(), L.data(), sortedS.data(), sortedE.data(), sortedL.data(), n);
        for (int32_t i = 1; i < n; ++i)
            EXPECT_LE(sortedS[i - 1], sortedS[i]);
        try
        {
            Parametrage::SolveAxis(s.data(), e.data(), sortedS.data(), sortedE.data(), sortedL.data(), n, "the x axis");
            // Reached only when nothing was thrown, so a case that expects a conflict fails here
            // if the solver accepts it.
            EXPECT_EQ(c.conflict, "");
            ASSERT_EQ(c.solved.size(), s.size());
            for (std::size_t i = 0; i < s.size(); ++i)
            {
                EXPECT_NEAR(s[i], c.solved[i].start, 1e-9) << i;
                EXPECT_NEAR(e[i], c.solved[i].end, 1e-9) << i;
            }
        }
        catch (const CParamException& error)
        {
            // A solvable case expects an empty text, so an unexpected exception fails here too.
            EXPECT_EQ(error.GetMessage(), c.conflict);
        }
    }
}

TEST(LengthSolver, SortKeepsTheOrderOfEqualStarts)
{
    const double S[] = {50, 0, 50, 0};
    // The ends serve as labels for the rows. The starts at 0 belong to rows 2 and 4 and those at
    // 50 to rows 1 and 3, so a stable sort gives 2, 4, 1, 3.
    const double E[] = {1, 2, 3, 4};
    const double L[] = {10, 20, 30, 40};
    double s[4], e[4], l[4];
    Parametrage::SortByStart(S, E, L, s, e, l, 4);
    EXPECT_EQ(std::vector<double>(e, e + 4), (std::vector<double>{2, 4, 1, 3}));
    EXPECT_EQ(std::vector<double>(l, l + 4), (std::vector<double>{20, 40, 10, 30}));
}

class Regeneration : public ParametricFixture
{
};

// A macro, so that a failure reports the calling line and the entity's name. The variable
// arguments let the four values x1, y1, x2, y2 pass as a plain list, and the do-while makes the
// whole a single statement. The tolerance allows for ends that are recomputed in floats from
// middle, angle and half length.
#define EXPECT_ENDS(entity, ...)                                                                                       \
    do                                                                                                                 \
    {                                                                                                                  \
        const std::vector<float> expected{__VA_ARGS__};                                                                \
        const std::vector<float> actual = Ends(entity);                                                                \
        for (std::size_t i = 0; i < 4; ++i)                                                                            \
            EXPECT_NEAR(actual[i], expected[i], 2e-4f) << #entity << " value " << i;                                   \
    } while (0)

TEST_F(Regeneration, ChainedDimensionsStretchTheDrawing)
{
    Definitions("[A]=Width(100)[B]=Flap(50)[H]=Height(30)");
    CBddCote* a = Distance("A", 0, -20, 100, -20, 0);
    // Starts where A ends. With A at 120 it keeps its length of 50 but shifts to 120-170.
    CBddCote* b = Distance("B", 100, -20, 150, -20, 0);
    CBddCote* h = Distance("H", -20, 0, -20, 30, 1);
    CBddCote* slanted = Distance("H", 150, 0, 160, 30, 2); // neither horizontal nor vertical: y axis
    CBddSeg* bottom = Segment(0, 0, 150, 0);
    CBddSeg* side = Segment(150, 0, 150, 30);
    CBdd* point = Point(140, 10);
    auto* chain = Add(new CBddBezier());
    // End points come first, then the two control points. All four move by 20 in x and by 10 in y.
    chain->GetCurve().AddSegment(100, 30, 150, 30, 110, 40, 140, 40);
    CBddSeg* help = Segment(0, 50, 10, 50);
    // Add made it a cut line; as a construction line it must end up hidden like the dimensions.
    help->SetLineType(LineTypes::Construction);

    // Only A and H change: B gets its old value, so the right end moves by A's 20 alone.
    Parametrage* table = Values({{"A", 120.0f}, {"B", 50.0f}, {"H", 40.0f}});
    ASSERT_EQ(table->Regenerate(), 1);

    EXPECT_ENDS(a, 0, -20, 120, -20);
    EXPECT_ENDS(b, 120, -20, 170, -20);
    EXPECT_ENDS(h, -20, 0, -20, 40);
    EXPECT_ENDS(slanted, 170, 0, 180, 40); // x follows the end at 150, y its own dimension
    EXPECT_ENDS(bottom, 0, 0, 170, 0);
    EXPECT_ENDS(side, 170, 0, 170, 40);
    EXPECT_FLOAT_EQ(point->GetX(), 160.0f); // nearest end 150 moved by 20
    EXPECT_FLOAT_EQ(point->GetY(), 10.0f);  // nearest end 0 did not move
    float p[8];
    ASSERT_TRUE(chain->GetSegmentPoints(0, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7]));
    EXPECT_EQ(std::vector<float>(p, p + 8), (std::vector<float>{120, 40, 170, 40, 130, 50, 160, 50}));
    for (const CBdd* entity : std::vector<const CBdd*>{a, b, h, slanted, help})
        EXPECT_TRUE(entity->IsHidden());
    EXPECT_FALSE(bottom->IsHidden());
}

TEST_F(Regeneration, OnlyVerticalDimensionsLeaveXAlone)
{
    Definitions("[H]=Height(30)");
    Distance("H", -20, 0, -20, 30, 1);
    CBddSeg* slanted = Segment(3, 0, 50, 30);
    ASSERT_EQ(Values({{"H", 60.0f}})->Regenerate(), 1);
    // The upper end follows H from 30 to 60. No dimension lies on the x axis, so 3 and 50 stay.
    EXPECT_ENDS(slanted, 3, 0, 50, 60);
}

TEST_F(Regeneration, RefusalsChangeNothing)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, float>> values;
        std::string message;
    };
    // In the first case Z stays 1, so 50/Z is 50 and the chain A, 50/Z, C runs into the conflict
    // at 150. In the second Z is 0 and the formula divides by zero.
    const Case cases[] = {
        {"lengths that cannot all hold", {{"A", 120.0f}, {"C", 200.0f}}, kConflictAt150},
        {"a formula that cannot be evaluated", {{"Z", 0.0f}}, "The formula 50/Z cannot be evaluated."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A drawing for each case, or the entities of the first would still be there in the
        // second.
        InOwnDrawing([&] {
            Definitions("[A]=a(100)[C]=c(150)[Z]=z(1)");
            Distance("A", 0, 0, 100, 0, 0);
            Distance("50/Z", 100, 0, 150, 0, 0);
            Distance("C", 0, 0, 150, 0, 0);
            // The segment and the arc give the snapshot geometry that a partly applied
            // regeneration would alter.
            Segment(0, 10, 150, 10);
            Arc(100, 100, 10, 0, 90);
            Parametrage* table = Values(c.values);
            // Taken after the values are set, so the comparison covers Regenerate alone.
            const auto before = Snapshot();
            try
            {
                table->Regenerate();
                ADD_FAILURE() << "no refusal";
            }
            catch (const CParamException& error)
            {
                // Only the beginning is compared; the message may go on after the expected
                // sentence.
                EXPECT_EQ(error.GetMessage().substr(0, c.message.size()), c.message);
            }
            EXPECT_EQ(Snapshot(), before);
        });
    }
}

TEST_F(Regeneration, QuarterArcBecomesTheFilletOfItsNewRadius)
{
    Definitions("[R]=Radius(10)");
    CBddSeg* horizontal = Segment(10, 0, 100, 0);
    CBddSeg* vertical = Segment(0, 100, 0, 10);
    // Rounds the corner at the origin: the arc runs from (0, 10) to (10, 0), where the two
    // segments end. At radius 20 the centre moves to (20, 20) and both segments are cut back to
    // 20.
    CBddArc* corner = Arc(10, 10, 10, 180, 90);
    // A layer set by hand shows that the new fillet keeps the attributes of the old arc.
    corner->SetLayer(3);
    auto* dimension = Add(new CBddCoteRayExt(), LineTypes::Construction);
    dimension->SetText("R");
    dimension->SetRadius(10.0f);
    dimension->SetX(10.0f);
    dimension->SetY(10.0f);
    // The next float above 10. The circle's radius thus misses the dimension's 10 by the smallest
    // possible step, and the circle must not follow it.
    const float almostTen = std::nextafter(10.0f, 11.0f);
    CBddArc* circle = Arc(300, 300, almostTen, 0, 360);

    ASSERT_EQ(Values({{"R", 20.0f}})->Regenerate(), 1);
    EXPECT_NEAR(corner->GetX(), 20.0f, 1e-4f);
    EXPECT_NEAR(corner->GetY(), 20.0f, 1e-4f);
    EXPECT_FLOAT_EQ(corner->GetRadius(), 20.0f);
    EXPECT_NEAR(corner->GetAngle(), 180.0f, 1e-3f);
    EXPECT_NEAR(corner->GetSweepAngle(), 90.0f, 1e-3f);
    EXPECT_EQ(corner->GetLayer(), 3);
    EXPECT_EQ(corner->GetLineType(), LineTypes::Cut);
    EXPECT_ENDS(horizontal, 20, 0, 100, 0);
    EXPECT_ENDS(vertical, 0, 100, 0, 20);
    EXPECT_FLOAT_EQ(dimension->GetRadius(), 20.0f);
    // Exact comparison, since EXPECT_FLOAT_EQ would also accept 10.
    EXPECT_EQ(circle->GetRadius(), almostTen);
}

TEST_F(Regeneration, NothingRegisteredChangesNothing)
{
    CBddSeg* segment = Segment(0, 0, 10, 0);
    // Prepare was not called and the drawing has no dimensions; the result 0 tells that nothing
    // was regenerated.
    EXPECT_EQ(Parametrage::GetInstance(&base)->Regenerate(), 0);
    EXPECT_ENDS(segment, 0, 0, 10, 0);
    EXPECT_FALSE(segment->IsHidden());
}
} // namespace

namespace
{
// The regenerated drawing written as DXF and read back by ezdxf: the lines measure what the
// dimensions now say, the corner is the fillet of the new radius.
TEST_F(Regeneration, DxfOfTheRegeneratedDrawingMeasuresTheNewValues)
{
    Definitions("[L]=Length(100)[H]=Height(60)[R]=Radius(10)");
    Distance("L", 0, -20, 100, -20, 0);
    Distance("H", -20, 0, -20, 60, 1);
    Segment(0, 0, 100, 0);
    Segment(100, 0, 100, 50);
    // Joins the side at (100, 50) to the top at (90, 60). With L 150, H 80 and R 20 the outer
    // corner lies at (150, 80), so the centre comes to (130, 60).
    Arc(90, 50, 10, 0, 90);
    Segment(90, 60, 0, 60);
    auto* radius = Add(new CBddCoteRayExt(), LineTypes::Construction);
    radius->SetText("R");
    radius->SetRadius(10.0f);
    ASSERT_EQ(Values({{"L", 150.0f}, {"H", 80.0f}, {"R", 20.0f}})->Regenerate(), 1);

    // Must live until the script has read the file, as the folder goes with this object.
    TestSupport::ScopedTempDir folder;
    const std::string path = (folder.Path() / "regenerated.dxf").string();
    CEG engine(&base);
    engine.SetWindow(-30.0f, -30.0f, 200.0f, 120.0f);
    ASSERT_EQ(GestFicWrite(&engine, path, 0), 1);
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), JOV_TEST_DATA_DIR "/dxf_geometry.py", path}, output), 0)
        << output;
    // The bottom 150, the side 80 less the fillet's 20, the top 150 less 20; the construction
    // entities are hidden and not written.
    EXPECT_EQ(output, "LINE 150.000\nLINE 60.000\nARC 20.000 130.000 60.000\nLINE 130.000\n");
}
} // namespace
