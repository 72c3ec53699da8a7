/*
 * Keeps a working copy of the segments that an interactive Bezier edit touches and draws the
 * edited result while the mouse moves. BeginBezierPreview must fill the shared record first; a
 * band function then takes the stored chain, moves the picked part for the current mouse position
 * and draws that result, leaving the record as it was. BezierBandForKind tells which band serves a
 * kind. The NURBS band instead works through a curve pointer held in the same record.
 */
#include <Input/BezierEditPreview.h>

#include <Compound/CBddNurbs.h>
#include <Database/CBezierConfig.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>

namespace
{
constexpr int32_t PickCurvePrompt = 212;
constexpr int32_t CursorPositionText = 41452;
constexpr int32_t ClickHintText = 277;
constexpr int32_t HandleCircleRadius = 2;

// Kinds 1 to 3 act at the segment's start and 4 to 6 at its end; 7 passes both tests, so it
// involves both neighbours.
bool StartsAtNode(int32_t kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 7; }
bool EndsAtNode(int32_t kind) { return kind == 4 || kind == 5 || kind == 6 || kind == 7; }

void DrawHandle(CDC* dc, const CEG* engine, const CJovPoint& node, const CJovPoint& control)
{
    DrawLineScreen(dc, engine, node.GetX(), node.GetY(), control.GetX(), control.GetY());
    DrawCircleScreen(dc, engine, control.GetX(), control.GetY(), HandleCircleRadius, 0);
    DrawCircleScreen(dc, engine, node.GetX(), node.GetY(), HandleCircleRadius, 0);
}

// The handles the edit of the stored kind moves: at the node it drags or turns about, the
// segment's own handle, and the neighbour's one when the node edit carries it or the symmetric
// controls mirror it.
void DrawEditedHandles(CDC* dc, const CEG* engine, const CBezierCurve& chain)
{
    const CBezierConfig& config = GetBezierConfig();
    if (!config.AfficheControles)
        return;
    const int32_t kind = BezierEditPreview.kind;
    const int32_t index = BezierEditPreview.index;
    // The index needs no test here: EditedPreviewChain gives an empty chain for a bad index or
    // kind, and the caller stops on that.
    const CBezier& segment = chain.GetAt(index);
    if (StartsAtNode(kind))
    {
        if (index > 0 && (kind == 1 || config.ControlesSymetriques))
            DrawHandle(dc, engine, segment.GetStart(), chain.GetAt(index - 1).GetControl2());
        DrawHandle(dc, engine, segment.GetStart(), segment.GetControl1());
    }
    if (EndsAtNode(kind))
    {
        if (index + 1 < chain.GetCount() && (kind == 4 || config.ControlesSymetriques))
            DrawHandle(dc, engine, segment.GetEnd(), chain.GetAt(index + 1).GetControl1());
        DrawHandle(dc, engine, segment.GetEnd(), segment.GetControl2());
    }
}

void DrawBezierEdit(float anchorX, float anchorY, float x, float y, CEG* engine, CDC* dc)
{
    const CBezierCurve edited = EditedPreviewChain(anchorX, anchorY, x, y);
    if (edited.GetCount() == 0)
        return;
    if (dc != nullptr && engine != nullptr)
    {
        DrawEditedHandles(dc, engine, edited);
        edited.Draw(dc, engine);
    }
    // The position is reported even without a device context or engine; an empty chain is what
    // skips it.
    ShowCurveCursorStatus(x, y);
}
} // namespace

BezierPreviewRecord BezierEditPreview;

void ShowCurveCursorStatus(float x, float y)
{
    ShowStatusMessage(GetRealsText(CursorPositionText, {x, y}));
    ShowStatusPaneResource(1, ClickHintText);
}

// Stores the picked segment plus the neighbours its kind can affect. In a chain of five segments,
// index 3 with kind 1 stores segments 2 and 3 and index 1; kind 5 stores 3 and 4 and index 0; kind
// 7 stores 2, 3 and 4 and index 1.
void BeginBezierPreview(const CBezierCurve& chain, int32_t index, int32_t kind)
{
    // The record is emptied before the arguments are tested, so a refused call leaves nothing to
    // draw instead of the previous edit.
    BezierEditPreview.chain.RemoveAll();
    BezierEditPreview.kind = kind;
    BezierEditPreview.index = 0;
    if (kind < 1 || kind > 7 || index < 0 || index >= chain.GetCount())
        return;
    if (StartsAtNode(kind) && index > 0)
    {
        BezierEditPreview.chain.Append(chain.GetAt(index - 1));
        BezierEditPreview.index = 1;
    }
    BezierEditPreview.chain.Append(chain.GetAt(index));
    if (EndsAtNode(kind) && index + 1 < chain.GetCount())
        BezierEditPreview.chain.Append(chain.GetAt(index + 1));
}

void BeginNurbsPreview(CBddNurbs* /*curve*/, int32_t /*controlPoint*/) {}

CBezierCurve EditedPreviewChain(float anchorX, float anchorY, float x, float y)
{
    // The move is applied to the local chain, so a new mouse position starts again from the stored
    // shape and moves do not add up.
    CBezierCurve edited = BezierEditPreview.chain;
    const int32_t index = BezierEditPreview.index;
    if (index < 0 || index >= edited.GetCount() || BezierEditPreview.kind < 1 || BezierEditPreview.kind > 7)
        return {};
    edited.MovePoint(index, BezierEditPreview.kind, CJovPoint(anchorX, anchorY), CJovPoint(x, y));
    return edited;
}

void StatusPromptPickCurve(float /*x*/, float /*y*/, CEG* /*engine*/, CDC* /*dc*/)
{
    ShowStatusPaneResource(0, PickCurvePrompt);
    ShowStatusPaneResource(1, ClickHintText);
}

// The three Bezier bands draw the stored edit, whichever of the kinds it is: the commands install
// the one that serves the picked kind.
void RubberBandBezierNode(float anchorX, float anchorY, float x, float y, CEG* engine, CDC* dc)
{
    DrawBezierEdit(anchorX, anchorY, x, y, engine, dc);
}

void RubberBandBezierHandle(float anchorX, float anchorY, float x, float y, CEG* engine, CDC* dc)
{
    DrawBezierEdit(anchorX, anchorY, x, y, engine, dc);
}

void RubberBandBezierBulge(float anchorX, float anchorY, float x, float y, CEG* engine, CDC* dc)
{
    DrawBezierEdit(anchorX, anchorY, x, y, engine, dc);
}

void RubberBandNurbsControlPoint(float anchorX, float anchorY, float x, float y, CEG* engine, CDC* dc)
{
    // The curve is reached through a pointer and must still exist while the band is in use; null
    // or a control point out of range draws nothing, but the position is still shown.
    CBddNurbs* curve = BezierEditPreview.nurbs;
    const int32_t point = BezierEditPreview.nurbsControlPoint;
    if (curve != nullptr && point >= 0 && point < curve->GetControlPointCount())
        curve->DrawDragPreview(dc, engine, point, CJovPoint(anchorX, anchorY), CJovPoint(x, y));
    ShowCurveCursorStatus(x, y);
}

void RubberBandNone(float, float, float, float, CEG*, CDC*) {}

// An unknown kind gets the empty band and not null, so the result can be called without a test.
BezierBandFunction BezierBandForKind(int32_t kind)
{
    switch (kind)
    {
    case 1:
    case 4:
        return &RubberBandBezierNode;
    case 2:
    case 3:
    case 5:
    case 6:
        return &RubberBandBezierHandle;
    case 7:
        return &RubberBandBezierBulge;
    default:
        return &RubberBandNone;
    }
}
