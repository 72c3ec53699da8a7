/*
 * Runs commands by id on a view built straight over a document, and checks what each one leaves
 * behind: mode flags, the document's modified flag, undo states with their labels, and the
 * engine's window. The fixture gives each test a new document and view, and tests plant probe rows
 * in the view's command table or run the registered ones. A waiting tool is simulated by setting
 * InputLoopRunning by hand; a deferred command then runs only after the flag is back to 0 and
 * ProcessEvents has been called. IsModeFlagClear answers 0 while a mode is set and 1 once it is
 * clear, so an expected 1 means the command gave its mode back. Undo states are compared as
 * differences, because a new view's history already holds one.
 */
#include "AppFixture.h"

#include <App/CJovGEOMView.h>
#include <App/JovGEOMDocument.h>
#include <App/ViewCommands.h>
#include <App/ViewSettingsCommands.h>

#include <Compound/CBddCote.h>
#include <Database/CBddSeg.h>
#include <Database/CCurrentSelect.h>
#include <Shell/CJovGEOMDoc.h>
#include <Compound/CUndoRedo.h>
#include <Database/CListAsso.h>
#include <Output/CEG.h>
#include <Output/KernelState.h>
#include <Services/MessageBox.h>
#include <Database/JovLayer.h>
#include <Services/LanguageLibrary.h>

#include <TestSupport/StatusRecorder.h>

#include <QCursor>
#include <QImage>
#include <QPrinter>

#include <filesystem>
#include <functional>
#include <set>

using namespace AppTest;

namespace
{
class ViewFixture : public AppTestBase
{
protected:
    // The profile comes first because OnInitialUpdate reads its settings from it. A test that
    // changes such a setting must call OnInitialUpdate again or build another view, since this one
    // has already read the old values.
    void SetUp() override
    {
        AppTestBase::SetUp();
        UseProfile();
        ASSERT_TRUE(document.OnNewDocument());
        view = std::make_unique<CJovGEOMView>(&document);
        view->resize(200, 150);
        view->OnInitialUpdate();
    }
    void TearDown() override
    {
        // The view goes before the base fixture is taken down. It was built on a pointer to
        // document, a member declared ahead of it, so the document outlives the view even if this
        // reset were not reached.
        view.reset();
        AppTestBase::TearDown();
    }
    CSuperBase* Database() { return document.GetDatabase(); }
    // A test row of id 39001 under mode 250 whose operation answers the next of answers.
    ViewCommand& TestRow(ViewUndo undo, std::vector<int32_t> answers, bool repost = true)
    {
        ViewCommand row;
        row.id = 39001;
        row.mode = 250;
        row.repost = repost;
        row.undo = undo;
        // The answers are captured by copy, as the parameter is gone by the time the command runs.
        // The lambda also captures the fixture, so the row is good only as long as the test's own
        // objects.
        row.run = [this, answers](ViewCommandContext& context) {
            modeDuringRun = IsModeFlagClear(250) == 0;
            EXPECT_EQ(context.database, Database());
            EXPECT_EQ(context.engine, view->GetEngine());
            // Once the answers are used up the row answers 0, so a SelectionLoop row cannot loop
            // for ever: with {1, 1, 0} the calls see runs at 0, 1 and 2 and the third ends the
            // loop.
            const int32_t answer = runs < static_cast<int32_t>(answers.size()) ? answers[runs] : 0;
            ++runs;
            return answer;
        };
        view->Commands().Add(row);
        // The reference is to the row inside the table, not to a copy: a test that sets label,
        // keepMode or clearBars through it changes what the next ExecuteCommand does.
        return const_cast<ViewCommand&>(*view->Commands().Find(39001));
    }

