/*
 * Explodes poses into plain entities, moves a pose or the model it repeats, and places objects by
 * their contact distance. When a model moves, the visible poses of its group get the opposite
 * placement change, so that they stay where they are on the sheet. Contact is worked out on line
 * segments: the obstacles and the moving object are collected, turned so that the direction points
 * down, and searched for the smallest vertical gap. Erasing a pose only sets flags on it, and
 * RunPoseViewCommand saves the undo state after a command that changed something.
 */
#include <Production/PoseCommands.h>
#include <Production/PoseGrids.h>

#include <Compound/LineStatistics.h>
#include <Compound/PoseModel.h>

#include <Compound/CBddPose.h>
#include <Database/CBdd.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/ModeFlags.h>
#include <Des99Format/Des99Format.h>
#include <Input/MoveCopy.h>
#include <Compound/WholeDrawingTransforms.h>
#include <Geometry/CJovSegment.h>
#include <Geometry/JovConstants.h>
#include <Geometry/MathFunctions.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>
#include <Compound/CUndoRedo.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

namespace
{
constexpr int32_t kExplodePrompt = 45541;
constexpr int32_t kMovePrompt = 45543;
// Start value of the search and also its limit: a gap this large or larger counts as no contact.
constexpr float kNoContact = 1000000.0f;

// Turns about the origin, with c as the cosine and n as the sine. Both sets of segments must be
// turned with the same pair, which leaves the distances between them unchanged.
CJovSegment Turned(const CJovSegment& s, double c, double n)
{
    auto turn = [c, n](const CJovPoint& p, float& x, float& y) {
        x = static_cast<float>(p.GetX() * c - p.GetY() * n);
        y = static_cast<float>(p.GetX() * n + p.GetY() * c);
    };
    float x1, y1, x2, y2;
    turn(s.GetFirstPoint(), x1, y1);
    turn(s.GetSecondPoint(), x2, y2);
    return {x1, y1, x2, y2};
}

// The smallest positive gap below best between the ends of upper and the segments of lower under
// them, and between the ends of lower and the segments of upper over them.
void SmallestDownwardGap(const std::vector<CJovSegment>& lower, const std::vector<CJovSegment>& upper, float& best)
{
    // Two passes are needed because two segments come closest at an end of one of them. With this
    // pass alone, a peak of lower under the middle of a long upper segment would be missed.
    for (const CJovSegment& u : upper)
        for (const CJovPoint& end : {u.GetFirstPoint(), u.GetSecondPoint()})
            for (const CJovSegment& l : lower)
            {
                // The distance counts as negative when the end lies above the segment: an end at
                // height 10 over a segment at height 4 gives -6, hence a gap of 6. Gaps of exactly
                // 0 and ends below the segment are skipped.
                float d = 0.0f;
                if (l.VerticalDistanceTo(end, d) && -d > 0.0f && -d < best)
                    best = -d;
            }
    for (const CJovSegment& l : lower)
        for (const CJovPoint& end : {l.GetFirstPoint(), l.GetSecondPoint()})
            for (const CJovSegment& u : upper)
            {
                // The roles are swapped here, so the same gap of 6 comes out positive.
                float d = 0.0f;
                if (u.VerticalDistanceTo(end, d) && d > 0.0f && d < best)
                    best = d;
            }
}

// Decides what moves along with a model. Dimensions are included, so they follow the geometry they
// are drawn on.
bool IsModelKind(int32_t kind)
{
    switch (kind)
    {
    case des99::kTypeSegment:
    case des99::kTypePoint:
    case des99::kTypeArc:
    case des99::kTypeBezier:
    case des99::kTypeEllipse:
    case des99::kTypeSurface:
    case des99::kTypeText:
    case des99::kTypeHatch:
    case des99::kTypeNurbs:
        return true;
    default:
        return kind >= 20 && kind <= 29; // dimensions
    }
}

// Accepts null, so the result of a failed dynamic_cast can be passed in directly.
bool Live(const CBdd* e) { return e && !e->IsErased(); }

// Tests only the erase bit; a pose with other locks can still be exploded.
bool EraseLocked(const CBdd& e) { return (e.GetLocks() & des99::kLockErase) != 0; }

// The entity stays in its database with both flags set, so indexes and pointers held by a running
// loop remain valid.
void EraseAndHide(CBdd& e)
{
    e.SetErased(1);
    e.SetHidden(1);
}

// Explodes pose over source's entities into copies (owned by the caller from then on); the pose
// is erased and hidden when a copy was made. True then.
bool ExplodeIntoCopies(CBddPose& pose, CSuperBase* source, std::vector<CBdd*>& copies)
{
    // Only a staging list: the copies move on to the vector, and the list is emptied before it
    // goes out of scope, because callers still use those pointers.
    CListe work;
    if (!ExplodePoseIntoList(pose.GetGroup(), pose.GetSymmetry(), pose.GetPositionX(), pose.GetPositionY(),
                             pose.GetAngle(), &work, source))
        return false;
    // Entity lists count from 1 up to and including GetCount.
    for (int32_t k = 1; k <= work.GetCount(); ++k)
        copies.push_back(work.GetEntityAt(k));
    work.RemoveAll();
    EraseAndHide(pose);
    return true;
}

// The model entities of group, marked, in list.
void CollectModel(CSuperBase& database, int32_t group, CListe& list)
{
    // Each call must be paired with UnmarkAll, on a cancelled move too, or the entities keep their
    // mark. Hidden and erased entities are not collected and so do not move with the model.
    const int32_t count = database.GetCount();
    for (int32_t k = 1; k <= count; ++k)
    {
        CBdd* e = database.GetEntityAt(k);
        if (Live(e) && !e->IsHidden() && e->GetGroup() == group && IsModelKind(e->GetType()))
        {
            e->SetMarked(1);
            list.AddReference(e);
        }
    }
}

void UnmarkAll(CListe& list)
{
    // The marks must be cleared before the list is emptied, since afterwards nothing here would
    // know which entities had been marked.
    for (int32_t k = 1; k <= list.GetCount(); ++k)
        if (CBdd* e = list.GetEntityAt(k))
            e->SetMarked(0);
    list.RemoveAll();
}

// Compensation asks for visible poses only, while the contact search also takes hidden ones as
// obstacles. Erased poses are left out in both cases.
std::vector<CBddPose*> PosesOf(CSuperBase& database, int32_t group, bool visibleOnly)
{
    std::vector<CBddPose*> poses;
    const int32_t count = database.GetCount();
    for (int32_t k = 1; k <= count; ++k)
    {
        auto* pose = dynamic_cast<CBddPose*>(database.GetEntityAt(k));
        if (Live(pose) && (!visibleOnly || !pose->IsHidden()) && pose->GetGroup() == group)
            poses.push_back(pose);
    }
    return poses;
}

// Gives pose the placement that keeps it on the sheet after its model turned by q degrees about
// (x0, y0) and moved by (dx, dy). A mirrored pose ignores its angle, so only a translation can
// compensate it: the mirror image of the move, which keeps the model's reference point in place
// (and the whole pose when the model did not turn).
void CompensatePose(CBddPose& pose, float x0, float y0, float dx, float dy, float q)
{
    const float x = pose.GetPositionX(), y = pose.GetPositionY();
    const int32_t symmetry = pose.GetSymmetry();
    if (symmetry != 0)
    {
        // Symmetry 2 and 3 flip x, 1 and 3 flip y. For a model move of (5, 3), symmetry 1 changes
        // the position by (-5, +3), symmetry 2 by (+5, -3) and symmetry 3 by (+5, +3).
        const float sx = (symmetry == 2 || symmetry == 3) ? -1.0f : 1.0f;
        const float sy = (symmetry == 1 || symmetry == 3) ? -1.0f : 1.0f;
        pose.SetPlacement(pose.GetSymmetry(), x - sx * dx, y - sy * dy);
        if (q != 0.0f)
            pose.SetAngle(pose.GetAngle() - q);
        return;
    }
    const double toRadians = JovConstants::Pi() / 180.0;
    // Both angles are read before SetAngle below changes the pose. a is the old angle and b the
    // new one, in radians.
    const double a = pose.GetAngle() * toRadians, b = (pose.GetAngle() - q) * toRadians;
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    // Solves for the position at which the moved model, placed at angle b, covers the old one at
    // angle a. Without a turn the first terms vanish and only the turned move is subtracted: a
    // pose at (100, 0) with angle 90 and a model move of (5, 0) goes to (100, -5).
    const double nx = x + (ca - cb) * x0 - (sa - sb) * y0 - cb * dx + sb * dy;
    const double ny = y + (sa - sb) * x0 + (ca - cb) * y0 - sb * dx - cb * dy;
    if (q != 0.0f)
        pose.SetAngle(pose.GetAngle() - q);
    pose.SetPlacement(pose.GetSymmetry(), static_cast<float>(nx), static_cast<float>(ny));
}

void CollectPlaced(const CBddPose& pose, std::vector<CJovSegment>& segments, CSuperBase* database)
{
    // Appends to segments without clearing it, so several poses can be gathered into one set of
    // obstacles.
    CollectPoseModelSegments(pose.GetGroup(), pose.GetSymmetry(), pose.GetPositionX(), pose.GetPositionY(),
                             pose.GetAngle(), segments, database);
}

} // namespace

