// Faults a designer met at the window, each played as the designer played it: the frame's own
// actions, mouse and key events to the view, the boxes and dialogs answered.
#include "WindowScenarioFixture.h"

#include <Services/LanguageLibrary.h>
#include <Services/TextFormat.h>
#include <ShellWidgets/CEnhStatusBar.h>
#include <Compound/CBddSousDessin.h>
#include <Compound/CBddSurfUtile.h>
#include <DialogWidgets/TextDialogs.h>
#include <Operations/EntityDialogs.h>

#include <QFontDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QToolButton>

namespace designer_faults
{
std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class DesignerFaultWindow : public WindowScenario
{
};

// The status bar's pane as the user reads it.
std::string StatusPane(CMainFrame& frame, int pane)
{
    auto* bar = frame.findChild<CEnhStatusBar*>();
    return bar != nullptr ? bar->GetPaneText(pane) : std::string("no status bar");
}

// The program with the French language file that ships beside it.
class ShippedLanguagesWindow : public WindowScenario
{
protected:
    void SetUp() override
    {
        fs::create_directories(home.Path() / "bin");
        fs::copy_file(fs::path(JOVGEOM_PROGRAM_FILE).parent_path() / "JovGEOMFRA.lang",
                      home.Path() / "bin" / "JovGEOMFRA.lang");
        WindowScenario::SetUp();
    }
};

// The pixels where two pictures of the view differ.
int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return differing;
}

// A drawing of one long text, an outline one, as the view shows it.
class EditedTextWindow : public WindowScenario
{
protected:
    void SetUp() override
    {
        WindowScenario::SetUp();
        SetEntityDialogs(&entityDialogs);
        ASSERT_TRUE(Play({Trigger(kNew)}));
        view->GetEngine()->SetWindow(-20.0f, -60.0f, 180.0f, 90.0f);
        text = new CBddText(0.0f, 0.0f, 0.0f, 12.0f, 0, CListAsso(), 1, LineTypes::Cut, 0, 0.0f, 1, 1,
                            "A LONG TEXT HERE", "DejaVu Sans", 400, 0);
        Drawing().AddEntity(text);
        ASSERT_TRUE(Play({Trigger(kRefresh)}));
        app->GetDocument()->SetModifiedFlag(false);
        before = view->Cache().copy();
    }
    void TearDown() override
    {
        SetEntityDialogs(nullptr);
        WindowScenario::TearDown();
    }
    // The pixels where the view differs from what a full repaint (Refresh) shows.
    int GhostPixels()
    {
        Settle();
        const QImage shown = view->Cache().copy();
        EXPECT_GT(DifferingPixels(shown, before), 20) << "the edit changed nothing on the view";
        view->Refresh();
        return DifferingPixels(shown, view->Cache());
    }

    static constexpr int kRefresh = 32784;
    QtTextDialogs entityDialogs;
    CBddText* text = nullptr;
    QImage before;
};
} // namespace designer_faults
using designer_faults::DesignerFaultWindow;
using designer_faults::EditedTextWindow;
using designer_faults::ShippedLanguagesWindow;

