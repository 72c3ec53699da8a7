// The view's runs of the change commands: their mode flags while they run and the undo state
// labelled with the command id after a change.
#include "DrawingCommandFixture.h"
#include "ScriptedEditDialogs.h"

#include <Edit/EditViewCommands.h>

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>
#include <Database/ModeFlags.h>
#include <Database/CCurrentSelect.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Records which of the flags were set whenever a dialog opened, and answers as scripted.
class FlagRecordingDialogs : public ScriptedEditDialogs
{
public:
    bool AskAttributes(CWnd* parent, CSuperBase* database, AttributeChoice& choice) override
    {
        Record();
        return ScriptedEditDialogs::AskAttributes(parent, database, choice);
    }
    bool AskDimensionChange(CWnd* parent, DimensionChangeSettings& settings) override
    {
        Record();
        return ScriptedEditDialogs::AskDimensionChange(parent, settings);
    }
    bool AskLocks(CWnd* parent, LockBoxes& boxes) override
    {
        Record();
        return ScriptedEditDialogs::AskLocks(parent, boxes);
    }
    void Record()
    {
        std::vector<int32_t> set;
        for (int32_t flag : {78, 79, 127, 134, 145})
            if (!IsModeFlagClear(flag))
                set.push_back(flag);
        flagsSeen.push_back(set);
    }
    std::vector<std::vector<int32_t>> flagsSeen;
};

using EditViewCommands = DrawingCommandTest;
} // namespace

// Each command with the selection holding one segment: its flags while its dialog is open, none
// afterwards, and one undo state labelled with its id when it changed the drawing.
TEST_F(EditViewCommands, FlagsWhileRunningAndTheUndoState)
{
    AttributeChoice layer;
    layer.changeLayer = true;
    layer.layer = 5;
    LockBoxes locked;
    locked.states[1] = 1;
    const struct
    {
        int32_t id;
        std::vector<int32_t> flags;
        int32_t result;
    } cases[] = {
        {32978, {78, 134}, 1},
        {33066, {79, 134}, 0},
        {33073, {134}, 0},
        {33267, {145}, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        drawing.RemoveAll();
        undo.Clear();
        CBddSeg* segment = Add(new CBddSeg(0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0));
        CurSel.Toggle(segment, 1);
        FlagRecordingDialogs dialogs;
        dialogs.attributes = {layer};
        dialogs.locks = {locked};
        dialogs.dimensionChanges = {DimensionChangeSettings{}};
        EXPECT_EQ(Drive({}, [&] { return RunEditChangeViewCommand(c.id, view.get(), &engine, &drawing, &undo); }),
                  c.result);
        ASSERT_FALSE(dialogs.flagsSeen.empty());
        EXPECT_EQ(dialogs.flagsSeen[0], c.flags);
        dialogs.Record();
        EXPECT_TRUE(dialogs.flagsSeen.back().empty());
        EXPECT_EQ(undo.GetStateCount(), c.result);
        if (c.result)
        {
            EXPECT_EQ(undo.GetLabelId(undo.GetCurrentIndex()), c.id);
        }
        CurSel.Clear();
    }
    EXPECT_EQ(RunEditChangeViewCommand(12345, view.get(), &engine, &drawing, &undo), 0);
}