// Returns how far moving can travel in direction before it meets obstacles. distance is written
// only when true comes back, so a caller's earlier value survives a miss.
bool ComputeContactDistance(const std::vector<CJovSegment>& obstacles, const std::vector<CJovSegment>& moving,
                            float& distance, int32_t direction)
{
    // The turn that makes each direction run towards -y.
    double c = 1.0, n = 0.0;
    // With c 0 and n 1 the point (3, 7) becomes (-7, 3): the old x is now the height, so a move
    // towards -x is a fall. Any value not listed is handled as towards -y, which needs no turn.
    switch (direction)
    {
    case ContactTowardsMinusX: // -270 degrees
        c = 0.0, n = 1.0;
        break;
    case ContactTowardsPlusX: // -90 degrees
        c = 0.0, n = -1.0;
        break;
    case ContactTowardsPlusY: // 180 degrees
        c = -1.0, n = 0.0;
        break;
    default:
        break;
    }
    std::vector<CJovSegment> lower, upper;
    lower.reserve(obstacles.size());
    upper.reserve(moving.size());
    for (const CJovSegment& s : obstacles)
        lower.push_back(Turned(s, c, n));
    for (const CJovSegment& s : moving)
        upper.push_back(Turned(s, c, n));
    float best = kNoContact;
    SmallestDownwardGap(lower, upper, best);
    if (best >= kNoContact)
        return false;
    distance = best;
    return true;
}