    JovGEOMDocument document;
    std::unique_ptr<CJovGEOMView> view;
    // Calls of the probe row, and also the index of its next answer. It belongs to the fixture and
    // not to the row, so it must be set to 0 before a row is run again from its first answer.
    int32_t runs = 0;
    bool modeDuringRun = false;
};

TEST_F(ViewFixture, CommandWhileInputWaitsStopsTheLoopAndComesBackOnce)
{
    TestRow(ViewUndo::Label, {1});
    InputLoopRunning = 1;
    // True although nothing has run yet: the command was taken and put off. Only an id without a
    // row gives false.
    EXPECT_TRUE(view->ExecuteCommand(39001));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(InputCancelRequested, 1);
    EXPECT_EQ(IsModeFlagClear(250), 1);
    // The waiting loop unwinds; the posted command then runs.
    InputLoopRunning = 0;
    // The flag has to be 0 before the events are processed, or the posted command would find input
    // still waiting, as the first call did.
    ProcessEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(modeDuringRun);
    EXPECT_EQ(IsModeFlagClear(250), 1);
}

TEST_F(ViewFixture, NavigationRowsRunWhileInputWaits)
{
    // The false is the row's repost field. Such a row runs at once and leaves the waiting tool
    // alone, so no cancel is requested.
    TestRow(ViewUndo::Nothing, {0}, false);
    InputLoopRunning = 1;
    view->ExecuteCommand(39001);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(InputCancelRequested, 0);
}

TEST_F(ViewFixture, WhatAChangeRecords)
{
    struct Case
    {
        ViewUndo undo;
        std::vector<int32_t> answers;
        bool modified;
        int32_t states; // undo states added
        int32_t runs;
    };
    const Case cases[] = {
        {ViewUndo::Label, {1}, true, 1, 1},
        {ViewUndo::Label, {0}, false, 0, 1},               // a cancelled creation saves nothing
        {ViewUndo::Tool, {1}, true, 0, 1},                 // the tool saved its own
        {ViewUndo::Always, {0}, false, 1, 1},              // saved also when cancelled
        {ViewUndo::SelectionLoop, {1, 1, 0}, false, 1, 3}, // one state after the loop
        {ViewUndo::SelectionLoop, {0}, false, 1, 1},
        {ViewUndo::Nothing, {1}, false, 0, 1},
    };
    for (const Case& c : cases)
    {
        // Both resets are needed, since the case before may have left the document modified and
        // has used up answers. TestRow then replaces row 39001 with this case's row.
        document.SetModifiedFlag(false);
        runs = 0;
        TestRow(c.undo, c.answers);
        const int32_t before = view->GetUndoHistory().GetStateCount();
        view->ExecuteCommand(39001);
        EXPECT_EQ(document.IsModified(), c.modified) << static_cast<int>(c.undo);
        EXPECT_EQ(view->GetUndoHistory().GetStateCount() - before, c.states) << static_cast<int>(c.undo);
        EXPECT_EQ(runs, c.runs) << static_cast<int>(c.undo);
        EXPECT_EQ(IsModeFlagClear(250), 1);
    }
}

TEST_F(ViewFixture, UndoStateCarriesTheCommandsLabel)
{
    ViewCommand& row = TestRow(ViewUndo::Label, {1});
    view->ExecuteCommand(39001);
    const CUndoRedo& undo = view->GetUndoHistory();
    EXPECT_EQ(undo.GetLabelId(undo.GetCurrentIndex()), 39001);
    // A row labelled with another command's string (33072 with 32790's).
    row.label = 32790;
    // Without this the row's single answer would be used up and it would answer 0. A Label row
    // saves no state on 0, so the label read below would still be 39001 from the first run.
    runs = 0;
    view->ExecuteCommand(39001);
    EXPECT_EQ(undo.GetLabelId(undo.GetCurrentIndex()), 32790);
}

TEST_F(ViewFixture, KeptModeStaysForThePanel)
{
    ViewCommand& row = TestRow(ViewUndo::Nothing, {0});
    row.keepMode = true;
    row.secondMode = 134;
    // The probe answers 0, so the modes stay because of keepMode and not because anything changed.
    // The row's own mode and its second mode are both kept.
    view->ExecuteCommand(39001);
    EXPECT_EQ(IsModeFlagClear(250), 0);
    EXPECT_EQ(IsModeFlagClear(134), 0);
}

TEST_F(ViewFixture, BarsAreClearedBeforeTheTool)
{
    ViewCommand& row = TestRow(ViewUndo::Nothing, {0});
    row.clearBars = true;
    // The two values are kept in different places, the direction in the view and the dimension in
    // the engine. The row has to clear both.
    view->SetImposedValues(30.0f, 12.5f);
    view->ExecuteCommand(39001);
    EXPECT_EQ(view->GetImposedDirection(), 0.0f);
    EXPECT_EQ(view->GetEngine()->GetImposedDimension(), 0.0f);
}

TEST_F(ViewFixture, UnknownIdHasNoHandler) { EXPECT_FALSE(view->ExecuteCommand(39999)); }

TEST_F(ViewFixture, MissingToolIsReportedAndItsModeCleared)
{
    view->Commands().Add(MissingToolCommand(39002, 251, true, "frobnicator"));
    view->ExecuteCommand(39002);
    // Asserted because the next line reads the first box.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("frobnicator"), std::string::npos);
    EXPECT_EQ(IsModeFlagClear(251), 1);
    EXPECT_FALSE(document.IsModified());
}

// The deletion rows: what each does to the drawing, the document marked modified and one undo
// state with the row's label when something changed, none when nothing did.
TEST_F(ViewFixture, DeletionRowsChangeTheDrawingWithOneStateEach)
{
    CSuperBase& base = *Database();
    // A CBddSeg is given by its centre, its angle and half its length. These two run from -20 to
    // 20 through the origin, one along x and one along y, so the point (0, 10) lies on the second
    // and 10 units away from the first.
    auto* selected = new CBddSeg(0, 0, 0, 20, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0);
    auto* atCursor = new CBddSeg(0, 0, 90, 20, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0);
    base.AddEntity(selected);
    base.AddEntity(atCursor);
    CEG& engine = *view->GetEngine();
    // The cursor on the vertical segment, wherever the view shows it.
    const auto cursorOnSegment = [&] {
        // Worked out again before each step, so the cursor follows the segment if a command has
        // changed the engine's window.
        const QPoint cursor(engine.WorldToDeviceX(0), engine.WorldToDeviceY(10));
        QCursor::setPos(view->mapToGlobal(cursor));
        ASSERT_EQ(view->mapFromGlobal(QCursor::pos()), cursor);
    };
    // CurSel is shared by the whole program and holds pointers to entities. It is cleared here so
    // that only this segment is selected, and again at the end so that it keeps none of this
    // document's entities.
    CurSel.Clear();
    CurSel.Toggle(selected, 1);

    struct Step
    {
        int32_t id;
        bool changed;
        int32_t label;
        std::function<bool()> done;
    };
    // The order matters, as each step starts from the drawing the last one left: the cut segment
    // becomes a crease, then a cut again, then is erased, and the second 32965 finds nothing under
    // the cursor. The three rows that act at the cursor label their state 32842 and not with their
    // own id.
    const Step steps[] = {
        {32964, true, 32964, [&] { return selected->IsErased() == 1 && CurSel.GetCount() == 0; }},
        {33621, true, 32842, [&] { return atCursor->GetLineType() == LineTypes::Crease; }},
        {33620, true, 32842, [&] { return atCursor->GetLineType() == LineTypes::Cut; }},
        {32965, true, 32842, [&] { return atCursor->IsErased() == 1 && atCursor->IsHidden() == 1; }},
        {32965, false, 0, [&] { return atCursor->IsErased() == 1; }}, // nothing left there
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.id);
        document.SetModifiedFlag(false);
        const CUndoRedo& undo = view->GetUndoHistory();
        const int32_t before = undo.GetStateCount();
        cursorOnSegment();
        view->ExecuteCommand(step.id);
        EXPECT_TRUE(step.done());
        EXPECT_EQ(document.IsModified(), step.changed);
        EXPECT_EQ(undo.GetStateCount() - before, step.changed ? 1 : 0);
        // When nothing changed, the current state is still the one from the step before, so its
        // label says nothing about this command.
        if (step.changed)
        {
            EXPECT_EQ(undo.GetLabelId(undo.GetCurrentIndex()), step.label);
        }
    }
    // Undo brings the deleted entity back.
    view->GetUndoHistory().Undo(&base, 1);
    // Keys start at 1, so 2 is the segment added second. It is looked up by key so that the check
    // does not depend on the old pointer still being the entity in the drawing after Undo.
    CBdd* back = base.GetEntityAt(2);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->IsErased(), 0);
    CurSel.Clear();
}

