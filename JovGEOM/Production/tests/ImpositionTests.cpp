// Step-and-repeat imposition: the fill arithmetic, the pose grid, and whole runs with the dialogs,
// points and confirmation scripted.
#include "InputLoopFixture.h"

#include <Production/Imposition.h>
#include <Production/PoseGrids.h>

#include <Compound/CBddCartImpose.h>
#include <Compound/CBddPose.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Files/GestFic.h>
#include <Input/SharedEntityCount.h>
#include <Database/CurrentBase.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// What the tests compare of a pose. Equality is exact, with no tolerance, so expected poses must
// use coordinates that the layout arithmetic reaches without rounding, such as whole numbers.
struct Placed
{
    float x, y, angle;
    int32_t symmetry;
    bool operator==(const Placed& o) const
    {
        return x == o.x && y == o.y && angle == o.angle && symmetry == o.symmetry;
    }
};

// Lets a failed comparison show readable poses; without it GoogleTest would print the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const Placed& p)
{
    return out << "(" << p.x << ", " << p.y << ", " << p.angle << ", " << p.symmetry << ")";
}

// Walks the drawing in its own order, so the expected lists also pin the order in which poses were
// added. Segments and the board frame fail the cast and are skipped. The walk moves the iteration
// cursor of the base, and it ends on the count or on a null entity, whichever comes first.
std::vector<Placed> PosesOf(CSuperBase& base)
{
    std::vector<Placed> poses;
    const int32_t count = base.GetCount();
    CBdd* e = base.First();
    for (int32_t i = 0; i < count && e; ++i, e = base.MoveNext())
        if (auto* pose = dynamic_cast<CBddPose*>(e))
            poses.push_back({pose->GetPositionX(), pose->GetPositionY(), pose->GetAngle(), pose->GetSymmetry()});
    return poses;
}

TEST(PoseLayoutGrid, ModelKeepsTheFirstPlaceAndTheLastRowGetsOneMore)
{
    CSuperBase plain;
    // Three columns in two rows: the first row adds 2 poses, since the model occupies its first
    // place, and the last row adds 3 + 1. The result is the number of poses added, 6.
    EXPECT_EQ(PoseLayoutGrid(&plain, 4, 2, 3, 0, 10, 0, 0, 20), 6);
    EXPECT_EQ(PosesOf(plain),
              (std::vector<Placed>{
                  {10, 0, 0, 0}, {20, 0, 0, 0}, {0, 20, 0, 0}, {10, 20, 0, 0}, {20, 20, 0, 0}, {30, 20, 0, 0}}));
    // Turned odd rows start at their offset; after an odd row y grows by extra y minus the row step.
    CSuperBase turned;
    // With one column the first row adds nothing. The odd row is turned by 180 at (100, 110), then
    // y becomes 110 + 90 - 110 = 90 for the last row, which gets 1 + 1 poses.
    EXPECT_EQ(PoseLayoutGrid(&turned, 4, 3, 1, 3, 10, 90, 100, 110), 3);
    EXPECT_EQ(PosesOf(turned), (std::vector<Placed>{{100, 110, 180, 0}, {0, 90, 0, 0}, {10, 90, 0, 0}}));
    // Other modes mirror the odd rows instead of turning them.
    CSuperBase mirrored;
    // Mode 2 leaves the angle at 0 and sets symmetry 2, where mode 3 above set the angle to 180
    // and left the symmetry at 0. The row offset of 5 applies to both kinds of odd row.
    PoseLayoutGrid(&mirrored, 4, 2, 1, 2, 10, 0, 5, 20);
    EXPECT_EQ(PosesOf(mirrored), (std::vector<Placed>{{5, 20, 0, 2}, {15, 20, 0, 2}}));
}

