/*
 * Moves or copies drawing entities interactively, from a reference point to a target point, with a
 * live preview and an optional turn. The two commands at the end gather entities from the current
 * selection or by picking, then go through the public list functions into RunListMove. While that
 * function waits for the target, the input object calls the callbacks, which share the reference
 * point, angle, copy mode and list with it through MoveContext(). So the reference point and the
 * list must be set before the target is asked. The preview works on clones; PlaceOne changes the
 * real entities once the target is known.
 */
#include <Input/MoveCopy.h>
#include <Database/SelectionList.h>

#include <Compound/CBddSousDessin.h>
#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Compound/MoveRotate.h>
#include <Geometry/MathFunctions.h>
#include <Database/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Input/CSAISIE.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>
#include <Services/TraceLog.h>
#include <Services/ProgramContextReset.h>

#include <memory>
#include <string>

namespace
{
constexpr int32_t MoveCursor = 159;
constexpr int32_t CopyCursor = 124;
constexpr int32_t ToolBandMode = 100;
constexpr int32_t DeltaFormatText = 41457;
constexpr int32_t MovingText = 275;
constexpr int32_t CopyingText = 276;
constexpr int32_t PickPromptText = 41455;

// Move can still turn into a copy through the control key toggle, Copy leaves the originals where
// they are, and Axis moves in place, with the target optionally held on one axis.
enum class ListMove
{
    Move, // DeplaceListEntite
    Copy, // DeplaceCopieListEntite
    Axis  // DeplaceListEntite2
};

// A locked entity is still translated; callers replace its angle by 0, so in a mixed list it keeps
// its orientation while the others turn.
bool IsAngleLocked(const CBdd* e) { return (e->GetLocks() & des99::kLockAngle) != 0; }

// "Dans <name> <argument> est nul", with the trailing blank the moves' traces carry except the
// axis move's and the null view's.
bool Refused(const char* name, CWnd* view, CEG* engine, CSuperBase* base, CSuperBase* list, bool checkList, bool blank)
{
    // Names the first null argument in the order view, engine, base, list. The commands pass
    // checkList as false because they build their own list later.
    const char* missing = !view ? "pCWnd" : !engine ? "pEG" : !base ? "pSB" : (checkList && !list) ? "pList" : nullptr;
    if (!missing)
        return false;
    std::string line = std::string("Dans ") + name + " " + missing + " est nul";
    if (blank && view)
        line += " ";
    TraceLog(line);
    return true;
}

void ShowMoveMode() { ShowStatusPaneResource(1, MoveContext().copyMode ? CopyingText : MovingText); }

// A null context or entity is skipped here, so callers can pass on the results of GetDrawingDC and
// GetEntityAt unchecked.
void DrawOn(CDC* dc, CEG* engine, CBdd* e, int32_t mode)
{
    if (dc && e)
        e->Draw(dc, engine, mode, nullptr);
}

// Every entity reached through a kind-2 association (the profile an entity belongs to).
template <class Fn>
void ForEachProfileOf(CBdd* e, Fn fn)
{
    // Association lists count from 1, like the entity lists in this code.
    CListAsso& links = e->GetAssoList();
    for (int32_t i = 1; i <= links.GetCount(); ++i)
        if (links.GetKindAt(i) == 2)
            if (CBdd* target = links.GetTargetAt(i))
                fn(target);
}

// After a move: every moved entity and the shown members of its profiles are drawn again.
void RedrawProfiles(CDC* dc, CEG* engine)
{
    // An entity without a kind-2 link draws nothing here; PlaceOne has already drawn it at its new
    // place.
    CListe& list = MoveContext().moveList;
    for (int32_t i = 1; i <= list.GetCount(); ++i)
    {
        CBdd* e = list.GetEntityAt(i);
        if (!e)
            continue;
        ForEachProfileOf(e, [&](CBdd* profile) {
            DrawOn(dc, engine, e, 0);
            CListAsso& members = profile->GetAssoList();
            for (int32_t k = 1; k <= members.GetCount(); ++k)
            {
                CBdd* member = members.GetTargetAt(k);
                if (member && !member->IsHidden())
                    DrawOn(dc, engine, member, 0);
            }
        });
    }
}

// The placement of one entity of the move list (moving it, or appending a moved copy).
void PlaceOne(ListMove kind, bool copying, int32_t eraseFirst, CBdd* e, float x, float y, CSuperBase* base, CDC* dc,
              CEG* engine)
{
    MoveState& m = MoveContext();
    const int32_t levels = 2;
    if (!copying)
    {
        // This must come before the move: mode 3 draws the entity from its present coordinates,
        // which are lost afterwards.
        if (eraseFirst)
            DrawOn(dc, engine, e, 3);
        if (auto* sub = dynamic_cast<CBddSousDessin*>(e))
        {
            // Moved in place, the useful surfaces stay where the sheet has them.
            MoveSubDrawingContents(sub, m.refX, m.refY, x, y, m.currentAngle, kind != ListMove::Axis, levels);
            ForEachLinkedTitleBlockText(sub, [&](CBdd* text) {
                DrawOn(dc, engine, text, 3);
                MoveRotateEntity(m.refX, m.refY, x, y, m.currentAngle, text);
                DrawOn(dc, engine, text, 0);
            });
        }
        // Runs for a sub-drawing too: its contents were moved above, and this places the entity
        // itself with the same reference, target and angle.
        MoveRotateEntity(m.refX, m.refY, x, y, m.currentAngle, e);
        DrawOn(dc, engine, e, 0);
        return;
    }
    // Type 90 is never duplicated; such an entity is only redrawn in place.
    if (e->GetType() != 90)
    {
        if (CBdd* copy = GestBddCloneEntity(e))
        {
            if (auto* sub = dynamic_cast<CBddSousDessin*>(copy))
                MoveSubDrawingContents(sub, m.refX, m.refY, x, y, m.currentAngle, false, levels);
            MoveRotateEntity(m.refX, m.refY, x, y, m.currentAngle, copy);
            DrawOn(dc, engine, copy, 0);
            // The copy joins the base already placed. The move list holds only the originals, so
            // the caller's loop over it does not meet the new entity.
            base->AddEntity(copy);
        }
    }
    DrawOn(dc, engine, e, 0);
}

// Obtains a reference point, arms the callbacks for the kind of move, waits for the target, then
// places each listed entity. Returns 1 once the placement is done and 0 on a null argument, a view
// of the wrong class, an empty list or a point not given. All of those exits come before any
// entity is changed.
int32_t RunListMove(ListMove kind, const char* name, CWnd* pCWnd, CEG* pEG, CSuperBase* pSB, CSuperBase* pList,
                    int32_t allowCopyToggle, int32_t eraseFirst, float* callerRefX, float* callerRefY, float* angleOut,
                    int32_t extraCount, CSuperBase** extraLists, int32_t* axisLock, int32_t* flipFlag)
{
    if (Refused(name, pCWnd, pEG, pSB, pList, true, kind != ListMove::Axis))
        return 0;
    auto* view = dynamic_cast<CInputView*>(pCWnd);
    if (!view)
        return 0;
    MoveState& m = MoveContext();
    CSAISIE input(view, pEG, kind == ListMove::Move ? MoveCursor : CopyCursor, ToolBandMode);
    if (kind == ListMove::Move)
    {
        // Only a Move sets the toggle permission. When the toggle is refused, a copy mode left by
        // an earlier move is cleared, or this one would copy.
        m.copyToggleAllowed = allowCopyToggle;
        if (!allowCopyToggle)
            m.copyMode = 0;
    }
    // Both pointers are needed; a single one is ignored and the reference is found as if none had
    // been given.
    const bool callerPoint = callerRefX && callerRefY;
    float rx = 0.0f;
    float ry = 0.0f;
    if (callerPoint)
    {
        rx = *callerRefX;
        ry = *callerRefY;
        input.SetAnchor(rx, ry);
    }
    else if (kind != ListMove::Axis && pList->GetCount() == 1)
    {
        // A single entity takes the engine's last point as its reference, so the user who has just
        // picked it is not asked for another point.
        rx = pEG->GetLastPointX();
        ry = pEG->GetLastPointY();
        input.SetAnchor(rx, ry);
    }
    else if (!input.GetPoint(rx, ry))
        return 0;
    m.refX = rx;
    m.refY = ry;
    input.MoveCursorTo(rx, ry);
    input.SetTrackCallback(&MoveStatusCallback);
    // The shared list is rebuilt on each run, without null entries, so the single-entity tests
    // below count only real entities.
    m.moveList.RemoveAll();
    // The starting angle; each rotate key step is then added to it by the preview.
    m.currentAngle = pEG->GetImposedDirection();
    for (int32_t i = 1; i <= pList->GetCount(); ++i)
        if (CBdd* e = pList->GetEntityAt(i))
            m.moveList.AddReference(e);
    if (m.moveList.GetCount() == 0)
        return 0;
    if (kind == ListMove::Axis)
    {
        m.extraList.RemoveAll();
        // A null array or a count of zero or less leaves the extra list empty, and null lists or
        // entities inside the array are passed over.
        for (int32_t l = 0; extraLists && extraCount > 0 && l < extraCount; ++l)
            if (CSuperBase* extra = extraLists[l])
                for (int32_t i = 1; i <= extra->GetCount(); ++i)
                    if (CBdd* e = extra->GetEntityAt(i))
                        m.extraList.AddReference(e);
        m.axisLock = axisLock ? *axisLock : 0;
        // The pointer is kept, not the value, so a change of the flag during input shows at the
        // next preview. The caller's variable must outlive the input.
        m.flipFlag = flipFlag;
        input.SetRubberBandCallback(&MoveAxisRubberBandCallback);
    }
    else
    {
        input.SetRubberBandCallback(&MoveRubberBandCallback);
        input.SetRotateKeyCallback(&MoveRotateKeyCallback);
        input.SetControlKeyCallback([](float, float, float, float, CEG*, CDC*) { MoveCopyToggleCallback(); });
    }
    float x = 0.0f;
    float y = 0.0f;
    if (!input.GetPoint(x, y))
    {
        input.Reset();
        return 0;
    }
    // Repeats the constraint of the preview on the final point. With lock 1, reference (10, 20)
    // and a click at (35, 50), the target becomes (10, 50).
    if (kind == ListMove::Axis)
    {
        if (m.axisLock == 1)
            x = m.refX;
        else if (m.axisLock == 2)
            y = m.refY;
    }
    // Saved because the loop below overwrites the shared angle with 0 for locked entities.
    const float usedAngle = m.currentAngle;
    // Copy mode is read only now, since the control key may have changed it while the target was
    // awaited.
    const bool copying = kind == ListMove::Copy || (kind == ListMove::Move && m.copyMode);
    input.MoveCursorTo(x, y);
    CDC* dc = view->GetDrawingDC();
    const int32_t n = m.moveList.GetCount();
    // The profiles are drawn in mode 3 before the first entity moves, while their members still
    // have their old coordinates.
    if (kind == ListMove::Move && !copying)
        for (int32_t i = 1; i <= n; ++i)
            if (CBdd* e = m.moveList.GetEntityAt(i))
                ForEachProfileOf(e, [&](CBdd* profile) { DrawOn(dc, pEG, profile, 3); });
    for (int32_t i = 1; i <= n; ++i)
    {
        CBdd* e = m.moveList.GetEntityAt(i);
        if (!e)
            continue;
        e->SetMarked(0);
        // An axis move skips this and uses the angle left by the last preview for every entity,
        // locked or not.
        if (kind != ListMove::Axis)
            m.currentAngle = IsAngleLocked(e) ? 0.0f : usedAngle;
        if (e->GetType() != 1001)
            m.rigidPose = n == 1 ? 1 : 0;
        PlaceOne(kind, copying, eraseFirst, e, x, y, pSB, dc, pEG);
    }
    if (!copying)
        RedrawProfiles(dc, pEG);
    // After a copy the originals have not moved, so the reference stays. From (10, 10) to (30,
    // 10), a repeated move next counts from (30, 10), a repeated copy again from (10, 10).
    if (callerPoint && !copying)
    {
        // The reference point has moved with the entities: onto the target.
        *callerRefX = x;
        *callerRefY = y;
    }
    input.Reset();
    view->ReleaseDC(dc);
    if (kind == ListMove::Axis)
        return 1;
    if (angleOut)
        *angleOut = usedAngle;
    // Either way this replaces the angle of the last entity placed, which may be the 0 of a locked
    // one.
    if (kind == ListMove::Move && !copying)
        m.currentAngle = 0.0f;
    else
        m.currentAngle = usedAngle;
    return 1;
}
} // namespace