// With nothing selected it lets the user pick poses one after another until a pick fails or is
// cancelled; otherwise it treats the whole selection at once. Returns 1 when at least one pose was
// exploded.
int32_t ExplodePoses(CWnd* view, CEG* engine, CSuperBase* database)
{
    if (!view || !engine)
        return 0;
    // Entries withdrawn from the selection are no longer selected.
    CurSel.Compact();
    int32_t result = 0;
    if (CurSel.GetCount() == 0)
    {
        for (;;)
        {
            CBdd* picked = nullptr;
            if (!GestBddPickEntity(view, engine, des99::kTypePose, kExplodePrompt, &picked, nullptr, nullptr,
                                   nullptr) ||
                !picked)
                break;
            auto* pose = dynamic_cast<CBddPose*>(picked);
            // A locked pose, or an entity that is no pose, is redrawn and the picking goes on; it
            // does not end the command.
            if (!pose || EraseLocked(*pose))
            {
                DrawOnView(view, picked, engine, 0);
                continue;
            }
            if (ExplodePoseIntoBase(pose->GetGroup(), pose->GetSymmetry(), pose->GetPositionX(), pose->GetPositionY(),
                                    pose->GetAngle(), database))
            {
                // The pose is drawn before its erased and hidden flags are set, so DrawOnView
                // still gets it in its unerased state.
                DrawOnView(view, pose, engine, 3);
                EraseAndHide(*pose);
                result = 1;
            }
        }
        return result;
    }

    // All copies are gathered before any is added, so the database does not grow while further
    // poses are being exploded from it.
    std::vector<CBdd*> copies;
    for (int32_t i = 1; i <= CurSel.GetCount(); ++i)
    {
        auto* pose = dynamic_cast<CBddPose*>(CurSel.GetAt(i));
        if (Live(pose) && !EraseLocked(*pose) && ExplodeIntoCopies(*pose, database, copies))
            result = 1;
    }
    // The selection still holds the poses just erased, so it is emptied even when no copy was
    // made.
    CurSel.Clear();
    if (copies.empty())
        return 0;
    for (CBdd* copy : copies)
    {
        copy->SetMarked(0);
        if (database)
            database->AddEntity(copy);
        else if (!BddEcrireEntite(copy))
        {
            // Without a database the copy goes to BddEcrireEntite. When that fails, nothing else
            // holds the copy, so it is deleted here and not drawn.
            delete copy;
            continue;
        }
        DrawOnView(view, copy, engine, 0);
    }
    return result;
}