// Spacing counts between copies, not after the last one. On the 430 x 215 board four columns would
// need 4 x 100 + 3 x 20 = 460, so three remain, while four rows need 4 x 50 + 3 x 5 = 215 and just
// fit.
TEST(FillBoardLayout, CountsFitTheBoardWithTheirSpacings)
{
    struct Case
    {
        const char* what;
        float board[2], size[2], spacing[2];
        // True means that the layout is not refused, not that it holds a copy: the 80 x 200 board
        // is accepted with 0 columns. A caller has to check the counts as well.
        bool fits;
        int32_t columns, rows;
    } cases[] = {
        {"exact fit", {400, 200}, {100, 50}, {0, 0}, true, 4, 4},
        {"rounded up then dropped for the spacing", {430, 215}, {100, 50}, {20, 5}, true, 3, 4},
        {"wider than half the board, several rows", {80, 200}, {100, 50}, {0, 0}, true, 0, 4},
        {"wider than half the board, one row", {80, 50}, {100, 50}, {0, 0}, true, 1, 1},
        {"one column exactly as wide as the board", {100, 200}, {100, 50}, {5, 5}, true, 1, 3},
        {"board far larger than any layout", {1e9f, 200}, {100, 50}, {0, 0}, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        StepAndRepeatLayout layout;
        const bool fits =
            FillBoardLayout(c.board[0], c.board[1], c.size[0], c.size[1], c.spacing[0], c.spacing[1], false, 0, layout);
        EXPECT_EQ(fits, c.fits) << c.what;
        // The counts and steps are checked for accepted layouts alone; a refusal promises nothing
        // about what the layout holds.
        if (!fits)
            continue;
        EXPECT_EQ(std::tie(layout.columns, layout.rows), std::tie(c.columns, c.rows)) << c.what;
        EXPECT_EQ(layout.stepX, c.size[0] + c.spacing[0]) << c.what;
        EXPECT_EQ(layout.stepY, c.size[1] + c.spacing[1]) << c.what;
        // Without turned rows the row advance is an output, set equal to the row step. With turned
        // rows it is an input instead, as the next test shows.
        EXPECT_EQ(layout.rowAdvance, layout.stepY) << c.what;
    }
}

TEST(FillBoardLayout, TurnedRowsAreCountedByTheirNesting)
{
    // Picked points (20, 50) and (80, 60): row advance 110, pair offset 10, pair of rows 90.
    StepAndRepeatLayout layout;
    layout.rowAdvance = 110;
    // For turned rows the caller fills in the row advance and the odd row offset beforehand, and
    // both must come back unchanged.
    layout.oddRowX = 100;
    ASSERT_TRUE(FillBoardLayout(400, 300, 100, 50, 0, 0, true, 10, layout));
    // A pair of rows climbs by twice the height less the pair offset: 2 x 50 - 10 = 90.
    EXPECT_EQ(layout.stepY, 90);
    EXPECT_EQ(layout.rowAdvance, 110);
    EXPECT_EQ(layout.oddRowX, 100);
    // The turned copies hang below their place, so the third turned row tops out at 110 + 2 x 90 =
    // 290, within 300. A seventh row would start at 3 x 90 = 270 and reach 320.
    EXPECT_EQ(layout.rows, 6);
    // A pair of rows that does not climb can never fill the board: refused, not counted forever.
    layout.rowAdvance = 110;
    // The offset of 100 uses up the whole 2 x 50, so a pair of rows climbs by 0 and adding rows
    // would never reach the top of the board.
    EXPECT_FALSE(FillBoardLayout(400, 300, 100, 50, 0, 0, true, 100, layout));
}

TEST(FillBoardWithPitchLayout, RowsOverlapByThePitch)
{
    StepAndRepeatLayout layout;
    // Rows 40 apart of a design 50 high: 10 of overlap, 4 rows in 200.
    ASSERT_TRUE(FillBoardWithPitchLayout(400, 200, 100, 50, 40, 0, 0, 0, false, 0, layout));
    // Four rows reach 3 x 40 + 50 = 170; a fifth would reach 210, over the 200 of the board. The
    // height of the last row counts in full, not just its pitch.
    EXPECT_EQ(std::tie(layout.columns, layout.rows), std::make_tuple(4, 4));
    EXPECT_EQ(layout.stepY, 40);
    // The side excess of turned rows narrows the board.
    ASSERT_TRUE(FillBoardWithPitchLayout(400, 200, 100, 50, 40, 30, 0, 0, false, 0, layout));
    // The excess of 30 leaves 400 - 30 = 370 for the columns, and a fourth column of 100 no longer
    // fits.
    EXPECT_EQ(layout.columns, 3);
    // A pitch too small for any board is refused.
    EXPECT_FALSE(FillBoardWithPitchLayout(400, 200, 100, 50, 1e-6f, 0, 0, 0, false, 0, layout));
}

// Scripted dialogs: the settings the test gives, and the confirmation answer; what was shown kept.
class ScriptedImposition : public ImpositionDialogs
{
public:
    // Registers itself as the dialogs in use for as long as it lives. The destructor resets the
    // registration to null whoever holds it, so two of these must not overlap in lifetime.
    ScriptedImposition() { SetImpositionDialogs(this); }
    ~ScriptedImposition() override { SetImpositionDialogs(nullptr); }
    // A copy would unregister the original when destroyed, so copying is ruled out.
    ScriptedImposition(const ScriptedImposition&) = delete;
    ScriptedImposition& operator=(const ScriptedImposition&) = delete;

    bool AskStepAndRepeat(CWnd*, StepAndRepeatSettings& s) override
    {
        // The settings are written even when the answer is a cancel, so the code under test has to
        // go by the return value and not by the settings.
        s = settings;
        return answerLayout;
    }
    bool ConfirmImposition(CWnd*, const std::string& summary) override
    {
        // Recorded before the answer is given, so a declined layout still counts as shown.
        summaries.push_back(summary);
        return confirm;
    }

    bool AskOverlapParameters(CWnd*, OverlapParameters& p) override
    {
        // Keeps the parameters as they were proposed, before the answer overwrites them; this is
        // how the tests see the proposed values. A cancel leaves them untouched.
        shownOverlap.push_back(p);
        if (!answerLayout)
            return false;
        // Must be read before the whole structure is overwritten on the next line, or the proposed
        // group would be lost.
        const int32_t shownGroup = p.group;
        p = overlap;
        p.group = overlapGroup < 0 ? shownGroup : overlapGroup;
        return true;
    }

    StepAndRepeatSettings settings;
    OverlapParameters overlap;
    // The group answered, or the one shown when negative.
    int32_t overlapGroup = -1;
    std::vector<OverlapParameters> shownOverlap;
    bool answerLayout = true;
    bool confirm = true;
    std::vector<std::string> summaries;
};

// A rectangle 100 x 50 from the origin in group 1, on an attached drawing shown 1:1.
class StepAndRepeat : public ::testing::Test, public InputLoopFixture
{
protected:
    StepAndRepeat()
    {
        GestBddAttachBase(&base);
        // Each tuple is a midpoint, an angle and a half length: (0, 25, 90, 25) is the left side,
        // from (0, 0) to (0, 50). Together they put 4 entities in the base, the number the later
        // count checks start from.
        for (const auto& [x, y, angle, half] : {std::tuple{50.0f, 0.0f, 0.0f, 50.0f},
                                                {50.0f, 50.0f, 0.0f, 50.0f},
                                                {0.0f, 25.0f, 90.0f, 25.0f},
                                                {100.0f, 25.0f, 90.0f, 25.0f}})
            base.AddEntity(new CBddSeg(x, y, angle, half, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0));
        dialogs.settings.group = 1;
    }
    // The destructor body runs before the members are destroyed, so the base still exists while it
    // is being detached.
    ~StepAndRepeat() override { GestBddDetachBase(); }

    // Feeds the clicks to the command in the order it asks for points. The result is 1 when the
    // command went through and 0 when it was refused or cancelled; it is not a number of poses.
    int32_t Run(const std::vector<WorldPoint>& clicks)
    {
        return Drive(clicks, [&] { return StepAndRepeatPoses(&engine, view.get(), &base); });
    }
    // Looks at the last entity alone, which works because the frame is added after the poses. Null
    // means that the drawing ends with something else, as after a layout without a board. The type
    // is checked before the static cast.
    CBddCartImpose* Frame()
    {
        CBdd* last = base.Last();
        return last && last->GetType() == des99::kTypeBoardSheetFormat ? static_cast<CBddCartImpose*>(last) : nullptr;
    }

    CBddPose* AddPose(float x, float y, float angle = 0.0f, int32_t group = 1)
    {
        CBddPose* pose = MakeLayoutPose(x, y, angle, group, 0);
        base.AddEntity(pose);
        return pose;
    }

    // Answers as at the start, nothing shown yet.
    void Rescript()
    {
        // Needed between the cases of a loop, since the numbers of summaries and messages are
        // compared exactly. The settings and the drawing are left as they are.
        dialogs.answerLayout = dialogs.confirm = true;
        dialogs.summaries.clear();
        messages.boxes.clear();
    }
    // The summaries shown, and the one message (none when empty) holding the text given.
    void ExpectShown(std::size_t summaries, const std::string& message, const char* what)
    {
        EXPECT_EQ(dialogs.summaries.size(), summaries) << what;
        if (message.empty())
            EXPECT_TRUE(messages.boxes.empty()) << what;
        else
        {
            // Stops the helper before the index below could run past an empty list. An ASSERT
            // leaves this function only, so the calling test carries on with its next case.
            ASSERT_EQ(messages.boxes.size(), 1u) << what;
            EXPECT_NE(messages.boxes[0].text.find(message), std::string::npos) << messages.boxes[0].text;
        }
    }

    CSuperBase base;
    ScriptedImposition dialogs;
    TestSupport::MessageRecorder messages;
};

// A click with this x cancels the pick. Being NaN, it cannot be confused with a real coordinate.
const float kEscape = std::nanf("");

// Each step is the distance between two clicks, the column step first and then the row step. The 6
// copies of the summary include the model, so 5 poses are added. The layout measures 2 x 105 + 100
// = 310 by 55 + 50 = 105.
TEST_F(StepAndRepeat, CountsGivenWithPickedSteps)
{
    dialogs.settings.columns = 3;
    dialogs.settings.rows = 2;
    dialogs.settings.spacingX = 5;
    dialogs.settings.spacingY = 5;
    // Column step 100, row step 50, each widened by its spacing.
    EXPECT_EQ(Run({{0, 0}, {100, 0}, {0, 0}, {0, 50}}), 1);
    EXPECT_EQ(PosesOf(base),
              (std::vector<Placed>{{105, 0, 0, 0}, {210, 0, 0, 0}, {0, 55, 0, 0}, {105, 55, 0, 0}, {210, 55, 0, 0}}));
    // Counts given by hand involve no board, so neither the drawing nor the summary gets one.
    EXPECT_EQ(Frame(), nullptr);
    ASSERT_EQ(dialogs.summaries.size(), 1u);
    EXPECT_NE(dialogs.summaries[0].find("Group: 1"), std::string::npos) << dialogs.summaries[0];
    EXPECT_NE(dialogs.summaries[0].find("Columns: 3  Rows: 2  Copies: 6"), std::string::npos);
    EXPECT_NE(dialogs.summaries[0].find("Size of the layout: 310.00 x 105.00"), std::string::npos);
    EXPECT_EQ(dialogs.summaries[0].find("Board"), std::string::npos);
    EXPECT_TRUE(messages.boxes.empty());
}

// The imposed drawing written as DXF and read by ezdxf: every pose is written as a placed copy of
// the rectangle, each at its place.
TEST_F(StepAndRepeat, ExportedDrawingHoldsEveryCopy)
{
    dialogs.settings.columns = 3;
    dialogs.settings.rows = 2;
    dialogs.settings.spacingX = dialogs.settings.spacingY = 5;
    ASSERT_EQ(Run({{0, 0}, {100, 0}, {0, 0}, {0, 50}}), 1);
    TestSupport::ScopedTempDir folder;
    const std::string path = (folder.Path() / "imposed.dxf").string();
    CEG writer(&base);
    writer.SetWindow(-10.0f, -10.0f, 320.0f, 120.0f);
    ASSERT_EQ(GestFicWrite(&writer, path, 0), 1);
    std::string output;
    // The exit code is checked first, and the output shown with it, so that a script failure is
    // not mistaken for wrong geometry.
    ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), JOV_TEST_DATA_DIR "/dxf_line_corners.py", path}, output),
              0)
        << output;
    // Left sides at 0, 105 and 210, each with the bottom and top of both rows: 0 and 50, then 55
    // and 105. The model gives the corners at x 0 of the lower row. The comparison is of plain
    // text, so the order, by x and then by y, matters too.
    std::string expected;
    for (const char* x : {"0.0", "105.0", "210.0"})
        for (const char* y : {"0.0", "50.0", "55.0", "105.0"})
            expected += std::string(x) + " " + y + "\n";
    EXPECT_EQ(output, expected);
}

