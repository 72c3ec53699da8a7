// Random sessions at the 3D program's main window: commands picked from the window's own command
// table in orders nobody planned, clicks, drags and keys in the active view between them, and
// every dialog answered by OK or Cancel as the list says. After each action the program must
// still answer and every open design hold together; at the end the active design, saved and
// opened again, must hold the same shapes and assemblies.
//
// A session is a list of actions made from a seed (JOV_MONKEY_SEEDS, "1,2"; each
// JOV_MONKEY_ACTIONS long) or read from a file (JOV_MONKEY_REPLAY); the list is written to
// JOV_MONKEY_OUT (or monkey/ in the folder the test runs in) before it runs (scripts/monkey).
#include "MainWindowTest.h"

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryVisitorConst.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovShape.h>

#include <TestSupport/SessionList.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include <algorithm>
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

    void Run(const std::vector<std::string>& actions)
    {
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
        }
        // The active design, saved under a new name and opened again, holds what it held.
        CJov3DDoc* document = manager->GetActiveDocument();
        if (document == nullptr)
            return;
        const Summary before = Summarise(*document);
        const fs::path saved = home.Path() / "end-of-session.des3";
        const std::string path = saved.string();
        document->DoSave(&path);
        if (!fs::exists(saved))
            return; // a design of a kind that saves elsewhere (a 2D drawing) is left to its tests
        CJov3DDoc* reopened = nullptr;
        ASSERT_TRUE(app->OpenChosenFile(saved.string()));
        reopened = manager->GetActiveDocument();
        ASSERT_NE(reopened, nullptr);
        EXPECT_TRUE(Summarise(*reopened) == before) << "the design saved at the end reopens otherwise";
        std::cout << "session of " << actions.size() << " actions: " << commands << " commands run, " << dialogs
                  << " dialogs answered, " << before.shapes << " shapes at the end" << std::endl;
    }

    bool accept = false;
    int dialogs = 0;
    int commands = 0;
};

TEST_F(RandomSession3D, SeededSessionsOnANewDesignAndOnTheSample)
{
    std::vector<int> ids;
    for (QAction* action : frame->findChildren<QAction*>())
        if (const int id = action->data().toInt(); id > 0 && kLeftAlone.count(id) == 0)
            ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    ASSERT_GT(ids.size(), 50u);
    const int actionsPerSession = TestSupport::SessionLength(60);
    for (const uint64_t seed : TestSupport::SessionSeeds("1,2"))
        for (const bool onSample : {false, true})
        {
            SCOPED_TRACE("seed " + std::to_string(seed) + (onSample ? " on the sample" : " on a new design"));
            std::vector<std::string> actions = TestSupport::ReplayedSession();
            if (!std::getenv("JOV_MONKEY_REPLAY"))
                actions = MakeSession(seed * 2 + onSample, actionsPerSession, ids);
            TestSupport::WriteSession("Jovalen3D-" + std::to_string(seed) + (onSample ? "-sample" : "-new"), actions);
            // Each session starts alone: the designs of the last one closed unsaved.
            for (CJov3DDoc* document : manager->GetDocuments())
            {
                document->SetModifiedFlag(false);
                manager->CloseDocument(document);
            }
            Settle();
            if (onSample)
                ASSERT_TRUE(app->OpenChosenFile(Sample().string()));
            else
                ASSERT_TRUE(app->OnFileNew());
            Run(actions);
            if (HasFatalFailure() || std::getenv("JOV_MONKEY_REPLAY"))
                return;
        }
}
} // namespace Jov3DRandomSessionTest