// Every visible dimension goes with the dimensions row.
TEST_F(ViewFixture, DimensionsRowErasesTheDimensions)
{
    auto* dimension =
        new CBddCoteDistance(0, 0, 0, 25, 0, CListAsso(), 0, LineTypes::Dimension, 0, 5, 1, 0, 0, 0, 0, 0, 0, 2, "", 0);
    Database()->AddEntity(dimension);
    // Reset after the entity is added, so that the flag and the state counted below can come only
    // from the command. The dimension is never selected: the row finds it by itself.
    document.SetModifiedFlag(false);
    const int32_t before = view->GetUndoHistory().GetStateCount();
    view->ExecuteCommand(33121);
    EXPECT_EQ(dimension->IsErased(), 1);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(view->GetUndoHistory().GetStateCount() - before, 1);
}

// The rows whose tools stand run them: none of them is left reporting its tool missing (a later
// registration of the same id would replace the tool's row).
TEST_F(ViewFixture, RowsWithToolsDoNotReportThemMissing)
{
    for (int32_t id : {32842, 32964, 32965, 33620, 33621, 33117, 33120, 33121, 33359, 33243, 32878, 32976, 33068})
    {
        // An empty missingTool means that the row runs a real operation.
        const ViewCommand* row = view->Commands().Find(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->missingTool, "") << id;
    }
    EXPECT_EQ(view->Commands().Find(33243)->mode, 117);
    // Scaling by pairs of points saves its own states; the scaling along x and y has its row.
    EXPECT_EQ(view->Commands().Find(33634)->undo, ViewUndo::Tool);
    EXPECT_EQ(view->Commands().Find(32976)->mode, 76);
}