TEST_F(StepAndRepeat, HeadToTailTurnsTheOddRows)
{
    dialogs.settings.columns = 2;
    dialogs.settings.rows = 2;
    dialogs.settings.headToTail = true;
    // The pair (20, 50), (80, 60): turned rows start at x 100, y 110; then the column step 100
    // and the row step 50 (a pair of rows 100).
    EXPECT_EQ(Run({{20, 50}, {80, 60}, {0, 0}, {100, 0}, {0, 0}, {0, 50}}), 1);
    // A half turn about the middle of the two picked points swaps them and carries the origin to
    // their sum: 20 + 80 = 100 and 50 + 60 = 110. That is where the turned row starts, and the
    // column step of 100 gives its second pose.
    EXPECT_EQ(PosesOf(base), (std::vector<Placed>{{100, 0, 0, 0}, {100, 110, 180, 0}, {200, 110, 180, 0}}));
}

TEST_F(StepAndRepeat, FilledBoardGetsAFrameCentredOnThePoses)
{
    dialogs.settings.mode = 2;
    dialogs.settings.fillWidth = 430;
    dialogs.settings.fillHeight = 215;
    dialogs.settings.spacingX = 5;
    dialogs.settings.spacingY = 5;
    // A layer set on purpose, so that the check further down shows the frame taking the current
    // layer of the engine.
    engine.SetCurrentLayer(3);
    EXPECT_EQ(Run({}), 1);
    const std::vector<Placed> poses = PosesOf(base);
    // Four columns take 4 x 100 + 3 x 5 = 415 and four rows 4 x 50 + 3 x 5 = 215. That is 16
    // places, less the one of the model. The last pose is at 3 x 105 = 315 and 3 x 55 = 165.
    ASSERT_EQ(poses.size(), 15u);
    EXPECT_EQ(poses.back(), (Placed{315, 165, 0, 0}));
    CBddCartImpose* frame = Frame();
    ASSERT_NE(frame, nullptr);
    // The poses span 415 x 215: the board of 430 sticks out 7.5 on either side.
    EXPECT_EQ(frame->GetX(), -7.5f);
    EXPECT_EQ(frame->GetY(), 0.0f);
    EXPECT_EQ(frame->GetFormat()[CBddImposedFormat::FormatWidth], 430.0f);
    EXPECT_EQ(frame->GetFormat()[CBddImposedFormat::FormatHeight], 215.0f);
    EXPECT_EQ(frame->GetFormat()[CBddImposedFormat::ContentWidth], 415.0f);
    EXPECT_EQ(frame->GetFormat()[CBddImposedFormat::ContentHeight], 215.0f);
    EXPECT_EQ(frame->GetLayer(), 3);
    EXPECT_EQ(frame->GetLineType(), LineTypes::Dimension);
    EXPECT_EQ(frame->GetGroup(), 0);
    EXPECT_NE(dialogs.summaries.at(0).find("Board: 430.00 x 215.00"), std::string::npos);
}

