/*
 * Turns entities about a chosen centre, either once (GTournerEntites) or as a series of copies at
 * multiples of an angle (GRotCentraleD2A). Both commands loop over passes: TurnCommand::SelectPass
 * fills found, then TurnPass or RepeatPass asks for the centre and angle and puts the originals or
 * their clones into list. RotateBaseTwoPoints then turns that list by the angle between two
 * direction points seen from the centre. TurnCommand holds the selection, the list and the device
 * context for the whole command.
 */
#include <Edit/RotateAboutCentre.h>

#include <Database/CBdd.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Edit/CopyCountCheck.h>
#include <Compound/WholeDrawingTransforms.h>
#include <Geometry/MathFunctions.h>
#include <Database/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Database/CListe.h>
#include <Input/CSAISIE.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Input/PointInput.h>
#include <Input/PointPairInput.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Database/ValuePrompts.h>
#include <Services/LanguageLibrary.h>
#include <Services/TraceLog.h>

#include <memory>
#include <vector>

namespace
{
constexpr int32_t SelectPrompt = 41516;
constexpr int32_t CentrePrompt = 41448;
constexpr int32_t AnglePrompt = 41492;
constexpr int32_t CopiesPrompt = 199;
constexpr int32_t FirstDirectionPrompt = 41481;
constexpr int32_t SecondDirectionPrompt = 41482;
constexpr int32_t TurnItselfQuestion = 45537;
constexpr int32_t CentreInputMode = 100;
constexpr int32_t CrossOnlyBandMode = 10;
constexpr int32_t WindowMode = 11;
constexpr float WindowAperture = 0.1f;
// Distance of the direction points from the centre.
constexpr float DirectionRadius = 100.0f;

// Accepts a null context or entity, so the callers need not test either before drawing.
void DrawOn(CDC* dc, CEG* engine, CBdd* e, int32_t mode)
{
    if (dc && e)
        e->Draw(dc, engine, mode, nullptr);
}

// The second direction point of a turn by angle about (cx, cy); the first is (cx + 100, cy).
void DirectionPoint(float cx, float cy, float angle, float& x, float& y)
{
    // For a centre (0, 0) and an angle of 90 the point is (0, 100); with the first point at (100,
    // 0), the pair describes a quarter turn.
    x = cx + DirectionRadius * CosDegF(angle);
    y = cy + DirectionRadius * SinDegF(angle);
}

// The state both commands keep for their duration.
struct TurnCommand
{
    TurnCommand(CInputView* v, CEG* e, CSuperBase* b)
        : view(v), engine(e), base(b), input(v, e, 0, CrossOnlyBandMode), dc(GetViewDrawingDC(v))
    {
    }
    ~TurnCommand()
    {
        found.Clear();
        list.RemoveAll();
        if (dc)
            view->ReleaseDC(dc);
    }
    // A copy would release the same device context a second time.
    TurnCommand(const TurnCommand&) = delete;
    TurnCommand& operator=(const TurnCommand&) = delete;

    // The entities of the next pass into found, drawn highlighted (and marked when asked): the
    // current selection on the first pass, else a crossing window. False when the user cancelled.
    bool SelectPass(bool mark)
    {
        found.Clear();
        list.RemoveAll();
        if (firstPass && CurSel.GetCount() > 0)
        {
            for (int32_t i = 1; i <= CurSel.GetCount(); ++i)
                if (CBdd* e = CurSel.GetAt(i))
                    found.AddEntity(e, i);
        }
        else if (!SelectListeEntites(view, engine, WindowMode, &found, SelectPrompt))
            return false;
        else
            ForEachFound([&](CBdd* e) {
                // Reached only for entities from the window selection; those taken from the
                // current selection are neither redrawn nor marked here.
                DrawOn(dc, engine, e, 2);
                if (mark)
                    e->SetMarked(1);
            });
        // Later passes go to the window selection even if the current selection still holds
        // entities.
        firstPass = false;
        return true;
    }

    template <class Fn>
    void ForEachFound(Fn fn)
    {
        for (int32_t i = 1; i <= found.GetCount(); ++i)
            if (CBdd* e = found.GetAt(i))
                fn(e);
    }

    // A clone of every found entity (unmarked) into the list; those that cannot be cloned are
    // left out. The clones are owned here until appended to the drawing.
    std::vector<std::unique_ptr<CBdd>> CloneFoundIntoList()
    {
        std::vector<std::unique_ptr<CBdd>> copies;
        ForEachFound([&](CBdd* e) {
            if (CBdd* copy = GestBddCloneEntity(e))
            {
                copy->SetMarked(0);
                // The list refers to the clone while copies owns it, so the rotation can work
                // through the list without taking ownership.
                list.AddReference(copy);
                copies.emplace_back(copy);
            }
        });
        return copies;
    }

