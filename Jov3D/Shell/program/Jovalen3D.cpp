// The 3D program: the crash reporter first, then the application, its start-up and the event
// loop until the main window closes.
#include <Jov3DShell/CrashReporter.h>
#include <Jov3DShell/Jov3DApp.h>

#include <Jov3D/Jov3DMessages.h>

#include <QApplication>

#include <memory>

namespace
{
const CrashReporter crashReporter;
}

int main(int argc, char* argv[])
{
    // The OpenGL views share their textures and display lists.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    CJov3DMessages::Install(std::make_unique<CJov3DQtMessages>());
    CJov3DApp app;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!app.InitInstance(arguments))
        return app.ExitInstance(1);
    return app.ExitInstance(QApplication::exec());
}