// Rows 40 apart picked downwards or upwards: 4 x 4 copies on 400 x 200.
class PickedPitch : public StepAndRepeat, public ::testing::WithParamInterface<std::pair<float, float>>
{
};

TEST_P(PickedPitch, TakesEitherDirection)
{
    dialogs.settings.mode = 3;
    dialogs.settings.pitchWidth = 400;
    dialogs.settings.pitchHeight = 200;
    EXPECT_EQ(Run({{0, GetParam().first}, {0, GetParam().second}}), 1);
    const std::vector<Placed> poses = PosesOf(base);
    ASSERT_EQ(poses.size(), 15u);
    // The first three poses complete the bottom row beside the model, so the fourth opens the
    // second row, one pitch of 40 up whichever way the points were picked.
    EXPECT_EQ(poses[3], (Placed{0, 40, 0, 0}));
    EXPECT_EQ(poses.back(), (Placed{300, 120, 0, 0}));
    ASSERT_NE(Frame(), nullptr);
    // The poses span 400 x 170: centred, the board starts 15 below them.
    EXPECT_EQ(Frame()->GetY(), -15.0f);
}

// Both pairs are 40 apart in y and differ in direction alone, so they share the same expectations.
INSTANTIATE_TEST_SUITE_P(Directions, PickedPitch, ::testing::Values(std::pair{60.0f, 20.0f}, std::pair{20.0f, 60.0f}));

