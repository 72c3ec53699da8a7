#pragma once

#include <cstdint>

class CDC;
class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

// The interactive tools that dimension arcs (inner and outer radius and diameter), the angle
// between two segments and place arrow dimensions, each with a live preview of the dimension.
// They run until a pick finds nothing or a point is cancelled and answer 1 once they created a
// dimension. Layer and group 0 are the engine's current ones, line type 0 is DIMENSION. A null
// view, engine or database writes the tool's trace line and answers 0.

constexpr int32_t PickArcPrompt = 41529;
constexpr int32_t PickAngleSegmentPrompt = 41455;

int32_t SaisieCoteRayInt(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType);
// parametric: the dimension takes the parametric settings for its creation and is CONSTRUCTION.
int32_t SaisieCoteRayExt(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType,
                         int32_t parametric);
int32_t SaisieCoteDiaInt(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType);
int32_t SaisieCoteDiaExt(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType);
// Two segments, then a point choosing which of the four sectors they make is measured.
int32_t SaisieCoteAngle(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType);
// Two points: style 2 an arrow from the first point, style 1 one through their middle.
int32_t SaisieCoteFleche(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType,
                         int32_t style);

// The sector of an angle dimension between lines at a1 and a2 (each taken modulo 180) through the
// vertex V that holds the point P: its start angle and sweep, or with reflex the rest of the turn.
void CoteAngleSector(float a1, float a2, float vx, float vy, float px, float py, int32_t reflex, float& start,
                     float& sweep);

// The rubber bands of the tools: the dimension the cursor would make, from CotePreviewData and the
// current settings, drawn with the screen routine of its kind, with no text and no tolerance.
void PreviewCoteRayInt(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
void PreviewCoteRayExt(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
void PreviewCoteDiaInt(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
void PreviewCoteDiaExt(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
void PreviewCoteAngle(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
void PreviewCoteFleche(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
// An arrow line from the first point to the cursor.
void PreviewArrowLine(float ax, float ay, float x, float y, CEG* engine, CDC* dc);

// What the view's handler does for the ids of these tools (33086, 33080, 33477, 33082, 33084,
// 33085, 33350, 33353): sets the tool's mode-flag entry for the run and, when it answered
// nonzero, saves one undo state labelled with the id. The tool's result; 0 for another id.
int32_t RunViewArcDimensionCommand(int32_t commandId, CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo);
