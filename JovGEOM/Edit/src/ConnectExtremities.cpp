#include <Edit/ConnectExtremities.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <Framework/CWnd.h>
#include <Input/CInputView.h>
#include <Database/CSelect.h>
#include <Input/FilletCommands.h>
#include <Input/PickOperations.h>
#include <Compound/EntityWalk.h>
#include <Services/NullArgumentTrace.h>
#include <Database/ValuePrompts.h>
#include <Compound/CUndoRedo.h>
#include <Services/ProgressSteps.h>
#include <Services/TraceLog.h>

#include "WorkingCopies.h"

#include <vector>

namespace
{
constexpr int32_t TolerancePrompt = 45544;
constexpr int32_t ModeFlag = 200;
constexpr int32_t kCommandText = 33611;
} // namespace

int32_t GConnecterExtremites(CWnd* window, CEG* engine, CSuperBase* database, float tolerance)
{
    if (database == nullptr)
    {
        TraceLog("Dans GConnecterExtremites pSB est nul ");
        return 0;
    }
    if (engine == nullptr)
    {
        TraceNullEngine("GConnecterExtremites");
        return 0;
    }
    // The entities at the start: a merge adds none, and those it erases are skipped when reached.
    std::vector<CBdd*> entities;
    entities.reserve(static_cast<size_t>(database->GetCount()));
    VisitEntities(*database, [&](CBdd& entity) { entities.push_back(&entity); });
    int32_t result = 0;
    CProgressDlg dialog;
    if (CProgressDlg* progress = ProgressSteps::Show(dialog, static_cast<int32_t>(entities.size()), kCommandText))
    {
        // Joined on copies under the progress window, so that its Cancel leaves the drawing as it
        // was; nothing is drawn until the view is repainted whole at the command's end.
        WorkingCopies copies(entities);
        result = ConnectNearEnds(nullptr, engine, copies.Copies(), tolerance, progress);
        if (result != 0)
            copies.HandBack();
    }
    else
    {
        CDC* dc = window != nullptr ? GetViewDrawingDC(window) : nullptr;
        result = ConnectNearEnds(dc, engine, entities, tolerance);
        if (dc != nullptr)
            window->ReleaseDC(dc);
    }
    return result;
}

int32_t RunConnectExtremitiesCommand(CWnd* window, CEG* engine, CSuperBase* database, CUndoRedo* undo)
{
    float tolerance = 0.2f;
    if (AskFloatRes(window, TolerancePrompt, tolerance, 0.2f) == 0)
        return 0;
    GestBddRenumber();
    SetModeFlag(ModeFlag);
    const int32_t result = GConnecterExtremites(window, engine, database, tolerance);
    ClearModeFlag(ModeFlag);
    if (result != 0 && undo != nullptr)
        undo->SaveState(database, ConnectExtremitiesCommandId);
    return result;
}
