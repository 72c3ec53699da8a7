// The board-format tools and their commands on an 80 x 40 rectangle from (10, 20), the dialogs
// stood in for by a recorder.
#include <Production/BoardFormatTools.h>

#include "BoardFormatTestDrawing.h"

#include <Compound/CBddJapaneseStyleRegisterMark.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Des99Format/Des99Format.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Registers itself as the program's dialogs for its lifetime and clears the registration when
// destroyed, so no pointer to a dead recorder remains. Setting answer to true stands for OK and to
// false for Cancel.
class RecordedDialogs : public BoardFormatDialogs
{
public:
    RecordedDialogs() { SetBoardFormatDialogs(this); }
    ~RecordedDialogs() override { SetBoardFormatDialogs(nullptr); }
    bool RunBoardFormat(CWnd*, CEG* engine, CSuperBase*, int32_t cartonMode) override
    {
        modes.push_back(cartonMode);
        // Layer and line type are read while the dialog is running, because a command may change
        // them only for that time; afterwards the change could no longer be seen.
        layerSeen = engine->GetCurrentLayer();
        lineTypeSeen = engine->GetCurrentLineType();
        return answer;
    }
    bool RunRegisterMark(CWnd*) override
    {
        ++registerMarkRuns;
        return answer;
    }
    bool answer = true;
    std::vector<int32_t> modes;
    int32_t layerSeen = -1, lineTypeSeen = -1;
    int registerMarkRuns = 0;
};

// A segment as its centre, its angle in degrees and half its length: {10, 40, 90, 20} is the
// vertical line from (10, 20) to (10, 60).
struct Edge
{
    float x, y, angle, halfLength;
};

class BoardFormatTools : public board_test::BoardDrawingTest
{
protected:
    BoardFormatTools() { Rectangle(10, 20, 90, 60, 1); }

    // The AXIS segments the tool added, in order.
    static std::vector<Edge> AddedEdges(CSuperBase& drawing, int32_t firstKey)
    {
        std::vector<Edge> edges;
        for (int32_t key = firstKey; key <= drawing.GetCount(); ++key)
        {
            auto* seg = dynamic_cast<CBddSeg*>(drawing.GetEntityAt(key));
            if (seg == nullptr)
                continue;
            EXPECT_EQ(seg->GetLineType(), LineTypes::Axis);
            EXPECT_EQ(seg->GetLayer(), 0);
            EXPECT_EQ(seg->GetGroup(), 0);
            edges.push_back({seg->GetX(), seg->GetY(), seg->GetAngle(), seg->GetRadius()});
        }
        return edges;
    }

    // Erased marks are counted too, since an erased entity keeps its key in the drawing.
    int RegisterMarks()
    {
        int count = 0;
        for (int32_t key = 1; key <= base.GetCount(); ++key)
            count += base.GetEntityAt(key)->GetType() == des99::kTypeRegisterMark ? 1 : 0;
        return count;
    }

    ScriptedPrompts prompts;
    RecordedDialogs dialogs;
};

void ExpectEdges(const std::vector<Edge>& actual, const std::vector<Edge>& expected)
{
    // Stops the helper on a size mismatch, as the loop below indexes both lists by the length of
    // the first.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(actual[i].angle, expected[i].angle) << i;
        EXPECT_FLOAT_EQ(actual[i].halfLength, expected[i].halfLength) << i;
    }
}
} // namespace