void MoveStatusCallback(float x, float y)
{
    // Shows the offset, not the position: with reference (10, 20) and the cursor at (25, 18) it
    // gives 15 and -2.
    const MoveState& m = MoveContext();
    ShowStatusMessage(GetRealsText(DeltaFormatText, {x - m.refX, y - m.refY}));
    ShowStatusPaneResource(1, MovingText);
}

void MoveRubberBandCallback(float /*ax*/, float /*ay*/, float x, float y, CEG* engine, CDC* dc)
{
    // A step of 0 redraws at the new cursor position and keeps the angle reached so far.
    ShowMoveMode();
    DrawMovePreview(0.0f, x, y, engine, dc);
}

void MoveRotateKeyCallback(int32_t /*on*/, float step, float /*ax*/, float /*ay*/, float x, float y, CEG* engine,
                           CDC* dc)
{
    // The step accumulates through the shared angle: two steps of 15 from 0 preview the entities
    // at 30.
    ShowMoveMode();
    DrawMovePreview(step, x, y, engine, dc);
}

void MoveCopyToggleCallback()
{
    MoveState& m = MoveContext();
    if (!m.copyToggleAllowed)
    {
        ShowStatusPaneResource(1, MovingText);
        return;
    }
    // The mode changes on every second call: the first only sets the latch, the next flips the
    // mode and clears it.
    if (m.ctrlLatch)
    {
        m.copyMode = !m.copyMode;
        m.ctrlLatch = 0;
    }
    else
        m.ctrlLatch = 1;
    ShowMoveMode();
}