    void AppendCopies(std::vector<std::unique_ptr<CBdd>>& copies)
    {
        for (auto& copy : copies)
        {
            DrawOn(dc, engine, copy.get(), 0);
            // release hands the pointer to the drawing. Without it the unique_ptr would delete an
            // entity that the drawing holds.
            base->AddEntity(copy.release());
        }
        copies.clear();
    }

    // For a failed rotation: the clones are drawn in mode 3 and then deleted, never having reached
    // the drawing.
    void DiscardCopies(std::vector<std::unique_ptr<CBdd>>& copies)
    {
        for (auto& copy : copies)
            DrawOn(dc, engine, copy.get(), 3);
        copies.clear();
    }

    // Found entities unmarked (and unselected when asked) and drawn normally.
    void ReleaseFound(bool unselect)
    {
        ForEachFound([&](CBdd* e) {
            e->SetMarked(0);
            if (unselect)
                e->SetSelected(0);
            DrawOn(dc, engine, e, 0);
        });
    }

    CInputView* view;
    CEG* engine;
    CSuperBase* base;
    CSAISIE input;
    CDC* dc;
    // Must stay declared before found, whose initializer uses it; members are initialized in
    // declaration order.
    int32_t cursor = -1;
    CSelect found{WindowMode, WindowAperture, 1, cursor};
    CListe list;
    // Set to 1 after the first successful rotation and never reset, so a later cancel or failure
    // still reports the earlier change.
    int32_t changed = 0;
    bool firstPass = true;
};

// Every profile of a list entity (the targets of its kind-2 associations).
template <class Fn>
void ForEachProfileLink(CListe& list, Fn fn)
{
    for (int32_t i = 1; i <= list.GetCount(); ++i)
    {
        CBdd* e = list.GetEntityAt(i);
        if (!e)
            continue;
        CListAsso& links = e->GetAssoList();
        for (int32_t k = 1; k <= links.GetCount(); ++k)
            if (links.GetKindAt(k) == 2)
                if (CBdd* target = links.GetTargetAt(k))
                    fn(e, target);
    }
}

// One pass of GTournerEntites on the found entities.
void TurnPass(TurnCommand& c)
{
    if (c.found.GetCount() <= 0)
        return;
    float cx = 0.0f;
    float cy = 0.0f;
    if (!GestBddGetPoint(c.view, c.engine, &cx, &cy, CentrePrompt, CentreInputMode))
        return;
    c.input.MoveCursorTo(cx, cy);
    float x1 = cx + DirectionRadius;
    float y1 = cy;
    float x2 = 0.0f;
    float y2 = 0.0f;
    // An imposed direction other than zero is used as the angle and skips the questions below.
    const float imposed = c.engine->GetImposedDirection();
    if (imposed != 0.0f)
        DirectionPoint(cx, cy, imposed, x2, y2);
    else
    {
        float angle = 0.0f;
        if (!AskFloatRes(c.view, AnglePrompt, angle, 0.0f))
            return;
        // An entered angle of 0 means that the turn is shown with two points instead, which
        // replace the preset first point as well.
        if (angle != 0.0f)
            DirectionPoint(cx, cy, angle, x2, y2);
        else if (!GestBddGetTwoPoints(c.view, c.engine, &x1, &y1, &x2, &y2, FirstDirectionPrompt,
                                      SecondDirectionPrompt))
            return;
    }
    // Any answer other than 1 leaves the originals in place and turns clones.
    const bool itself = AskYesNoRes(c.view, TurnItselfQuestion) == 1;
    std::vector<std::unique_ptr<CBdd>> copies;
    if (itself)
    {
        c.ForEachFound([&](CBdd* e) { c.list.AddReference(e); });
        // Must run before the rotation, while the entities and their profiles still have their old
        // coordinates.
        c.ForEachFound([&](CBdd* e) { DrawOn(c.dc, c.engine, e, 3); });
        ForEachProfileLink(c.list, [&](CBdd*, CBdd* profile) { DrawOn(c.dc, c.engine, profile, 3); });
    }
    else
        copies = c.CloneFoundIntoList();
    if (RotateBaseTwoPoints(&c.list, cx, cy, x1, y1, x2, y2))
    {
        c.changed = 1;
        for (int32_t i = 1; i <= c.list.GetCount(); ++i)
            DrawOn(c.dc, c.engine, c.list.GetEntityAt(i), 0);
        c.AppendCopies(copies);
        // Turned originals may belong to profiles, so each linked entity is drawn again together
        // with the kind-3 members of its profile.
        if (itself)
            ForEachProfileLink(c.list, [&](CBdd* e, CBdd* profile) {
                DrawOn(c.dc, c.engine, e, 0);
                CListAsso& members = profile->GetAssoList();
                for (int32_t k = 1; k <= members.GetCount(); ++k)
                    if (members.GetKindAt(k) == 3)
                        DrawOn(c.dc, c.engine, members.GetTargetAt(k), 0);
            });
    }
    else
    {
        // When the originals themselves were to be turned, copies is empty and this does nothing;
        // the found entities are then drawn normally again.
        c.DiscardCopies(copies);
        c.ForEachFound([&](CBdd* e) { DrawOn(c.dc, c.engine, e, 0); });
    }
}

// How a pass of GRotCentraleD2A ends.
enum class RepeatEnd
{
    NextPass,
    EndCommand
};

// One pass of GRotCentraleD2A on the found entities.
RepeatEnd RepeatPass(TurnCommand& c)
{
    if (c.found.GetCount() <= 0)
        return RepeatEnd::NextPass;
    float cx = 0.0f;
    float cy = 0.0f;
    // Cancelling the centre gives up this selection only, and the command goes on to another pass.
    if (!GestBddGetPoint(c.view, c.engine, &cx, &cy, CentrePrompt, CentreInputMode))
        return RepeatEnd::NextPass;
    c.input.MoveCursorTo(cx, cy);
    float step = c.engine->GetImposedDirection();
    int32_t count = 0;
    // The tests run in order and stop at the first failure: the angle is asked only when none is
    // imposed, and a count of 0 ends the command before any confirmation. A negative count is
    // confirmed as one copy per entity, matching the loop below.
    if ((step == 0.0f && !AskFloat(c.view, LanguageLibrary::GetText(AnglePrompt), step)) ||
        !AskInt(c.view, LanguageLibrary::GetText(CopiesPrompt), count) || count == 0 ||
        !ConfirmCopyCount(c.view, static_cast<double>(count > 0 ? count : 1) * c.found.GetCount()))
    {
        // Unmarks the entities but leaves them selected, unlike the failure path in the loop.
        c.ReleaseFound(false);
        return RepeatEnd::EndCommand;
    }
    // Grows by step after each round: a step of 30 with a count of 3 places copies at 30, 60 and
    // 90 degrees.
    float angle = step;
    // The copy step runs before the count is tested: a negative count gives one copy.
    do
    {
        const float x1 = cx + DirectionRadius;
        float x2 = 0.0f;
        float y2 = 0.0f;
        DirectionPoint(cx, cy, angle, x2, y2);
        // The clones of the previous round now belong to the drawing; left in the list, they would
        // be turned again. Fresh clones of the originals are turned by the full angle.
        c.list.RemoveAll();
        std::vector<std::unique_ptr<CBdd>> copies = c.CloneFoundIntoList();
        if (!RotateBaseTwoPoints(&c.list, cx, cy, x1, cy, x2, y2))
        {
            // Drops this round's clones only. Copies from earlier rounds stay in the drawing, and
            // changed still reports them.
            c.DiscardCopies(copies);
            c.ReleaseFound(true);
            return RepeatEnd::EndCommand;
        }
        c.changed = 1;
        c.AppendCopies(copies);
        angle += step;
    } while (--count > 0);
    return RepeatEnd::NextPass;
}
} // namespace