TEST_F(StepAndRepeat, OneByOneAsksNoStepAndAddsNothing)
{
    dialogs.settings.columns = 1;
    dialogs.settings.rows = 1;
    // A single column and row need no step, so no click is scripted. The result is still 1,
    // although the drawing keeps its 4 segments and nothing more.
    EXPECT_EQ(Run({}), 1);
    EXPECT_EQ(base.GetCount(), 4);
    EXPECT_NE(dialogs.summaries.at(0).find("Copies: 1"), std::string::npos);
}

TEST_F(StepAndRepeat, RefusalsLeaveTheDrawingUnchanged)
{
    // A horizontal segment alone in group 2: it has length but no height, for the flat design
    // case. It brings the drawing to 5 entities, the count expected after each refusal.
    base.AddEntity(new CBddSeg(500, 0, 0, 50, 0, CListAsso(), 1, LineTypes::Cut, 2, 0, 0));
    struct Case
    {
        const char* what;
        std::function<void(ScriptedImposition&)> set;
        std::vector<WorldPoint> clicks;
        std::string message;
        std::size_t summaries;
    } cases[] = {
        {"dialog cancelled", [](ScriptedImposition& d) { d.answerLayout = false; }, {}, "", 0},
        {"group without design", [](ScriptedImposition& d) { d.settings.group = 7; }, {}, "Group 7 has no segment", 0},
        {"flat design filling a board",
         [](ScriptedImposition& d) {
             d.settings.group = 2;
             d.settings.mode = 2;
             d.settings.fillWidth = d.settings.fillHeight = 400;
         },
         {},
         "Group 2 has no width",
         0},
        {"row pitch of nothing",
         [](ScriptedImposition& d) {
             d.settings.mode = 3;
             d.settings.pitchWidth = d.settings.pitchHeight = 400;
         },
         {{0, 10}, {50, 10}},
         "Group 1 has no width",
         0},
        {"a board of endless copies",
         [](ScriptedImposition& d) {
             d.settings.mode = 2;
             d.settings.fillWidth = 1e9f;
             d.settings.fillHeight = 400;
         },
         {},
         "more than 100000 poses",
         0},
        {"counts beyond the limit",
         [](ScriptedImposition& d) { d.settings.columns = d.settings.rows = 1000; },
         {},
         "more than 100000 poses",
         0},
        {"unknown mode", [](ScriptedImposition& d) { d.settings.mode = 4; }, {}, "", 0},
        {"no column", [](ScriptedImposition& d) { d.settings.rows = 3; }, {}, "", 0},
        {"negative counts", [](ScriptedImposition& d) { d.settings.columns = d.settings.rows = -2; }, {}, "", 0},
        {"column step cancelled",
         [](ScriptedImposition& d) { d.settings.columns = 3, d.settings.rows = 1; },
         {{0, 0}, {kEscape, 0}},
         "",
         0},
        {"head-to-tail pair cancelled",
         [](ScriptedImposition& d) {
             d.settings.columns = d.settings.rows = 1;
             d.settings.headToTail = true;
         },
         {{kEscape, 0}},
         "",
         0},
        {"wider than half the board, several rows",
         [](ScriptedImposition& d) {
             d.settings.mode = 2;
             d.settings.fillWidth = 80;
             d.settings.fillHeight = 400;
         },
         {},
         "",
         0},
        {"layout shown and declined",
         [](ScriptedImposition& d) {
             d.settings.mode = 2;
             d.settings.fillWidth = d.settings.fillHeight = 400;
             d.confirm = false;
         },
         {},
         "",
         1},
    };
    // The cases share one drawing, so an entity added by mistake in one case also fails the count
    // of those after it. An empty message means that the refusal must be silent. In the case of
    // negative counts, -2 x -2 is a plausible 4, so testing the product alone would let it
    // through.
    for (const Case& c : cases)
    {
        // Drops what the previous case set, and also the group chosen by the fixture. The row
        // pitch case expects a message about group 1, so it relies on 1 being the default group.
        dialogs.settings = StepAndRepeatSettings{};
        Rescript();
        c.set(dialogs);
        EXPECT_EQ(Run(c.clicks), 0) << c.what;
        EXPECT_EQ(base.GetCount(), 5) << c.what;
        ExpectShown(c.summaries, c.message, c.what);
    }
    // Called directly, because Run always passes the engine of the fixture.
    EXPECT_EQ(StepAndRepeatPoses(nullptr, view.get(), &base), 0);
}
// The imposition by overlap on the same rectangle, current group 1.
class OverlapImposition : public StepAndRepeat
{
protected:
    OverlapImposition()
    {
        // This command works on the current group of the engine, not on a group from the
        // step-and-repeat settings.
        engine.SetCurrentGroup(1);
        // The dialog is proposed a spacing of 5; zero keeps the expected coordinates equal to
        // plain multiples of the cell.
        dialogs.overlap.spacingX = dialogs.overlap.spacingY = 0;
    }
    // Hides the Run of the base fixture, so the same call in these tests drives the overlap
    // command instead. It is not virtual: the type of the test decides which one is used.
    int32_t Run(const std::vector<WorldPoint>& clicks)
    {
        return Drive(clicks, [&] { return ImposeFromExistingPoses(&engine, view.get(), &base); });
    }
    std::vector<Placed> NewPoses(std::size_t existing)
    {
        std::vector<Placed> poses = PosesOf(base);
        // Relies on new poses being appended after the old ones. The drawing must hold at least as
        // many poses as the number given, or the range would run past the end.
        poses.erase(poses.begin(), poses.begin() + static_cast<std::ptrdiff_t>(existing));
        return poses;
    }
};