TEST_F(BoardFormatTools, TheBoundingRectangleFramesTheGeometryAndAMarginOutsideIt)
{
    // Left, bottom, right, top of the box x 10 to 90, y 20 to 60. The rectangle at the margin
    // comes in another order: left, top, right, bottom.
    const std::vector<Edge> inner = {{10, 40, 90, 20}, {50, 20, 0, 40}, {90, 40, 90, 20}, {50, 60, 0, 40}};
    struct Case
    {
        const char* margin;
        std::vector<Edge> second;
    };
    // The margin moves each side outwards: 5 gives x 5 to 95 and y 15 to 65, hence half lengths 25
    // and 45. A negative margin puts the second rectangle inside the first, and 0 adds none.
    const Case cases[] = {
        {"0", {}},
        {"5", {{5, 40, 90, 25}, {50, 65, 0, 45}, {95, 40, 90, 25}, {50, 15, 0, 45}}},
        {"-5", {{15, 40, 90, 15}, {50, 55, 0, 35}, {85, 40, 90, 15}, {50, 25, 0, 35}}},
    };
    for (const Case& c : cases)
    {
        CSuperBase drawing;
        pose_test::AddRectangle(drawing, 10, 20, 90, 60, 1);
        // A text beyond the rectangle does not widen it.
        drawing.AddEntity(
            new CBddText(200, 200, 0, 3, 0, CListAsso(), 1, LineTypes::Text, 0, 0, 1, 0, "Lid", "", 400, 0));
        prompts.values = {c.margin};
        ASSERT_EQ(BoundingRectangleTool(view.get(), &engine, &drawing), 1) << c.margin;
        std::vector<Edge> expected = inner;
        expected.insert(expected.end(), c.second.begin(), c.second.end());
        // The four sides and the text hold keys 1 to 5, so the tool's own segments begin at 6.
        ExpectEdges(AddedEdges(drawing, 6), expected);
    }
}

TEST_F(BoardFormatTools, ADrawingWithoutGeometryGetsNoRectangleAndNoUndoStep)
{
    CSuperBase empty;
    empty.AddEntity(new CBddText(5, 5, 0, 3, 0, CListAsso(), 1, LineTypes::Text, 0, 0, 1, 0, "Lid", "", 400, 0));
    EXPECT_EQ(BoundingRectangleTool(view.get(), &engine, &empty), 0);
    EXPECT_EQ(empty.GetCount(), 1);
    // The tool gives up before asking for a margin when it finds nothing to frame.
    EXPECT_EQ(prompts.valueAsked, 0);
    EXPECT_EQ(BoundingRectangleTool(nullptr, &engine, &base), 0);
    EXPECT_EQ(BoundingRectangleTool(view.get(), nullptr, &base), 0);
}

TEST_F(BoardFormatTools, CommandsRunTheirDialogsAndRestoreTheCurrentAttributes)
{
    engine.SetCurrentLayer(3);
    engine.SetCurrentLineType(LineTypes::Cut);
    EXPECT_EQ(RunBoardFormatCommand(BoardFormatCommands::CartonFormat, view.get(), &engine, &base), 1);
    EXPECT_EQ(dialogs.layerSeen, 3);
    EXPECT_EQ(RunBoardFormatCommand(BoardFormatCommands::AreaCartonFormat, view.get(), &engine, &base), 1);
    // The area command switches to layer 16 and line type 13 for its dialog, whereas the plain
    // carton command above left the user's layer 3 in force.
    EXPECT_EQ(dialogs.layerSeen, 16);
    EXPECT_EQ(dialogs.lineTypeSeen, 13);
    dialogs.answer = false;
    EXPECT_EQ(RunBoardFormatCommand(BoardFormatCommands::DieBoardFormat, view.get(), &engine, &base), 0);
    // Both carton commands pass mode 1 and the die board passes 0. The cancelled run is recorded
    // as well, because the recorder notes the mode before it answers.
    EXPECT_EQ(dialogs.modes, (std::vector<int32_t>{1, 1, 0}));
    EXPECT_EQ(engine.GetCurrentLayer(), 3);
    EXPECT_EQ(engine.GetCurrentLineType(), LineTypes::Cut);

    // A missing drawing returns 0 without opening a dialog, so the number of recorded modes stays
    // at 3. An unknown command returns -1, which keeps it apart from a known command that did
    // nothing.
    EXPECT_EQ(RunBoardFormatCommand(BoardFormatCommands::CartonFormat, view.get(), &engine, nullptr), 0);
    EXPECT_EQ(dialogs.modes.size(), 3u);
    EXPECT_EQ(RunBoardFormatCommand(12345, view.get(), &engine, &base), -1);
    SetBoardFormatDialogs(nullptr);
    EXPECT_EQ(CartonFormatTool(view.get(), &engine, &base), 0);
}

