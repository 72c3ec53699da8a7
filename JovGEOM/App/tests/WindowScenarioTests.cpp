// A designer's sessions at the real main window: the frame's own actions are triggered, the
// drawing view gets mouse and key events, the dialogs the commands open are filled in as a user
// fills them in. Every file written is read back by an outside program.
#include "WidgetApplication.h"

#include <App/CJovGEOMApp.h>
#include <App/CJovGEOMView.h>
#include <App/CMainFrame.h>

#include <Database/CBdd.h>
#include <Database/CBddText.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/ModeFlags.h>
#include <DialogWidgets/QtValuePromptProvider.h>
#include <Services/ProgramProfile.h>
#include <Database/CCurrentSelect.h>
#include <Input/CSAISIE.h>
#include <Output/CEG.h>
#include <Profile/CProfile.h>
#include <Shell/CJovGEOMDoc.h>
#include <Services/ValuePrompt.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/TemporaryHome.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QPrinter>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr int kNew = 57600;
constexpr int kOpen = 57601;
constexpr int kSave = CJovGEOMDoc::ID_FILE_SAVE;
constexpr int kSaveAs = CJovGEOMDoc::ID_FILE_SAVE_AS;
constexpr int kExport = CJovGEOMDoc::ID_FILE_EXPORT;
constexpr int kSegments = 32791;
constexpr int kRectangles = 33018;
constexpr int kDistanceDimension = 32798;
constexpr int kCreaseAtCursor = 33621;
constexpr int kUndo = 33413;
constexpr int kRedo = 33414;
constexpr int kSelect = 32790;
constexpr int kMove = 32887;
constexpr int kPlotInPlace = 33262;
constexpr int kFit = 32785;
constexpr int kPrint = 57607;
constexpr int kPrintPreview = 57609;
constexpr int kOptions = 33175;
constexpr int kNativeFilesPage = 2;

// What one entity is, for comparing drawings: type, line type, position and size, rounded.
std::string Signature(CBdd& entity)
{
    std::ostringstream out;
    out << entity.GetType() << " lt" << static_cast<int>(entity.GetLineType()) << " " << std::lround(entity.GetX())
        << "," << std::lround(entity.GetY()) << " r" << std::lround(entity.GetRadius()) << " a"
        << std::lround(entity.GetAngle());
    return out.str();
}

// The 1-based pair of a "description|patterns|..." filter whose patterns hold the file's
// extension, as a user picks the file type; 1 when none does.
int32_t FilterIndexOf(const std::string& filter, const std::string& file)
{
    const std::string wanted = "*" + fs::path(file).extension().string();
    std::vector<std::string> parts;
    std::istringstream in(filter);
    for (std::string part; std::getline(in, part, '|');)
        parts.push_back(part);
    for (std::size_t k = 1; k < parts.size(); k += 2)
    {
        std::istringstream patterns(parts[k]);
        for (std::string pattern; std::getline(patterns, pattern, ';');)
            if (pattern == wanted)
                return static_cast<int32_t>(k / 2 + 1);
    }
    return 1;
}

class WindowScenario : public testing::Test
{
protected:
    void SetUp() override
    {
        WidgetApplication();
        ::unsetenv("JOVGEOM_INSTALL_ROOT");
        ResetModeFlags();
        InputLoopRunning = 0;
        InputCancelRequested = 0;
        SetValuePromptProvider(&prompts);
        CMainFrame::SetFileDialog([this](const FileDialogRequest& request) {
            FileDialogAnswer answer;
            dialogs.push_back(request);
            if (!nextFile.empty())
            {
                answer.accepted = true;
                answer.path = nextFile;
                answer.filterIndex = FilterIndexOf(request.filter, nextFile);
                nextFile.clear();
            }
            return answer;
        });
        app = std::make_unique<CJovGEOMApp>(home.Path() / "bin" / "JovGEOM", CLanguageLibrary::SystemLanguages{});
        app->SetSplashPause([](int) {});
        ASSERT_TRUE(app->InitInstance({}));
        frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        frame->showNormal();
        frame->resize(1000, 760);
        view = frame->GetView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        Settle();
    }
    void TearDown() override
    {
        // The window as the session left it, kept with the test's artefacts when asked for.
        if (const char* folder = std::getenv("JOV_TEST_ARTEFACTS"); folder && frame)
        {
            const auto* test = testing::UnitTest::GetInstance()->current_test_info();
            frame->grab().save(QString::fromStdString(std::string(folder) + "/" + test->name() + ".png"));
        }
        app->ExitInstance(0);
        app.reset();
        CMainFrame::SetFileDialog(nullptr);
        SetValuePromptProvider(nullptr);
        ResetModeFlags();
        InputLoopRunning = 0;
        InputCancelRequested = 0;
    }