TEST_F(OverlapImposition, OnePoseIsThePatternOfEveryCell)
{
    AddPose(100, 0);
    dialogs.overlap.boardWidth = 400;
    dialogs.overlap.boardHeight = 100;
    // The count is shared state outside the fixture, so it is cleared to make sure that the value
    // checked below comes from this run.
    SharedEntityCount() = 0;
    // Two cells by two rows of 2 places each make 8; the model and its pose already fill the first
    // cell, which leaves 6 to add.
    EXPECT_EQ(Run({}), 1);
    ASSERT_EQ(dialogs.shownOverlap.size(), 1u);
    const OverlapParameters& shown = dialogs.shownOverlap[0];
    EXPECT_EQ(std::tie(shown.boardWidth, shown.boardHeight, shown.spacingX, shown.spacingY),
              std::make_tuple(2000.0f, 2000.0f, 5.0f, 5.0f));
    EXPECT_EQ(std::tie(shown.poseCount, shown.group), std::make_tuple(1, 1));
    // A cell holds the model and its pose, 200 wide: two cells a row, two rows, none on another.
    EXPECT_EQ(NewPoses(1),
              (std::vector<Placed>{
                  {200, 0, 0, 0}, {300, 0, 0, 0}, {0, 50, 0, 0}, {100, 50, 0, 0}, {200, 50, 0, 0}, {300, 50, 0, 0}}));
    EXPECT_EQ(SharedEntityCount(), 5);
    ASSERT_NE(Frame(), nullptr);
    // The placed sides of the turned model carry a rounding of their cosine.
    EXPECT_NEAR(Frame()->GetX(), 0.0f, 1e-5f);
    EXPECT_NEAR(Frame()->GetY(), 0.0f, 1e-5f);
    EXPECT_EQ(Frame()->GetFormat()[CBddImposedFormat::FormatWidth], 400.0f);
    ASSERT_EQ(dialogs.summaries.size(), 1u);
    EXPECT_NE(dialogs.summaries[0].find("Copies: 7"), std::string::npos) << dialogs.summaries[0];
    EXPECT_NE(dialogs.summaries[0].find("Board: 400.00 x 100.00"), std::string::npos);
}