void MoveAxisRubberBandCallback(float ax, float ay, float x, float y, CEG* engine, CDC* dc)
{
    MoveState& m = MoveContext();
    if (m.axisLock == 1)
        x = ax;
    else if (m.axisLock == 2)
        y = ay;
    // Any other lock value shows no moved preview, but the extra entities below are still drawn,
    // at their own unmoved places.
    if (m.axisLock >= 0 && m.axisLock <= 2)
        DrawFlipPreview(ax, ay, x, y, engine, dc);
    for (int32_t i = 1; i <= m.extraList.GetCount(); ++i)
        DrawOn(dc, engine, m.extraList.GetEntityAt(i), 6);
}

void DrawFlipPreview(float /*ax*/, float /*ay*/, float x, float y, CEG* engine, CDC* dc)
{
    MoveState& m = MoveContext();
    ShowMoveMode();
    // The angle restarts from 0 at each redraw. Without this the 180 of a flip would be added
    // again at every cursor movement, and the preview would turn back and forth.
    m.currentAngle = 0.0f;
    DrawMovePreview(m.flipFlag && *m.flipFlag == 1 ? 180.0f : 0.0f, x, y, engine, dc);
}

void DrawMovePreview(float step, float x, float y, CEG* engine, CDC* dc)
{
    MoveState& m = MoveContext();
    const float newAngle = NormalizeAngle360(m.currentAngle + step);
    const int32_t n = m.moveList.GetCount();
    for (int32_t i = 1; i <= n; ++i)
    {
        CBdd* e = m.moveList.GetEntityAt(i);
        // The clone lives for one pass of the loop, so the real entity keeps its coordinates until
        // the target is confirmed.
        std::unique_ptr<CBdd> clone(e ? GestBddCloneEntity(e) : nullptr);
        if (!clone)
            continue;
        m.currentAngle = IsAngleLocked(e) ? 0.0f : newAngle;
        if (auto* sub = dynamic_cast<CBddSousDessin*>(clone.get()))
        {
            MoveSubDrawingContents(sub, m.refX, m.refY, x, y, m.currentAngle, false, 2);
            ForEachLinkedTitleBlockText(sub, [&](CBdd* text) {
                std::unique_ptr<CBdd> textClone(GestBddCloneEntity(text));
                if (!textClone)
                    return;
                MoveRotateEntity(m.refX, m.refY, x, y, m.currentAngle, textClone.get());
                DrawOn(dc, engine, textClone.get(), 6);
            });
        }
        else
            m.rigidPose = n == 1 ? 1 : 0;
        MoveRotateEntity(m.refX, m.refY, x, y, m.currentAngle, clone.get());
        const EntityTypeCode type = clone->GetType();
        // Type 90 is never previewed, and type 16 only when it is alone in the list.
        if (type != 90 && !(type == 16 && n >= 2))
            DrawOn(dc, engine, clone.get(), 6);
    }
    // Restores the common angle after the loop; otherwise a locked entity at the end of the list
    // would make the next rotation step start from 0.
    m.currentAngle = newAngle;
}

