#pragma once

#include <cstdint>

class CDC;
class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

// The interactive tools that place distance dimensions: between two points, between two parallel
// segments, as a chain along a row of parallel segments, and parametric dimensions with the
// entities they drive. Each shows the dimension the cursor would make while its position is
// chosen. Layer and group 0 are the engine's current ones, line type 0 is DIMENSION; a
// parametric tool makes its dimensions with the parametric settings for their creation. A null
// view, engine or database writes the tool's trace line and answers 0; otherwise 1 once a
// dimension was created, whatever happens after.

constexpr int32_t PickFirstLinePrompt = 41467;
constexpr int32_t PickSecondLinePrompt = 41468;
constexpr int32_t PickDistanceCotePrompt = 154;

// The undo labels of the tools that save their own states, one after each dimension.
constexpr int32_t DistanceCoteCommandId = 32798;
constexpr int32_t ParallelCoteCommandId = 33104;
constexpr int32_t ChainCoteCommandId = 33521;

// Two points and the position. directionMode 0 measures along the settings' direction (parametric:
// horizontal unless the points share x within 0.1, then vertical unless they share y too); 1
// (parametric) vertical unless they share y; 3 as parametric 0 and 4 as parametric 1 for this one
// dimension. A cancelled second point or position starts again from the first point.
int32_t SaisieCoteDistance(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo, int32_t layer, int32_t group,
                           int32_t lineType, int32_t parametric, int32_t directionMode);
// The distance between two parallel segments along their common perpendicular through the point
// where the second was picked; measured aligned, which the settings keep afterwards.
int32_t SaisieCoteParallele(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo, int32_t layer,
                            int32_t group, int32_t lineType, int32_t parametric);
// Segments picked one after the other: a dimension between each one and the one before, on one
// line through the first position; when the picks end after at least three segments, the closing
// dimension from the first to the last, whose position is asked. A segment not parallel to the one
// before is passed over.
int32_t SaisieCoteChaine(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo, int32_t layer, int32_t group,
                         int32_t lineType);
// A distance dimension whose text (followed by a blank) is asked, with its tolerances when the
// settings ask them, to which the user then attaches entities (it is added to the database then).
int32_t SaisieCoteParametrique(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group);
// Attaches entities to existing distance dimensions: the one the current selection holds alone
// for the first pass, then picked ones, until a pick finds none.
int32_t SaisieCoteAttache(CWnd* view, CEG* engine, CSuperBase* database);

// The rubber band while a distance dimension's position is chosen: the dimension the cursor would
// make from the two points of CotePreviewData, and its length in the status bar.
void PreviewCoteDistance(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
// 1 (vertical) when the points lie at least as far apart in y as in x, else 0.
int32_t ChooseCoteDirection(float x1, float y1, float x2, float y2);

// What the view's handler does for the ids of these tools (32798, 33699, 33677, 33467, 33489,
// 33104, 33475, 33521, 33375, 33374): sets the tool's mode-flag entry for the run; the first
// eight save their own undo states on undo, for the last two one state labelled with the id is
// saved when they answered nonzero. The tool's result; 0 for another id.
int32_t RunViewLinearDimensionCommand(int32_t commandId, CWnd* view, CEG* engine, CSuperBase* database,
                                      CUndoRedo* undo);
