/*
 * Runs the interactive construction commands from a table of bindings. A command id selects a
 * binding, which either has its own runner or describes up to three inputs and a worker for the
 * general loop. That loop gathers points, picks and numbers, lets the worker fill a temporary
 * database with candidates, and copies the solutions the user accepts into the drawing. The view's
 * entry point wraps the run with a mode flag and saves one undo state afterwards if something was
 * added.
 */
#include "ConstructionCommandSupport.h"

#include <Input/CInputView.h>
#include <Database/CSelect.h>
#include <Input/ConstructionKernels.h>
#include <Input/PickOperations.h>
#include <Input/PointInput.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/ModeFlags.h>
#include <Framework/CDC.h>
#include <Compound/EntityWalk.h>
#include <Services/NullArgumentTrace.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Database/ValuePrompts.h>
#include <Compound/CUndoRedo.h>
#include <Services/LanguageLibrary.h>
#include <Services/TraceLog.h>
#include <Services/ValuePrompt.h>

#include <string>

namespace ConstructionCommands
{
// NamedEach writes a line for each null argument, while the other styles stop at the first. With
// window and engine both null that makes two lines against one. Bare leaves out the name, and the
// result is false in every style.
bool CheckArguments(NullTraceStyle style, const char* name, CWnd* window, CEG* engine, CSuperBase* drawing)
{
    if (window != nullptr && engine != nullptr && drawing != nullptr)
        return true;
    const std::string prefix = style == NullTraceStyle::Bare ? std::string() : std::string("Dans ") + name;
    const bool each = style == NullTraceStyle::NamedEach;
    if (window == nullptr)
    {
        TraceLog(prefix + " pCWnd est nul");
        if (!each)
            return false;
    }
    if (engine == nullptr)
    {
        TraceLog(prefix + " pEG est nul ");
        if (!each)
            return false;
    }
    if (drawing == nullptr)
        TraceLog(prefix + " pSB nul");
    return false;
}

void DrawEntity(CWnd* window, CDC* dc, CBdd* entity, CEG* engine, int32_t mode)
{
    if (entity == nullptr || engine == nullptr)
        return;
    if (dc != nullptr)
        entity->Draw(dc, engine, mode, nullptr);
    else
        DrawOnView(window, entity, engine, mode);
}

int32_t GetMarkedPoint(CWnd* window, CEG* engine, int32_t prompt, int32_t mode, float* x, float* y)
{
    if (GestBddGetPoint(window, engine, x, y, prompt, mode) == 0)
        return 0;
    // Without a device context only the mark is missing; the point still counts as entered.
    if (CDC* dc = GetViewDrawingDC(window))
    {
        // This mode paints white whatever the pen colour. The previous mode must be back before
        // the context is released.
        const int32_t previous = dc->SetROP2(R2_WHITE);
        DrawSquareMark(dc, engine, *x, *y, 3);
        dc->SetROP2(previous);
        window->ReleaseDC(dc);
    }
    return 1;
}

int32_t PickConstructionEntity(CWnd* window, CEG* engine, int32_t kind, int32_t prompt, CBdd** entity, bool* cancelled)
{
    int32_t wasCancelled = 0;
    const int32_t picked =
        GestBddPickEntity(window, engine, kind, prompt, entity, nullptr, nullptr, nullptr, &wasCancelled);
    // The flag is written on both outcomes, so a caller never reads an old value. It stays false
    // when the pick merely found nothing.
    if (cancelled != nullptr)
        *cancelled = picked == 0 && wasCancelled != 0;
    return picked != 0 && *entity != nullptr ? 1 : 0;
}
} // namespace ConstructionCommands

using namespace ConstructionCommands;

namespace
{
constexpr int kKeepSolutionText = 62761; // asked of each of several solutions, shown in turn
} // namespace

// Shows the candidates one after another and adds clones of the accepted ones to the drawing, so
// the caller can empty candidates afterwards. The result is 1 when at least one clone was added,
// not their number. With ask at 0, or with a single candidate, no question is put and the
// candidate is kept.
int32_t AddChosenSolutions(CWnd* window, CDC* dc, CEG* engine, CSuperBase* candidates, CSuperBase* drawing, int32_t ask)
{
    if (engine == nullptr || candidates == nullptr || drawing == nullptr)
        return 0;
    const int32_t n = candidates->GetCount();
    int32_t screenX = engine->WorldToDeviceX(engine->GetLastPointX());
    int32_t screenY = engine->WorldToDeviceY(engine->GetLastPointY());
    // The question is placed at the last entered point. Only an input view can convert that to
    // screen coordinates; for another window the device coordinates are used as they are.
    if (auto* view = dynamic_cast<CInputView*>(window))
        view->ClientToScreen(screenX, screenY);
    ValuePromptProvider* provider = GetValuePromptProvider();
    int32_t kept = 0;
    // Entities are counted from 1 here, so the last index is n itself.
    for (int32_t i = 1; i <= n; ++i)
    {
        CBdd* candidate = candidates->GetEntityAt(i);
        if (candidate == nullptr)
            continue;
        if (ask != 0)
            DrawEntity(window, dc, candidate, engine, 2);
        bool keep = true;
        bool stop = false;
        if (n > 1 && ask != 0)
        {
            // Answer 1 keeps the candidate, 7 passes to the next, and any other ends the series
            // without keeping this one. A missing provider counts as 2 and so ends it too. For
            // three candidates answered 7, 1 and 2, just the second is copied.
            const int32_t answer =
                provider != nullptr
                    ? provider->AskQuestionAt(window, screenX, screenY, LanguageLibrary::GetText(kKeepSolutionText))
                    : 2;
            keep = answer == 1;
            stop = answer != 1 && answer != 7;
        }
        // This comes before the stop test, so the candidate on show when the user stops also gets
        // its mode 3 drawing.
        if (ask != 0)
            DrawEntity(window, dc, candidate, engine, 3);
        if (keep)
        {
            DrawEntity(window, dc, candidate, engine, 0);
            if (CBdd* copy = GestBddCloneEntity(candidate))
            {
                drawing->AddEntity(copy);
                DrawEntity(window, dc, copy, engine, 0);
                kept = 1;
            }
        }
        if (stop)
            break;
    }
    return kept;
}

