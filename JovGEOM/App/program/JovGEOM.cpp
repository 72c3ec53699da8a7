// The 2D program: the message boxes and value prompts shown with Qt, then the application, its
// start-up and the event loop until the main frame closes.
#include <App/CJovGEOMApp.h>

#include <DialogWidgets/QtValuePromptProvider.h>
#include <Shell/MessageBox.h>
#include <Shell/ValuePrompt.h>
#include <ShellWidgets/QtMessageBoxAnswerer.h>

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QtMessageBoxAnswerer answerer;
    SetMessageBoxAnswerer(&answerer);
    QtValuePromptProvider prompts;
    SetValuePromptProvider(&prompts);
    int code = 1;
    {
        CJovGEOMApp app;
        std::vector<std::string> arguments;
        for (int i = 1; i < argc; ++i)
            arguments.emplace_back(argv[i]);
        code = app.InitInstance(arguments) ? app.ExitInstance(QApplication::exec()) : app.ExitInstance(1);
    }
    SetValuePromptProvider(nullptr);
    SetMessageBoxAnswerer(nullptr);
    return code;
}
