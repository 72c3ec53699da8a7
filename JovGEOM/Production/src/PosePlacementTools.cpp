/*
 * Runs the interactive commands that assign groups to objects and create, align or displace poses
 * in a view. RunPosePlacementViewCommand looks the command up in a table, raises its mode flag,
 * calls one tool and saves an undo state only when the tool returns 1. The tools share the global
 * selection CurSel, which PickOneObject borrows for a single pick. The contact and nearest-pose
 * tools pass their pick on to the dialogs installed through SetPosePlacementDialogs, and return 0
 * without them.
 */
#include <Production/PosePlacementTools.h>

#include <Compound/LineStatistics.h>
#include <Database/ValuePrompts.h>

#include <Compound/CBddPose.h>
#include <Database/CBdd.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/ModeFlags.h>
#include <Input/MoveCopy.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Output/CEG.h>
#include <Compound/CUndoRedo.h>

#include <Des99Format/Des99Format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace
{
constexpr int32_t kCatchPrompt = 41507;
constexpr int32_t kConfirmGroupQuestion = 41508;
constexpr int32_t kNewPosePrompt = 41509;
constexpr int32_t kPosePrompt = 61478;
constexpr int32_t kReferencePrompt = 61479;
constexpr int32_t kNearestPrompt = 61494;
constexpr int32_t kDrawNormal = 0;
constexpr int32_t kDrawMarked = 2;

PosePlacementDialogs* placementDialogs = nullptr;

// One object picked into the current selection with a single point and one candidate taken at
// once; the selection is emptied and its settings put back afterwards. Null when none was picked.
CBdd* PickOneObject(CWnd* view, CEG* engine, int32_t prompt)
{
    const int32_t mode = CurSel.GetSelectionMode(), autoValidate = CurSel.GetAutoValidate(),
                  option = CurSel.GetListOption();
    CurSel.Clear();
    CurSel.SetSelectionMode(CSelect::PointPick);
    CurSel.SetAutoValidate(1, 1);
    CBdd* picked = nullptr;
    if (SelectEntite(view, engine, nullptr, nullptr, prompt) == 1)
    {
        CurSel.Compact();
        if (CurSel.GetCount() > 0)
            picked = CurSel.GetAt(1);
    }
    CurSel.Clear();
    CurSel.SetSelectionMode(mode);
    CurSel.SetAutoValidate(autoValidate, 0);
    CurSel.SetListOption(option);
    return picked;
}

// The box a placement tool measures an object by: a pose's placed extents, else the model box of
// the entity's group. False when that has no extents.
bool ObjectBox(CEG* engine, CBdd& object, float box[4])
{
    ResetBoundingBox(box);
    if (auto* pose = dynamic_cast<CBddPose*>(&object))
    {
        pose->UpdateExtents(engine, box);
        return box[0] <= box[2];
    }
    return GetGroupModelExtents(engine, object.GetGroup(), box) == 1;
}
} // namespace

void SetPosePlacementDialogs(PosePlacementDialogs* dialogs) { placementDialogs = dialogs; }