    // The main window's action of a command, found as the menus and bars hold it.
    QAction* Action(int id) const { return frame->findChild<QAction*>(QStringLiteral("cmd%1").arg(id)); }

    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Runs the steps one after the other from the event loop, 30 ms apart, so that each is taken
    // by the loops the ones before opened (a command's point input, a dialog). A step that waits
    // for its command to be enabled holds the next ones back until it has triggered it. True when
    // every step ran and the loops ended within the time limit; else the input is stopped, from
    // inside whatever loop is still open, and the modal dialog rejected.
    bool Play(std::vector<std::function<void()>> steps, int limitMs = 30000)
    {
        auto queue = std::make_shared<std::deque<std::function<void()>>>(steps.begin(), steps.end());
        auto done = std::make_shared<bool>(false);
        auto next = std::make_shared<std::function<void()>>();
        *next = [this, queue, done, next] {
            if (triggerWaiting)
            {
                QTimer::singleShot(30, *next);
                return;
            }
            if (queue->empty())
            {
                *done = true;
                return;
            }
            std::function<void()> step = std::move(queue->front());
            queue->pop_front();
            QTimer::singleShot(30, *next);
            step();
        };
        auto stop = [queue] {
            queue->clear();
            if (QWidget* modal = QApplication::activeModalWidget())
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
            RequestInputCancel();
        };
        QTimer::singleShot(0, *next);
        // A step's loop that outlives the limit keeps this function from looking at the clock.
        QTimer watchdog;
        bool stopped = false;
        watchdog.setInterval(std::max(limitMs, 1));
        QObject::connect(&watchdog, &QTimer::timeout, [stop, &watchdog, &stopped] {
            stopped = true;
            stop();
            watchdog.setInterval(200);
        });
        watchdog.start();
        QElapsedTimer clock;
        clock.start();
        while (!*done && clock.elapsed() < limitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        watchdog.stop();
        if (!*done)
        {
            stop();
            Settle();
        }
        *next = nullptr;
        Settle();
        return *done && !stopped;
    }

    std::function<void()> Trigger(int id)
    {
        return [this, id] {
            QAction* action = Action(id);
            ASSERT_NE(action, nullptr) << "no action for command " << id;
            // The states follow the drawing at the frame's idle update, as a user sees them.
            QElapsedTimer clock;
            clock.start();
            triggerWaiting = true;
            while (!action->isEnabled() && clock.elapsed() < 2000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            triggerWaiting = false;
            ASSERT_TRUE(action->isEnabled()) << "command " << id << " is disabled";
            action->trigger();
        };
    }
    QPoint At(float x, float y) const
    {
        const CEG* engine = view->GetEngine();
        return QPoint(engine->WorldToDeviceX(x), engine->WorldToDeviceY(y));
    }
    std::function<void()> Click(float x, float y)
    {
        return [this, x, y] {
            const QPoint at = At(x, y);
            QTest::mouseMove(view, at);
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
        };
    }
    std::function<void()> Hover(float x, float y)
    {
        return [this, x, y] {
            const QPoint at = At(x, y);
            QCursor::setPos(view->mapToGlobal(at));
            QTest::mouseMove(view, at);
        };
    }
    std::function<void()> Key(Qt::Key key)
    {
        return [this, key] { QTest::keyClick(view, key); };
    }
    // The keyboard entry that a digit key opens: both values typed ("R" before a value makes it
    // an offset from the last point), then its OK button.
    std::function<void()> TypeCoordinates(const QString& x, const QString& y)
    {
        return [x, y] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "the coordinate entry did not open";
            auto* editX = dialog->findChild<QLineEdit*>(QStringLiteral("1007"));
            auto* editY = dialog->findChild<QLineEdit*>(QStringLiteral("1008"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_TRUE(editX && editY && buttons);
            for (auto [edit, text] : {std::pair{editX, x}, std::pair{editY, y}})
            {
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Backspace);
                QTest::keyClicks(edit, text);
            }
            QAbstractButton* ok = buttons->button(QDialogButtonBox::Ok);
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton);
        };
    }
    // In the options sheet the command opened: the page shown, its boxes set as a user clicks
    // them, then OK.
    std::function<void()> SetOptionBoxes(int page, std::vector<std::pair<const char*, bool>> settings)
    {
        return [page, settings] {
            QWidget* sheet = QApplication::activeModalWidget();
            ASSERT_NE(sheet, nullptr) << "the options sheet did not open";
            auto* pages = sheet->findChild<QTabWidget*>(QStringLiteral("pages"));
            ASSERT_NE(pages, nullptr);
            pages->setCurrentIndex(page);
            for (const auto& [box, checked] : settings)
            {
                auto* check = pages->widget(page)->findChild<QCheckBox*>(QString::fromUtf8(box));
                ASSERT_NE(check, nullptr) << box;
                ASSERT_TRUE(check->isEnabled()) << box;
                // On the box itself: a click beside the label's end misses the button.
                if (check->isChecked() != checked)
                    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier,
                                      QPoint(check->height() / 2, check->height() / 2));
                ASSERT_EQ(check->isChecked(), checked) << box;
            }
            auto* ok = sheet->findChild<QPushButton*>(QStringLiteral("1"));
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton);
        };
    }
    std::function<void()> EndCommand()
    {
        return [this] {
            for (int i = 0; i < 3 && InputLoopRunning; ++i)
                QTest::keyClick(view, Qt::Key_Escape);
        };
    }

    CSuperBase& Drawing() const { return *app->GetDocument()->GetDatabase(); }
    std::vector<std::string> Signatures() const
    {
        std::vector<std::string> all;
        CSuperBase& drawing = Drawing();
        for (int32_t key = 1; key <= drawing.GetCount(); ++key)
            if (CBdd* entity = drawing.GetEntityAt(key); entity != nullptr && !entity->IsErased())
                all.push_back(Signature(*entity));
        std::sort(all.begin(), all.end());
        return all;
    }
    int Count(int lineType) const
    {
        int n = 0;
        CSuperBase& drawing = Drawing();
        for (int32_t key = 1; key <= drawing.GetCount(); ++key)
            if (CBdd* entity = drawing.GetEntityAt(key);
                entity != nullptr && !entity->IsErased() && entity->GetLineType() == lineType)
                ++n;
        return n;
    }

    // The plotter writes into an existing file that stands for its port.
    std::string PlotToFile(const std::string& name)
    {
        const std::string port = (home.Path() / name).string();
        std::ofstream(port).flush();
        Profile::CProfile& profile = GetProgramProfile();
        for (auto [key, value] :
             {std::pair{"gauche", "0"}, std::pair{"bas", "0"}, std::pair{"droit", "1000"}, std::pair{"haut", "700"},
              std::pair{"Echelle", "1"}, std::pair{"buffer", "4096"}, std::pair{"temps", "0"}})
            profile.WriteProfileString("Traceur", key, value);
        profile.WriteProfileString("Traceur", "port", port);
        EXPECT_TRUE(Play({Trigger(kPlotInPlace)}));
        return port;
    }

    // hp2xx's reading of a plot, as a DXF in true size; then ezdxf's "<lines> <total length>".
    std::string PlotSummary(const std::string& plot)
    {
        const std::string dxf = plot + ".dxf";
        std::string output;
        EXPECT_EQ(TestSupport::RunProcess({"hp2xx", "-t", "-q", "-m", "dxf", "-f", dxf, plot}, output), 0)
            << "scripts/setup installs hp2xx\n"
            << output;
        return DxfSummary(dxf);
    }
    // ezdxf's LINE entities by layer: "<layer> <count> <total length>" lines, sorted; the
    // dimension's own layer left out.
    static std::string DxfLayerLengths(const std::string& dxf)
    {
        const std::string script = "import sys, math, ezdxf\n"
                                   "doc = ezdxf.readfile(sys.argv[1])\n"
                                   "layers = {}\n"
                                   "for e in doc.modelspace().query('LINE'):\n"
                                   "    n, t = layers.get(e.dxf.layer, (0, 0.0))\n"
                                   "    layers[e.dxf.layer] = (n + 1, t + math.dist(e.dxf.start, e.dxf.end))\n"
                                   "for name in sorted(layers):\n"
                                   "    if 'im' in name.lower() or 'cot' in name.lower(): continue\n"
                                   "    print(name, layers[name][0], round(layers[name][1]))\n";
        std::string out;
        EXPECT_EQ(TestSupport::RunProcess({TestSupport::Python3(), "-c", script, dxf}, out), 0)
            << "ezdxf (scripts/setup: python3-ezdxf): " << out;
        return out;
    }
    static std::string DxfSummary(const std::string& dxf)
    {
        const std::string script = "import sys, math, ezdxf\n"
                                   "doc = ezdxf.readfile(sys.argv[1])\n"
                                   "n = 0; total = 0.0\n"
                                   "for e in doc.modelspace().query('LINE'):\n"
                                   "    n += 1; total += math.dist(e.dxf.start, e.dxf.end)\n"
                                   "print(n, round(total))\n";
        std::string out;
        EXPECT_EQ(TestSupport::RunProcess({TestSupport::Python3(), "-c", script, dxf}, out), 0)
            << "ezdxf (scripts/setup: python3-ezdxf): " << out;
        return out;
    }

    TestSupport::TemporaryHome home;
    TestSupport::MessageRecorder boxes;
    QtValuePromptProvider prompts;
    std::unique_ptr<CJovGEOMApp> app;
    CMainFrame* frame = nullptr;
    CJovGEOMView* view = nullptr;
    std::string nextFile;
    std::vector<FileDialogRequest> dialogs;
    bool triggerWaiting = false;
};

