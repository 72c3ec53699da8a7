// Random sessions at the 3D program's main window: commands picked from the window's own command
// table in orders nobody planned, clicks, drags and keys in the active view between them, and
// every dialog answered by OK or Cancel as the list says. After each action the program must
// still answer, log no error and every open design hold together; at the end the active design,
// saved under a new name and opened again, must hold the same content: its shapes, every fold's
// angle at every step, the solids' placements, the points of view, the materials and the
// triangles of every shape.
//
// A session is a list of actions made from a seed (JOV_MONKEY_SEEDS, "1,2"; each
// JOV_MONKEY_ACTIONS long) or read from a file (JOV_MONKEY_REPLAY); the list is written to
// JOV_MONKEY_OUT (or monkey/ in the folder the test runs in) before it runs (scripts/monkey).
// Each list begins with how its session begins, "new" or "sample", so that a list replayed, or
// the lists of a seed replayed one after the other, meet what the sessions met.
#include "MainWindowTest.h"

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFace.h>
#include <JovFactory/JovFactoryVisitorConst.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovLinkage.h>
#include <JovFactory/JovLookPosition.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>

#include <TestSupport/CapturingAppender.h>
#include <TestSupport/SessionList.h>
#include <TestSupport/StateRecords.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Jov3DShellTest;

namespace Jov3DRandomSessionTest
{
namespace fs = std::filesystem;

// Commands a random session leaves alone: they end the program, start outside programs or the
// network (exports run the job runner and a viewer, uploads, help, remote support), print, or
// make a video; each is tested on its own.
const std::set<int> kLeftAlone = {
    57665, 57669, 32874, 57606, 57607, 57609, 32919, 32969, 33000, 33002, 32787,
    32822, 32830, 32865, 32872, 32885, 32973, 32974, 32990, 32999, 33003,
};
constexpr int kOpen = 57601;
constexpr int kSaveAs = 57604;

std::vector<std::string> MakeSession(uint64_t seed, int count, const std::vector<int>& commands)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> place(0.05, 0.95);
    const char* keys[] = {"Escape", "Return", "Delete", "Z", "Left", "Up", "Ctrl+Z", "Space"};
    std::vector<std::string> actions;
    for (int i = 0; i < count; ++i)
    {
        std::ostringstream out;
        out.precision(3);
        const unsigned kind = rng() % 20;
        if (kind < 8)
            out << "cmd " << commands[rng() % commands.size()];
        else if (kind < 13)
            out << "click " << place(rng) << ' ' << place(rng);
        else if (kind < 16)
            out << "drag " << place(rng) << ' ' << place(rng) << ' ' << place(rng) << ' ' << place(rng);
        else if (kind < 18)
            out << "key " << keys[rng() % (sizeof keys / sizeof *keys)];
        else
            out << (rng() % 2 ? "accept" : "reject");
        actions.push_back(out.str());
    }
    return actions;
}

// Begin a session: every design closed unsaved, then a new design or the bundled sample opened.
const std::string kBeginNew = "new";
const std::string kBeginOnSample = "sample";

// A placement's point and turn, to the tolerance of the design's lengths and of a unit quaternion.
void AddPlacement(TestSupport::StateRecord& record, const JovEntities::JovPositionBase& position, double length)
{
    float point[3], turn[4];
    position.getPointQuaternionArrays(point, turn);
    for (const float value : point)
        record.Number(value, length);
    for (const float value : turn)
        record.Number(value, 1e-6);
}