TEST_F(BoardFormatTools, RegisterMarksAreAddedOnceAfterOk)
{
    dialogs.answer = false;
    EXPECT_EQ(RunBoardFormatCommand(BoardFormatCommands::RegisterMarks, view.get(), &engine, &base), 0);
    EXPECT_EQ(RegisterMarks(), 0);
    dialogs.answer = true;
    EXPECT_EQ(RunBoardFormatCommand(BoardFormatCommands::RegisterMarks, view.get(), &engine, &base), 1);
    // A second accepted run still reports 1 but adds no further mark while one is present.
    EXPECT_EQ(RunBoardFormatCommand(BoardFormatCommands::RegisterMarks, view.get(), &engine, &base), 1);
    ASSERT_EQ(RegisterMarks(), 1);
    auto* mark = static_cast<CBddJapaneseStyleRegisterMark*>(base.GetEntityAt(base.GetCount()));
    EXPECT_EQ(mark->GetSuperBase(), &base);
    // An erased mark does not count as present, so the next accepted run adds a new one; the total
    // of 2 includes the erased one.
    mark->SetErased(1);
    EXPECT_EQ(RunBoardFormatCommand(BoardFormatCommands::RegisterMarks, view.get(), &engine, &base), 1);
    EXPECT_EQ(RegisterMarks(), 2);
    // The dialog opens on each of the four runs, even when a mark already exists, so its sizes can
    // still be edited.
    EXPECT_EQ(dialogs.registerMarkRuns, 4);
}

TEST_F(BoardFormatTools, RegisterMarkSizesRoundTripThroughTheSettings)
{
    // Nothing has been stored yet, so these are the defaults.
    CBddJapaneseStyleRegisterMark::Sizes sizes = LoadRegisterMarkSizes();
    EXPECT_FLOAT_EQ(sizes.centreGap, 3.0f);
    EXPECT_FLOAT_EQ(sizes.centreLength, 8.0f);
    EXPECT_FLOAT_EQ(sizes.centreWidth, 25.0f);
    EXPECT_FLOAT_EQ(sizes.centreDiameter, 3.0f);
    EXPECT_FLOAT_EQ(sizes.cornerGap, 3.0f);
    EXPECT_FLOAT_EQ(sizes.cornerLength, 10.0f);
    EXPECT_FLOAT_EQ(sizes.creaseLength, 3.0f);

    // Text that is no number reads as 0, not as the default of 3, which applies only when the key
    // is absent.
    profile.WriteProfileString("Preferences", "JapCornerGap", "wide");
    EXPECT_FLOAT_EQ(LoadRegisterMarkSizes().cornerGap, 0.0f);

    // sizes was loaded before "wide" was written and still holds a corner gap of 3. Saving writes
    // the whole set, so that gap replaces the unreadable text, and values are stored with six
    // decimals.
    sizes.centreWidth = 12.5f;
    ASSERT_TRUE(SaveRegisterMarkSizes(sizes));
    EXPECT_EQ(profile.GetProfileString("Preferences", "JapCenterWidth", ""), "12.500000");
    EXPECT_EQ(profile.GetProfileString("Preferences", "JapCornerGap", ""), "3.000000");
    // A new mark reads the same keys, so the sizes saved through the tool's functions reach the
    // entity.
    CBddJapaneseStyleRegisterMark mark;
    mark.LoadSettings();
    EXPECT_FLOAT_EQ(mark.GetSizes().centreWidth, 12.5f);
}
