// Undo and Redo at the real main window, judged on the whole drawing: every entity's type, line
// type, layer, group, coordinates, radius and angle and the record it writes (texts, bridges,
// associations), with the layer and group tables. Each command must save the step that holds
// what it changed: Undo gives back the drawing before it, Redo the drawing after it, and the
// view never has to save a late step for it.
#include "WindowScenarioFixture.h"

#include <Compound/CUndoRedo.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>
#include <Framework/CMemFile.h>

#include <cstdio>
#include <set>

namespace
{
constexpr int kRestoreErased = 33261;
constexpr int kDeleteCurrentLayer = 33661;
constexpr int kDeleteAtCursor = 32965;
constexpr int kNewPose = 32974;
constexpr int kDeleteDoubles = 33271;
// Undo and Redo of three steps, from the history lists.
constexpr int kUndoThree = 33428;
constexpr int kRedoThree = 33419;

// The whole drawing, one line for each live entity in the database's order, then the tables.
std::vector<std::string> WholeState(CSuperBase& drawing)
{
    std::vector<std::string> lines;
    for (int32_t key = 1; key <= drawing.GetCount(); ++key)
    {
        CBdd* e = drawing.GetEntityAt(key);
        if (e == nullptr || e->IsErased())
            continue;
        char values[256];
        std::snprintf(values, sizeof values, "%d lt%d layer%d group%d x%.6f y%.6f r%.6g a%.6f assos%d",
                      static_cast<int>(e->GetType()), static_cast<int>(e->GetLineType()),
                      static_cast<int>(e->GetLayer()), static_cast<int>(e->GetGroup()), double(e->GetX()),
                      double(e->GetY()), double(e->GetRadius()), double(e->GetAngle()), e->GetAssoList().GetCount());
        std::string line = values;
        // The record without its associations' numbers, which the copies renumber: every stored
        // value, texts and bridges included.
        if (e->GetAssoList().GetCount() == 0)
        {
            CMemFile record;
            e->ReadWriteDes(&record, 1, 0, nullptr);
            line += " record";
            for (const uint8_t byte : record.GetBytes())
            {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%02x", byte);
                line += hex;
            }
        }
        lines.push_back(line);
    }
    for (int32_t i = 0; i < drawing.GetLayerCount(); ++i)
        lines.push_back("layer " + std::to_string(drawing.GetLayerAt(i)->GetId()) + " " +
                        drawing.GetLayerAt(i)->GetName());
    for (int32_t i = 0; i < drawing.GetGroupCount(); ++i)
        lines.push_back("group " + std::to_string(drawing.GetGroupAt(i)->GetId()) + " " +
                        drawing.GetGroupAt(i)->GetName());
    return lines;
}

class UndoSteps : public WindowScenario
{
protected:
    std::vector<std::string> State() { return WholeState(Drawing()); }
    std::size_t Late() const { return view->LateSteps().size(); }

    // The sample, opened afresh from a copy.
    void OpenSample()
    {
        const fs::path copy = home.Path() / "carton.des";
        fs::copy_file(fs::path(JOV_SOURCE_DIR) / "samples" / "carton.des", copy, fs::copy_options::overwrite_existing);
        nextFile = copy.string();
        ASSERT_TRUE(Play({Trigger(kOpen)}));
        ASSERT_GT(Drawing().GetCount(), 0);
    }
    // A 100 x 60 rectangle of four cut edges from (0, 0) on a new drawing.
    void DrawRectangle()
    {
        ASSERT_TRUE(Play({Trigger(kNew)}));
        view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
        ASSERT_TRUE(Play(
            {Trigger(kRectangles), Click(0.0f, 0.0f), Key(Qt::Key_1), TypeCoordinates("R100", "R60"), EndCommand()}));
        ASSERT_EQ(Signatures().size(), 4u);
    }
    // Runs the steps of one command and checks its step: it saved its own, Undo gives back the
    // drawing before, Redo the drawing after. The drawing after, for further steps.
    std::vector<std::string> ExpectOwnStep(const char* name, std::vector<std::function<void()>> steps)
    {
        SCOPED_TRACE(name);
        const std::vector<std::string> before = State();
        const std::size_t late = Late();
        EXPECT_TRUE(Play(std::move(steps)));
        const std::vector<std::string> after = State();
        EXPECT_NE(after, before) << "the command changed nothing";
        EXPECT_EQ(Late(), late) << "the command changed the drawing outside its undo step";
        EXPECT_TRUE(Play({Trigger(kUndo)}));
        EXPECT_EQ(State(), before) << "Undo did not give back the drawing before the command";
        EXPECT_TRUE(Play({Trigger(kRedo)}));
        EXPECT_EQ(State(), after) << "Redo did not give back the drawing after the command";
        return after;
    }
};

// Found by seeds 1019 and 2034: the erased entities brought back by Restore were no step, so
// Redo after Undo lost them; Undo and Redo of three steps over it lost them too.
TEST_F(UndoSteps, RestoringErasedEntitiesIsAStepOfItsOwn)
{
    DrawRectangle();
    const std::vector<std::string> rectangle = State();
    ExpectOwnStep("an edge deleted at the cursor", {Hover(50.0f, 0.0f), Trigger(kDeleteAtCursor)});
    const std::vector<std::string> restored = ExpectOwnStep("the edge restored", {Trigger(kRestoreErased)});
    EXPECT_EQ(restored.size(), rectangle.size());
    const std::vector<std::string> crossed = ExpectOwnStep(
        "a segment across", {Trigger(kSegments), Click(-10.0f, 30.0f), Click(110.0f, 30.0f), EndCommand()});
    ASSERT_TRUE(Play({Trigger(kUndoThree)}));
    EXPECT_EQ(State(), rectangle) << "three steps back: the rectangle";
    ASSERT_TRUE(Play({Trigger(kRedoThree)}));
    EXPECT_EQ(State(), crossed) << "three steps forward: the rectangle, restored, crossed";
}

// Found by seed 2040: the copy a step holds gave a deleted layer back, made again for the
// entities the deletion left erased, so Redo brought back a layer the user had deleted.
TEST_F(UndoSteps, ADeletedLayerStaysDeletedInItsStep)
{
    OpenSample();
    const int32_t layers = Drawing().GetLayerCount();
    ASSERT_GT(layers, 1);
    boxes.afterwards = IDYES;
    ExpectOwnStep("the current layer deleted", {Trigger(kDeleteCurrentLayer)});
    EXPECT_EQ(Drawing().GetLayerCount(), layers - 1);
}

// Found by seeds 1037, 1042 and 2040: the deletion of doubles exploded the poses and, with nothing
// merged afterwards, saved no step; Undo then Redo gave the poses back ("16 lt0 0,0 r1") and lost
// the entities they had become.
TEST_F(UndoSteps, PosesExplodedByTheDeletionOfDoublesAreInItsStep)
{
    DrawRectangle();
    ExpectOwnStep("a pose of the rectangle's group placed",
                  {Trigger(kNewPose), Click(50.0f, 0.0f), Click(200.0f, 0.0f), EndCommand()});
    int poses = 0;
    for (int32_t key = 1; key <= Drawing().GetCount(); ++key)
        if (CBdd* e = Drawing().GetEntityAt(key); e && !e->IsErased() && e->GetType() == 16)
            ++poses;
    ASSERT_EQ(poses, 1);
    boxes.afterwards = IDYES;
    ExpectOwnStep("doubles deleted, the poses exploded", {Trigger(kDeleteDoubles)});
}
} // namespace