// The shipped 3D design beside the drawing holds an assembly, fold steps and a print: Send to 3D
// replaces it only after a question, and on No offers another name.
TEST_F(DesignerFaultWindow, SendTo3DAsksBeforeReplacingADesignItDidNotSend)
{
    using namespace designer_faults;
    const fs::path samples = fs::path(JOV_SOURCE_DIR) / "samples";
    const fs::path drawing = home.Path() / "carton.des";
    const fs::path design = home.Path() / "carton.des3";
    fs::copy_file(samples / "carton.des", drawing);
    fs::copy_file(samples / "carton.des3", design);
    const std::string shipped = Bytes(design);
    GetProgramProfile().WriteProfileString("Preferences", "Jovalen3D", "/bin/true");
    nextFile = drawing.string();
    ASSERT_TRUE(Play({Trigger(kOpen)}));
    const int32_t entities = Drawing().GetCount();
    ASSERT_GT(entities, 10);
    boxes.boxes.clear();
    dialogs.clear();

    // No, then another name: the design stays, the drawing goes to the name given.
    const fs::path other = home.Path() / "carton-flat.des3";
    boxes.answers = {IDNO};
    nextFile = other.string();
    ASSERT_TRUE(Play({Trigger(CJovGEOMDoc::ID_SEND_TO_3D)}));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.boxes[0].text, FillTextArguments(LanguageLibrary::GetText(143), {fs::absolute(design).string()}));
    EXPECT_EQ((boxes.boxes[0].style & MB_TYPEMASK), static_cast<uint32_t>(MB_YESNO));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(dialogs[0].open);
    EXPECT_EQ(dialogs[0].name, "carton.des3");
    EXPECT_NE(dialogs[0].filter.find("*.des3"), std::string::npos) << dialogs[0].filter;
    EXPECT_EQ(Bytes(design), shipped);
    EXPECT_TRUE(fs::exists(other));

    // No, then the name dialog cancelled: nothing is written.
    boxes.answers = {IDNO};
    ASSERT_TRUE(Play({Trigger(CJovGEOMDoc::ID_SEND_TO_3D)}));
    EXPECT_EQ(boxes.Count(), 2);
    EXPECT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(Bytes(design), shipped);

    // Yes replaces it; a send after that replaces what this drawing sent without a question.
    boxes.answers = {IDYES};
    ASSERT_TRUE(Play({Trigger(CJovGEOMDoc::ID_SEND_TO_3D)}));
    EXPECT_EQ(boxes.Count(), 3);
    EXPECT_NE(Bytes(design), shipped);
    ASSERT_TRUE(Play({Trigger(CJovGEOMDoc::ID_SEND_TO_3D)}));
    EXPECT_EQ(boxes.Count(), 3);
    EXPECT_EQ(dialogs.size(), 2u);

    // Both files sent hold the flat drawing, as the program opens them.
    for (const fs::path& sent : {other, design})
    {
        nextFile = sent.string();
        ASSERT_TRUE(Play({Trigger(kOpen)}));
        EXPECT_EQ(Drawing().GetCount(), entities) << sent;
    }
}

// Delete the last entity from the Edit menu (the cursor over the menu, not the view), then by
// Backspace in the view: each erases the segment drawn last, marks the drawing modified and can
// be undone.
TEST_F(DesignerFaultWindow, DeleteTheLastEntityFromTheMenuAndByBackspace)
{
    constexpr int kEraseLast = 33130;
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
    ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 0.0f), Click(100.0f, 0.0f), EndCommand()}));
    ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 50.0f), Click(100.0f, 50.0f), EndCommand()}));
    ASSERT_EQ(Signatures(), (std::vector<std::string>{"1 lt1 50,0 r50 a0", "1 lt1 50,50 r50 a0"}));
    app->GetDocument()->SetModifiedFlag(false);

    QCursor::setPos(frame->mapToGlobal(QPoint(frame->width() / 2, 5)));
    ASSERT_TRUE(Play({Trigger(kEraseLast)}));
    EXPECT_EQ(Signatures(), std::vector<std::string>{"1 lt1 50,0 r50 a0"});
    EXPECT_TRUE(app->GetDocument()->IsModified());
    ASSERT_TRUE(Play({Trigger(kUndo)}));
    EXPECT_EQ(Signatures().size(), 2u);

    view->setFocus();
    ASSERT_TRUE(Play({Hover(50.0f, 20.0f), Key(Qt::Key_Backspace)}));
    EXPECT_EQ(Signatures(), std::vector<std::string>{"1 lt1 50,0 r50 a0"});
    ASSERT_TRUE(Play({Key(Qt::Key_Backspace), Key(Qt::Key_Backspace)}));
    EXPECT_TRUE(Signatures().empty());
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
}