// What a design holds, as records: each shape with its material, offset and a digest of its
// triangles (count exactly; sums of the corners' coordinates to the length tolerance); each
// board's thickness, sides' materials, locked steps and each fold's angle at every step; each
// assembly's points of view; each solid's shape and placement at every step, with its
// visibility, fold status and link. Lengths are compared to a millionth of the design's size.
TestSupport::StateRecords DesignRecords(const CJov3DDoc& document)
{
    using namespace JovEntities;
    struct Shapes : JovFactoryVisitorConst
    {
        void Initialize(const JovFactoryBase*) override {}
        bool Process(const JovEntity* entity) override
        {
            if (const auto* shape = dynamic_cast<const JovShape*>(entity))
                found.push_back(shape);
            return true;
        }
        void Finish() override {}
        std::vector<const JovShape*> found;
    } shapes;
    document.GetFactory().ProcessVisitor(&shapes, JovFilter());
    const Aff_transformation_3 identity(CGAL::IDENTITY);
    std::vector<std::vector<Triangle_3>> triangles;
    double size = 1;
    for (const JovShape* shape : shapes.found)
    {
        triangles.push_back(shape->GetTriangles(nullptr, identity));
        for (const Triangle_3& t : triangles.back())
            for (int corner = 0; corner < 3; ++corner)
                for (int axis = 0; axis < 3; ++axis)
                    if (const double v = CGAL::to_double(t.vertex(corner).cartesian(axis)); std::isfinite(v))
                        size = std::max(size, std::fabs(v));
    }
    const double length = 1e-6 * size;
    constexpr double angle = 1e-6 * 360;
    const auto material = [](const JovMaterial& m) {
        std::string text = m.toString();
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    };
    TestSupport::StateRecords records;
    for (std::size_t i = 0; i < shapes.found.size(); ++i)
    {
        const JovShape& shape = *shapes.found[i];
        TestSupport::StateRecord record;
        record.Exact("shape", shape.GetId())
            .Exact("code", static_cast<int>(shape.GetCode()))
            .Exact("name", shape.GetName())
            .Exact("material", material(shape.GetMaterial()))
            .Exact("triangles", triangles[i].size());
        AddPlacement(record, shape.GetOffsetPosition(), length);
        double sums[3] = {0, 0, 0};
        for (const Triangle_3& t : triangles[i])
            for (int corner = 0; corner < 3; ++corner)
                for (int axis = 0; axis < 3; ++axis)
                    sums[axis] += CGAL::to_double(t.vertex(corner).cartesian(axis));
        for (const double sum : sums)
            record.Number(sum, length * std::max<std::size_t>(1, 3 * triangles[i].size()));
        if (const auto* board = dynamic_cast<const JovShapeFoldable*>(&shape))
        {
            record.Exact("faces", board->GetFaces().size())
                .Exact("folds", board->GetFolds().size())
                .Exact("steps", board->GetMaxStep())
                .Exact("flute", static_cast<int>(board->GetFluteDir()))
                .Exact("outside", material(board->GetMaterial(CGAL::eSide::EXTERIOR)))
                .Exact("inside", material(board->GetMaterial(CGAL::eSide::INTERIOR)))
                .Exact("anchor", board->GetAnchoredFace() ? static_cast<int>(board->GetAnchoredFace()->GetId()) : -1)
                .Number(board->GetThickness(), length)
                .Number(board->GetFoldRelativePosition(), 1e-6);
            for (const int step : board->GetLockedSteps())
                record.Exact("locked", step);
            for (const JovFold* fold : board->GetFolds())
            {
                TestSupport::StateRecord angles;
                angles.Exact("fold of", shape.GetId())
                    .Exact("id", fold->GetId())
                    .Exact("faces", std::to_string(fold->GetFaceId1()) + "," + std::to_string(fold->GetFaceId2()));
                for (int step = 0; step <= board->GetMaxStep(); ++step)
                    angles.Number(fold->GetAngleAtStep(step), angle);
                records.push_back(angles);
            }
        }
        records.push_back(record);
    }
    for (const JovAssembly* assembly : document.GetFactory().GetAssemblies())
    {
        if (assembly == nullptr)
            continue;
        TestSupport::StateRecord record;
        record.Exact("assembly", assembly->GetId())
            .Exact("name", assembly->GetName())
            .Exact("solids", assembly->GetSolids().size());
        for (const auto& [step, look] : assembly->GetLookPositions())
        {
            record.Exact("view at", step).Number(look.width, length).Number(look.centre.x(), length);
            record.Number(look.centre.y(), length).Number(look.rotation.scalarPart(), 1e-6);
            const _3dmath::vector axis = look.rotation.vectorPart();
            record.Number(axis.x(), 1e-6).Number(axis.y(), 1e-6).Number(axis.z(), 1e-6);
        }
        records.push_back(record);
        std::map<int, std::string> names;
        for (const JovSolid* solid : assembly->GetSolids())
            names[static_cast<int>(solid->GetId())] = solid->GetName();
        const auto nameOf = [&names](int id) { return names.count(id) ? names[id] : "#" + std::to_string(id); };
        for (const JovSolid* solid : assembly->GetSolids())
        {
            TestSupport::StateRecord placed;
            placed.Exact("solid of", assembly->GetId())
                .Exact("name", solid->GetName())
                .Exact("shape", solid->GetShape() ? static_cast<int>(solid->GetShape()->GetId()) : -1);
            for (const JovPositionLink& position : solid->GetStepPositions())
            {
                placed.Exact("visible", static_cast<int>(position.GetVisibilityStatus()));
                if (const JovLinkage* link = position.GetLink())
                    placed.Exact(
                        "link", nameOf(link->GetAttachedSolidId()) + "@" + std::to_string(link->GetAttachedFaceId()) +
                                    ">" + nameOf(link->GetBaseSolidId()) + "@" + std::to_string(link->GetBaseFaceId()));
                AddPlacement(placed, position, length);
                placed.Number(position.GetFoldStatus(), 1e-6);
            }
            records.push_back(placed);
        }
    }
    return records;
}

