// Panels from a line: the distance lists, the two parallels, and the command driven by scripted
// clicks and typed lists on an offscreen view (what it makes, which lines become creases, the
// undo states, the refusals).
#include "InputLoopFixture.h"

#include <Edit/ParallelCopy.h>

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/ModeFlags.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/MathFunctions.h>
#include <Database/CCurrentSelect.h>
#include <Input/SharedEntityCount.h>
#include <Database/CurrentBase.h>
#include <Compound/CUndoRedo.h>
#include <TestSupport/StatusRecorder.h>
#include <TestSupport/TraceFile.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Blanks around a number, a leading plus and empty parts are accepted, and zeros are dropped since
// they would make no panel. A comma is neither a separator nor a decimal sign, and 1e40 is refused
// because a float cannot hold it.
TEST(ParseDistanceList, ReadsNumbersAndRefusesWhatIsNone)
{
    const struct
    {
        const char* text;
        bool readable;
        std::vector<float> distances;
    } cases[] = {
        {"10;20", true, {10, 20}},
        {"10;-5", true, {10, -5}},
        {"10;0", true, {10}},
        {"0;10", true, {10}},
        {" 2.5 ; +4 ;", true, {2.5f, 4}},
        {"7", true, {7}},
        {";;", true, {}},
        {"10;abc", false, {}},
        {"10;2x", false, {}},
        {"1,5", false, {}},
        {"nan", false, {}},
        {"1e40", false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The 99 shows that the output is replaced and not appended to. It also has to vanish on a
        // refusal: "10;abc" leaves an empty list, without the 10 that was readable.
        std::vector<float> out{99.0f};
        EXPECT_EQ(ParseDistanceList(c.text, out), c.readable);
        EXPECT_EQ(out, c.distances);
    }
}

TEST(ParallelLines, ThroughAPointAndAtADistanceOnThePointsSide)
{
    const float x1 = 1, y1 = 1, x2 = 4, y2 = 5; // length 5, left normal (-0.8, 0.6)
    float n[4] = {};
    // From (1, 1) to (-7, 7) is (-8, 6), ten times the left normal. Both ends shift by that
    // amount: (1, 1) to (-7, 7) and (4, 5) to (-4, 11).
    ParallelThroughPoint(&x1, &y1, &x2, &y2, -7, 7, &n[0], &n[1], &n[2], &n[3]);
    // (-7, 7) lies 10 to the left.
    EXPECT_NEAR(n[0], -7, 1e-4f);
    EXPECT_NEAR(n[1], 7, 1e-4f);
    EXPECT_NEAR(n[2], -4, 1e-4f);
    EXPECT_NEAR(n[3], 11, 1e-4f);
    // A distance of 5 is a shift of (-4, 3) to the left or (4, -3) to the right. The point chooses
    // the side and a negative distance reverses it, so (9, -5) on the right with -5 gives the left
    // parallel again.
    const struct
    {
        float px, py, d, want[4];
    } cases[] = {
        {-7, 7, 5, {-3, 4, 0, 8}},
        {9, -5, 5, {5, -2, 8, 2}},
        {2.5f, 3, 5, {-3, 4, 0, 8}}, // on the line: the left side
        {9, -5, -5, {-3, 4, 0, 8}},
    };
    for (const auto& c : cases)
    {
        float m[4] = {};
        ParallelAtDistance(x1, y1, x2, y2, c.px, c.py, c.d, &m[0], &m[1], &m[2], &m[3]);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(m[i], c.want[i], 1e-4f) << c.px << " " << i;
    }
    // A line of no length has no parallel: the outputs stay.
    const float z = 3;
    // Without a direction there is no normal to shift along. The eights must survive both calls,
    // so a caller can detect the case by comparing its outputs with what it put in.
    float kept[4] = {8, 8, 8, 8};
    ParallelThroughPoint(&z, &z, &z, &z, 0, 0, &kept[0], &kept[1], &kept[2], &kept[3]);
    ParallelAtDistance(z, z, z, z, 0, 0, 5, &kept[0], &kept[1], &kept[2], &kept[3]);
    EXPECT_EQ(std::vector<float>(kept, kept + 4), std::vector<float>(4, 8.0f));
}

namespace
{
// A segment by its two ends, which are easier to write in the expected lists than the middle,
// angle and half length that an entity stores.
struct Seg
{
    float x1, y1, x2, y2;
    LineType lineType;
};

// Two pixels to a unit over x -50 .. 150 and y -50 .. 100, the base attached, holding the
// segment (0, 0) - (20, 0) of line type CUT; current layer 4, group 2, line type CUT; the
// command's mode set.
class ParallelCopy : public ::testing::Test, public InputLoopFixture
{
protected:
    ParallelCopy() : InputLoopFixture(400, 300, -50.0f, -50.0f, 2.0f)
    {
        CurSel.Clear();
        GestBddAttachBase(&db);
        engine.SetCurrentLayer(4);
        engine.SetCurrentGroup(2);
        engine.SetCurrentLineType(LineTypes::Cut);
        SetModeFlag(204);
        // The layer and group equal the engine's current ones set above, so Segments() can demand
        // 4 and 2 of the starting line and of the lines the command makes alike.
        db.AddEntity(new CBddSeg(10, 0, 0, 10, 0, CListAsso(), 4, LineTypes::Cut, 2, -1, -1));
    }
    // The attached base and the document pointers are globals that outlive the fixture. They are
    // reset here because db is destroyed right after this body.
    ~ParallelCopy() override
    {
        CurSel.Clear();
        GestBddDetachBase();
        DocBase = nullptr;
        bBaseAttache = 0;
    }
    void ClickWorld(float x, float y) { Click(engine.WorldToDeviceX(x), engine.WorldToDeviceY(y)); }
    void MoveWorld(float x, float y) { Move(engine.WorldToDeviceX(x), engine.WorldToDeviceY(y)); }
    // The four Escapes are queued behind the test's own script and back out of whatever picking or
    // placing is still under way, so the command returns even when the script does not end it
    // itself.
    int32_t Run()
    {
        for (int i = 0; i < 4; ++i)
            Key(Qt::Key_Escape);
        const int32_t result = GLineTranslateCopy(view.get(), &engine, &db, &undo, 0, 0, 0);
        // Escapes the command did not use are still posted to the target. Left there, they would
        // cancel the next run in the same test at once.
        QCoreApplication::removePostedEvents(&target);
        return result;
    }
    std::vector<Seg> Segments()
    {
        std::vector<Seg> out;
        // Keys start at 1 and follow the order of creation, so the expected lists also fix the
        // order in which the command adds its lines.
        for (int32_t key = 1; key <= db.GetCount(); ++key)
        {
            CBdd* e = db.GetEntityAt(key);
            Seg s{};
            SegmentEndsFromMiddle(e->GetX(), e->GetY(), e->GetAngle(), e->GetRadius(), &s.x1, &s.y1, &s.x2, &s.y2);
            s.lineType = e->GetLineType();
            out.push_back(s);
            EXPECT_EQ(e->GetLayer(), 4);
            EXPECT_EQ(e->GetGroup(), 2);
        }
        return out;
    }

    CSuperBase db;
    CUndoRedo undo;
};

void ExpectSegments(const std::vector<Seg>& got, const std::vector<Seg>& want)
{
    // A fatal assertion leaves only this helper, not the calling test, but it does keep the loop
    // below from reading past the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Seg& g = got[i];
        const Seg& w = want[i];
        auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
        // The order of the segments counts but the direction of each does not: a segment from (0,
        // 0) to (0, 10) also matches one from (0, 10) to (0, 0).
        const bool same = near(g.x1, w.x1) && near(g.y1, w.y1) && near(g.x2, w.x2) && near(g.y2, w.y2);
        const bool reversed = near(g.x1, w.x2) && near(g.y1, w.y2) && near(g.x2, w.x1) && near(g.y2, w.y1);
        EXPECT_TRUE(same || reversed) << g.x1 << "," << g.y1 << " - " << g.x2 << "," << g.y2;
        EXPECT_EQ(g.lineType, w.lineType);
    }
}
} // namespace

