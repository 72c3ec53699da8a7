#pragma once

#include <cstdint>
#include <initializer_list>

class CBdd;
class CDC;
class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

// The simplest drawing tools and what they share with other tools: segments point by point,
// polylines, parallelograms, rectangles, pairs of parallel cut and crease lines and the useful
// surface. Each runs the input loop in mode 100, draws its shape in xor through the callbacks
// below and creates its entities on the given layer, group and line type, 0 meaning the engine's
// current one. A construction line (line type 3) is infinite unless "Construction" /
// "Segment droite" is set. The tools loop until a first point is stopped; each answers 1 when it
// created at least one entity. A view that takes no input, a null engine or database answer 0.

// The shape the band callbacks draw: the count of values in use first (itself included), 3 for
// one point or size, 5 for two points, then the values. It persists between tools.
constexpr int32_t RubberBandShapeSize = 100;
extern float RubberBandShape[RubberBandShapeSize];
// The numbered text the rectangle and status callbacks show the band's width and height with;
// -1 is the rectangle's default 41447.
extern int32_t ShapeStatusStringId;

// Copies as many values as the first one counts (its integer part, at most 100 and at most the
// available ones) into RubberBandShape; answers the number copied.
int32_t SetRubberBandShape(const float* values, int32_t available);
int32_t SetRubberBandShape(std::initializer_list<float> values);
void SetShapeStatusString(int32_t id);

// ----- callbacks (world units) -----

// The status callback of every tool here: the cursor position.
void ShowCursorPosition(float x, float y, CEG* engine, CDC* dc);
// The line from (x1, y1) to (x2, y2), its length and direction in the status bar.
void SegmentBandCallback(float x1, float y1, float x2, float y2, CEG* engine, CDC* dc);
// Shape of 5: the parallelogram of corners P1, the cursor, P2 and the fourth one.
void ParallelogramBandCallback(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
// Shape of 3: the axis-parallel rectangle from P1 to the cursor.
void RectangleBandCallback(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
// Shape of 3 holding a size: the rectangle of that size from the cursor.
void FixedRectangleBandCallback(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
// Shape of 5 holding the reference segment: its two parallels at the cursor's distance.
void ParallelPairBandCallback(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
// The band's width and height in the text ShapeStatusStringId; draws nothing.
void ShapeStatusCallback(float ax, float ay, float x, float y, CEG* engine, CDC* dc);

// ----- creation (1 created; 0 for a null engine or database) -----

// The entity is drawn on dc when there is one.
int32_t CreateSegmentEntity(float x1, float y1, float x2, float y2, CDC* dc, CEG* engine, CSuperBase* database,
                            int32_t layer, int32_t group, int32_t lineType);
// A point whose angle and radius are the engine's imposed direction and length.
int32_t CreatePointEntity(float x, float y, CDC* dc, CEG* engine, CSuperBase* database, int32_t layer, int32_t group,
                          int32_t lineType);
// The corners P1, P3, P2 and P4 = P2 - P3 + P1: segments P1-P3, P3-P2, P2-P4, P1-P4.
int32_t CreateParallelogramSegments(float x1, float y1, float x2, float y2, float x3, float y3, CDC* dc, CEG* engine,
                                    CSuperBase* database, int32_t layer, int32_t group, int32_t lineType);
// The useful surface spanned by two opposite corners; line type 7 when none is given.
int32_t CreateUsefulSurface(float x1, float y1, float x2, float y2, CDC* dc, CEG* engine, CSuperBase* database,
                            int32_t layer, int32_t group, int32_t lineType);

// ----- tools -----

// Segments one at a time; a stopped second point starts the next segment afresh. An undo state
// (text 32791) after each.
int32_t SegmentsTool(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo, int32_t ignored, int32_t layer,
                     int32_t group, int32_t lineType);
// One segment: the new entity, or null when a point was stopped. Its end point goes to outX and
// outY whenever a segment was made.
CBdd* SingleSegmentTool(CWnd* view, CEG* engine, CSuperBase* database, int32_t ignored, int32_t layer, int32_t group,
                        int32_t lineType, float* outX, float* outY);
// Connected segments, each from the end of the last; undo state 32816 after each.
int32_t PolylineTool(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo, int32_t ignored, int32_t layer,
                     int32_t group, int32_t lineType);
// Two opposite corners, then a third; undo state 32796.
int32_t ParallelogramTool(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo, int32_t ignored,
                          int32_t layer, int32_t group, int32_t lineType);
// Two opposite corners of an axis-parallel rectangle; undo state 33018.
int32_t RectangleTool(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo, int32_t ignored, int32_t layer,
                      int32_t group, int32_t lineType);
// A reference segment, then the offset (the engine's imposed length, or a third point's
// distance from the reference line): two cut lines at + and - the offset.
int32_t ParallelCutsTool(CWnd* view, CEG* engine, CSuperBase* database, int32_t ignored, int32_t layer, int32_t group,
                         int32_t ignoredLineType);
// Two creases at the offset, then two cuts at the offset / 1.15.
int32_t CreaseAndCutPairsTool(CWnd* view, CEG* engine, CSuperBase* database, int32_t ignored, int32_t layer,
                              int32_t group, int32_t ignoredLineType);
// Two cuts at the offset, then two creases at the offset / 1.15.
int32_t CutAndCreasePairsTool(CWnd* view, CEG* engine, CSuperBase* database, int32_t ignored, int32_t layer,
                              int32_t group, int32_t ignoredLineType);
// Two opposite corners of a useful surface; no undo state.
int32_t UsefulSurfaceTool(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group,
                          int32_t lineType);