class RandomSession3D : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        frame->resize(1200, 800);
        frame->show();
        // A dialog is answered as the last answer action said; a file dialog takes a file of
        // the test's home to save, or the sample to open.
        CJov3DDocManager::SetModalRunner([this](QDialog& dialog) {
            ++dialogs;
            if (auto* files = dynamic_cast<QFileDialog*>(&dialog); files && accept)
                files->selectFile(FileToAnswer(*files));
            return static_cast<int>(accept ? QDialog::Accepted : QDialog::Rejected);
        });
    }

    // A file dialog takes a file of the test's home to save, or the sample to open.
    QString FileToAnswer(const QFileDialog& files) const
    {
        const bool saving = files.acceptMode() == QFileDialog::AcceptSave;
        return QString::fromStdString(saving ? (home.Path() / ("session" + std::to_string(dialogs) + ".des3")).string()
                                             : Sample().string());
    }
    // A dialog a window runs itself: answered as the last answer action said; a file dialog,
    // which an OK with no file leaves open, gets its file first.
    void Answer(QDialog& dialog)
    {
        ++dialogs;
        if (!accept)
        {
            dialog.reject();
            return;
        }
        if (auto* files = qobject_cast<QFileDialog*>(&dialog))
        {
            files->selectFile(FileToAnswer(*files));
            static_cast<QDialog*>(files)->accept();
            // A name the dialog still refuses (a folder, a file that is not there) ends it unanswered.
            if (files->isVisible())
                files->reject();
            return;
        }
        // OK as the user presses it: a dialog whose OK is disabled as it stands (a name it does
        // not take) is cancelled.
        for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok); ok != nullptr && !ok->isEnabled())
            {
                dialog.reject();
                return;
            }
        dialog.accept();
        // A dialog that refuses its OK as it stands (a required field left empty) is cancelled.
        if (dialog.isVisible() && QApplication::activeModalWidget() == &dialog)
            dialog.reject();
    }
    // The bundled sample, copied into the test's home afresh: a session saves what it opened.
    fs::path Sample() const
    {
        const fs::path copy = home.Path() / "carton.des3";
        std::error_code error;
        fs::copy_file(fs::path(JOV_SOURCE_DIR) / "samples" / "carton.des3", copy, fs::copy_options::overwrite_existing,
                      error);
        return copy;
    }
    QWidget* ActiveView() const
    {
        QMdiSubWindow* window = frame->MdiArea()->activeSubWindow();
        return window ? window->widget() : nullptr;
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    void Perform(const std::string& action)
    {
        std::istringstream in(action);
        std::string word;
        in >> word;
        if (word == "accept" || word == "reject")
        {
            accept = word == "accept";
            return;
        }
        if (word == kBeginNew || word == kBeginOnSample)
        {
            Begin(word == kBeginOnSample);
            return;
        }
        if (word == "cmd")
        {
            int id = 0;
            in >> id;
            app->UpdateCommandStates();
            if (QAction* a = Action(id); a && a->isEnabled())
            {
                ++commands;
                a->trigger();
            }
            return;
        }
        QWidget* view = ActiveView();
        if (!view)
            return;
        const auto at = [view](double x, double y) {
            return QPoint(static_cast<int>(x * view->width()), static_cast<int>(y * view->height()));
        };
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (word == "click")
        {
            in >> x0 >> y0;
            QTest::mouseMove(view, at(x0, y0));
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at(x0, y0));
        }
        else if (word == "drag")
        {
            in >> x0 >> y0 >> x1 >> y1;
            QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at(x0, y0));
            QTest::mouseMove(view, at((x0 + x1) / 2, (y0 + y1) / 2));
            QTest::mouseMove(view, at(x1, y1));
            QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at(x1, y1));
        }
        else if (word == "key")
        {
            std::string name;
            in >> name;
            const QKeySequence sequence(QString::fromStdString(name));
            if (!sequence.isEmpty())
                QTest::keyClick(view, sequence[0].key(), sequence[0].keyboardModifiers());
        }
    }

    // Every open design's assemblies list only solids that are there.
    std::string BrokenDesign() const
    {
        for (CJov3DDoc* document : manager->GetDocuments())
        {
            const std::vector<JovEntities::JovAssembly*>& assemblies = document->GetFactory().GetAssemblies();
            for (std::size_t a = 0; a < assemblies.size(); ++a)
                if (assemblies[a] == nullptr)
                    return document->GetTitle() + ": assembly " + std::to_string(a) + " is missing";
        }
        return {};
    }

    struct Summary
    {
        std::size_t shapes = 0, assemblies = 0;
        bool operator==(const Summary& other) const { return shapes == other.shapes && assemblies == other.assemblies; }
    };
    static Summary Summarise(const CJov3DDoc& document)
    {
        struct Count : JovEntities::JovFactoryVisitorConst
        {
            void Initialize(const JovEntities::JovFactoryBase*) override {}
            bool Process(const JovEntities::JovEntity* entity) override
            {
                shapes += dynamic_cast<const JovEntities::JovShape*>(entity) != nullptr;
                return true;
            }
            void Finish() override {}
            std::size_t shapes = 0;
        } count;
        document.GetFactory().ProcessVisitor(&count, JovEntities::JovFilter());
        return {count.shapes, document.GetFactory().GetAssemblies().size()};
    }

    // Every design closed unsaved, then a new design or the sample opened.
    void Begin(bool onSample)
    {
        for (CJov3DDoc* document : manager->GetDocuments())
        {
            document->SetModifiedFlag(false);
            EXPECT_TRUE(manager->CloseDocument(document)) << document->GetTitle();
        }
        Settle();
        EXPECT_TRUE(manager->GetDocuments().empty()) << manager->GetDocuments().front()->GetTitle();
        // The answer of the last session is not this one's.
        accept = false;
        if (onSample)
            EXPECT_TRUE(app->OpenChosenFile(Sample().string()));
        else
            EXPECT_TRUE(app->OnFileNew());
    }
    // An error the program logged since the last look, or empty.
    std::string LoggedError()
    {
        std::string found;
        for (const TestSupport::LogLine& line : log.Lines())
            if (line.severity >= nsCLog::ERROR && found.empty())
                found = "the program logged an error: " + line.function + ": " + line.message;
        log.Clear();
        return found;
    }

    void Run(const std::vector<std::string>& actions)
    {
        LoggedError();
        // A dialog a window runs itself, outside the runner, is answered from its own loop.
        QTimer answerer;
        answerer.setInterval(20);
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                Answer(*dialog);
        });
        answerer.start();
        for (std::size_t i = 0; i < actions.size(); ++i)
        {
            Perform(actions[i]);
            Settle();
            const std::string broken = BrokenDesign();
            ASSERT_TRUE(broken.empty()) << "after action " << i + 1 << " (" << actions[i] << "): " << broken;
            const std::string error = LoggedError();
            ASSERT_TRUE(error.empty()) << "after action " << i + 1 << " (" << actions[i] << "): " << error;
        }
        // The active design, saved under a new name, closed and opened again, holds what it held.
        // A session that closed every design checks a new one.
        CJov3DDoc* document = manager->GetActiveDocument();
        if (document == nullptr && !manager->GetDocuments().empty())
            document = manager->GetDocuments().front();
        if (document == nullptr)
        {
            ASSERT_TRUE(app->OnFileNew());
            document = manager->GetActiveDocument();
        }
        ASSERT_NE(document, nullptr);
        const TestSupport::StateRecords before = DesignRecords(*document);
        const fs::path saved = home.Path() / ("end-of-session" + std::to_string(++endChecks) + ".des3");
        std::error_code ignored;
        fs::remove(saved, ignored);
        const std::string path = saved.string();
        ASSERT_TRUE(document->DoSave(&path)) << LoggedError();
        ASSERT_TRUE(fs::exists(saved)) << "Save As wrote nothing";
        document->SetModifiedFlag(false);
        manager->CloseDocument(document);
        Settle();
        ASSERT_TRUE(app->OpenChosenFile(saved.string()));
        CJov3DDoc* reopened = manager->GetActiveDocument();
        ASSERT_NE(reopened, nullptr);
        ASSERT_EQ(reopened->GetPathName(), path);
        EXPECT_EQ(TestSupport::StateDifference(before, DesignRecords(*reopened)), "")
            << "the design saved at the end reopens otherwise" << (reopened->IsModified() ? " (and modified)" : "");
        EXPECT_EQ(LoggedError(), "") << "saving and reopening the design at the end of the session";
        std::cout << "session of " << actions.size() << " actions: " << commands << " commands run, " << dialogs
                  << " dialogs answered, " << before.size() << " records of the design at the end" << std::endl;
    }

    // Every command of the window's menus and bars, by id, but those left alone.
    std::vector<int> WindowCommands() const
    {
        std::vector<int> ids;
        for (QAction* action : frame->findChildren<QAction*>())
            if (const int id = action->data().toInt(); id > 0 && kLeftAlone.count(id) == 0)
                ids.push_back(id);
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        return ids;
    }

    TestSupport::CapturingAppender log;
    bool accept = false;
    int endChecks = 0;
    int dialogs = 0;
    int commands = 0;
};