TEST_F(OverlapImposition, WithoutPosesTheModelAloneIsRepeated)
{
    dialogs.overlap.boardWidth = 250;
    dialogs.overlap.boardHeight = 100;
    dialogs.overlap.spacingX = 10;
    EXPECT_EQ(Run({}), 1);
    EXPECT_EQ(dialogs.shownOverlap.at(0).poseCount, 0);
    // The cell is the model alone, 100 wide. Two columns with the spacing of 10 take 210 of the
    // 250, a third would need 320, and two rows of 50 fill the height exactly.
    EXPECT_EQ(NewPoses(0), (std::vector<Placed>{{110, 0, 0, 0}, {0, 50, 0, 0}, {110, 50, 0, 0}}));
    EXPECT_NE(dialogs.summaries.at(0).find("Copies: 4"), std::string::npos) << dialogs.summaries[0];
}

// The number of picks follows the number of poses present: none with no pose or one, one pick with
// two poses, and two picks with three.
TEST_F(OverlapImposition, PickedReferencesStepThePattern)
{
    // Two poses: the picked one steps the rows, the other is the pattern.
    AddPose(100, 0);
    AddPose(0, 60);
    dialogs.overlap.boardWidth = 400;
    dialogs.overlap.boardHeight = 120;
    // The click lies on the bottom side of the copy at (0, 60), which makes 60 the row step. Two
    // rows reach 60 + 50 = 110 of the 120.
    EXPECT_EQ(Run({{50, 60}}), 1);
    // The reference's own cell keeps only the pattern.
    EXPECT_EQ(NewPoses(2),
              (std::vector<Placed>{{200, 0, 0, 0}, {300, 0, 0, 0}, {100, 60, 0, 0}, {200, 60, 0, 0}, {300, 60, 0, 0}}));
}

