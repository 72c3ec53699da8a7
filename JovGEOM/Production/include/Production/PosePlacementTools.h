#pragma once

#include <cstdint>

class CBddPose;
class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

// The two placement dialogs the tools open, as the program's dialogs provide them. Each answers
// whether it changed the drawing (moved a pose or a model, created a pose), so that a cancelled
// dialog records no undo step.
class PosePlacementDialogs
{
public:
    virtual ~PosePlacementDialogs() = default;
    // Pushes movingPose, or the model of movingGroup when movingPose is null, until contact.
    virtual bool RunDisplacementByContact(CWnd* view, CSuperBase* database, CBddPose* movingPose,
                                          int32_t movingGroup) = 0;
    // Creates poses of group next to the object whose box is given; turned says the picked pose
    // lies turned by half a turn.
    virtual bool RunNearestPoseCreation(CWnd* view, CEG* engine, CSuperBase* database, const float box[4],
                                        int32_t group, bool turned) = 0;
};
// Installs the dialogs (null: none, and the two tools change nothing).
void SetPosePlacementDialogs(PosePlacementDialogs* dialogs);

// Gives entities a group chosen with the group prompt (the first selected entity's group
// proposed, else 255): the selected entities, or those the user catches in a window (prompt
// 41507) and confirms (question 41508). 1 when groups were changed.
int32_t AssignGroupTool(CWnd* view, CEG* engine, CSuperBase* database);
// Point picks (prompt 41509, 10 pixels) until the user ends them: each pick off a pose makes a new
// pose of the picked entity's group (the engine's current group on an empty place) at the model's
// own place and lets the user drag it into position; a confirmed drag adds it. 1 when a pose was
// added.
int32_t PlaceNewPoseTool(CWnd* view, CEG* engine, CSuperBase* database);
// Moves a picked pose (prompt 61478) so that one edge of its box lines up with the same edge of
// a reference picked next (prompt 61479: a pose's box, or the model box of another entity's
// group): side 0 right, 1 left, 2 top, 3 bottom. 1 when the pose moved.
int32_t AlignPose(CEG* engine, CWnd* view, CSuperBase* database, int32_t side);
// A picked pose, or the model of a picked entity's group (prompt 61478), pushed with the
// displacement-by-contact dialog. 1 when the dialog moved something.
int32_t PushByContactTool(CEG* engine, CWnd* view, CSuperBase* database);
// The nearest-pose dialog for a picked pose, or for the model of a picked entity's group (prompt
// 61494). 1 when the dialog created a pose.
int32_t NearestPoseTool(CEG* engine, CWnd* view, CSuperBase* database);

// What the view does for commands 32973 (groups), 32974 (new pose; the engine's imposed direction
// and dimension cleared first), 33544, 33543, 33542, 33541 (align right, left, top, bottom), 33546
// (push) and 33557 (nearest pose): the command's mode flag set while the tool runs and an undo
// state labelled with the command id when the tool changed the drawing. The tool's result; 0 for
// another id.
int32_t RunPosePlacementViewCommand(int32_t commandId, CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo);