int32_t DeplaceListEntite(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB, CSuperBase* pList, int32_t allowCopyToggle,
                          int32_t eraseFirst, float* callerRefX, float* callerRefY, float* angleOut)
{
    return RunListMove(ListMove::Move, "DeplaceListEntite", pCWnd, pEG, pSB, pList, allowCopyToggle, eraseFirst,
                       callerRefX, callerRefY, angleOut, 0, nullptr, nullptr, nullptr);
}

int32_t DeplaceCopieListEntite(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB, CSuperBase* pList, float* callerRefX,
                               float* callerRefY, float* angleOut)
{
    // The two zeros, for the toggle and the erasing, have no effect on this kind: RunListMove
    // reads the first for a Move only, and PlaceOne the second only when not copying.
    return RunListMove(ListMove::Copy, "DeplaceCopieListEntite", pCWnd, pEG, pSB, pList, 0, 0, callerRefX, callerRefY,
                       angleOut, 0, nullptr, nullptr, nullptr);
}

int32_t DeplaceListEntite2(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB, CSuperBase* pList, int32_t* extraCount,
                           CSuperBase** extraLists, int32_t eraseFirst, int32_t* axisLock, float* callerRefX,
                           float* callerRefY, int32_t* flipFlag)
{
    return RunListMove(ListMove::Axis, "DeplaceListEntite2", pCWnd, pEG, pSB, pList, 0, eraseFirst, callerRefX,
                       callerRefY, nullptr, extraCount ? *extraCount : 0, extraLists, axisLock, flipFlag);
}