TEST_F(ParallelCopy, TypedListsMakeOnePanelPerDistanceTowardsTheCursor)
{
    const LineType cut = LineTypes::Cut;
    const LineType crease = LineTypes::Crease;
    // Each panel adds three lines: the parallel, then the two sides joining its ends to the line
    // before. Distances run on from the previous parallel, so 10;20 gives y 10 and 30, and 10;-5
    // comes back to y 5. A parallel that carries a further panel becomes a crease and the last one
    // stays cut; the zero in 10;0 adds nothing.
    const struct
    {
        const char* text;
        float sideY;
        std::vector<Seg> made; // after the picked line
    } cases[] = {
        {"10;20",
         5,
         {{0, 10, 20, 10, crease},
          {0, 0, 0, 10, cut},
          {20, 0, 20, 10, cut},
          {0, 30, 20, 30, cut},
          {0, 10, 0, 30, cut},
          {20, 10, 20, 30, cut}}},
        {"10;-5",
         5,
         {{0, 10, 20, 10, crease},
          {0, 0, 0, 10, cut},
          {20, 0, 20, 10, cut},
          {0, 5, 20, 5, cut},
          {0, 10, 0, 5, cut},
          {20, 10, 20, 5, cut}}},
        {"10;0", -5, {{0, -10, 20, -10, cut}, {0, 0, 0, -10, cut}, {20, 0, 20, -10, cut}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        db.RemoveAll();
        db.AddEntity(new CBddSeg(10, 0, 0, 10, 0, CListAsso(), 4, cut, 2, -1, -1));
        // The base is refilled for every case but the undo history runs on, so the states are
        // counted as a difference.
        const int32_t statesBefore = undo.GetStateCount();
        prompts.values = {c.text};
        ClickWorld(10, 0);
        // The cursor's side of the picked line sets which way a positive distance goes: y 5 builds
        // upwards, y -5 builds downwards.
        MoveWorld(10, c.sideY);
        Key(Qt::Key_1);
        EXPECT_EQ(Run(), 1);
        std::vector<Seg> want{{0, 0, 20, 0, crease}};
        want.insert(want.end(), c.made.begin(), c.made.end());
        ExpectSegments(Segments(), want);
        // One undo state per panel and not per line: six lines made are two panels, hence two
        // states.
        EXPECT_EQ(undo.GetStateCount() - statesBefore, static_cast<int32_t>(c.made.size() / 3));
    }
}

TEST_F(ParallelCopy, ClicksContinueFromEachNewLineUntilStoppedThenAPickOffAnyLineEnds)
{
    // This counter is global and keeps whatever earlier tests added, so it is zeroed to make the
    // final 9 meaningful: three panels of three lines.
    SharedEntityCount() = 0;
    ClickWorld(10, 0);
    // Only the height of these clicks matters, as the parallel keeps the length of its line: (3,
    // 8) gives a line from (0, 8) to (20, 8). The next click then builds on that new line without
    // another pick.
    ClickWorld(3, 8);
    ClickWorld(12, 20);
    Key(Qt::Key_Escape);
    // A second pick, on the last line, and one more panel.
    ClickWorld(10, 20);
    ClickWorld(5, 25);
    Key(Qt::Key_Escape);
    // This point is far from every line. A pick that finds nothing ends the command, and the
    // result is still 1 because panels were made.
    ClickWorld(100, 90);
    EXPECT_EQ(Run(), 1);
    const LineType cut = LineTypes::Cut;
    const LineType crease = LineTypes::Crease;
    ExpectSegments(Segments(), {{0, 0, 20, 0, crease},
                                {0, 8, 20, 8, crease},
                                {0, 0, 0, 8, cut},
                                {20, 0, 20, 8, cut},
                                {0, 20, 20, 20, crease},
                                {0, 8, 0, 20, cut},
                                {20, 8, 20, 20, cut},
                                {0, 25, 20, 25, cut},
                                {0, 20, 0, 25, cut},
                                {20, 20, 20, 25, cut}});
    EXPECT_EQ(undo.GetStateCount(), 3);
    EXPECT_EQ(SharedEntityCount(), 9);
}

TEST_F(ParallelCopy, UnreadableListsAndLinesOfNoLengthMakeNothingAndSaySo)
{
    TestSupport::StatusRecorder status;
    // An unreadable list is refused and the line stays picked for another answer.
    prompts.values = {"10;abc", "4"};
    ClickWorld(10, 0);
    MoveWorld(10, 5);
    Key(Qt::Key_1);
    MoveWorld(10, 5);
    Key(Qt::Key_1);
    EXPECT_EQ(Run(), 1);
    const std::vector<std::string> messages = status.Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(),
                        "The list of distances cannot be read: type numbers separated by \";\"."),
              messages.end());
    // The picked line plus one panel of three, and a single undo state: the refused list has left
    // neither lines nor a state behind.
    ASSERT_EQ(db.GetCount(), 4);
    EXPECT_NEAR(db.GetEntityAt(2)->GetY(), 4.0f, 1e-4f);
    EXPECT_EQ(undo.GetStateCount(), 1);

    // A segment of (nearly) no length: no parallel, the user told, the next pick ends.
    db.RemoveAll();
    // Half a length of 0.0004 makes a segment 0.0008 long, not exactly zero, so the command has to
    // apply a tolerance.
    db.AddEntity(new CBddSeg(10, 0, 0, 0.0004f, 0, CListAsso(), 4, LineTypes::Cut, 2, -1, -1));
    status.texts.clear();
    ClickWorld(10, 0);
    ClickWorld(10, 5);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(db.GetCount(), 1);
    EXPECT_EQ(status.Messages(),
              std::vector<std::string>{"The picked segment has no length: no parallel can be made."});

    TestSupport::TraceFile trace;
    EXPECT_EQ(GLineTranslateCopy(nullptr, &engine, &db, &undo, 0, 0, 0), 0);
    EXPECT_EQ(GLineTranslateCopy(view.get(), nullptr, &db, &undo, 0, 0, 0), 0);
    EXPECT_EQ(GLineTranslateCopy(view.get(), &engine, nullptr, &undo, 0, 0, 0), 0);
    // The recorder numbers its lines from 1, and the whole list is compared, so each null argument
    // must give exactly one line. The blank that ends the second text is part of it.
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"1: Dans GLineTranslateCopy pCWnd est nul",
                                                       "2: Dans GLineTranslateCopy pEG est nul ",
                                                       "3: Dans GLineTranslateCopy pSB est nul"}));
}