TEST_F(WindowScenario, AFreshStartShowsNoWarningAndDrawsTextsWithTheShippedStrokeFont)
{
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
    EXPECT_EQ(frame->windowTitle().toStdString().find("sansnom"), std::string::npos);
    EXPECT_NE(frame->windowTitle().toStdString().find("Untitled"), std::string::npos)
        << frame->windowTitle().toStdString();
    // The line-type box shows the type new lines take: cut.
    auto* lineTypes = frame->findChild<QComboBox*>(QString::number(CMainFrame::kPenCombo));
    ASSERT_NE(lineTypes, nullptr);
    EXPECT_TRUE(lineTypes->isEnabled());
    EXPECT_EQ(lineTypes->currentIndex(), LineTypes::Cut);

    // A text without a font face, fitted in the view: its strokes change the picture.
    const QImage before = view->Composed();
    Drawing().AddEntity(
        new CBddText(0.0f, 0.0f, 0.0f, 20.0f, 0, CListAsso(), 0, LineTypes::Cut, 0, 0.0f, 1, 1, "JOV 123", "", 400, 0));
    ASSERT_TRUE(Play({Trigger(kFit)}));
    const QImage after = view->Composed();
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            changed += after.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
    EXPECT_GT(changed, 200) << "the text drew no strokes";
}