// Modify > Stretch: two frame corners around the top of a rectangle, then the vector by two
// clicks, or by a press and a drag: the top edge moves up 20 mm, the sides grow, the bottom
// stays. Each step says so at once; the right button at the vector goes back to the framing, and
// the prompt with it.
TEST_F(DesignerFaultWindow, StretchMovesWhatTheFrameHoldsByTheVector)
{
    using namespace designer_faults;
    constexpr int kStretch = 33065;
    const auto rightClick = [this](float x, float y) {
        return [this, x, y] {
            const QPoint at = At(x, y);
            QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, at);
        };
    };
    const auto drag = [this](float x1, float y1, float x2, float y2) {
        return [this, x1, y1, x2, y2] {
            QTest::mouseMove(view, At(x1, y1));
            QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, At(x1, y1));
            QTest::mouseMove(view, At((x1 + x2) / 2, (y1 + y2) / 2));
            QTest::mouseMove(view, At(x2, y2));
            QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, At(x2, y2));
        };
    };
    std::vector<std::string> prompts;
    const auto prompt = [this, &prompts] { return [this, &prompts] { prompts.push_back(StatusPane(*frame, 0)); }; };
    const std::string framePrompt = LanguageLibrary::GetText(41516);
    const std::string vectorPrompt = LanguageLibrary::GetText(41521).substr(0, 25);
    ASSERT_EQ(vectorPrompt, "First point of the vector");

    struct Case
    {
        const char* name;
        bool dragged;
        bool rightButtonFirst; // the right button at the vector, then the frame again
    };
    for (const Case& c : {Case{"two clicks", false, false}, Case{"press and drag", true, false},
                          Case{"right button, then two clicks", false, true}})
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Play({Trigger(kNew)}));
        view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
        ASSERT_TRUE(Play(
            {Trigger(kRectangles), Click(0.0f, 0.0f), Key(Qt::Key_1), TypeCoordinates("R100", "R60"), EndCommand()}));
        app->GetDocument()->SetModifiedFlag(false);
        prompts.clear();
        std::vector<std::function<void()>> steps{Trigger(kStretch), prompt(), Click(-10.0f, 40.0f),
                                                 Click(110.0f, 75.0f), prompt()};
        if (c.rightButtonFirst)
            steps.insert(steps.end(),
                         {rightClick(110.0f, 75.0f), prompt(), Click(-10.0f, 40.0f), Click(110.0f, 75.0f)});
        if (c.dragged)
            steps.push_back(drag(20.0f, 60.0f, 20.0f, 80.0f));
        else
        {
            steps.push_back(Click(20.0f, 60.0f));
            steps.push_back(Click(20.0f, 80.0f));
        }
        steps.push_back(prompt());
        steps.push_back(EndCommand());
        ASSERT_TRUE(Play(steps));
        EXPECT_EQ(Signatures(), (std::vector<std::string>{"1 lt1 0,40 r40 a90", "1 lt1 100,40 r40 a90",
                                                          "1 lt1 50,0 r50 a0", "1 lt1 50,80 r50 a180"}));
        EXPECT_TRUE(app->GetDocument()->IsModified());
        ASSERT_EQ(prompts.size(), c.rightButtonFirst ? 4u : 3u);
        EXPECT_EQ(prompts[0], framePrompt);
        EXPECT_EQ(prompts[1].substr(0, vectorPrompt.size()), vectorPrompt);
        if (c.rightButtonFirst)
        {
            EXPECT_EQ(prompts[2], framePrompt);
        }
        EXPECT_EQ(prompts.back(), framePrompt); // the next frame
        app->GetDocument()->SetModifiedFlag(false);
    }
}

