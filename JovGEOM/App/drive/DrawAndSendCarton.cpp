// A session at the 2D program's real window, for the tests of the suite's other programs: a
// die-line is put into a new drawing, which the frame's own commands then fit, save, export as DXF
// and send to the 3D program with "Send to 3D".
//   DrawAndSendCarton <strokes> <folder> <3D program>
// strokes: one "x1 y1 x2 y2 type" line a stroke (type 1 cut, 6 crease). Writes <folder>/carton.des
// and <folder>/carton.dxf; "Send to 3D" writes <folder>/carton.des3 and starts the 3D program
// given. Exit status 0 when every step ran and every file was written.
#include <App/CJovGEOMApp.h>
#include <App/CJovGEOMView.h>
#include <App/CMainFrame.h>

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Input/CSAISIE.h>
#include <Output/LineType.h>
#include <Profile/CProfile.h>
#include <Services/ProgramProfile.h>
#include <Shell/CJovGEOMDoc.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr int kNew = 57600;
constexpr int kFit = 32785;

struct Stroke
{
    float x1, y1, x2, y2;
    int type;
};

std::vector<Stroke> ReadStrokes(const std::string& path)
{
    std::vector<Stroke> strokes;
    std::ifstream in(path);
    for (Stroke s{}; in >> s.x1 >> s.y1 >> s.x2 >> s.y2 >> s.type;)
        strokes.push_back(s);
    return strokes;
}

class Session
{
public:
    explicit Session(CMainFrame& frame) : m_frame(frame) {}

    // The steps in order from the event loop, each a little after the one before, so that each
    // is taken by the loop the ones before opened (the tool's point input, a dialog). False
    // when a step failed or the session hangs (then the input is stopped).
    bool Run(std::deque<std::function<bool()>> steps)
    {
        auto queue = std::make_shared<std::deque<std::function<bool()>>>(std::move(steps));
        auto failed = std::make_shared<bool>(false);
        auto finished = std::make_shared<bool>(false);
        auto again = std::make_shared<int>(0);
        auto next = std::make_shared<std::function<void()>>();
        *next = [queue, failed, finished, again, next] {
            if (queue->empty() || *failed)
            {
                *finished = true;
                return;
            }
            std::function<bool()> step = queue->front();
            QTimer::singleShot(30, *next);
            // A step that is not done yet (the tool's loop still open) runs again next time.
            if (step == nullptr || step())
                queue->pop_front();
            else if (++*again > 50)
                *failed = true;
        };
        QTimer::singleShot(0, *next);
        // Only a session that hangs meets this limit; it fires from whatever loop is open.
        QTimer watchdog;
        watchdog.setInterval(20000);
        QObject::connect(&watchdog, &QTimer::timeout, [failed, &watchdog] {
            QWidget* modal = QApplication::activeModalWidget();
            std::cerr << "a step hangs (input running: " << InputLoopRunning
                      << ", dialog: " << (modal ? modal->windowTitle().toStdString() : std::string("none")) << ")"
                      << std::endl;
            *failed = true;
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
            RequestInputCancel();
            watchdog.setInterval(200);
        });
        watchdog.start();
        while (!*finished && !*failed)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        watchdog.stop();
        *next = nullptr;
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return *finished && !*failed;
    }

    std::function<bool()> Trigger(int id)
    {
        return [this, id] {
            QAction* action = m_frame.findChild<QAction*>(QStringLiteral("cmd%1").arg(id));
            // The states follow the drawing at the frame's idle update, as a user sees them.
            const QDeadlineTimer hang(10000);
            while (action != nullptr && !action->isEnabled() && !hang.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (action == nullptr || !action->isEnabled())
            {
                std::cerr << "command " << id << " is missing or disabled (input running: " << InputLoopRunning << ")"
                          << std::endl;
                return false;
            }
            action->trigger();
            return true;
        };
    }

private:
    CMainFrame& m_frame;
};

bool Written(const fs::path& file)
{
    std::error_code error;
    if (fs::is_regular_file(file, error) && fs::file_size(file, error) > 0)
        return true;
    std::cerr << "not written: " << file << std::endl;
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: DrawAndSendCarton <strokes> <folder> <3D program>" << std::endl;
        return 2;
    }
    const std::vector<Stroke> strokes = ReadStrokes(argv[1]);
    const fs::path folder = argv[2];
    if (strokes.empty())
    {
        std::cerr << "no stroke in " << argv[1] << std::endl;
        return 2;
    }
    ::unsetenv("JOVGEOM_INSTALL_ROOT");
    QApplication application(argc, argv);
    int status = 1;
    {
        auto app = std::make_unique<CJovGEOMApp>(folder / "bin" / "JovGEOM", CLanguageLibrary::SystemLanguages{});
        app->SetSplashPause([](int) {});
        if (!app->InitInstance({}))
            return 1;
        // "Send to 3D" starts the program the settings name.
        GetProgramProfile().WriteProfileString("Preferences", "Jovalen3D", argv[3]);
        const fs::path native = folder / "carton.des";
        const fs::path dxf = folder / "carton.dxf";
        std::deque<fs::path> answers{native, dxf};
        CMainFrame::SetFileDialog([&answers](const FileDialogRequest& request) {
            FileDialogAnswer answer;
            if (answers.empty())
                return answer;
            answer.accepted = true;
            answer.path = answers.front().string();
            // The file type whose patterns hold the file's extension, as a user picks it.
            const std::string wanted = "*" + answers.front().extension().string();
            answers.pop_front();
            std::istringstream parts(request.filter);
            int index = 0;
            bool found = false;
            for (std::string description, patterns;
                 std::getline(parts, description, '|') && std::getline(parts, patterns, '|');)
            {
                ++index;
                std::istringstream each(patterns);
                for (std::string pattern; std::getline(each, pattern, ';');)
                    if (pattern == wanted && !found)
                    {
                        answer.filterIndex = index;
                        found = true;
                    }
            }
            return answer;
        });
        CMainFrame* frame = app->GetMainFrame();
        CJovGEOMView* view = frame != nullptr ? frame->GetView() : nullptr;
        if (view != nullptr)
        {
            frame->showNormal();
            frame->resize(1000, 760);
            if (!QTest::qWaitForWindowExposed(frame))
                std::cerr << "the window was not shown" << std::endl;
            Session session(*frame);
            bool ran = session.Run({session.Trigger(kNew)});
            // The designer's 5 mm grid, on which every corner of the die-line lies.
            // The die-line's lines, each of its line type, put into the drawing.
            CSuperBase* drawing = app->GetDocument()->GetDatabase();
            for (const Stroke& s : strokes)
            {
                auto* segment = new CBddSeg(0, 0, 0, 1, 0, CListAsso(), 0, static_cast<LineType>(s.type), 0, 0, 0);
                segment->SetFromEnds(s.x1, s.y1, s.x2, s.y2);
                drawing->AddEntity(segment);
            }
            ran = ran && session.Run({session.Trigger(kFit)});
            ran = ran && session.Run({session.Trigger(CJovGEOMDoc::ID_FILE_SAVE_AS)}) &&
                  session.Run({session.Trigger(CJovGEOMDoc::ID_FILE_EXPORT)}) &&
                  session.Run({session.Trigger(CJovGEOMDoc::ID_SEND_TO_3D)});
            const bool written = Written(native) && Written(dxf) && Written(folder / "carton.des3");
            status = ran && written ? 0 : 1;
        }
        app->ExitInstance(0);
        CMainFrame::SetFileDialog(nullptr);
    }
    return status;
}