int32_t AssignGroupTool(CWnd* view, CEG* engine, CSuperBase* database)
{
    CurSel.Compact();
    // 255 stands for no group yet. The check below refuses it with everything else from 128 up, so
    // an answer that leaves it unchanged assigns nothing.
    uint8_t group = CurSel.GetCount() > 0 ? CurSel.GetAt(1)->GetGroup() : 255;
    if (!AskGroup(view, group) || group >= 128)
        return 0;
    if (CurSel.GetCount() > 0)
    {
        for (int32_t i = 1; i <= CurSel.GetCount(); ++i)
            CurSel.GetAt(i)->SetGroup(group);
        CurSel.Clear();
        return 1;
    }
    CSelect caught(CSelect::WindowCrossing, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    if (!SelectListeEntites(view, engine, CSelect::WindowCrossing, &caught, kCatchPrompt))
        return 0;
    auto drawAll = [&](int32_t mode) {
        for (int32_t i = 1; i <= caught.GetCount(); ++i)
            DrawOnView(view, caught.GetAt(i), engine, mode);
    };
    drawAll(kDrawMarked);
    const bool yes = AskYesNoRes(view, kConfirmGroupQuestion) == 1;
    // Normal drawing comes back before the answer is tested, so a refusal leaves no object marked
    // on the view.
    drawAll(kDrawNormal);
    if (!yes)
        return 0;
    for (int32_t i = 1; i <= caught.GetCount(); ++i)
        caught.GetAt(i)->SetGroup(group);
    if (database)
        database->NotifyEntityChanged(nullptr);
    return 1;
}

int32_t PlaceNewPoseTool(CWnd* view, CEG* engine, CSuperBase* database)
{
    if (!view || !engine || !database)
        return 0;
    int32_t result = 0;
    // Each turn places at most one pose, and only a negative pick count ends the loop. A pick
    // without an object still yields a pose, in the engine's current group; a found object lends
    // its own group, and a found pose is passed over.
    for (;;)
    {
        CSelect pick(CSelect::PointPick, 10, 1, -1);
        const int32_t found = SelectEntite(view, engine, &pick, kNewPosePrompt);
        if (pick.GetCount() < 0)
            break;
        CBdd* first = found == 1 && pick.GetCount() > 0 ? pick.GetAt(1) : nullptr;
        if (first)
            DrawOnView(view, first, engine, kDrawNormal);
        if (first && first->GetType() == des99::kTypePose)
            continue;
        const int32_t group = first ? first->GetGroup() : engine->GetCurrentGroup();
        auto pose = std::make_unique<CBddPose>(0.0f, 0.0f, 0.0f, 1.0f, 0, CListAsso(), 1, LineType(0),
                                               static_cast<uint8_t>(group), 0.0f, 0.0f, 0);
        CListe dragged;
        dragged.AddReference(pose.get());
        const int32_t placed = DeplaceListEntite(view, engine, database, &dragged, 0, 1);
        // The list refers to a pose that the unique_ptr owns, so it is emptied before the pose
        // goes to the database or, when it was not placed, is freed at the end of the turn.
        dragged.RemoveAll();
        if (placed)
        {
            database->AddEntity(pose.release());
            result = 1;
        }
    }
    return result;
}

// Moves the picked pose along one axis until one edge of its box meets the same edge of the
// reference's box: side 0 takes the larger x, 1 the smaller x, 2 the larger y and 3 the smaller y.
// With pose box {10, 0, 30, 20} and reference box {50, 5, 90, 45}, side 0 gives dx = 90 - 30 = 60,
// so the pose then spans x from 70 to 90.
int32_t AlignPose(CEG* engine, CWnd* view, CSuperBase* database, int32_t side)
{
    if (!engine || !view || !database || side < 0 || side > 3)
        return 0;
    CBdd* picked = nullptr;
    if (!GestBddPickEntity(view, engine, des99::kTypePose, kPosePrompt, &picked, nullptr, nullptr, nullptr) || !picked)
        return 0;
    CurSel.Clear();
    auto* pose = dynamic_cast<CBddPose*>(picked);
    float p[4];
    if (!pose || !ObjectBox(engine, *pose, p))
        return 0;
    CBdd* reference = PickOneObject(view, engine, kReferencePrompt);
    float r[4];
    if (!reference || !ObjectBox(engine, *reference, r))
        return 0;
    float dx = 0.0f, dy = 0.0f;
    switch (side)
    {
    case 0:
        dx = r[2] - p[2];
        break;
    case 1:
        dx = r[0] - p[0];
        break;
    case 2:
        dy = r[3] - p[3];
        break;
    default:
        dy = r[1] - p[1];
        break;
    }
    // No move counts as nothing done: a pose that is already aligned, or picked as its own
    // reference, returns 0 and no undo state is saved.
    if (dx == 0.0f && dy == 0.0f)
        return 0;
    // Has to come before the position changes, since afterwards the pose no longer knows its old
    // place.
    DrawOnView(view, pose, engine, 3);
    pose->SetPositionX(pose->GetPositionX() + dx);
    pose->SetPositionY(pose->GetPositionY() + dy);
    DrawOnView(view, pose, engine, kDrawNormal);
    return 1;
}

int32_t PushByContactTool(CEG* engine, CWnd* view, CSuperBase* database)
{
    if (!engine || !view || !database)
        return 0;
    CBdd* object = PickOneObject(view, engine, kPosePrompt);
    if (!object || !placementDialogs)
        return 0;
    // Null when the object is not a pose; the dialog then gets the object's group alone to go by.
    auto* pose = dynamic_cast<CBddPose*>(object);
    return placementDialogs->RunDisplacementByContact(view, database, pose, object->GetGroup()) ? 1 : 0;
}

int32_t NearestPoseTool(CEG* engine, CWnd* view, CSuperBase* database)
{
    if (!engine || !view || !database)
        return 0;
    CBdd* object = PickOneObject(view, engine, kNearestPrompt);
    float box[4];
    if (!object || !placementDialogs || !ObjectBox(engine, *object, box))
        return 0;
    auto* pose = dynamic_cast<CBddPose*>(object);
    // Angles within 0.1 of 180 degrees count as turned; for an object that is not a pose this
    // stays false.
    const bool turned = pose && std::fabs(pose->GetAngle() - 180.0f) < 0.1f;
    return placementDialogs->RunNearestPoseCreation(view, engine, database, box, object->GetGroup(), turned) ? 1 : 0;
}

int32_t RunPosePlacementViewCommand(int32_t commandId, CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo)
{
    // A side of -1 marks the commands that do not align, so a side of 0 or more leads to
    // AlignPose: 33542 raises flag 197 and aligns by side 2.
    const struct
    {
        int32_t id;
        int32_t modeFlag;
        int32_t side; // the alignment's side
    } commands[] = {{32973, 71, -1}, {32974, 72, -1}, {33544, 196, 0},  {33543, 195, 1},
                    {33542, 197, 2}, {33541, 198, 3}, {33546, 194, -1}, {33557, 194, -1}};
    const auto* row = std::find_if(std::begin(commands), std::end(commands),
                                   [commandId](const auto& c) { return c.id == commandId; });
    if (row == std::end(commands))
        return 0;
    SetModeFlag(row->modeFlag);
    int32_t result = 0;
    if (commandId == 32973 || commandId == 32974)
    {
        if (engine)
        {
            engine->SetImposedDirection(0.0f);
            engine->SetImposedDimension(0.0f);
        }
        result =
            commandId == 32973 ? AssignGroupTool(view, engine, database) : PlaceNewPoseTool(view, engine, database);
    }
    else if (row->side >= 0)
        result = AlignPose(engine, view, database, row->side);
    else
        result =
            commandId == 33546 ? PushByContactTool(engine, view, database) : NearestPoseTool(engine, view, database);
    // The flag is lowered whatever the tool returned, and before undo is called. PlaceNewPoseTool
    // returns once for a whole run, so one undo state covers all the poses it placed.
    ClearModeFlag(row->modeFlag);
    if (result == 1 && undo)
        undo->SaveState(database, commandId);
    return result;
}