// Draw > Construction circles > Circle: 2 lines, radius, on two construction lines and radius
// 15: each of the four solutions is shown with a question; Yes keeps the first, Cancel ends.
TEST_F(DesignerFaultWindow, EachConstructionCircleSolutionComesWithItsQuestion)
{
    constexpr int kHorizontalLine = 32954;
    constexpr int kVerticalLine = 32956;
    constexpr int kCircleTwoLinesRadius = 32930;
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
    ASSERT_TRUE(Play({Trigger(kHorizontalLine), Click(0.0f, 0.0f), EndCommand()}));
    ASSERT_TRUE(Play({Trigger(kVerticalLine), Click(0.0f, 0.0f), EndCommand()}));
    const int32_t lines = Drawing().GetCount();
    ASSERT_EQ(lines, 2);

    std::vector<std::string> questions;
    const auto typeRadius = [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no radius prompt";
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, "15");
        QTest::keyClick(edit, Qt::Key_Return);
    };
    const auto answer = [&questions](const char* button) {
        return [&questions, button] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no question";
            auto* question = dialog->findChild<QLabel*>("question");
            questions.push_back(question != nullptr ? question->text().toStdString() : std::string());
            auto* pressed = dialog->findChild<QPushButton*>(button);
            ASSERT_NE(pressed, nullptr) << button;
            QTest::mouseClick(pressed, Qt::LeftButton);
        };
    };
    ASSERT_TRUE(Play({Trigger(kCircleTwoLinesRadius), Click(50.0f, 0.0f), Click(0.0f, 40.0f), typeRadius, answer("1"),
                      answer("2"), EndCommand()}));
    ASSERT_EQ(questions.size(), 2u);
    for (const std::string& question : questions)
        EXPECT_EQ(question, "Keep this solution?");
    ASSERT_EQ(Drawing().GetCount(), lines + 1);
    CBdd* circle = Drawing().GetEntityAt(lines + 1);
    EXPECT_EQ(circle->GetLineType(), LineTypes::Construction);
    EXPECT_NEAR(circle->GetRadius(), 15.0f, 0.01f);
    // The lines pass through the clicked pixels, within half a millimetre of the origin.
    EXPECT_NEAR(std::fabs(circle->GetX()), 15.0f, 0.5f);
    EXPECT_NEAR(std::fabs(circle->GetY()), 15.0f, 0.5f);
    EXPECT_TRUE(app->GetDocument()->IsModified());
}

// Segment of imposed length: the length and direction typed into Dim and Dir before the tool
// starts are the ones it draws with; D asks both, under their own captions, and the next click
// draws with them.
TEST_F(DesignerFaultWindow, ImposedLengthToolsKeepTheTypedValuesAndDAsksForThem)
{
    constexpr int kImposedSegment = 33361;
    const auto field = [this](int id, const QString& value) {
        return [this, id, value] {
            auto* edit = frame->findChild<QLineEdit*>(QString::number(id));
            ASSERT_NE(edit, nullptr) << id;
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, value);
            QTest::keyClick(edit, Qt::Key_Return);
        };
    };
    std::vector<std::string> captions;
    const auto answer = [&captions](const QString& value) {
        return [&captions, value] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no value asked";
            auto* caption = dialog->findChild<QLabel*>("1040");
            captions.push_back(caption != nullptr ? caption->text().toStdString() : std::string());
            auto* edit = dialog->findChild<QLineEdit*>("1039");
            ASSERT_NE(edit, nullptr);
            edit->selectAll();
            QTest::keyClicks(edit, value);
            QTest::keyClick(edit, Qt::Key_Return);
        };
    };
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);

    // Typed first, then the tool: a 40 mm segment upwards from the click.
    ASSERT_TRUE(Play({field(CMainFrame::kDirectionField, "90"), field(CMainFrame::kDimensionField, "40"),
                      Trigger(kImposedSegment), Click(10.0f, 10.0f), EndCommand()}));
    EXPECT_EQ(Signatures(), std::vector<std::string>{"1 lt1 10,30 r20 a90"});

    // D inside the tool: 30 mm along 0 degrees from the next click.
    ASSERT_TRUE(Play({Trigger(kImposedSegment), Hover(0.0f, 60.0f), Key(Qt::Key_D), answer("30"), answer("0"),
                      Click(0.0f, 60.0f), EndCommand()}));
    EXPECT_EQ(captions, (std::vector<std::string>{"Imposed length", "Imposed direction (degrees)"}));
    EXPECT_EQ(Signatures(), (std::vector<std::string>{"1 lt1 10,30 r20 a90", "1 lt1 15,60 r15 a0"}));
    EXPECT_TRUE(app->GetDocument()->IsModified());
}

