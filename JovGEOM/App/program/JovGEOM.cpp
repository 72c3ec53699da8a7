// The 2D program: the message boxes, value prompts and the tools' dialogs shown with Qt, then the
// application, its start-up and the event loop until the main frame closes. --list-commands
// prints the command list instead.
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
#include <Shell/MessageBox.h>
#include <Shell/ValuePrompt.h>
#include <ShellWidgets/QtMessageBoxAnswerer.h>

#include <QApplication>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    // The command list is for people and scripts: no display, no window, no profile.
    if (argc == 2 && std::strcmp(argv[1], "--list-commands") == 0)
    {
        PrintCommandList(std::cout);
        std::cout.flush();
        return std::cout.good() ? 0 : 1;
    }
    QApplication application(argc, argv);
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
        std::vector<std::string> arguments;
        for (int i = 1; i < argc; ++i)
            arguments.emplace_back(argv[i]);
        code = app.InitInstance(arguments) ? app.ExitInstance(QApplication::exec()) : app.ExitInstance(1);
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