TEST_F(WindowScenario, ADesignersSessionDrawsSavesAndReopensTheBlank)
{
    // 1. New drawing, then a 100 x 60 mm rectangle of cut lines: one corner clicked, the other
    // typed.
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
    ASSERT_TRUE(
        Play({Trigger(kRectangles), Click(0.0f, 0.0f), Key(Qt::Key_1), TypeCoordinates("R100", "R60"), EndCommand()}));
    const std::vector<std::string> rectangle{"1 lt1 0,30 r30 a90", "1 lt1 100,30 r30 a90", "1 lt1 50,0 r50 a0",
                                             "1 lt1 50,60 r50 a180"};
    ASSERT_EQ(Signatures(), rectangle) << "four cut edges, 60 and 100 mm long";
    const int cuts = Count(LineTypes::Cut);

    // 2. A line across it, made a crease at the cursor.
    ASSERT_TRUE(Play({Trigger(kSegments), Click(-10.0f, 30.0f), Click(110.0f, 30.0f), EndCommand()}));
    ASSERT_EQ(Count(LineTypes::Cut), cuts + 1);
    ASSERT_TRUE(Play({Hover(40.0f, 30.0f), Trigger(kCreaseAtCursor)}));
    EXPECT_EQ(Count(LineTypes::Crease), 1);
    EXPECT_EQ(Count(LineTypes::Cut), cuts);

    // 3. A dimension of the bottom edge, undone and redone.
    const std::vector<std::string> beforeDimension = Signatures();
    ASSERT_TRUE(Play(
        {Trigger(kDistanceDimension), Click(0.0f, 0.0f), Click(100.0f, 0.0f), Click(50.0f, -20.0f), EndCommand()}));
    const std::vector<std::string> withDimension = Signatures();
    ASSERT_EQ(withDimension.size(), beforeDimension.size() + 1) << "no dimension added";
    EXPECT_EQ(Count(LineTypes::Dimension), 1);
    ASSERT_TRUE(Play({Trigger(kUndo)}));
    EXPECT_EQ(Signatures(), beforeDimension);
    ASSERT_TRUE(Play({Trigger(kRedo)}));
    EXPECT_EQ(Signatures(), withDimension);

    // 4. Saved: the untitled drawing asks for a name, with no false write-protection error.
    const std::string native = (home.Path() / "blank.des").string();
    nextFile = native;
    ASSERT_TRUE(Play({Trigger(kSave)}));
    ASSERT_TRUE(fs::exists(native));
    for (const auto& box : boxes.boxes)
        EXPECT_EQ(box.text.find("protected"), std::string::npos) << box.text;
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back().name, "Untitled");

    // 5. Saved as a second native file, exported as DXF and HPGL through the Export dialog: ezdxf
    // reads the four cut edges (320 mm) and the crease (120 mm), hp2xx the plot.
    const std::string copy = (home.Path() / "blank-copy.des").string();
    nextFile = copy;
    ASSERT_TRUE(Play({Trigger(kSaveAs)}));
    EXPECT_TRUE(fs::exists(copy));
    const std::string dxf = (home.Path() / "blank.dxf").string();
    const std::string hpgl = (home.Path() / "blank.plt").string();
    for (const std::string& file : {dxf, hpgl})
    {
        nextFile = file;
        ASSERT_TRUE(Play({Trigger(kExport)}));
        ASSERT_TRUE(fs::exists(file)) << file;
    }
    EXPECT_EQ(DxfLayerLengths(dxf), "Crease 1 120\nCut 4 320\n");
    {
        std::istringstream exported(PlotSummary(hpgl));
        int lines = 0;
        double length = 0.0;
        exported >> lines >> length;
        EXPECT_GE(lines, 5);
        EXPECT_GE(length, 440.0);
    }

    // 6. Plotted to a file, read by hp2xx: the four edges and the crease, 2 x 160 + 120 mm at
    // least (the dimension adds its own lines).
    const std::string plot = PlotToFile("blank.plt");
    std::istringstream summary(PlotSummary(plot));
    int lines = 0;
    double length = 0.0;
    summary >> lines >> length;
    EXPECT_GE(lines, 5);
    EXPECT_GE(length, 440.0);

    // 7. Closed (a new drawing) and reopened: the same entities.
    ASSERT_TRUE(Play({Trigger(kNew)}));
    EXPECT_TRUE(Signatures().empty());
    nextFile = native;
    ASSERT_TRUE(Play({Trigger(kOpen)}));
    EXPECT_EQ(Signatures(), withDimension);
}

