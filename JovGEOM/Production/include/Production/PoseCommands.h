#pragma once

#include <cstdint>
#include <vector>

class CBddPose;
class CEG;
class CJovSegment;
class CListe;
class CSuperBase;
class CUndoRedo;
class CWnd;

// The directions a pose or a model slides in to meet its neighbours.
enum ContactDirection : int32_t
{
    ContactTowardsMinusX = 0,
    ContactTowardsPlusX = 1,
    ContactTowardsPlusY = 2,
    ContactTowardsMinusY = 3
};

// How far moving can slide in direction before it touches obstacles: both sets are turned so that
// the move runs downwards, and the gap is the smallest positive vertical distance between the ends
// of one set and the segments of the other lying over or under them (gaps of 1000000 or more are
// not contacts). True with the gap in distance when one exists; distance untouched otherwise.
bool ComputeContactDistance(const std::vector<CJovSegment>& obstacles, const std::vector<CJovSegment>& moving,
                            float& distance, int32_t direction);

// Explodes poses into ordinary entities: the selected poses when the current selection holds
// entities (the selection is cleared), else poses the user picks one by one (prompt 45541) until a
// pick finds none. Each exploded pose is erased and hidden; an erase-locked pose is left whole.
// 1 when a pose was exploded; 0 without view or engine.
int32_t ExplodePoses(CWnd* view, CEG* engine, CSuperBase* database);
// The live poses of list, each exploded over the list's own entities; the copies are added to the
// list (which owns them here) and to output, emptied first; the poses are erased and hidden.
// 1 when a copy was made.
int32_t ExplodePosesInList(CSuperBase* list, CListe* output);

// Moves the model of group (its visible live segments, points, arcs, Bezier chains, elliptic arcs,
// surfaces, texts, hatches, NURBS curves and dimensions) interactively from the reference point,
// turning it as the user asks, and gives every live visible pose of the group the placement that
// keeps it where it was on the sheet. 1 when the model moved.
int32_t MoveModelKeepPoses(CWnd* view, CEG* engine, CSuperBase* database, int32_t group, float referenceX,
                           float referenceY);
// The same by (dx, dy) without interaction. 1 when the model moved; 0 without database.
int32_t ShiftModelKeepPoses(CSuperBase* database, int32_t group, float dx, float dy);
// The user picks curves (prompt 45543) until a pick finds none: a pose is dragged by itself, any
// other entity moves its group's model keeping the poses. 1 when a move succeeded.
int32_t MovePoseOrModel(CWnd* view, CEG* engine, CSuperBase* database);

// How far pose can slide in direction before it meets its own model or another pose of its
// group. 1 with the distance when a contact exists; 0 otherwise or for an empty database.
int32_t PoseContactDistance(CBddPose* pose, int32_t direction, float& distance, CSuperBase* database);
// How far the model of group can slide before it meets the entities of the other groups or their
// poses (its own poses are no obstacle). 1 with the distance when a contact exists.
int32_t ModelContactDistance(int32_t group, int32_t direction, float& distance, CSuperBase* database);

// The contact distance of pose, or of the model of group when pose is null (none when group is
// -1 too). 1 with the distance when a contact exists.
int32_t ObjectContactDistance(CBddPose* pose, int32_t group, int32_t direction, float& distance, CSuperBase* database);
// Slides pose, or the model of group keeping its poses on the sheet, in direction until it lies
// gap from what it meets (a gap above the distance moves it away, a negative one makes it
// overlap). 1 when it moved; 0 without a contact in that direction.
int32_t MoveObjectByContact(CBddPose* pose, int32_t group, int32_t direction, float gap, CSuperBase* database);

// A new pose of group next to the model whose box is modelBox, on side 0 (right), 1 (right, turned
// by 180 degrees), 2 (above) or 3 (above, turned): started ten model sizes off, aligned with the
// model's bottom (sides 0, 1) or left edge (2, 3) and slid back until it lies gap from its
// neighbours (it stays aligned where nothing is met). The pose added to database; null for another
// side or without database. The pose's extents come from the current base.
CBddPose* CreateNearestPose(CEG* engine, CSuperBase* database, int32_t group, const float modelBox[4], float gap,
                            int32_t side);

// What the view does for command 33236 (explode poses, mode flag 114) and 33242 (move a pose or a
// model, 116): the flag set while the tool runs and an undo state labelled with the command id
// when it changed the drawing. The tool's result; 0 for another id.
int32_t RunPoseViewCommand(int32_t commandId, CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo);
