/*
 * Applies one perforation pattern to the perforated lines of a drawing. The command first offers
 * the default pattern for editing and stores a confirmed edit in the program profile, then asks
 * separately whether to apply it. An undo step is saved only if at least one line took the
 * pattern.
 */
#include <Edit/ChangePerforations.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Edit/EditDialogs.h>
#include <Services/ProgramProfile.h>
#include <Input/CInputView.h>
#include <Input/PickOperations.h>
#include <Database/ValuePrompts.h>
#include <Profile/CProfile.h>
#include <Compound/CUndoRedo.h>
#include <Services/TraceLog.h>

namespace
{
constexpr int32_t CommandId = 33458;
constexpr int32_t ApplyQuestion = 61447;

// Both tests must pass: a perforated line type and one of the four entity types below.
bool IsPerforatedOutline(const CBdd& e)
{
    const LineType lineType = e.GetLineType();
    if (lineType != LineTypes::PerfoCrease && lineType != LineTypes::Perfo)
        return false;
    switch (e.GetType())
    {
    case 1:
    case 5:
    case 7:
    case 8:
        return true;
    default:
        return false;
    }
}
} // namespace

int32_t GChangerPerfos(CWnd* pCWnd, CEG* /*pEG*/, CSuperBase* pSB, CPerfo pattern)
{
    if (!pSB)
    {
        TraceLog("Dans GChangerPerfos pSB est nul ");
        return 0;
    }
    // Only a drawing that had perforated lines has changed: anything else would mark it modified
    // and record an empty undo step.
    int32_t changed = 0;
    VisitEntities(*pSB, [&](CBdd& e) {
        if (IsPerforatedOutline(e))
        {
            e.SetPerfo(&pattern);
            changed = 1;
        }
    });
    // The cast also gives null for a null window, so the change works without a view.
    if (auto* view = dynamic_cast<CInputView*>(pCWnd))
        view->Redraw();
    return changed;
}

int32_t RunChangePerforationsCommand(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo)
{
    CPerfo& defaults = DefaultPerfo();
    // The dialog works on a copy, so cancelling it leaves the shared defaults untouched.
    CPerfo edited = defaults;
    if (EditDialogs* dialogs = GetEditDialogs(); dialogs && dialogs->AskPerforation(view, edited))
    {
        defaults = edited;
        Profile::CProfile& profile = GetProgramProfile();
        if (!profile.WriteProfileInt(CPerfo::ProfileSection, CPerfo::ProfileSkipKey, defaults.GetSkip()) ||
            !profile.WriteProfileInt(CPerfo::ProfileSection, CPerfo::ProfileCutKey, defaults.GetCut()))
            TraceLog("Dans RunChangePerforationsCommand le profil n'a pas pu etre ecrit");
    }
    // Reached even after a cancelled dialog, in which case the existing defaults are applied.
    // Answering no keeps a pattern just confirmed as the default but leaves the drawing alone.
    if (AskYesNoRes(view, ApplyQuestion) != 1)
        return 0;
    const int32_t result = GChangerPerfos(view, engine, database, defaults);
    if (result && undo)
        undo->SaveState(database, CommandId);
    return result;
}