// The native save's two clean-up options, each set through the options sheet with the other one
// off: a segment drawn twice is merged, a segment shorter than the tolerance is dropped, only when
// the option is on. The save asks nothing either way. First, on a fresh profile, the sheet is only
// opened and closed with OK: it writes the boxes as it showed them, and the save must still keep
// the drawing as drawn, as it did before the sheet was ever opened.
TEST_F(WindowScenario, SavingCleansTheDrawingOnlyAsTheNativeFileOptionsAsk)
{
    const std::string line = "1 lt1 50,20 r50 a0";
    const std::string dot = "1 lt1 0,40 r0 a0";
    struct Case
    {
        std::vector<std::pair<const char*, bool>> options; // merge (1383) and clean-up (1384) boxes
        bool dotDrawn;                                     // else the line is drawn a second time
        std::vector<std::string> reopened;
    };
    const Case cases[] = {
        {{}, true, {dot, line}},
        {{{"1383", true}, {"1384", false}}, false, {line}},
        {{{"1383", false}, {"1384", false}}, false, {line, line}},
        {{{"1383", false}, {"1384", true}}, true, {line}},
        {{{"1383", false}, {"1384", false}}, true, {dot, line}},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "case " << ++n);
        ASSERT_TRUE(Play({Trigger(kNew)}));
        view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
        ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 20.0f), Click(100.0f, 20.0f), EndCommand()}));
        if (c.dotDrawn)
            ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 40.0f), Key(Qt::Key_1), TypeCoordinates("R0.01", "R0"),
                              EndCommand()}));
        else
            ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 20.0f), Click(100.0f, 20.0f), EndCommand()}));
        const std::vector<std::string> drawn{c.dotDrawn ? dot : line, line};
        ASSERT_EQ(Signatures(), drawn);

        ASSERT_TRUE(Play({Trigger(kOptions), SetOptionBoxes(kNativeFilesPage, c.options)}));
        const int boxesBefore = boxes.Count();
        const std::string file = (home.Path() / ("cleaned" + std::to_string(n) + ".des")).string();
        nextFile = file;
        ASSERT_TRUE(Play({Trigger(kSave)}));
        ASSERT_TRUE(fs::exists(file));
        EXPECT_EQ(boxes.Count(), boxesBefore) << "the save asked: " << boxes.boxes.back().text;

        ASSERT_TRUE(Play({Trigger(kNew)}));
        nextFile = file;
        ASSERT_TRUE(Play({Trigger(kOpen)}));
        EXPECT_EQ(Signatures(), c.reopened);
    }
}

