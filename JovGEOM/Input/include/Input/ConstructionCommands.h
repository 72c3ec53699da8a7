#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CBdd;
class CDC;
class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

// The view commands that add construction lines and circles. Each asks its inputs through the
// input loop pass after pass, lets a construction kernel (Input/ConstructionKernels.h) fill a
// scratch candidate database, lets the user keep candidates (AddChosenSolutions) and copies the
// kept ones into the drawing with the command's layer, group and line type (the view passes its
// current layer and group and CONSTRUCTION). A failed first input ends the command, a failed later
// pick or point starts the next pass, a cancelled value question ends the command. Each returns
// nonzero when the drawing changed; a null window, engine or drawing writes its trace line and
// returns 0.

// Offers the candidates in order and appends a copy of each kept one to drawing: with ask clear,
// or with one candidate, all are kept without a question; otherwise each is highlighted and
// confirmed through the prompt provider (1 keep, 7 skip, 2 or anything else: skip and stop). The
// confirmation is placed at the engine's last input point. dc (may be null) draws the feedback.
// 1 when any was kept. The candidates stay in their list.
int32_t AddChosenSolutions(CWnd* window, CDC* dc, CEG* engine, CSuperBase* candidates, CSuperBase* drawing,
                           int32_t ask);

// The distances of a typed list: items separated by ';', each an arithmetic expression times
// side, or "R" followed by one added to the previous distance of the list; empty items are
// skipped. False, with the unreadable item and no distances, when an item is no number.
bool ParseDistanceText(const std::string& text, float side, std::vector<float>& distances, std::string& unreadable);
// +1 or -1: the factor that puts positive distances above a horizontal reference and on the +x
// side of a vertical one, for a reference direction in degrees.
float DistanceSideFactor(float direction);

// Parallels to a picked segment at typed distances; a click on empty space near an axis adds the
// axis as an infinite construction line and takes it as the reference. Saves its own undo states
// (label 32911).
int32_t DroiteDist(CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo, int32_t layer, int32_t group,
                   int32_t lineType);
// One line through each point entered, saving an undo state after each (32954, 32956).
int32_t ConstructionHorizontale(CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo, int32_t layer,
                                int32_t group, int32_t lineType);
int32_t ConstructionVerticale(CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo, int32_t layer,
                              int32_t group, int32_t lineType);
int32_t Mediatrice(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group, int32_t lineType);
// A construction copy of each picked segment (infinite for line type CONSTRUCTION).
int32_t ConstrDroiteSurSegment(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                               int32_t lineType);
// Picks segments until none is picked; always 0.
int32_t ConstrSelectionSeule(CWnd* window, CEG* engine, CSuperBase* drawing);
// Only the null checks; always 0.
int32_t ConstrSansEffet(CWnd* window, CEG* engine, CSuperBase* drawing);

// The commands of the bindings table that follow the common skeleton.
int32_t ConstrDivisionDistance(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                               int32_t lineType);
int32_t ConstrParallelePoint(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                             int32_t lineType);
int32_t ConstrPerpendiculairePoint(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                                   int32_t lineType);
int32_t ConstrDroitesAngle(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                           int32_t lineType);
int32_t ConstrBissectrices(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                           int32_t lineType);
int32_t ConstrDivisionAngle(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                            int32_t lineType);
int32_t ConstrTangentesPointCercle(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                                   int32_t lineType);
int32_t ConstrTangentesCercleDirection(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                                       int32_t lineType);
int32_t ConstrTangentes2Cercles(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                                int32_t lineType);
int32_t ConstrCrclPtDrtRay(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                           int32_t lineType);
int32_t ConstrCrcl2PtsRay(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                          int32_t lineType);
int32_t ConstrCrcl2PtsDrt(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                          int32_t lineType);
int32_t ConstrCrcl3Pts(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group, int32_t lineType);
int32_t ConstrCrclCentreDrt(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                            int32_t lineType);
int32_t ConstrCrclTgDrt(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group, int32_t lineType);
int32_t ConstrCrclDrtPtRay(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                           int32_t lineType);
int32_t ConstrCrclDrtCrclPt(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                            int32_t lineType);
int32_t ConstrCrclDrtCrclRay(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                             int32_t lineType);
int32_t ConstrCrclTgDrt3Drts(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                             int32_t lineType);
int32_t ConstrCrclTgDrtPtsDrts(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                               int32_t lineType);
int32_t ConstrCrclTgDrtDrt2Pts(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                               int32_t lineType);
int32_t ConstrCrclCentreCrcl(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                             int32_t lineType);
int32_t ConstrCrclCrcl2Pts(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                           int32_t lineType);
int32_t ConstrCrclCrclPtRay(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                            int32_t lineType);
int32_t ConstrCrclTg2CrclsRay(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                              int32_t lineType);
int32_t ConstrCrcl2CrclsPt(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                           int32_t lineType);
int32_t ConstrCrclTg3Crcls(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                           int32_t lineType);
int32_t ConstrCrclDrt2Crcls(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                            int32_t lineType);
int32_t ConstrCrclDrtCrclCentreDrt(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                                   int32_t lineType);
int32_t ConstrCrcl2DrtsCrcl(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t group,
                            int32_t lineType);

