#pragma once

#include <cstdint>

class CDC;
class CEG;
class CListe;
class CSuperBase;
class CWnd;

// The mouse tools that draw arcs, circles, ellipses and oblongs, the routines that turn their
// points into entities (also used by the tablet and the connection geometry) and the status and
// rubber-band callbacks they install on the input loop. Overrides of 0 stand for the engine's
// current layer, group, line type and arc direction (1 counter-clockwise, anything else
// clockwise). Angles are degrees, lengths millimetres.

// What a tool leaves for the callbacks it installs, which receive only the anchor, the cursor,
// the engine and the context. It keeps its values after the tool ends.
struct CreationPreviewState
{
    float centreX = 0.0f;
    float centreY = 0.0f;
    float sweep = 360.0f;
    // 1 after the first point of a three-point arc, 2 after the second.
    int32_t threePointCount = 0;
    float firstX = 0.0f;
    float firstY = 0.0f;
    float secondX = 0.0f;
    float secondY = 0.0f;
};
CreationPreviewState& GetCreationPreviewState();
void SetPreviewCentre(float x, float y);
void SetPreviewSweep(float sweep);

// ----- creation routines: 1 created (added, drawn on dc when there is one, counted), 0 for a
// null engine or database -----

// An arc of radius |OS| from the direction of S to the direction of E (whose distance from O does
// not matter), counter-clockwise for direction 1, else clockwise.
int32_t CreateArcCentreStartEnd(float ox, float oy, float sx, float sy, float ex, float ey, CDC* dc, CEG* engine,
                                CSuperBase* database, int32_t direction, int32_t layer, int32_t group,
                                int32_t lineType);
// The counter-clockwise arc through the three points (start angle and positive sweep): 1, or 0
// for collinear points.
int32_t ArcFromThreePoints(float x1, float y1, float x2, float y2, float x3, float y3, float* cx, float* cy,
                           float* radius, float* start, float* sweep);
// 0 also for collinear points.
int32_t CreateArcThroughThreePoints(float x1, float y1, float x2, float y2, float x3, float y3, CDC* dc, CEG* engine,
                                    CSuperBase* database, int32_t ignored, int32_t layer, int32_t group,
                                    int32_t lineType);
// The major axis along the direction of A, its radius the larger distance of A and B from O.
int32_t CreateEllipseByPoints(float sweep, float ox, float oy, float ax, float ay, float bx, float by, CDC* dc,
                              CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType);
// The major axis along the farther of A and B.
int32_t CreateEllipseByAxes(float sweep, float ox, float oy, float ax, float ay, float bx, float by, CDC* dc,
                            CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType);
int32_t CreateCircleCentrePoint(float ox, float oy, float px, float py, CDC* dc, CEG* engine, CSuperBase* database,
                                int32_t layer, int32_t group, int32_t lineType);
// The oblong length long and width wide along angle, R the middle of its first straight side:
// two segments and two half circles referenced in list, neither added nor drawn nor counted.
int32_t BuildOblong(CEG* engine, float rx, float ry, float length, float width, float angle, CListe* list,
                    int32_t layer, int32_t group, int32_t lineType);

// ----- callbacks of the input loop (world units) -----

void StatusCallbackCoordinates(float x, float y, CEG* engine, CDC* dc);
void RubberBandLineLength(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
void RubberBandCircleRadius(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
// The arc from the anchor (its start) towards the cursor around the preview centre.
void RubberBandArcCentreStart(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
// The ellipse around the preview centre with the anchor's axis, of the preview sweep.
void RubberBandEllipse(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
// The arc through the two stored points and the cursor, once two are stored.
void RubberBandArcThreePoints(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
// Draws the arc from P1 through P2 to P3 as a polyline on dc: 1 with its radius and sweep (each
// when asked), 0 for collinear points (nothing drawn).
int32_t DrawArcThroughThreePoints(float x1, float y1, float x2, float y2, float x3, float y3, CEG* engine, CDC* dc,
                                  float* radius, float* sweep);

// ----- tools: 1 when they created at least one entity -----

int32_t ToolArcCentreStartEnd(CWnd* view, CEG* engine, CSuperBase* database, int32_t direction, int32_t layer,
                              int32_t group, int32_t lineType);
int32_t ToolEllipseTypedAxes(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group,
                             int32_t lineType);
int32_t ToolEllipseArc(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType);
int32_t ToolCircleCentreRadius(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group,
                               int32_t lineType);
int32_t ToolArcThreePoints(CWnd* view, CEG* engine, CSuperBase* database, int32_t ignored, int32_t layer, int32_t group,
                           int32_t lineType);
int32_t ToolOblong(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType);
// A crease arc of 270 degrees with a cut circle of its radius / 1.15 inside; the line types are
// fixed.
int32_t ToolCutCircleInCreaseArc(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group,
                                 int32_t ignoredLineType);
// A cut circle with a crease arc of 270 degrees of its radius / 1.15 inside.
int32_t ToolCreaseArcInCutCircle(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group,
                                 int32_t ignoredLineType);