TEST_F(WindowScenario, TheSampleCartonIsOpenedItsEdgeMovedAndPlotted)
{
    const std::string sample = (fs::path(JOV_SOURCE_DIR) / "samples" / "carton.des").string();
    nextFile = sample;
    ASSERT_TRUE(Play({Trigger(kOpen)}));
    const std::vector<std::string> opened = Signatures();
    ASSERT_GT(opened.size(), 10u);
    // The opened drawing is fitted: its extents lie inside the view.
    float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    CSuperBase& drawing = Drawing();
    CBdd* edge = nullptr;
    for (int32_t key = 1; key <= drawing.GetCount(); ++key)
        if (CBdd* entity = drawing.GetEntityAt(key); entity && entity->GetType() == 1 &&
                                                     entity->GetLineType() == LineTypes::Cut &&
                                                     (edge == nullptr || entity->GetRadius() > edge->GetRadius()))
            edge = entity;
    ASSERT_NE(edge, nullptr) << "the sample has no cut segment";
    for (int32_t key = 1; key <= drawing.GetCount(); ++key)
        if (CBdd* entity = drawing.GetEntityAt(key))
        {
            box[0] = std::min(box[0], entity->GetX());
            box[1] = std::min(box[1], entity->GetY());
            box[2] = std::max(box[2], entity->GetX());
            box[3] = std::max(box[3], entity->GetY());
        }
    const QRect client = view->rect();
    EXPECT_TRUE(client.contains(At(box[0], box[1]))) << box[0] << " " << box[1];
    EXPECT_TRUE(client.contains(At(box[2], box[3]))) << box[2] << " " << box[3];

    // The longest cut edge picked by a click on its middle, then moved 10 mm to the right.
    const float ex = edge->GetX();
    const float ey = edge->GetY();
    ASSERT_TRUE(Play({Trigger(kSelect), Click(ex, ey), EndCommand()}));
    EXPECT_EQ(CurSel.GetCount(), 1);
    ASSERT_TRUE(Play({Trigger(kMove), Click(ex, ey), Click(ex + 10.0f, ey), EndCommand()}));
    EXPECT_NEAR(edge->GetX(), ex + 10.0f, 0.5f);
    EXPECT_NEAR(edge->GetY(), ey, 0.5f);
    EXPECT_EQ(Signatures().size(), opened.size());

    const std::string plot = PlotToFile("carton.plt");
    std::istringstream summary(PlotSummary(plot));
    int lines = 0;
    summary >> lines;
    EXPECT_GT(lines, 10);
}