// Tools > Options on a fresh home with the English interface: the language field shows English
// and offers only the languages that ship; OK (to apply anything else) leaves the language as
// it was, and choosing French stores it for the next start.
TEST_F(ShippedLanguagesWindow, OptionsShowTheLanguageInUseAndOfferOnlyThoseThatShip)
{
    std::vector<std::string> offered;
    std::string shown;
    const auto language = [&offered, &shown](int pick) {
        return [&offered, &shown, pick] {
            QWidget* sheet = QApplication::activeModalWidget();
            ASSERT_NE(sheet, nullptr) << "the options sheet did not open";
            auto* combo = sheet->findChild<QComboBox*>("1637");
            ASSERT_NE(combo, nullptr);
            offered.clear();
            for (int i = 0; i < combo->count(); ++i)
                offered.push_back(combo->itemText(i).toStdString());
            shown = combo->currentText().toStdString();
            if (pick >= 0)
                combo->setCurrentIndex(pick);
            auto* ok = sheet->findChild<QPushButton*>("1");
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton);
        };
    };
    Profile::CProfile& profile = GetProgramProfile();
    ASSERT_EQ(profile.GetProfileString("Preferences", "language", "<none>"), "<none>");
    ASSERT_EQ(LanguageLibrary::GetText(3096), "Untitled"); // the English interface

    ASSERT_TRUE(Play({Trigger(kOptions), language(-1)}));
    EXPECT_EQ(shown, "English (ENU)");
    EXPECT_EQ(offered, (std::vector<std::string>{"English (ENU)", "Fran\u00e7ais (FRA)"}));
    EXPECT_EQ(profile.GetProfileString("Preferences", "language", "<none>"), "<none>");

    ASSERT_TRUE(Play({Trigger(kOptions), language(1)}));
    EXPECT_EQ(profile.GetProfileString("Preferences", "language", "<none>"), "FRA");
}

// The status panes speak of the step at hand: the arc's second step does not borrow the
// segment's "Click the end of the segment" nor its bare length and angle.
TEST_F(DesignerFaultWindow, TheArcsSecondStepSaysItsOwnPrompt)
{
    using namespace designer_faults;
    constexpr int kArcByCentre = 33363;
    std::vector<std::string> panes;
    const auto read = [this, &panes] {
        return [this, &panes] {
            panes.push_back(StatusPane(*frame, 0));
            panes.push_back(StatusPane(*frame, 1));
        };
    };
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
    const std::string segmentEnd = LanguageLibrary::GetText(278);
    ASSERT_TRUE(Play({Trigger(kArcByCentre), Click(50.0f, 50.0f), Hover(80.0f, 50.0f), Hover(90.0f, 50.0f), read(),
                      Key(Qt::Key_Escape), Key(Qt::Key_Escape), Key(Qt::Key_Escape)}));
    EXPECT_EQ(InputLoopRunning, 0);
    ASSERT_EQ(panes.size(), 2u);
    EXPECT_EQ(panes[0].rfind(LanguageLibrary::GetText(41540), 0), 0u) << panes[0];
    EXPECT_NE(panes[1], segmentEnd);
}