int32_t GTournerEntites(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB)
{
    if (!pCWnd)
        TraceLog("Dans GTournerEntites pCWnd est nul");
    if (!pEG)
        TraceLog("Dans GTournerEntites pEG est nul ");
    if (!pSB)
        TraceLog("Dans GTournerEntites pSB est nul ");
    // The cast gives null for a null window as well as for a window of another class, so one test
    // covers both.
    auto* view = dynamic_cast<CInputView*>(pCWnd);
    if (!view || !pEG || !pSB)
        return 0;
    TurnCommand c(view, pEG, pSB);
    // Ends when the user cancels the selection; a cancel inside TurnPass just leads to the next
    // pass.
    while (c.SelectPass(false))
    {
        TurnPass(c);
        // Both containers are emptied before the redraw, so no reference from this pass is carried
        // into the next.
        c.list.RemoveAll();
        c.found.Clear();
        view->Redraw();
    }
    return c.changed;
}

int32_t GRotCentraleD2A(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB)
{
    if (!pCWnd || !pEG || !pSB)
    {
        TraceLog(!pCWnd ? "Dans GRotCentraleD2A pCWnd est nul"
                 : !pEG ? "Dans  GRotCentraleD2A pEG est nul "
                        : "Dans  GRotCentraleD2A pSB est nul ");
        return 0;
    }
    auto* view = dynamic_cast<CInputView*>(pCWnd);
    if (!view)
        return 0;
    TurnCommand c(view, pEG, pSB);
    while (c.SelectPass(true))
    {
        // Leaving here skips the clean-up below, so the current selection is kept when the command
        // ends this way.
        if (RepeatPass(c) == RepeatEnd::EndCommand)
            return c.changed;
        c.ReleaseFound(true);
        // Entities are unmarked and unselected before Clear, since afterwards they could no longer
        // be reached through the selection.
        for (int32_t i = 1; i <= CurSel.GetCount(); ++i)
            if (CBdd* e = CurSel.GetAt(i))
            {
                e->SetMarked(0);
                e->SetSelected(0);
            }
        CurSel.Clear();
    }
    return c.changed;
}