// The copies are added to list, and output receives references to the same entities. output is
// emptied first, so after a return of 0 it holds nothing from an earlier call.
int32_t ExplodePosesInList(CSuperBase* list, CListe* output)
{
    if (output)
        output->RemoveAll();
    if (!list || !output || list->GetCount() == 0)
        return 0;
    // The poses are collected before anything changes, because list is both the source of the
    // explosion and the place where the copies go.
    std::vector<CBddPose*> poses;
    for (int32_t k = 1; k <= list->GetCount(); ++k)
        if (auto* pose = dynamic_cast<CBddPose*>(list->GetEntityAt(k)); Live(pose) && !EraseLocked(*pose))
            poses.push_back(pose);
    std::vector<CBdd*> copies;
    for (CBddPose* pose : poses)
        ExplodeIntoCopies(*pose, list, copies);
    if (copies.empty())
        return 0;
    for (CBdd* copy : copies)
    {
        list->AddEntity(copy);
        output->AddReference(copy);
    }
    return 1;
}

// Lets the user move or turn the model of group and then corrects the group's visible poses. The
// order is fixed: collect and mark, move, unmark, then compensate with the movement that really
// took place.
int32_t MoveModelKeepPoses(CWnd* view, CEG* engine, CSuperBase* database, int32_t group, float referenceX,
                           float referenceY)
{
    if (!database)
        return 0;
    CListe model;
    CollectModel(*database, group, model);
    // Passed by address and read back afterwards: they start as the reference point and return as
    // its destination, with the turn in q. Going from (10, 10) to (15, 10) therefore compensates
    // by (5, 0).
    float x1 = referenceX, y1 = referenceY, q = 0.0f;
    const int32_t moved =
        model.GetCount() > 0 ? DeplaceListEntite(view, engine, database, &model, 0, 1, &x1, &y1, &q) : 0;
    // Comes before the test of moved, so that a cancelled move does not leave the marks behind.
    UnmarkAll(model);
    if (!moved)
        return 0;
    for (CBddPose* pose : PosesOf(*database, group, true))
        CompensatePose(*pose, referenceX, referenceY, x1 - referenceX, y1 - referenceY, q);
    return 1;
}

// The counterpart of MoveModelKeepPoses without user input. The turn is 0, so the reference point
// has no effect and (0, 0) will do. A model shifted by (5, 0) takes an unturned, unmirrored pose
// from x 100 to 95.
int32_t ShiftModelKeepPoses(CSuperBase* database, int32_t group, float dx, float dy)
{
    if (!database)
        return 0;
    CListe model;
    CollectModel(*database, group, model);
    const int32_t moved = MoveBaseEntities(&model, 0.0f, 0.0f, dx, dy, 0.0f);
    UnmarkAll(model);
    if (!moved)
        return 0;
    for (CBddPose* pose : PosesOf(*database, group, true))
        CompensatePose(*pose, 0.0f, 0.0f, dx, dy, 0.0f);
    return 1;
}