TEST_F(RandomSession3D, SeededSessionsOnANewDesignAndOnTheSample)
{
    const std::vector<int> ids = WindowCommands();
    ASSERT_GT(ids.size(), 50u);
    if (std::getenv("JOV_MONKEY_REPLAY"))
    {
        std::vector<std::string> actions = TestSupport::ReplayedSession();
        ASSERT_FALSE(actions.empty()) << std::getenv("JOV_MONKEY_REPLAY");
        // A list shrunk past its opening still begins somewhere.
        if (actions.front() != kBeginNew && actions.front() != kBeginOnSample)
            actions.insert(actions.begin(), kBeginNew);
        Run(actions);
        return;
    }
    const int actionsPerSession = TestSupport::SessionLength(60);
    for (const uint64_t seed : TestSupport::SessionSeeds("1,2"))
        for (const bool onSample : {false, true})
        {
            SCOPED_TRACE("seed " + std::to_string(seed) + (onSample ? " on the sample" : " on a new design"));
            std::vector<std::string> actions = MakeSession(seed * 2 + onSample, actionsPerSession, ids);
            actions.insert(actions.begin(), onSample ? kBeginOnSample : kBeginNew);
            TestSupport::WriteSession("Jovalen3D-" + std::to_string(seed) + (onSample ? "-sample" : "-new"), actions);
            Run(actions);
            if (HasFatalFailure())
                return;
        }
}
// Found by seed 1: a new design's window is made before the design has an assembly; the first
// "Show 3D view" makes assembly 0 and finds that window, whose animation had no assembly to play,
// so saving the point of view of the current step failed on it (an error in the log).
TEST_F(RandomSession3D, TheWindowOfANewDesignPlaysTheAssemblyItsFirst3DViewMakes)
{
    Run({kBeginNew, "cmd 32807", "cmd 32997"});
    if (HasFatalFailure())
        return;
    const std::vector<JovEntities::JovAssembly*>& assemblies =
        manager->GetActiveDocument()->GetFactory().GetAssemblies();
    ASSERT_FALSE(assemblies.empty());
    EXPECT_TRUE(assemblies.front()->HasLookPositions()) << "the point of view of the current step was not saved";
}
// Found by seed 6000: the solid library's dialog taken with OK and no solid chosen logged that the
// file "" could not be found. Nothing chosen imports nothing, and says nothing.
TEST_F(RandomSession3D, TheSolidLibraryTakenWithNoSolidChosenImportsNothing)
{
    Run({kBeginNew, "accept", "cmd 33004"});
}

