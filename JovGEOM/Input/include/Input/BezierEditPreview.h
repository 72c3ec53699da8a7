#pragma once

#include <Database/CBezierCurve.h>

#include <cstdint>

class CBddNurbs;
class CDC;
class CEG;

// What a pick on a Bezier chain hit (CBddBezier::PickControlPoint), with the segment index it
// answers: 1 the start node of the segment, 2 its control 1, 3 the handle line to control 1,
// 4 the last node of the chain (the end of the last segment), 5 control 2, 6 the handle line to
// control 2, 7 a point of the curve.
enum BezierPickKind : int32_t
{
    BezierPickStartNode = 1,
    BezierPickControl1 = 2,
    BezierPickHandle1 = 3,
    BezierPickEndNode = 4,
    BezierPickControl2 = 5,
    BezierPickHandle2 = 6,
    BezierPickCurve = 7,
};

// The one preview of an interactive curve edit, shared by the tools and their input-loop
// callbacks (which only receive the anchor, the cursor, the engine and the context): copies of
// the edited segment and its neighbours, or the NURBS curve whose control point is dragged.
// User-interface thread only; each edit overwrites it.
struct BezierPreviewRecord
{
    CBezierCurve chain;
    int32_t kind = 0;
    // The edited segment's place in chain (0 or 1).
    int32_t index = 0;
    CBddNurbs* nurbs = nullptr; // not owned
    int32_t nurbsControlPoint = 0;
};
extern BezierPreviewRecord BezierEditPreview;

// Fills the preview for an edit of kind on segment index of chain: the segment, the one before
// it (kinds 1, 2, 3, 7) and the one after it (kinds 4, 5, 6, 7) when they exist. The chain is
// emptied and the kind stored first; nothing is copied for a kind outside 1 to 7 or an index
// outside the chain.
void BeginBezierPreview(const CBezierCurve& chain, int32_t index, int32_t kind);
// The NURBS drag of the entity modification has no rubber band: nothing to fill.
void BeginNurbsPreview(CBddNurbs* curve, int32_t controlPoint);

// The preview chain with the stored edit applied for a drag from anchor to the cursor, by the
// very rule the commands then apply to the entity (CBezierCurve::MovePoint); empty when the
// preview holds no edit.
CBezierCurve EditedPreviewChain(float anchorX, float anchorY, float x, float y);

// Input-loop callbacks. The status one writes the pick prompt (212); the bands draw the edited
// chain and, while the controls are shown, the handles the edit moves (circles of 2 pixels at
// nodes and control points), with the cursor position (41452) in the status bar; the NURBS band
// draws the stored curve with its control point moved by cursor - anchor. A band draws the same
// figure for the same arguments, as the xor erase needs. RubberBandNone draws and writes nothing.
// The cursor position (41452) in status pane 0 and the click hint (277) in pane 1, as the curve
// bands show them.
void ShowCurveCursorStatus(float x, float y);
void StatusPromptPickCurve(float x, float y, CEG* engine, CDC* dc);
void RubberBandBezierNode(float anchorX, float anchorY, float x, float y, CEG* engine, CDC* dc);
void RubberBandBezierHandle(float anchorX, float anchorY, float x, float y, CEG* engine, CDC* dc);
void RubberBandBezierBulge(float anchorX, float anchorY, float x, float y, CEG* engine, CDC* dc);
void RubberBandNurbsControlPoint(float anchorX, float anchorY, float x, float y, CEG* engine, CDC* dc);
void RubberBandNone(float anchorX, float anchorY, float x, float y, CEG* engine, CDC* dc);

// The band that serves a pick kind (node, handle or bulge); RubberBandNone for another kind.
using BezierBandFunction = void (*)(float, float, float, float, CEG*, CDC*);
BezierBandFunction BezierBandForKind(int32_t kind);