// Repeats the construction until the user ends it. A failed first input ends the command, and so
// does a refused count or value in any position, so a binding needs at least one such input for
// the loop to finish. The result stays 1 once any pass has added something.
int32_t RunConstructionCommand(const ConstructionBinding& binding, CWnd* window, CEG* engine, CSuperBase* drawing,
                               int32_t layer, int32_t group, int32_t lineType)
{
    if (!CheckArguments(binding.trace, binding.traceName, window, engine, drawing))
        return 0;
    if (binding.worker == nullptr)
        return 0;
    CSuperBase candidates;
    int32_t added = 0;
    bool running = true;
    while (running)
    {
        ConstructionInputs in;
        CBdd* picked[3] = {nullptr, nullptr, nullptr};
        int32_t pickCount = 0;
        int32_t pointCount = 0;
        bool complete = true;
        // Points and picks are packed separately, whatever their order in the binding. Point,
        // pick, point fills x[0], entities[0] and x[1], and the worker must read them that way.
        for (int32_t i = 0; i < 3 && complete && running; ++i)
        {
            const ConstructionInput& input = binding.inputs[i];
            switch (input.kind)
            {
            case ConstructionInput::None:
                break;
            case ConstructionInput::Point:
                complete = GetMarkedPoint(window, engine, input.prompt, input.detail, &in.x[pointCount],
                                          &in.y[pointCount]) != 0;
                if (complete)
                    ++pointCount;
                break;
            case ConstructionInput::Pick:
                complete = PickConstructionEntity(window, engine, input.detail, input.prompt, &picked[pickCount],
                                                  nullptr) != 0;
                if (complete)
                {
                    in.entities[pickCount] = picked[pickCount];
                    ++pickCount;
                }
                break;
            case ConstructionInput::Count:
                // A count below the minimum ends the command just as a refused question does; with
                // a minimum of 2, entering 1 stops it. A minimum of 0 switches the test off.
                running = AskInt(window, LanguageLibrary::GetText(input.prompt), in.count) != 0 &&
                          !(binding.minimumCount != 0 && in.count < binding.minimumCount);
                break;
            case ConstructionInput::Value:
                running = AskFloat(window, LanguageLibrary::GetText(input.prompt), in.value) != 0;
                break;
            }
            // A failed first input ends the command, a later one only the pass.
            if (!complete && i == 0)
                running = false;
        }
        // The worker's result alone does not show that circles or lines exist, so a pass counts
        // only when a solution was really copied.
        if (running && complete && binding.worker(engine, in, &candidates, layer, group, lineType) != 0 &&
            AddChosenSolutions(window, nullptr, engine, &candidates, drawing, 1) != 0)
            added = 1;
        // Without this the next pass would offer the old solutions again.
        candidates.RemoveAll();
        // Picked entities are drawn again in mode 0 after every pass, including one broken off
        // after the first pick.
        for (int32_t k = 0; k < pickCount; ++k)
            DrawEntity(window, nullptr, picked[k], engine, 0);
    }
    candidates.RemoveAll();
    return added;
}

const ConstructionBinding* FindConstructionBinding(int32_t commandId)
{
    // An otherId of 0 means there is no second command. Without that test, a commandId of 0 would
    // match such a binding.
    for (const ConstructionBinding& binding : ConstructionBindings())
        if (binding.commandId == commandId || (binding.otherId != 0 && binding.otherId == commandId))
            return &binding;
    return nullptr;
}

int32_t RunViewConstructionCommand(int32_t commandId, CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo)
{
    const ConstructionBinding* binding = FindConstructionBinding(commandId);
    if (binding == nullptr)
        return 0;
    // A null engine is let through with zeros, so that the general loop's argument check can
    // report it.
    const int32_t layer = engine != nullptr ? engine->GetCurrentLayer() : 0;
    const int32_t group = engine != nullptr ? engine->GetCurrentGroup() : 0;
    // One binding can serve two commands, each with its own flag; a negative flag means none is
    // set or cleared.
    const int32_t modeFlag = commandId == binding->commandId ? binding->modeFlag : binding->otherModeFlag;
    if (modeFlag >= 0)
        SetModeFlag(modeFlag);
    const int32_t result =
        binding->runner != nullptr
            ? binding->runner(window, engine, drawing, undo, layer, group, LineTypes::Construction)
            : RunConstructionCommand(*binding, window, engine, drawing, layer, group, LineTypes::Construction);
    if (modeFlag >= 0)
        ClearModeFlag(modeFlag);
    // The state is saved once after the whole run, so all its passes share one save. A runner that
    // saves its own is left out, as it would otherwise be recorded twice.
    if (result != 0 && binding->savesOwnUndo == 0 && undo != nullptr)
        undo->SaveState(drawing, commandId);
    return result;
}