// Repeats until the user stops picking. A picked pose moves alone; any other curve stands for its
// group and moves that whole model, with the poses kept in place.
int32_t MovePoseOrModel(CWnd* view, CEG* engine, CSuperBase* database)
{
    if (!view || !engine || !database)
        return 0;
    int32_t result = 0;
    for (;;)
    {
        CBdd* picked = nullptr;
        if (!GestBddPickCurve(view, engine, kMovePrompt, &picked) || !picked)
            break;
        // A curve inside a sub-drawing comes back as a copy the caller owns: it names a group
        // only.
        std::unique_ptr<CBdd> ownedCopy(picked->GetOwner() == database ? nullptr : picked);
        // A copy from a sub-drawing is never moved as a pose, since it is deleted at the end of
        // this round and the change would be lost.
        auto* pose = ownedCopy ? nullptr : dynamic_cast<CBddPose*>(picked);
        if (pose)
        {
            CListe one;
            one.AddReference(pose);
            if (DeplaceListEntite(view, engine, database, &one, 0, 1))
                result = 1;
            one.RemoveAll();
            continue;
        }
        // The engine's last point serves as the reference point of the move. The group is read
        // while the owned copy, if there is one, still exists.
        if (MoveModelKeepPoses(view, engine, database, picked->GetGroup(), engine->GetLastPointX(),
                               engine->GetLastPointY()))
            result = 1;
    }
    return result;
}

// The obstacles are the group's own model at its unplaced position and the group's other poses.
// Objects of other groups play no part here, unlike in ModelContactDistance.
int32_t PoseContactDistance(CBddPose* pose, int32_t direction, float& distance, CSuperBase* database)
{
    if (!pose || !database || database->GetCount() == 0)
        return 0;
    std::vector<CJovSegment> obstacles, moving;
    CollectPoseModelSegments(pose->GetGroup(), 0, 0.0f, 0.0f, 0.0f, obstacles, database);
    // The pose itself must be left out, or it would be measured against its own segments.
    for (CBddPose* other : PosesOf(*database, pose->GetGroup(), false))
        if (other != pose)
            CollectPlaced(*other, obstacles, database);
    CollectPlaced(*pose, moving, database);
    return ComputeContactDistance(obstacles, moving, distance, direction) ? 1 : 0;
}

// Looks the other way from PoseContactDistance: the group's model moves, and the models and poses
// of other groups are the obstacles. Poses of the same group are ignored.
int32_t ModelContactDistance(int32_t group, int32_t direction, float& distance, CSuperBase* database)
{
    if (!database || database->GetCount() == 0)
        return 0;
    std::vector<CJovSegment> obstacles, moving;
    // A negated filter takes every group but its own; -0 cannot say that, so the other groups of
    // a group-0 model are taken one by one.
    if (group != 0)
        CollectPoseModelSegments(-group, 0, 0.0f, 0.0f, 0.0f, obstacles, database);
    else
        for (int32_t other = 1; other < 32; ++other)
            CollectPoseModelSegments(other, 0, 0.0f, 0.0f, 0.0f, obstacles, database);
    const int32_t count = database->GetCount();
    for (int32_t k = 1; k <= count; ++k)
        if (auto* pose = dynamic_cast<CBddPose*>(database->GetEntityAt(k)); Live(pose) && pose->GetGroup() != group)
            CollectPlaced(*pose, obstacles, database);
    CollectPoseModelSegments(group, 0, 0.0f, 0.0f, 0.0f, moving, database);
    return ComputeContactDistance(obstacles, moving, distance, direction) ? 1 : 0;
}