// The Undo and Redo lists of several steps offer only the entries the history can run, and each
// offered one runs its steps.
TEST_F(DesignerFaultWindow, SeveralStepsAreOfferedOnlyWhereTheHistoryHoldsThem)
{
    const int undoList[] = {33427, 33415, 33428, 33429, 33430, 33431, 33432, 33433, 33434, 33435};
    const int redoList[] = {33418, 33416, 33419, 33420, 33421, 33422, 33423, 33424, 33425, 33426};
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
    for (const float y : {0.0f, 20.0f, 40.0f})
        ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, y), Click(100.0f, y), EndCommand()}));
    ASSERT_EQ(Signatures().size(), 3u);
    ASSERT_TRUE(Play({Trigger(kUndo), Trigger(kUndo)}));
    ASSERT_EQ(Signatures().size(), 1u);
    const int undoable = view->GetUndoHistory().GetUndoCount();
    const int redoable = view->GetUndoHistory().GetRedoCount();
    ASSERT_EQ(redoable, 2);
    frame->UpdateCommandStates();
    for (int n = 0; n < 10; ++n)
    {
        EXPECT_EQ(frame->Command(undoList[n])->isEnabled(), n < undoable) << undoList[n];
        EXPECT_EQ(frame->Command(redoList[n])->isEnabled(), n < redoable) << redoList[n];
    }
    // Redo two steps: both segments come back.
    ASSERT_TRUE(Play({Trigger(redoList[1])}));
    EXPECT_EQ(Signatures().size(), 3u);
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->Command(redoList[0])->isEnabled());
}

// View > Origin from its menu item and from its button: its own prompt replaces the item's status
// tip, and Esc leaves neither the panes nor the tip showing it. Esc that starts the segment tool
// again drops the prompt of the end it no longer waits for.
TEST_F(DesignerFaultWindow, EachToolsPromptReplacesTheLastAndLeavesWithIt)
{
    using namespace designer_faults;
    constexpr int kOrigin = 33301;
    auto* bar = frame->findChild<CEnhStatusBar*>();
    ASSERT_NE(bar, nullptr);
    struct Shown
    {
        std::string left, right, tip;
    };
    std::vector<Shown> shown;
    const auto read = [this, bar, &shown] {
        return [this, bar, &shown] {
            shown.push_back({StatusPane(*frame, 0), StatusPane(*frame, 1), bar->currentMessage().toStdString()});
        };
    };
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);

    ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 0.0f), Hover(30.0f, 20.0f), read(), Key(Qt::Key_Escape), read(),
                      EndCommand()}));
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_EQ(shown[0].right, LanguageLibrary::GetText(278));
    EXPECT_NE(shown[1].right, shown[0].right);
    EXPECT_NE(shown[1].left, shown[0].left);

    QMenu* viewMenu = nullptr;
    for (QMenu* menu : frame->menuBar()->findChildren<QMenu*>())
        if (menu->title().remove('&') == "View")
            viewMenu = menu;
    ASSERT_NE(viewMenu, nullptr);
    QAction* origin = Action(kOrigin);
    ASSERT_TRUE(viewMenu->actions().contains(origin));
    ASSERT_EQ(origin->text(), "Origin");
    QToolButton* button = nullptr;
    for (QToolButton* candidate : frame->findChildren<QToolButton*>())
        if (candidate->defaultAction() == origin && candidate->isVisible())
            button = candidate;
    ASSERT_NE(button, nullptr);
    const std::string tip = origin->statusTip().toStdString();
    ASSERT_FALSE(tip.empty());
    const std::string prompt = LanguageLibrary::GetText(62766);

    // The menu opened from the bar, the cursor on the item, then Enter.
    // Each way first waits for Origin to be offered again: the frame gives a command back at its
    // next update of the states after the tool that held it ended.
    const std::vector<std::function<void()>> fromMenu = {
        [&] {
            ASSERT_TRUE(AwaitEnabled(*origin, triggerWaiting, playStopped));
            frame->menuBar()->setActiveAction(viewMenu->menuAction());
        },
        [&] {
            ASSERT_TRUE(viewMenu->isVisible());
            QTest::mouseMove(viewMenu, viewMenu->actionGeometry(origin).center());
            EXPECT_EQ(viewMenu->activeAction(), origin);
            EXPECT_EQ(bar->currentMessage().toStdString(), tip);
        },
        [&] { QTest::keyClick(viewMenu, Qt::Key_Return); }};
    const std::vector<std::function<void()>> fromButton = {[&] {
        ASSERT_TRUE(AwaitEnabled(*origin, triggerWaiting, playStopped));
        QTest::mouseMove(button);
        EXPECT_EQ(bar->currentMessage().toStdString(), tip);
        QTest::mouseClick(button, Qt::LeftButton);
    }};
    for (const auto& [how, start] : {std::pair{"menu", fromMenu}, std::pair{"button", fromButton}})
    {
        SCOPED_TRACE(how);
        shown.clear();
        std::vector<std::function<void()>> steps = start;
        // The panes are read once the tool waits for its point, however long the click took to
        // reach it: the next steps are held until then.
        auto readWhenWaiting = std::make_shared<std::function<void()>>();
        *readWhenWaiting = [this, again = std::weak_ptr<std::function<void()>>(readWhenWaiting), take = read()] {
            if (InputLoopRunning == 0 && !playStopped)
            {
                triggerWaiting = true;
                if (const auto retry = again.lock())
                    QTimer::singleShot(10, *retry);
                return;
            }
            triggerWaiting = false;
            take();
        };
        steps.insert(steps.end(), {[readWhenWaiting] { (*readWhenWaiting)(); }, Key(Qt::Key_Escape), read()});
        ASSERT_TRUE(Play(steps));
        EXPECT_EQ(InputLoopRunning, 0);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].left, prompt);
        EXPECT_EQ(shown[0].right, "");
        EXPECT_EQ(shown[0].tip, "");
        EXPECT_EQ(shown[1].left, "");
        EXPECT_EQ(shown[1].right, "");
        EXPECT_EQ(shown[1].tip, "");
    }
    EXPECT_FALSE(app->GetDocument()->IsModified());
}