namespace
{
// With a current selection, repeats the placement of the whole selection until one is abandoned;
// otherwise picks and places entities one at a time until a pick gives nothing. Returns 1 if at
// least one placement succeeded.
int32_t RunMoveCommand(bool copy, const char* name, CWnd* pCWnd, CEG* pEG, CSuperBase* pSB)
{
    if (Refused(name, pCWnd, pEG, pSB, nullptr, false, true))
        return 0;
    auto* view = dynamic_cast<CInputView*>(pCWnd);
    if (!view)
        return 0;
    const auto place = [&](CListe& list, float* rx, float* ry) {
        return copy ? DeplaceCopieListEntite(pCWnd, pEG, pSB, &list, rx, ry)
                    : DeplaceListEntite(pCWnd, pEG, pSB, &list, 1, 1, rx, ry);
    };
    // Cleared once per command, so a copy mode switched on during one placement holds for the next
    // ones of the same command.
    if (!copy)
        MoveContext().copyMode = 0;
    int32_t changed = 0;
    CListe list;
    if (CurSel.GetCount() > 0)
    {
        AppendSelectedEntities(CurSel, list);
        float rx = 0.0f;
        float ry = 0.0f;
        {
            // The inner block ends this input object before RunListMove creates its own on the
            // same view.
            CSAISIE input(view, pEG, MoveCursor, ToolBandMode);
            if (!input.GetPoint(rx, ry))
            {
                CurSel.Clear();
                return 0;
            }
        }
        // The same rx and ry serve every pass; a move advances them to its target, a copy leaves
        // them alone.
        while (place(list, &rx, &ry) == 1)
            changed = 1;
        CurSel.Clear();
        return changed;
    }
    for (;;)
    {
        CSelect pick(CSelect::PointPick, 10, 1, -1);
        if (!SelectListeEntites(pCWnd, pEG, CSelect::PointPick, &pick, PickPromptText) || pick.GetCount() <= 0)
            return changed;
        // Taken out before pick.Clear() below, as the entity is still needed for the redraw and
        // the placement.
        CBdd* e = pick.GetAt(1);
        if (!e)
            return changed;
        list.AddReference(e);
        if (CDC* dc = view->GetDrawingDC())
        {
            e->Draw(dc, pEG, 2, nullptr);
            pick.Clear();
            if (e->GetType() != 69)
                e->Draw(dc, pEG, 0, nullptr);
            view->ReleaseDC(dc);
        }
        // With one entity and no reference point the pick point is the reference.
        if (place(list, nullptr, nullptr))
            changed = 1;
        // Each pass must start with an empty list: a second entity would end the single-entity
        // case, and RunListMove would then ask for a reference point.
        list.RemoveAll();
        view->Redraw();
    }
}
} // namespace

int32_t DeplaceEntite(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB)
{
    return RunMoveCommand(false, "DeplaceEntite", pCWnd, pEG, pSB);
}

int32_t DeplaceCopieEntite(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB)
{
    return RunMoveCommand(true, "DeplaceCopieEntite", pCWnd, pEG, pSB);
}

EditCommandLists& GetEditCommandLists() { return ProgramContextPart<GetEditCommandLists>(); }