// Cutting at intersections works on the current selection: the crossing segments are cut in two
// at the crossing and erased, the document modified, one state labelled with the command.
TEST_F(ViewFixture, CutAtIntersectionsRowCutsTheSelection)
{
    auto* a = new CBddSeg(0, 0, 0, 20, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0);
    auto* b = new CBddSeg(0, 0, 90, 20, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0);
    Database()->AddEntity(a);
    Database()->AddEntity(b);
    CurSel.Clear();
    CurSel.Toggle(a, 1);
    CurSel.Toggle(b, 1);
    document.SetModifiedFlag(false);
    const CUndoRedo& undo = view->GetUndoHistory();
    const int32_t before = undo.GetStateCount();
    view->ExecuteCommand(32878);
    EXPECT_EQ(a->IsErased(), 1);
    EXPECT_EQ(b->IsErased(), 1);
    // Erased entities still count: the 2 originals and the 2 halves of each make 6.
    EXPECT_EQ(Database()->GetCount(), 6);
    EXPECT_TRUE(document.IsModified());
    ASSERT_EQ(undo.GetStateCount() - before, 1);
    EXPECT_EQ(undo.GetLabelId(undo.GetCurrentIndex()), 32878);
    EXPECT_EQ(IsModeFlagClear(70), 1);
    CurSel.Clear();
}