// Deletes (hides and erases) the construction segments, points, arcs and ellipses of the current
// drawing, leaving erase-locked ones alone, then redraws the view. 0 for an empty drawing (or
// none), else 1.
int32_t SupprConstructions(CWnd* window, CEG* engine);
// The walk callback of SupprConstructions; always 1.
int32_t SupprConstructionEntite(CBdd* entity);
// Shows a hidden construction element and hides a shown one, inside sub-drawings too; erased
// ones stay as they are. Always 1.
int32_t InverserVisibiliteConstruction(CBdd* entity);
// The show-and-hide command: the toggle over every entity of the current drawing.
int32_t BasculerConstructions();

// One input of a table-driven command.
struct ConstructionInput
{
    enum Kind : int32_t
    {
        None,
        Point, // prompt and rubber-band mode
        Pick,  // prompt and entity kind (1 segment, 5 arc)
        Count, // AskInt with the text of the prompt; below minimum ends the command
        Value  // AskFloat with the text of the prompt
    };
    Kind kind = None;
    int32_t prompt = 0;
    int32_t detail = 0; // the rubber-band mode of a point, the kind of a pick
};

// What the inputs gave, in order of each kind.
struct ConstructionInputs
{
    const CBdd* entities[3] = {nullptr, nullptr, nullptr};
    float x[3] = {0.0f, 0.0f, 0.0f};
    float y[3] = {0.0f, 0.0f, 0.0f};
    float value = 0.0f;
    int32_t count = 0;
};

using ConstructionWorker = int32_t (*)(CEG* engine, const ConstructionInputs& inputs, CSuperBase* candidates,
                                       int32_t layer, int32_t group, int32_t lineType);
// The command of a row whose work is not the common skeleton's; undo is null for those that
// save no undo state of their own.
using ConstructionRunner = int32_t (*)(CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo, int32_t layer,
                                       int32_t group, int32_t lineType);

// How a command traces a null window, engine or drawing: "Dans <name> pCWnd est nul" (Named),
// the same for every null argument before returning (NamedEach), or without "Dans <name>" (Bare).
enum class NullTraceStyle : int32_t
{
    Bare,
    Named,
    NamedEach
};

// One view command: its id and mode-flag entry (two of each for a command reached by two), its inputs and kernel (or
// its own runner), and the most candidates one pass offers (0: decided by the count input).
struct ConstructionBinding
{
    const char* name;
    int32_t commandId;
    int32_t modeFlag; // -1: none
    NullTraceStyle trace;
    const char* traceName;
    ConstructionInput inputs[3];
    int32_t minimumCount; // a Count input below it ends the command
    ConstructionWorker worker;
    int32_t candidates;
    ConstructionRunner runner;
    int32_t savesOwnUndo;
    // A command reached by two view commands: the second one's id and mode-flag entry.
    int32_t otherId = 0;
    int32_t otherModeFlag = -1;
};

const std::vector<ConstructionBinding>& ConstructionBindings();
// The row of a view command id (either of a command reached by two); null for another id.
const ConstructionBinding* FindConstructionBinding(int32_t commandId);
// The common skeleton run for a row with a worker (0 for a row without one).
int32_t RunConstructionCommand(const ConstructionBinding& binding, CWnd* window, CEG* engine, CSuperBase* drawing,
                               int32_t layer, int32_t group, int32_t lineType);
// What the view's handler does for a construction command id: sets its mode flag, runs it with the
// engine's current layer and group and CONSTRUCTION, clears the flag and, on a change, saves an
// undo state labelled with the id (unless the command saves its own). The command's result; 0 for
// an unknown id.
int32_t RunViewConstructionCommand(int32_t commandId, CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo);