TEST_F(OverlapImposition, TwoReferencesStepColumnsAndRows)
{
    AddPose(100, 0);
    AddPose(200, 0);
    AddPose(0, 60);
    dialogs.overlap.boardWidth = 400;
    dialogs.overlap.boardHeight = 120;
    // The first pick, on the copy at (200, 0), steps the columns by 200, and the second steps the
    // rows by 60. The pose left over at (100, 0) is the pattern. Of the 8 places, the model and
    // the three poses hold 4, so 4 are added.
    EXPECT_EQ(Run({{250, 0}, {50, 60}}), 1);
    EXPECT_EQ(NewPoses(3), (std::vector<Placed>{{300, 0, 0, 0}, {100, 60, 0, 0}, {200, 60, 0, 0}, {300, 60, 0, 0}}));
}

TEST_F(OverlapImposition, TurnedPatternPosesKeepTheirTurn)
{
    // The pose turned about the origin lies left of and below the model: -100..0 x -50..0.
    AddPose(0, 0, 180);
    dialogs.overlap.boardWidth = 400;
    dialogs.overlap.boardHeight = 100;
    // The model and its turned pose together span -100..100 by -50..50, a cell of 200 x 100. The
    // board takes two such cells in a single row, and the second repeats both at x 200, each with
    // its own angle.
    EXPECT_EQ(Run({}), 1);
    EXPECT_EQ(NewPoses(1), (std::vector<Placed>{{200, 0, 0, 0}, {200, 0, 180, 0}}));
}

TEST_F(OverlapImposition, RefusalsLeaveTheDrawingUnchanged)
{
    AddPose(100, 0);
    AddPose(200, 0);
    AddPose(0, 60);
    struct Case
    {
        const char* what;
        // Takes the engine as well as the dialogs, because the current group is changed on the
        // engine.
        std::function<void(ScriptedImposition&, CEG&)> set;
        std::vector<WorldPoint> clicks;
        std::string message;
        std::size_t summaries;
    } cases[] = {
        {"dialog cancelled", [](ScriptedImposition& d, CEG&) { d.answerLayout = false; }, {}, "", 0},
        {"another group chosen", [](ScriptedImposition& d, CEG&) { d.overlapGroup = 2; }, {}, "", 0},
        {"current group empty",
         [](ScriptedImposition&, CEG& e) { e.SetCurrentGroup(9); },
         {},
         "Group 9 has no entity",
         0},
        {"first pick cancelled", [](ScriptedImposition&, CEG&) {}, {{kEscape, 0}}, "", 0},
        {"second pick cancelled", [](ScriptedImposition&, CEG&) {}, {{250, 0}, {kEscape, 0}}, "", 0},
        {"pattern beyond the board",
         [](ScriptedImposition& d, CEG&) { d.overlap.boardWidth = d.overlap.boardHeight = 150; },
         {{250, 0}, {50, 60}},
         "",
         0},
        {"layout declined", [](ScriptedImposition& d, CEG&) { d.confirm = false; }, {{250, 0}, {50, 60}}, "", 1},
    };
    for (const Case& c : cases)
    {
        // One case moves the current group to 9 and another answers with group 2, so both are put
        // back before each case.
        engine.SetCurrentGroup(1);
        dialogs.overlap = OverlapParameters{};
        dialogs.overlap.boardWidth = 400;
        dialogs.overlap.boardHeight = 120;
        dialogs.overlapGroup = -1;
        Rescript();
        c.set(dialogs, engine);
        EXPECT_EQ(Run(c.clicks), 0) << c.what;
        // Four segments and three poses: neither a new pose nor a frame may remain, even when the
        // layout was computed and then declined.
        EXPECT_EQ(base.GetCount(), 7) << c.what;
        ExpectShown(c.summaries, c.message, c.what);
    }
}
} // namespace