// Found by seed 1 when both its sessions saved under one name: the second design, saved over the
// file the first one was saved to, opened again and closed, reopened as the first design.
TEST_F(RandomSession3D, ADesignSavedOverAFileOpenedBeforeReopensAsSaved)
{
    const std::vector<int> ids = WindowCommands();
    std::vector<std::string> first = MakeSession(2, 60, ids);
    first.insert(first.begin(), kBeginNew);
    Run(first);
    ASSERT_FALSE(HasFatalFailure());
    endChecks = 0;
    std::vector<std::string> second = MakeSession(3, 60, ids);
    second.insert(second.begin(), kBeginOnSample);
    Run(second);
}
// What the session above met: the second session opened the first one's file again (a recent
// file) and saved another design over it. The window of the file opened before still stood for
// it, and opening the file found that window instead of reading what had been saved.
TEST_F(RandomSession3D, ASaveAsOverTheFileOfAnOpenDesignTakesTheFileFromIt)
{
    const fs::path file = Sample();
    ASSERT_TRUE(app->OpenChosenFile(file.string()));
    CJov3DDoc* earlier = manager->GetActiveDocument();
    ASSERT_TRUE(app->OnFileNew());
    CJov3DDoc* later = manager->GetActiveDocument();
    ASSERT_NE(later, earlier);
    messages->fileNames = {file.string()};
    Trigger(kSaveAs);
    ASSERT_EQ(later->GetPathName(), file.string());
    // The earlier design stays open in its window, saved nowhere now: closing it asks, and
    // saving it asks for a name.
    EXPECT_EQ(earlier->GetPathName(), "");
    EXPECT_EQ(earlier->GetTitle(), "carton");
    EXPECT_TRUE(earlier->IsModified());
    const TestSupport::StateRecords saved = DesignRecords(*later);
    ASSERT_TRUE(manager->CloseDocument(later));
    Settle();
    ASSERT_TRUE(app->OpenChosenFile(file.string()));
    CJov3DDoc* reopened = manager->GetActiveDocument();
    ASSERT_NE(reopened, earlier);
    EXPECT_EQ(TestSupport::StateDifference(saved, DesignRecords(*reopened)), "");
}
// Found by seed 7004: "Store point of view" kept the view's rotation as its dialog shows it, to
// three digits, and "Apply stored point of view" put that rotation, no longer a unit one, into the
// view; saved as the point of view of a step, it came back from the file as a unit rotation.
TEST_F(RandomSession3D, AStoredPointOfViewAppliedAndSavedForTheStepReopensAsItWas)
{
    Run({kBeginOnSample, "cmd 32813", "accept", "cmd 33009", "cmd 33010", "cmd 32997"});
}
} // namespace Jov3DRandomSessionTest