// Every id of the view's two command tables reaches a handler.
TEST_F(ViewFixture, EveryTableIdHasAHandler)
{
    // The ids are only looked up here, not run, so commands that open dialogs or print can be in
    // the list.
    const int32_t ids[] = {
        // first half
        32771, 32772, 33370, 33369, 32784, 32785, 32791, 33305, 32790, 32842, 32787, 32882, 32804, 33624, 32807, 32806,
        32808, 32809, 32887, 33646, 32797, 32871, 32870, 32869, 32866, 32865, 32864, 33391, 32863, 32862, 32861, 33436,
        33306, 32889, 32890, 32833, 32943, 32942, 32947, 32945, 32946, 32935, 32937, 32936, 32941, 32939, 32925, 32927,
        32930, 32926, 32932, 32917, 32918, 32919, 32910, 32911, 32913, 32914, 32915, 32916, 32904, 32905, 32906, 32908,
        32909, 32920, 32922, 32921, 32923, 32924, 32794, 32948, 33525, 33541, 33542, 33543, 33544, 33703, 33546, 33557,
        32949, 32950, 32816, 32828, 32796, 32835, 33493, 32951, 32953, 32798, 32876, 33677, 33699, 33302, 33301, 32956,
        32954, 33390, 32959, 32960, 32962, 32885, 32964, 32965, 33620, 33621, 32966, 32786, 33018, 33315, 32878, 32973,
        32974, 32977, 32975, 33634, 33640, 32976, 32980, 33065, 32978, 33066, 33068, 33062, 33063, 33053, 33070, 33006,
        33005, 33498, 33518, 32884, 33072, 33073, 33086, 33085, 57607, 57608, 57609, 33707,
    };
    // The missing ids are collected before anything is reported, so one failure names them all.
    // The text is built only when the expectation fails.
    std::set<int32_t> missing;
    for (int32_t id : ids)
        if (view->Commands().Find(id) == nullptr)
            missing.insert(id);
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string text;
        for (int32_t id : missing)
            text += std::to_string(id) + " ";
        return text;
    }();
}

