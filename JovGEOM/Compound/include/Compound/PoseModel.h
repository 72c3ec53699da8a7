#pragma once

#include <cstdint>
#include <vector>

class CBdd;
class CCA;
class CJovSegment;
class CDC;
class CEG;
class CListe;
class CSelect;
class CSuperBase;

// A pose places the entities of one model group by position, angle (degrees) and symmetry
// (0 none, 1 mirror in y, 2 mirror in x, 3 both). Each operation works on temporary placed
// copies of the model, made one at a time.

// A reference point and direction after placement.
struct PlacedReference
{
    float x;
    float y;
    float angle;
};

// The placement of an entity of kind (type code) with reference (refX, refY), angle refAngle and,
// for arcs, sweep. Under a mirror the pose angle is not used: segments negate their direction
// (kept when both axes are mirrored), arcs reflect their start so the sweep keeps its value and
// direction, elliptic arcs reflect their major axis as a direction (turned by 180 under both).
PlacedReference PlaceReference(int32_t kind, float refX, float refY, float refAngle, float sweep, float x, float y,
                               float angle, int32_t symmetry);

// Moves copy by the placement through its own setters; an elliptic arc's start turns with the
// pose, or is reflected as an arc's start of the ellipse's own sweep under a mirror. A Bezier
// chain's points and a NURBS curve's control points are placed as points (mirrored ones keep
// their order); a NURBS curve keeps its x, y and angle. Returns 1.
int32_t ApplyPosePlacement(CBdd* copy, float x, float y, float angle, int32_t symmetry);

// Widens box by the placed extents of the group's entities that count for extents, construction
// lines included. Without a list the current base is walked: 0 for an empty base; without a box 0.
int32_t PoseModelExtents(CEG* engine, float box[4], int32_t group, int32_t symmetry, float x, float y, float angle,
                         CSuperBase* list);

// Appends placed copies (group 0, owned by the caller, as output owns nothing) of the group's entities to output; the
// source is the list when given (hidden ones skipped), else the current base. 1 when a copy was made.
int32_t ExplodePoseIntoList(int32_t group, int32_t symmetry, float x, float y, float angle, CListe* output,
                            CSuperBase* source);

// The selection tests of a pose test its placed copies (the entities its drawing shows) with the
// kernel's window and half-plane tests, so rotation and mirror count. Each answers 1 when the
// pose is found, 0 otherwise or without engine or selection; the model is the list when given,
// else the current base.
int32_t WindowTestPoseModel(CEG* engine, CSelect* selection, int32_t group, int32_t symmetry, float x, float y,
                            float angle, CSuperBase* list = nullptr);
int32_t PoseModelInsideWindow(CEG* engine, CSelect* selection, int32_t group, int32_t symmetry, float x, float y,
                              float angle, CSuperBase* list = nullptr);
int32_t PoseModelAboveLine(CEG* engine, CSelect* selection, int32_t group, int32_t symmetry, float x, float y,
                           float angle, CSuperBase* list = nullptr);
int32_t PoseModelBelowLine(CEG* engine, CSelect* selection, int32_t group, int32_t symmetry, float x, float y,
                           float angle, CSuperBase* list = nullptr);
int32_t PoseModelLeftOfLine(CEG* engine, CSelect* selection, int32_t group, int32_t symmetry, float x, float y,
                            float angle, CSuperBase* list = nullptr);
int32_t PoseModelRightOfLine(CEG* engine, CSelect* selection, int32_t group, int32_t symmetry, float x, float y,
                             float angle, CSuperBase* list = nullptr);

// Draws the placed copies the pose shows (no construction lines), pictures first: a copy draws in
// mode 4 when selected and there is no criterion, in 2 when marked and there is none, else in
// mode. 0 without engine, or with neither a context, a file device nor a criterion; else 1.
int32_t DrawPoseModel(CDC* dc, CEG* engine, int32_t mode, CSelect* selection, int32_t group, int32_t symmetry, float x,
                      float y, float angle, CSuperBase* list = nullptr);

// The end (or middle) of the pose's placed entities nearest to (px, py), construction lines left
// out; the ends are those of segments, arcs, elliptic arcs and Bezier chains (the start of the
// first piece, the end of the last); of an entity's two ends the nearer counts, ties going to the
// second. The middles are the reference points of segments, arcs and elliptic arcs and the inner
// nodes of Bezier chains. 1 and the point when one was found, else 0 (also without engine).
int32_t NearestPoseModelEnd(CEG* engine, int32_t group, int32_t symmetry, float x, float y, float angle, float px,
                            float py, float* outX, float* outY, CSuperBase* list = nullptr);
int32_t NearestPoseModelMiddle(CEG* engine, int32_t group, int32_t symmetry, float x, float y, float angle, float px,
                               float py, float* outX, float* outY, CSuperBase* list = nullptr);

// A point pick of the pose's placed copies (construction lines too: an infinite line is tested
// over twice 1280 pixels either side of its middle). The current base stops at the first hit; a
// list is tested to its end, the last hit's distance winning. Elliptic arcs are tested on their
// chords, 80 per turn and at least one; Bezier chains on their polyline and, while the Bezier
// settings show the controls, their handle lines. The found flag, and the distance into
// hitDistance when given; 0 without engine or selection.
int32_t PickPoseModel(CEG* engine, CSelect* selection, int32_t group, int32_t symmetry, float x, float y, float angle,
                      int32_t* hitDistance, CSuperBase* list = nullptr);

// Appends the contact outline of the placed model to segments: each segment that is no
// construction line gives its two ends, each arc chords of at most 5 degrees (at least one). A negative groupFilter -g
// takes every group but g. The walk's result: 0 for an empty base; 1 with a list.
int32_t CollectPoseModelSegments(int32_t groupFilter, int32_t symmetry, float x, float y, float angle,
                                 std::vector<CJovSegment>& segments, CSuperBase* list = nullptr);

// Widens box by the unplaced extents of the group's entities, each as its own extents give it
// (construction lines left out). 0 without a box; the walk's result, or 1 with a list.
int32_t PoseModelOwnExtents(CEG* engine, float box[4], int32_t group, CSuperBase* list = nullptr);

// Adds placed copies (group 0) of the group's entities of the current base to database, or to the
// current base without one; the pose itself is not touched. 1 when a copy was made.
int32_t ExplodePoseIntoBase(int32_t group, int32_t symmetry, float x, float y, float angle, CSuperBase* database);

// The attribute filter over the placed copies of the group's entities of the kinds an explosion
// takes: each copy is hidden when the filter is false for it. A pose is shown when one copy
// passes: passes (when given) says so. 0 without a filter; the walk's result, or 1 with a list
// (every entity of the list, hidden ones too).
int32_t FilterPoseModel(const CCA* filter, int32_t group, int32_t symmetry, float x, float y, float angle,
                        CSuperBase* list, int32_t* passes = nullptr);
// The filter walk's callback: 1, to go on.
int32_t FilterPlacedModelEntity(CBdd* entity);