namespace
{
// Commands the table's run leaves alone: they end the program, wait on outside programs, devices
// or the browser, replace the drawing (their history starts again) or walk the history itself.
const std::set<int> kNotRun = {
    57665, 57667, 33643, 33645, 57664, 57606, 57607, 57608, 57609, 33239, 33240, 33262, 57612, 33326, 33519, 33612,
    33613, 33615, 33617, 33681, 33682, 33703, 33608, kNew,  kOpen, 33413, 33414, 33427, 33415, 33428, 33429, 33430,
    33431, 33432, 33433, 33434, 33435, 33418, 33416, 33419, 33420, 33421, 33422, 33423, 33424, 33425, 33426,
};
} // namespace

namespace
{
// The table is run in shares, each from the sample afresh, so that the shares run side by side.
constexpr int kTableShares = 8;
class UndoTable : public UndoSteps, public ::testing::WithParamInterface<int>
{
};
} // namespace

// Every command of the view's table, in turn, on the sample: three clicks on its entities, each
// dialog taken as offered, Escape. Whatever a command changed is in its own steps: Undo takes
// the last back and Redo gives back the whole drawing after it.
TEST_P(UndoTable, EveryCommandOfTheTableSavesTheStepOfWhatItChanged)
{
    OpenSample();
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    answer.start();
    const auto ids = view->Commands().Ids();
    const std::size_t first = ids.size() * static_cast<std::size_t>(GetParam()) / kTableShares;
    const std::size_t end = ids.size() * static_cast<std::size_t>(GetParam() + 1) / kTableShares;
    std::vector<std::string> late, lost;
    for (std::size_t i = first; i < end; ++i)
    {
        const int32_t id = ids[i];
        if (kNotRun.count(id) != 0 || (id >= CMainFrame::kFirstRecentFile && id < CMainFrame::kFirstRecentFile + 16))
            continue;
        QAction* action = Action(id);
        frame->UpdateCommandStates();
        if (action == nullptr || !action->isEnabled())
            continue;
        const std::vector<std::string> before = State();
        const std::size_t lateBefore = Late();
        Play({[action] { action->trigger(); }, Click(60.0f, 0.0f), Click(100.0f, 50.0f), Click(30.0f, 100.0f),
              EndCommand()},
             10000);
        for (int i = 0; i < 5 && (InputLoopRunning || QApplication::activeModalWidget()); ++i)
        {
            RequestInputCancel();
            Settle();
        }
        if (Late() != lateBefore)
            late.push_back(std::to_string(id));
        const std::vector<std::string> after = State();
        if (after == before)
            continue;
        // A command that saves a step for each thing it makes (each line, each copy) is undone
        // one thing at a time: Redo must give the whole drawing after it back.
        Play({Trigger(kUndo)});
        Play({Trigger(kRedo)});
        if (State() != after)
            lost.push_back(std::to_string(id));
        if (Drawing().GetCount() == 0)
            OpenSample();
    }
    answer.stop();
    EXPECT_TRUE(late.empty()) << "commands that changed the drawing outside their step: "
                              << ::testing::PrintToString(late);
    EXPECT_TRUE(lost.empty()) << "commands whose step Undo then Redo did not give back: "
                              << ::testing::PrintToString(lost);
}

INSTANTIATE_TEST_SUITE_P(Shares, UndoTable, ::testing::Range(0, kTableShares));