TEST_F(ViewFixture, DrawsTheDrawingFittedWhenTheRememberedWindowIsDegenerate)
{
    // Centred on 500 with a half length of 100, the segment spans 400 to 600 in x. The fitted
    // window must reach past both ends.
    Database()->AddEntity(new CBddSeg(500, 500, 0, 100, 0, CListAsso(), 1, LineTypes::Cut, 1, -1, -1));
    GetRememberedWindow() = RememberedWindow{{0, 0, 0, 0}, 0};
    // With the state at 1, the next Redraw is treated as the first and chooses the window. It then
    // sets the state to 0.
    view->SetFirstDrawState(1);
    profile->WriteProfileInt("Preferences", "Fond Ecran", 1); // white, the segment dark
    view->Redraw();
    EXPECT_EQ(view->GetFirstDrawState(), 0);
    const CEG* engine = view->GetEngine();
    EXPECT_LT(engine->GetWindowXMin(), 400.0f);
    EXPECT_GT(engine->GetWindowXMax(), 600.0f);
    // The segment is painted on the background.
    const QImage& cache = view->Cache();
    int32_t lit = 0;
    // The mask drops the alpha byte, so each pixel whose colour is not plain white counts.
    for (int y = 0; y < cache.height(); ++y)
        for (int x = 0; x < cache.width(); ++x)
            lit += (cache.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(lit, 50);
    // The screen draw remembers its window for the next engine.
    EXPECT_FLOAT_EQ(GetRememberedWindow().window[0], engine->GetWindowXMin());
}

TEST_F(ViewFixture, InitialUpdateStartsTheHistoryAndTheModes)
{
    // Set by hand so that the second initial update has a stale mode to clear. That update also
    // starts the history afresh: the count is 1 and not 2, although SetUp has already made one
    // initial update.
    SetModeFlag(40);
    view->OnInitialUpdate();
    EXPECT_EQ(IsModeFlagClear(40), 1);
    EXPECT_EQ(IsModeFlagClear(0), 0);
    EXPECT_EQ(view->GetUndoHistory().GetStateCount(), 1);
    EXPECT_EQ(view->GetUndoHistory().GetLabelId(0), 57600);
}

TEST_F(ViewFixture, AutosaveWritesTheFileInTheDefaultFolder)
{
    const std::filesystem::path folder = home.Path() / "saves";
    std::filesystem::create_directories(folder);
    profile->WriteProfileString("files", "REP DEFAUT", folder.string());
    // The setting is in seconds and the timer in milliseconds, so 60 gives 60000. It is written
    // before OnInitialUpdate, which is what starts the timer.
    profile->WriteProfileInt("Preferences", "sauvegarde auto", 60);
    view->OnInitialUpdate();
    EXPECT_TRUE(view->IsAutosaveTimerActive());
    EXPECT_EQ(view->AutosaveIntervalMs(), 60000);
    // Set to 0 first, so that the 1 found below comes from this save. OnTimer is called directly,
    // which spares the test the minute's wait.
    AutomaticSaveDone = 0;
    EXPECT_TRUE(view->OnTimer(CJovGEOMView::kAutosaveTimer));
    EXPECT_TRUE(std::filesystem::exists(folder / "!tempo.des"));
    // Written where the restore of the automatic save (102) reads, with the flag it reads.
    EXPECT_EQ(AutomaticSavePath(), (folder / "!tempo.des").string());
    EXPECT_EQ(AutomaticSaveDone, 1);
    AutomaticSaveDone = 0;
}

TEST_F(ViewFixture, WheelAndKeysZoomAndScroll)
{
    view->Redraw();
    CEG* engine = view->GetEngine();
    const float width = engine->GetWindowWidth();
    view->OnMouseWheel(120, 100, 75);
    EXPECT_LT(engine->GetWindowWidth(), width);
    view->OnMouseWheel(0, 100, 75); // a delta of 0 zooms out
    // Zooming in and out again need not give back the exact width, hence the 5 % margin.
    EXPECT_NEAR(engine->GetWindowWidth(), width, width * 0.05f);
    const float left = engine->GetWindowXMin();
    view->OnKeyDown(37); // Left: the drawing moves right, the window left
    EXPECT_LT(engine->GetWindowXMin(), left);
    EXPECT_EQ(IsModeFlagClear(166), 1);
    EXPECT_EQ(engine->GetPreviousWindow().valid, 1);
}

TEST_F(ViewFixture, RightClickRemembersThePointOnlyOnAnEntity)
{
    std::vector<bool> menus;
    view->SetContextMenuHook([&](int32_t menu, int32_t, int32_t, bool edit) {
        EXPECT_EQ(menu, 373);
        menus.push_back(edit);
    });
    // The drawing is empty, so the click cannot meet an entity: the remembered x stays 0 and the
    // menu is asked for with edit false.
    view->Redraw();
    view->OnRButtonDown(10, 10);
    EXPECT_EQ(view->GetRememberedX(), 0);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_FALSE(menus[0]);
    InputLoopRunning = 1;
    view->OnRButtonDown(10, 10);
    EXPECT_EQ(menus.size(), 1u); // ignored while a tool waits
}

// A deferred command comes back as itself: the paste row, not the insertion of a drawing, though
// both label their state with the insertion's string.
TEST_F(ViewFixture, ReturningCommandKeepsItsId)
{
    std::vector<int32_t> seen;
    for (int32_t id : {33503, 33611})
    {
        // A copy of the registered row with only its operation replaced, so its label and the way
        // it is deferred are the real ones. Were the label posted in place of the id, seen would
        // not hold 33503 first.
        ViewCommand row = *view->Commands().Find(id);
        row.run = [&seen](ViewCommandContext& context) {
            seen.push_back(context.id);
            return 0;
        };
        view->Commands().Add(row);
        InputLoopRunning = 1;
        view->ExecuteCommand(id);
        InputLoopRunning = 0;
        ProcessEvents();
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{33503, 33611}));
    EXPECT_EQ(view->Commands().Find(33503)->label, 33112);
}

TEST_F(ViewFixture, UndoListStepsBackSeveralStatesOrNothing)
{
    CSuperBase* database = Database();
    // With the state made by the initial update the history holds four, with 0, 1, 2 and 3
    // entities, and the current one is the last. Going back two leaves 1 entity, and 33414 then
    // goes forward one, to 2.
    for (int i = 0; i < 3; ++i)
    {
        database->AddEntity(new CBddSeg(10.0f * i, 0, 0, 5, 0, CListAsso(), 1, LineTypes::Cut, 1, -1, -1));
        view->SaveUndoState(32791);
    }
    ASSERT_EQ(database->GetCount(), 3);
    // n = 9 needs ten states behind: nothing happens.
    view->ExecuteCommand(33435);
    EXPECT_EQ(Database()->GetCount(), 3);
    // n = 1 goes back two states.
    view->ExecuteCommand(33415);
    EXPECT_EQ(Database()->GetCount(), 1);
    view->ExecuteCommand(33414);
    EXPECT_EQ(Database()->GetCount(), 2);
    // The current state now has others both behind and ahead of it.
    ViewCommandState state;
    ASSERT_TRUE(view->UpdateCommand(33413, state));
    EXPECT_TRUE(state.enabled);
}