// Sides 0 and 1 put the pose to the right of the model, 2 and 3 above it; the odd sides turn it by
// 180 degrees. The pose starts far off, is lined up with the model's box and then slides in until
// gap remains. It is returned even when no contact is found, and then stays at the far start.
CBddPose* CreateNearestPose(CEG* engine, CSuperBase* database, int32_t group, const float modelBox[4], float gap,
                            int32_t side)
{
    if (!database || !modelBox || side < 0 || side > 3)
        return nullptr;
    const float w = modelBox[2] - modelBox[0], h = modelBox[3] - modelBox[1];
    // A half turn about the origin takes a model from 0..w to -w..0, so the turned starts add one
    // more width or height. For w 50, sides 0 and 1 both cover x 500 to 550.
    const struct
    {
        float x, y, angle;
    } starts[] = {{10 * w, 0, 0}, {10 * w + w, h, 180}, {0, 10 * h, 0}, {w, 10 * h + h, 180}};
    CBddPose* pose = MakeLayoutPose(starts[side].x, starts[side].y, starts[side].angle, group, 0);
    // The pose goes into the database at once and stays there; the returned pointer is for further
    // use, not for deletion.
    database->AddEntity(pose);

    float extents[4];
    ResetBoundingBox(extents);
    pose->UpdateExtents(engine, extents);
    const bool sideways = side < 2;
    // The reset box counts as empty while its left edge exceeds its right, so a pose that adds no
    // extents is not lined up.
    if (extents[0] <= extents[2])
    {
        if (sideways)
            pose->SetPositionY(pose->GetPositionY() + modelBox[1] - extents[1]);
        else
            pose->SetPositionX(pose->GetPositionX() + modelBox[0] - extents[0]);
    }
    float t = 0.0f;
    // For w 50 and gap 5 on side 0, the pose starts at x 500 and finds a distance of 450. It moves
    // back by 445 to x 55, which leaves 5 beside a model that ends at 50.
    if (PoseContactDistance(pose, sideways ? ContactTowardsMinusX : ContactTowardsMinusY, t, database))
    {
        if (sideways)
            pose->SetPositionX(pose->GetPositionX() - (t - gap));
        else
            pose->SetPositionY(pose->GetPositionY() - (t - gap));
    }
    return pose;
}

// A pose takes precedence over group. Without a pose, group -1 means that there is no object, and
// distance is left as it was.
int32_t ObjectContactDistance(CBddPose* pose, int32_t group, int32_t direction, float& distance, CSuperBase* database)
{
    if (pose)
        return PoseContactDistance(pose, direction, distance, database);
    if (group != -1)
        return ModelContactDistance(group, direction, distance, database);
    return 0;
}

int32_t MoveObjectByContact(CBddPose* pose, int32_t group, int32_t direction, float gap, CSuperBase* database)
{
    float r = 0.0f;
    if (!ObjectContactDistance(pose, group, direction, r, database))
        return 0;
    // A distance of 12 with gap 2 moves the object 10 towards the obstacle. A gap larger than the
    // distance makes the step negative, so the object backs away: 2 with gap 5 gives -3.
    const float step = r - gap;
    float dx = 0.0f, dy = 0.0f;
    switch (direction)
    {
    case ContactTowardsMinusX:
        dx = -step;
        break;
    case ContactTowardsPlusX:
        dx = step;
        break;
    case ContactTowardsPlusY:
        dy = step;
        break;
    case ContactTowardsMinusY:
        dy = -step;
        break;
    default:
        // The distance search accepts an unknown direction as towards -y, but nothing is moved for
        // one.
        return 0;
    }
    if (pose)
    {
        pose->SetPositionX(pose->GetPositionX() + dx);
        pose->SetPositionY(pose->GetPositionY() + dy);
    }
    else
    {
        // Moving the model alone would carry all its poses along on the sheet, so the shift goes
        // through the function that compensates them.
        ShiftModelKeepPoses(database, group, dx, dy);
    }
    return 1;
}

// Maps a command number to its tool and mode flag; other numbers return 0 before any flag is
// touched. Both tools share one signature, so a new command needs just another branch.
int32_t RunPoseViewCommand(int32_t commandId, CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo)
{
    int32_t modeFlag = 0;
    int32_t (*tool)(CWnd*, CEG*, CSuperBase*) = nullptr;
    if (commandId == 33236)
        modeFlag = 114, tool = ExplodePoses;
    else if (commandId == 33242)
        modeFlag = 116, tool = MovePoseOrModel;
    else
        return 0;
    // The flag is set only while the tool runs, and it is cleared before the undo state is saved.
    SetModeFlag(modeFlag);
    const int32_t result = tool(view, engine, database);
    ClearModeFlag(modeFlag);
    // A command that changed nothing leaves no undo step. undo may be null, and the command then
    // runs without one.
    if (result == 1 && undo)
        undo->SaveState(database, commandId);
    return result;
}
