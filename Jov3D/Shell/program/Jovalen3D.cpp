// The 3D program: the crash reporter first, then the application, its start-up and the event
// loop until the main window closes.
#include <Jov3DShell/CrashReporter.h>
#include <Jov3DShell/Jov3DApp.h>

#include <Jov3D/Jov3DMessages.h>

#include <QApplication>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>

namespace
{
// Works by being constructed: its handlers are in place before main runs.
[[maybe_unused]] const CrashReporter crashReporter;
} // namespace

int main(int argc, char* argv[])
{
    // The version needs neither a display nor the application.
    if (std::any_of(argv + 1, argv + argc,
                    [](const char* argument) { return std::strcmp(argument, "--version") == 0; }))
    {
        std::cout << "Jovalen3D (jov-suite) " << JOV_SUITE_VERSION << std::endl;
        return std::cout.good() ? 0 : 1;
    }
    // The command list needs no display: the windows are made and never shown.
    const bool listing = std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return std::strcmp(argument, CJov3DApp::kListCommandsOption) == 0;
    });
    if (listing)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The OpenGL views share their textures and display lists.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    if (!listing)
        CJov3DMessages::Install(std::make_unique<CJov3DQtMessages>());
    CJov3DApp app;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!app.InitInstance(arguments))
        return app.ExitInstance(1);
    if (listing)
    {
        const int listed = app.ListCommands(std::cout);
        std::cout.flush();
        return app.ExitInstance(listed > 0 && std::cout.good() ? 0 : 1);
    }
    return app.ExitInstance(QApplication::exec());
}