TEST_F(ViewFixture, DeletingAnUnusedLayerAsksNothing)
{
    CSuperBase* database = Database();
    const int32_t layers = database->GetLayerCount();
    database->AddNewLayer("spare");
    ASSERT_EQ(database->GetLayerCount(), layers + 1);
    // GetLayerAt counts from 0, so the number of layers before the addition is the index of the
    // new one. It is made current because the command deletes the current layer.
    database->SetCurrentLayer(database->GetLayerAt(layers)->GetId(), nullptr);
    view->ExecuteCommand(33661);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(database->GetLayerCount(), layers);
    EXPECT_TRUE(document.IsModified());
    const CUndoRedo& undo = view->GetUndoHistory();
    EXPECT_EQ(undo.GetLabelId(undo.GetCurrentIndex()), 33663);
}

TEST_F(ViewFixture, QuickFilterSwitchShowsItsCheckAndComesBack)
{
    Database()->SetFilterText("PEN= 8;");
    view->ExecuteCommand(33385);
    EXPECT_EQ(view->DisplaySwitches().technicalSheetsHidden, 1);
    ViewCommandState state;
    ASSERT_TRUE(view->UpdateCommand(33385, state));
    EXPECT_TRUE(state.checkable && state.checked);
    // The mode is held only while the command runs. Whether the switch is on is told by the
    // display switches and the command state, not by the mode flag.
    EXPECT_EQ(IsModeFlagClear(153), 1);
    view->ExecuteCommand(33385);
    // Switching on and off again must leave the user's own filter text as it was.
    EXPECT_EQ(Database()->GetFilterText(), "PEN= 8;");
    // The switch's running-command check defers it while a tool waits.
    InputLoopRunning = 1;
    view->ExecuteCommand(33071);
    EXPECT_EQ(view->DisplaySwitches().constructionHidden, 0);
}

TEST_F(ViewFixture, OptionsCommandRestartsTheAutosaveTimerOnlyOnOk)
{
    struct Case
    {
        int32_t before;
        int32_t after;
        int32_t answer;
        int32_t expectedMs;
    };
    const Case cases[] = {
        {60, 0, IDOK, 0},         // stops at once
        {0, 30, IDOK, 30000},     // starts without reopening the drawing
        {60, 0, IDCANCEL, 60000}, // Cancel keeps the old timer though a page applied
    };
    for (const Case& c : cases)
    {
        // Starts the timer directly, without the profile, so each case begins from a known
        // interval whatever the case before left.
        view->StartAutosaveTimer(c.before);
        SetOptionsSheetRunner([&](CJovGEOMView&) {
            // The profile is written whatever the answer, so in the last case only the IDCANCEL
            // keeps the timer at 60000.
            profile->WriteProfileInt("Preferences", "sauvegarde auto", c.after);
            return c.answer;
        });
        view->ExecuteCommand(33175);
        EXPECT_EQ(view->AutosaveIntervalMs(), c.expectedMs);
        EXPECT_EQ(view->IsAutosaveTimerActive(), c.expectedMs != 0);
    }
    // The runner is not part of the view and its lambda refers to locals of this test, so it must
    // not stay set after the test.
    SetOptionsSheetRunner(nullptr);
}