TEST_F(WindowScenario, PrintAndPrintPreviewPrintTheDrawingThroughTheToolkitsPrinter)
{
    const std::string sample = (fs::path(JOV_SOURCE_DIR) / "samples" / "carton.des").string();
    nextFile = sample;
    ASSERT_TRUE(Play({Trigger(kOpen)}));
    struct Case
    {
        int command;
        const char* file;
    };
    for (const Case& c : {Case{kPrint, "print.pdf"}, Case{kPrintPreview, "preview.pdf"}})
    {
        // The printer the print dialog would hand back, set to a PDF file.
        QPrinter printer(QPrinter::HighResolution);
        const std::string pdf = (home.Path() / c.file).string();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        CJovGEOMView::SetPrinterChooser([&printer](CJovGEOMView&, bool) { return &printer; });
        ASSERT_TRUE(Play({Trigger(c.command)}));
        CJovGEOMView::SetPrinterChooser(nullptr);
        std::string info;
        ASSERT_EQ(TestSupport::RunProcess({"pdfinfo", pdf}, info), 0) << "scripts/setup installs poppler-utils\n"
                                                                      << info;
        const std::size_t pages = info.find("Pages:");
        ASSERT_NE(pages, std::string::npos) << info;
        EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;
        // Ghostscript's picture of the page: the die lines leave dark pixels on the white page.
        const std::string png = pdf + ".png";
        std::string output;
        ASSERT_EQ(TestSupport::RunProcess({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r50",
                                           "-sOutputFile=" + png, pdf},
                                          output),
                  0)
            << output;
        const QImage page(QString::fromStdString(png));
        ASSERT_FALSE(page.isNull());
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 160 ? 1 : 0;
        EXPECT_GT(dark, 300) << c.file;
    }
}

TEST_F(WindowScenario, ARightClickOnTheViewShowsItsContextMenu)
{
    ASSERT_TRUE(Play({Trigger(kNew)}));
    QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    Settle();
    auto* menu = view->findChild<QMenu*>(QStringLiteral("contextMenu373"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // The items are the window's own actions: the same objects the menus and keys trigger.
    std::vector<QAction*> items;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
        {
            items.push_back(action);
            EXPECT_FALSE(action->text().isEmpty()) << action->objectName().toStdString();
        }
    EXPECT_GE(items.size(), 8u);
    for (int id : {CJovGEOMView::kEditEntityCommand, kUndo, kRedo, kMove, kFit})
        EXPECT_NE(std::find(items.begin(), items.end(), Action(id)), items.end()) << id;
    // Nothing under the cursor: the edit entry is there but disabled.
    EXPECT_FALSE(Action(CJovGEOMView::kEditEntityCommand)->isEnabled());
    menu->hide();
}
} // namespace