// Commands that could not act said nothing. Print directly without a printer (none is installed
// for the offscreen platform) and Fit technical sheets without a sheet each say why, in a box,
// and leave the drawing unmodified.
TEST_F(DesignerFaultWindow, PrintDirectlyAndFitSheetsSayWhyTheyCannotAct)
{
    constexpr int kPrintDirectly = 57608;
    constexpr int kFitSheets = 33355;
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty()) << "the test needs a machine without printers";
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
    ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 0.0f), Click(100.0f, 0.0f), EndCommand()}));
    app->GetDocument()->SetModifiedFlag(false);
    struct Case
    {
        int command;
        int text;
    };
    for (const Case& c : {Case{kPrintDirectly, 62767}, Case{kFitSheets, 62768}})
    {
        boxes.boxes.clear();
        ASSERT_TRUE(Play({Trigger(c.command)})) << c.command;
        ASSERT_EQ(boxes.Texts().size(), 1u) << c.command;
        EXPECT_EQ(boxes.Texts()[0], LanguageLibrary::GetText(c.text)) << c.command;
        EXPECT_FALSE(app->GetDocument()->IsModified()) << c.command;
    }
}

// Fit technical sheets with a sheet in the drawing: the sheet's useful area of 100 x 50 comes to
// frame the drawing of 300 x 100, three times as large, and the drawing is modified.
TEST_F(DesignerFaultWindow, FitTechnicalSheetsFramesTheDrawing)
{
    constexpr int kFitSheets = 33355;
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-100.0f, -100.0f, 400.0f, 250.0f);
    ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 0.0f), Click(300.0f, 0.0f), EndCommand()}));
    ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 100.0f), Click(300.0f, 100.0f), EndCommand()}));
    const CListAsso none;
    auto* contents = new CSuperBase;
    contents->AddEntity(new CBddSurfUtile(0, 0, 100, 50, 1, none, 1, LineTypes::Axis, 0));
    auto* sheet = new CBddSousDessin(0, 0, 0, 1, 1, "sheet.des", contents, 0, none, 1, LineTypes::Cut, 0);
    sheet->SetTechnicalSheet(1);
    Drawing().AddEntity(sheet);
    app->GetDocument()->SetModifiedFlag(false);
    boxes.boxes.clear();
    ASSERT_TRUE(Play({Trigger(kFitSheets)}));
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().front();
    EXPECT_NEAR(sheet->GetScale(), 3.0f, 0.05f);
    EXPECT_TRUE(app->GetDocument()->IsModified());
}