TEST_F(ViewFixture, PrintsTheDrawingOnAPdfPrinter)
{
    Database()->AddEntity(new CBddSeg(0, 0, 0, 50, 0, CListAsso(), 1, LineTypes::Cut, 1, -1, -1));
    const std::filesystem::path pdf = home.Path() / "page.pdf";
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    // The chooser hands over a local printer already set to write a PDF file, so no dialog is
    // needed. It is removed again before that printer goes out of scope.
    CJovGEOMView::SetPrinterChooser([&](CJovGEOMView&, bool) { return &printer; });
    view->ExecuteCommand(57608);
    CJovGEOMView::SetPrinterChooser(nullptr);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 500u);
    EXPECT_EQ(GetKernelState().printing, 0);
    // The screen draw after the job set the screen's viewport again, the drawing fitted.
    const CEG* engine = view->GetEngine();
    EXPECT_EQ(view->GetFirstDrawState(), 0);
    // The right edge of the widget has to fall on the right edge of the window, within 2 %. With
    // the scale of the printed page still in the engine the two would not meet.
    EXPECT_NEAR(engine->DeviceToWorldX(static_cast<float>(view->width())), engine->GetWindowXMax(),
                engine->GetWindowWidth() * 0.02f);
    EXPECT_LT(engine->GetWindowXMin(), -50.0f);
    EXPECT_GT(engine->GetWindowXMax(), 50.0f);
}

// A new view's first windows: 25 grid steps with the origin 5 steps in; a step is taken only when
// both texts are given, and one that is no positive number keeps 10.
TEST_F(ViewFixture, FirstWindowFollowsTheGridSteps)
{
    struct Case
    {
        const char* x;
        const char* y;
        float stepX;
        float stepY;
    };
    // For 4 and 5, xMin is -5 * 4 = -20 and yMax is 20 * 5 = 100. In the second case the missing x
    // makes y keep 10 as well, while in the third only the 0 is refused and y still takes its 5.
    const Case cases[] = {{"4", "5", 4, 5}, {"", "5", 10, 10}, {"0", "5", 10, 5}, {"abc", "2.5", 10, 2.5f}};
    for (const Case& c : cases)
    {
        profile->WriteProfileString("Preferences", "Grille X", c.x);
        profile->WriteProfileString("Preferences", "Grille Y", c.y);
        CJovGEOMView fresh(&document);
        fresh.OnInitialUpdate();
        const CEG::ZoomWindow& previous = fresh.GetEngine()->GetPreviousWindow();
        EXPECT_FLOAT_EQ(previous.xMin, -5 * c.stepX) << c.x << " " << c.y;
        EXPECT_FLOAT_EQ(previous.yMax, 20 * c.stepY) << c.x << " " << c.y;
        EXPECT_FLOAT_EQ(fresh.GetEngine()->GetGridStepX(), c.stepX);
    }
}

TEST_F(ViewFixture, UnitPaneComesLastAfterTheBridgePanes)
{
    // Made before the view's initial update, because the texts it is to record are sent during
    // that update.
    TestSupport::StatusRecorder status;
    profile->WriteProfileInt("Preferences", "AFFPONTS", 1);
    profile->WriteProfileInt("Preferences", "PONTS", 0);
    CJovGEOMView fresh(&document);
    fresh.OnInitialUpdate();
    std::vector<std::string> pane5;
    std::string pane6;
    for (const auto& shown : status.texts)
    {
        // Pane 5 is written twice and the later text is the one that stays, so the order is kept
        // here. For pane 6 only the last text matters.
        if (shown.pane == 5)
            pane5.push_back(shown.text);
        if (shown.pane == 6)
            pane6 = shown.text;
    }
    // Asserted because back() on an empty vector is undefined.
    ASSERT_EQ(pane5.size(), 2u);
    EXPECT_EQ(pane5.back(), "MM");
    EXPECT_EQ(pane6, " T ");
}
} // namespace

// The rows whose tools a later group brings run them under their own mode entries.
TEST_F(ViewFixture, LaterGroupsReplaceTheMissingToolRows)
{
    const struct
    {
        int32_t id;
        int32_t mode;
    } rows[] = {{32962, 44}, {33113, 99}, {33114, 98}, {33321, 131}, {33381, 150}, {33382, 151}, {33383, 152}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.id);
        const ViewCommand* command = view->Commands().Find(row.id);
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(command->missingTool.empty()) << command->missingTool;
        EXPECT_EQ(command->mode, row.mode);
        // Always saves a state even when the operation answers 0. Label saves one only when
        // something was made.
        EXPECT_EQ(command->undo, row.id == 33383 ? ViewUndo::Always : ViewUndo::Label);
    }
}
