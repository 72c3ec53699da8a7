/*
 * Converts the curves of a whole drawing to arcs. The command shows the current conversion
 * settings for confirmation, runs the conversion with a mode flag set, and saves an undo step if
 * it succeeded. The conversion gathers the entities that aren't erased into a temporary list and
 * passes it on with an optional drawing context.
 */
#include <Edit/ConvertCurvesToArcs.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <Framework/CWnd.h>
#include <Database/CBezierConfig.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Input/CurvesToArcs.h>
#include <Compound/EntityWalk.h>
#include <Compound/CUndoRedo.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/TextFormat.h>
#include <Services/TraceLog.h>

namespace
{
constexpr int32_t QuestionText = 61451;
constexpr int32_t SettingsText = 61452;
constexpr int32_t ModeFlag = 192;
} // namespace

int32_t GConvertAllNURBS2Circles(CWnd* window, CEG* engine, CSuperBase* database, float /*ignored*/)
{
    // Runs before the null check, so it takes place even when the call then fails.
    GestBddRenumber();
    if (database == nullptr)
    {
        TraceLog("Dans GConvertAllNURBS2Circles pSB est nul ");
        return 0;
    }
    CListe live;
    VisitEntities(*database, [&](CBdd& entity) {
        if (entity.IsErased() == 0)
            live.AddReference(&entity);
    });
    // Without a window the conversion gets a null context; one that was obtained must be released
    // to the same window afterwards.
    CDC* dc = window != nullptr ? GetViewDrawingDC(window) : nullptr;
    const bool converted = GestBddCurvesToArcs(database, &live, dc, engine);
    if (dc != nullptr)
        window->ReleaseDC(dc);
    live.RemoveAll();
    return converted ? 1 : 0;
}

int32_t RunConvertAllCurvesToArcsCommand(CWnd* window, CEG* engine, CSuperBase* database, CUndoRedo* undo)
{
    const CBezierConfig& settings = GetBezierConfig();
    // The settings text comes from the language file: it is filled only through the checked
    // formatter, the two whole numbers as reals without decimals.
    MessageBoxRequest request;
    // The values must stay in this order, since the formatter receives them by position.
    request.text =
        LanguageLibrary::GetText(QuestionText) +
        GetRealsText(SettingsText, {settings.LengthStep, settings.RadiusMax, static_cast<double>(settings.NoStepMin),
                                    static_cast<double>(settings.RadiusError)});
    request.caption = "Message";
    request.style = MB_OKCANCEL | MB_ICONQUESTION;
    if (AskMessageBox(request) != IDOK)
        return 0;
    // The flag covers only the conversion and is cleared before the result is tested, so a failed
    // run doesn't leave it set.
    SetModeFlag(ModeFlag);
    // The last argument has no effect: the function ignores that parameter.
    const int32_t result = GConvertAllNURBS2Circles(window, engine, database, 0.01f);
    ClearModeFlag(ModeFlag);
    if (result != 0 && undo != nullptr)
        undo->SaveState(database, ConvertAllCurvesToArcsCommandId);
    return result;
}