// Help on a desktop that names no program for web pages (no default for the type, no BROWSER):
// xdg-open, which Qt starts on a desktop platform (xcb) and counts as opened, would fail alone;
// the program says where the guide lies instead.
TEST_F(DesignerFaultWindow, HelpWithoutABrowserSaysWhereTheGuideIs)
{
    constexpr int kHelp = 57667;
    const std::string guide = CMainFrame::BuiltHelpFilePath("ENU").string();
    ASSERT_TRUE(fs::exists(guide)) << guide;
    // The system's folders of desktop entries left out, as on a machine without a browser.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const char* name : {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "BROWSER"})
    {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    const fs::path empty = home.Path() / "no-desktop-entries";
    fs::create_directories(empty);
    ::setenv("XDG_DATA_DIRS", empty.c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", empty.c_str(), 1);
    ::unsetenv("BROWSER");
    boxes.boxes.clear();
    const bool played = Play({Trigger(kHelp)});
    for (const auto& [name, value] : saved)
    {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    ASSERT_TRUE(played);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], FillTextArguments(LanguageLibrary::GetText(62412), {guide}));
}

// A double click on a text opens its sheet; the text made shorter there leaves no trace of its
// old end on the view: the view shows what a full repaint shows.
TEST_F(EditedTextWindow, ATextShortenedInItsSheetLeavesNoGhost)
{
    const auto shorten = [] {
        QWidget* sheet = QApplication::activeModalWidget();
        ASSERT_NE(sheet, nullptr) << "no sheet opened";
        auto* edit = sheet->findChild<QPlainTextEdit*>("1470");
        ASSERT_NE(edit, nullptr);
        edit->setPlainText("A");
        auto* ok = sheet->findChild<QPushButton*>("1");
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    };
    ASSERT_TRUE(Play({[this] { QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, At(20.0f, 0.0f)); }, shorten}));
    ASSERT_EQ(text->GetText(), "A");
    EXPECT_TRUE(app->GetDocument()->IsModified());
    EXPECT_EQ(GhostPixels(), 0);
}

// Modify > Text > Smaller on a picked text: while the command waits for the next text, the view
// already shows the smaller text alone, as a full repaint does.
TEST_F(EditedTextWindow, ATextMadeSmallerLeavesNoGhost)
{
    constexpr int kSmaller = 32865;
    int ghosts = -1;
    ASSERT_TRUE(Play({Trigger(kSmaller), Click(20.0f, 0.0f),
                      [this, &ghosts] {
                          ASSERT_EQ(InputLoopRunning, 1) << "the command no longer waits for a text";
                          ghosts = GhostPixels();
                      },
                      EndCommand()}));
    EXPECT_LT(text->GetRadius(), 12.0f);
    EXPECT_EQ(ghosts, 0);
}

// Modify > Text > Font: the font is asked, and the picked text takes the face chosen.
TEST_F(EditedTextWindow, FontAsksTheFaceAndThePickedTextTakesIt)
{
    constexpr int kFont = 33391;
    const auto choose = [](const char* family) {
        return [family] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no font asked";
            dialog->setCurrentFont(QFont(QString::fromLatin1(family)));
            dialog->accept();
        };
    };
    const auto cancel = [] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no font asked";
        dialog->reject();
    };
    ASSERT_TRUE(Play({Trigger(kFont), cancel}));
    EXPECT_EQ(text->GetFontName(), "DejaVu Sans");
    EXPECT_FALSE(app->GetDocument()->IsModified());
    ASSERT_TRUE(Play({Trigger(kFont), choose("DejaVu Serif"), Click(20.0f, 0.0f), EndCommand()}));
    EXPECT_EQ(text->GetFontName(), "DejaVu Serif");
    EXPECT_TRUE(app->GetDocument()->IsModified());
}
