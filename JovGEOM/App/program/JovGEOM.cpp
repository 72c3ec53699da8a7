// The 2D program: the message boxes, value prompts and the tools' dialogs shown with Qt, then the
// application, its start-up and the event loop until the main frame closes. --list-commands
// prints the command list instead, --version the suite's version.
#include <App/AppMenus.h>
#include <App/CJovGEOMApp.h>
#include <App/DialogViewCommands.h>

#include <DialogWidgets/BoardFormatDialogs.h>
#include <DialogWidgets/CatalogueAdditionDialogs.h>
#include <DialogWidgets/DisplayFilterDialog.h>
#include <DialogWidgets/FileDialogEx.h>
#include <DialogWidgets/HatchDialogs.h>
#include <DialogWidgets/HatchPage.h>
#include <DialogWidgets/ParameterDialogs.h>
#include <DialogWidgets/PlacementDialogs.h>
#include <DialogWidgets/QtEditDialogs.h>
#include <DialogWidgets/QtValuePromptProvider.h>
#include <DialogWidgets/SemiAutoProfileDialog.h>
#include <DialogWidgets/TextDialogs.h>
#include <Dialogs/PreviewOpenDialog.h>
#include <Edit/EditDialogs.h>
#include <Formulas/ParametricCommands.h>
#include <Operations/EntityDialogs.h>
#include <Production/BoardFormatTools.h>
#include <Production/Imposition.h>
#include <Production/PosePlacementTools.h>
#include <Production/SemiAutoProfiles.h>
#include <Shell/CatalogueCommand.h>
#include <Shell/DisplayFilters.h>
#include <Services/MessageBox.h>
#include <Services/ValuePrompt.h>
#include <ShellWidgets/QtMessageBoxAnswerer.h>

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace
{
// The XML start mode runs unattended from its first line on: no box waits for anyone. Each one
// goes to standard error; a question is answered no (nothing is read, saved or replaced that the
// command file did not ask for), a notice OK.
class UnattendedAnswerer : public MessageBoxAnswerer
{
public:
    int32_t Answer(const MessageBoxRequest& request) override
    {
        std::string text = request.text;
        for (char& c : text)
            if (c == '\n' || c == '\r')
                c = ' ';
        std::fprintf(stderr, "JovGEOM: %s\n", text.c_str());
        switch (request.style & MB_TYPEMASK)
        {
        case MB_YESNO:
        case MB_YESNOCANCEL:
            return IDNO;
        case MB_OKCANCEL:
            return IDCANCEL;
        default:
            return IDOK;
        }
    }
};

// The event loop's status, unless the batch calls for another.
int RunProgram(CJovGEOMApp& app, const std::vector<std::string>& arguments)
{
    if (!app.InitInstance(arguments))
        return app.ExitInstance(1);
    if (app.BatchEnded())
        return app.ExitInstance(app.BatchExitCode());
    const int loop = QApplication::exec();
    return app.ExitInstance(loop != 0 ? loop : app.BatchExitCode());
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
    {
        std::cout << "JovGEOM (jov-suite) " << JOV_SUITE_VERSION << std::endl;
        return std::cout.good() ? 0 : 1;
    }
    // The command list is for people and scripts: no display, no window, no profile.
    if (argc == 2 && std::strcmp(argv[1], "--list-commands") == 0)
    {
        PrintCommandList(std::cout);
        std::cout.flush();
        return std::cout.good() ? 0 : 1;
    }
    QApplication application(argc, argv);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    if (CJovGEOMApp::IsBatchStart(arguments))
    {
        // Without the dialogs' providers every tool answers as cancelled.
        UnattendedAnswerer unattended;
        SetMessageBoxAnswerer(&unattended);
        int code = 1;
        {
            CJovGEOMApp app;
            code = RunProgram(app, arguments);
        }
        SetMessageBoxAnswerer(nullptr);
        return code;
    }
    QtMessageBoxAnswerer answerer;
    SetMessageBoxAnswerer(&answerer);
    QtValuePromptProvider prompts;
    SetValuePromptProvider(&prompts);
    // The tools' dialogs open without a parent, over the active window.
    QtBoardFormatDialogs boardFormats(nullptr);
    SetBoardFormatDialogs(&boardFormats);
    QtImpositionDialogs imposition(nullptr);
    SetImpositionDialogs(&imposition);
    QtPosePlacementDialogs posePlacement(nullptr);
    SetPosePlacementDialogs(&posePlacement);
    QtEditDialogs edits(nullptr);
    SetEditDialogs(&edits);
    QtTextDialogs texts;
    SetEntityDialogs(&texts);
    QtDisplayFilterDialogRunner displayFilter(nullptr);
    SetDisplayFilterDialogRunner(&displayFilter);
    QtSemiAutoProfileDialogs semiAutoProfiles(nullptr);
    SetSemiAutoProfileDialogs(&semiAutoProfiles);
    QtPreviewOpenDialog openDialog(nullptr);
    SetPreviewOpenDialog(&openDialog);
    QtCatalogueDialogs catalogueAddition(nullptr);
    SetCatalogueDialogs(&catalogueAddition);
    QtParametricDialogs parametric(nullptr);
    SetParametricDialogs(&parametric);
    InstallEntitySheetDialogs();
    CPropHachures::SetNewTypeAsker(AskHatchType);
    int code = 1;
    {
        CJovGEOMApp app;
        code = RunProgram(app, arguments);
    }
    CPropHachures::SetNewTypeAsker(nullptr);
    SetPreviewOpenDialog(nullptr);
    SetCatalogueDialogs(nullptr);
    SetParametricDialogs(nullptr);
    SetSemiAutoProfileDialogs(nullptr);
    SetDisplayFilterDialogRunner(nullptr);
    SetEntityDialogs(nullptr);
    SetEditDialogs(nullptr);
    SetPosePlacementDialogs(nullptr);
    SetImpositionDialogs(nullptr);
    SetBoardFormatDialogs(nullptr);
    SetValuePromptProvider(nullptr);
    SetMessageBoxAnswerer(nullptr);
    return code;
}
