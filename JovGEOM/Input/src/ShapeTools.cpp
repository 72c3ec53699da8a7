/*
 * Draws the rubber bands shown while a shape is being placed, and runs the interactive tools that
 * turn entered points into segments, points and surfaces. A tool stores its fixed points in
 * RubberBandShape before it installs a band callback, which reads them back and draws its outline
 * only when the stored count fits. The tool loops run inside RunTool, where a ToolSession supplies
 * the points. The Create functions refuse a null engine or database, build entities from resolved
 * attributes, pass them to AddAndDraw and raise SharedEntityCount. The looping tools return 1 once
 * a shape has been made, even if the next one is abandoned.
 */
#include <Input/ShapeTools.h>

#include <Compound/CBddSurfUtile.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/MathFunctions.h>
#include <Input/CInputView.h>
#include <Input/CSAISIE.h>
#include <Database/CSelect.h>
#include <Input/ConstructionKernels.h>
#include <Input/SharedEntityCount.h>
#include <Services/NullArgumentTrace.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Compound/CUndoRedo.h>
#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>

#include <Input/ToolSupport.h>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace tool_support;

// Slot 0 holds the number of floats in use, itself included, and the coordinates or sizes follow.
// A first corner at (2, 7) is stored as {3, 2, 7}.
float RubberBandShape[RubberBandShapeSize] = {};
// The value -1 makes RectangleBandCallback fall back to string 41447; ShapeStatusCallback uses the
// id as it stands.
int32_t ShapeStatusStringId = -1;

// Returns the number of floats copied, which is limited by the count in values[0], by the size of
// the array and by what the caller has available.
int32_t SetRubberBandShape(const float* values, int32_t available)
{
    // A count that is no number, or below one, copies nothing.
    if (values == nullptr || available <= 0 || !(values[0] >= 1.0f))
        return 0;
    // The limit is tested as a float, before the cast, because converting a float beyond the
    // int32_t range is undefined behaviour.
    const int32_t wanted =
        values[0] < static_cast<float>(RubberBandShapeSize) ? static_cast<int32_t>(values[0]) : RubberBandShapeSize;
    const int32_t count = std::min(wanted, available);
    // Slots past the copied ones keep their earlier contents, so readers must go by the count in
    // slot 0.
    std::copy_n(values, count, RubberBandShape);
    return count;
}

// The first element must equal the length of the list: {5, x1, y1, x2, y2} has five elements and
// is copied whole.
int32_t SetRubberBandShape(std::initializer_list<float> values)
{
    return SetRubberBandShape(values.begin(), static_cast<int32_t>(values.size()));
}

// The id stays in force for later bands until it is set again.
void SetShapeStatusString(int32_t id) { ShapeStatusStringId = id; }

// ----- callbacks -----

namespace
{
// Guards the callbacks against a shape stored with another layout: a band that needs two points
// asks for 5, one that needs a single pair asks for 3.
bool ShapeHolds(int32_t count) { return static_cast<int32_t>(RubberBandShape[0]) == count; }

// Joins consecutive points without closing the figure, so a closed outline must repeat its first
// point: five points give four sides. Fewer than two points draw nothing.
void DrawLines(CDC* dc, CEG* engine, const float (*points)[2], int32_t count)
{
    for (int32_t i = 0; i + 1 < count; ++i)
        DrawLineScreen(dc, engine, points[i][0], points[i][1], points[i + 1][0], points[i + 1][1]);
}

void ShowShapeSize(int32_t stringId, float width, float height)
{
    ShowStatusMessage(GetRealsText(stringId, {width, height}));
}
} // namespace

void ShowCursorPosition(float x, float y, CEG* /*engine*/, CDC* /*dc*/)
{
    ShowStatusMessage(GetRealsText(41446, {x, y}));
    ShowStatusPaneResource(1, 277);
}

// The band runs from the first point to the second, and the status text receives the length first,
// then the angle.
void SegmentBandCallback(float x1, float y1, float x2, float y2, CEG* engine, CDC* dc)
{
    DrawLineScreen(dc, engine, x1, y1, x2, y2);
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
    ShowStatusMessage(GetRealsText(3013, {length, angle}));
    ShowStatusPaneResource(1, 278);
}

// The two stored points are opposite corners and the cursor is the third. The fourth is their sum
// minus the cursor: (0, 0) and (10, 5) with the cursor at (10, 0) give (0, 5).
void ParallelogramBandCallback(float ax, float ay, float x, float y, CEG* engine, CDC* dc)
{
    if (ShapeHolds(5))
    {
        const float p1x = RubberBandShape[1], p1y = RubberBandShape[2];
        const float p2x = RubberBandShape[3], p2y = RubberBandShape[4];
        const float outline[][2] = {{p1x, p1y}, {x, y}, {p2x, p2y}, {p2x - x + p1x, p2y - y + p1y}, {p1x, p1y}};
        DrawLines(dc, engine, outline, 5);
        // The size shown is the signed distance from the anchor passed in, not from the stored
        // corners, so it can be negative.
        ShowShapeSize(41447, x - ax, y - ay);
    }
    ShowStatusPaneResource(1, 285);
}

// The stored point and the cursor are opposite corners, and the sides follow the axes. The
// displayed size is measured from the anchor arguments instead.
void RectangleBandCallback(float ax, float ay, float x, float y, CEG* engine, CDC* dc)
{
    if (ShapeHolds(3))
    {
        const float px = RubberBandShape[1], py = RubberBandShape[2];
        const float outline[][2] = {{px, py}, {px, y}, {x, y}, {x, py}, {px, py}};
        DrawLines(dc, engine, outline, 5);
        ShowShapeSize(ShapeStatusStringId == -1 ? 41447 : ShapeStatusStringId, x - ax, y - ay);
    }
    ShowStatusPaneResource(1, 285);
}

// The stored pair is a width and a height rather than a point. The cursor carries the corner from
// which both are added, so the rectangle moves without changing size.
void FixedRectangleBandCallback(float /*ax*/, float /*ay*/, float x, float y, CEG* engine, CDC* dc)
{
    if (ShapeHolds(3))
    {
        const float w = RubberBandShape[1], h = RubberBandShape[2];
        const float outline[][2] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
        DrawLines(dc, engine, outline, 5);
    }
    ShowStatusPaneResource(1, 285);
}

// Previews the two lines that PairsTool will place: copies of the stored reference segment, one on
// each side, at the cursor's distance from its line.
void ParallelPairBandCallback(float /*ax*/, float /*ay*/, float x, float y, CEG* engine, CDC* dc)
{
    if (ShapeHolds(5))
    {
        const float p1x = RubberBandShape[1], p1y = RubberBandShape[2];
        float a = 0.0f;
        float length = 0.0f;
        GetSegmentAngleLength(p1x, p1y, RubberBandShape[3], RubberBandShape[4], &a, &length);
        float d = 0.0f;
        DistancePointToLine(p1x, p1y, a, x, y, &d);
        const float nx = CosDegF(a - 90.0f), ny = SinDegF(a - 90.0f);
        const float ux = length * CosDegF(a), uy = length * SinDegF(a);
        // Both signs are drawn, so it makes no difference on which side of the reference the
        // cursor lies.
        for (const float k : {1.0f, -1.0f})
        {
            const float sx = p1x + k * d * nx, sy = p1y + k * d * ny;
            DrawLineScreen(dc, engine, sx, sy, sx + ux, sy + uy);
        }
        ShowStatusPaneResource(0, 151);
    }
    ShowStatusPaneResource(1, 285);
}

void ShapeStatusCallback(float ax, float ay, float x, float y, CEG* /*engine*/, CDC* /*dc*/)
{
    ShowShapeSize(ShapeStatusStringId, x - ax, y - ay);
    ShowStatusPaneResource(1, 285);
}

// ----- creation -----

namespace
{

// Takes the centre and half the length, not end points. An infinite line type overrides the given
// half length, so callers need no special case. The entity is returned as a raw pointer for the
// caller to add.
CBdd* NewSegment(float cx, float cy, float angle, float halfLength, const NewAttributes& a)
{
    if (IsInfiniteNewLine(a.lineType))
        halfLength = des99::kInfiniteRadius;
    return new CBddSeg(cx, cy, angle, halfLength, 0, CListAsso(), a.layer, a.lineType, a.group, -1, -1);
}

// The segment from (x1, y1) to (x2, y2), added and drawn; not counted.
CBdd* AddSegment(float x1, float y1, float x2, float y2, CDC* dc, CEG* engine, CSuperBase* database,
                 const NewAttributes& a)
{
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
    // Converts end points to the centre form: (0, 0) to (10, 0) becomes centre (5, 0), angle 0 and
    // half length 5.
    CBdd* segment = NewSegment((x1 + x2) / 2.0f, (y1 + y2) / 2.0f, angle, length / 2.0f, a);
    AddAndDraw(segment, dc, engine, database);
    return segment;
}
} // namespace

// The null check comes first, since the attributes are resolved through the engine. A zero result
// means that nothing was created or counted.
int32_t CreateSegmentEntity(float x1, float y1, float x2, float y2, CDC* dc, CEG* engine, CSuperBase* database,
                            int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || database == nullptr)
        return 0;
    AddSegment(x1, y1, x2, y2, dc, engine, database, NewAttributes(engine, layer, group, lineType));
    ++SharedEntityCount();
    return 1;
}

int32_t CreatePointEntity(float x, float y, CDC* dc, CEG* engine, CSuperBase* database, int32_t layer, int32_t group,
                          int32_t lineType)
{
    if (engine == nullptr || database == nullptr)
        return 0;
    const NewAttributes a(engine, layer, group, lineType);
    // Direction and dimension come from the values imposed in the engine at this moment, so
    // clearing them before the call changes the point that is created.
    AddAndDraw(new CBddPoint(x, y, engine->GetImposedDirection(), engine->GetImposedDimension(), 0, CListAsso(),
                             a.layer, a.lineType, a.group),
               dc, engine, database);
    ++SharedEntityCount();
    return 1;
}

// Points 1 and 2 are opposite corners and point 3 is joined to both; the order matters, because
// point 4 is derived from it. The four sides are separate segments, so the shared count rises by
// 4.
int32_t CreateParallelogramSegments(float x1, float y1, float x2, float y2, float x3, float y3, CDC* dc, CEG* engine,
                                    CSuperBase* database, int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || database == nullptr)
        return 0;
    const NewAttributes a(engine, layer, group, lineType);
    // The diagonals of a parallelogram share their middle, hence 4 = 1 + 2 - 3. With (0, 0), (10,
    // 5) and (10, 0) the fourth corner is (0, 5).
    const float x4 = x2 - x3 + x1;
    const float y4 = y2 - y3 + y1;
    const float sides[][4] = {{x1, y1, x3, y3}, {x3, y3, x2, y2}, {x2, y2, x4, y4}, {x1, y1, x4, y4}};
    for (const auto& s : sides)
    {
        AddSegment(s[0], s[1], s[2], s[3], dc, engine, database, a);
        ++SharedEntityCount();
    }
    return 1;
}

int32_t CreateUsefulSurface(float x1, float y1, float x2, float y2, CDC* dc, CEG* engine, CSuperBase* database,
                            int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || database == nullptr)
        return 0;
    // A line type of 0 is replaced by the axis type before the attributes are resolved; any other
    // value passes through unchanged.
    const NewAttributes a(engine, layer, group, lineType != 0 ? lineType : LineTypes::Axis);
    // The call to release() gives up the returned holder's ownership, so the holder does not
    // delete the entity at the end of the statement.
    AddAndDraw(CBddSurfUtile::FromCorners(x1, y1, x2, y2, a.layer, a.lineType, a.group).release(), dc, engine,
               database);
    ++SharedEntityCount();
    return 1;
}

// ----- tools -----

namespace
{

// Undo is optional: with a null pointer the tools work the same but record no state.
void SaveUndoState(CUndoRedo* undo, CSuperBase* database, int32_t label)
{
    if (undo != nullptr)
        undo->SaveState(database, label);
}

// The tools of two opposite corners: the rectangle band from the first, then make() with both,
// until a corner is stopped or make() fails.
template <typename Make>
int32_t CornersTool(ToolSession& s, Make make)
{
    // Stays 1 after the first success, so stopping a later rectangle does not hide the ones
    // already made.
    int32_t result = 0;
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    while (s.FirstPoint(x1, y1))
    {
        // The corner must be stored before the callback is installed, or the band would draw from
        // whatever shape was there before.
        SetRubberBandShape({3.0f, x1, y1});
        s.input.MoveCursorTo(x1, y1);
        s.input.SetRubberBandCallback(&RectangleBandCallback);
        if (!s.input.GetPoint(x2, y2) || !make(x1, y1, x2, y2))
            break;
        result = 1;
        // Clears the input state of this shape before the loop asks for the next first corner.
        s.input.Reset();
    }
    return result;
}

// A reference segment, the offset, then one pair of lines of the first line type at the offset
// and, when second is not 0, a pair of the second type at the offset / 1.15.
int32_t PairsTool(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, LineType first,
                  LineType second, const char* name)
{
    return RunTool(view, engine, database, name, [&](ToolSession& s) {
        int32_t result = 0;
        float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
        while (s.FirstPoint(x1, y1) && s.PointAfter(x1, y1, x2, y2))
        {
            float a = 0.0f;
            float length = 0.0f;
            GetSegmentAngleLength(x1, y1, x2, y2, &a, &length);
            // A non-zero imposed dimension is the offset itself, and the third point is then not
            // asked for.
            float d = engine->GetImposedDimension();
            if (d == 0.0f)
            {
                SetRubberBandShape({5.0f, x1, y1, x2, y2});
                s.input.ShowCoordinates(0);
                s.input.SetRubberBandCallback(&ParallelPairBandCallback);
                float x3 = 0.0f, y3 = 0.0f;
                if (!s.PointAfter(x2, y2, x3, y3))
                    break;
                // The third point only supplies a distance to the reference line; its position
                // along the line has no effect.
                DistancePointToLine(x1, y1, a, x3, y3, &d);
            }
            s.input.Reset();
            const float nx = CosDegF(a - 90.0f), ny = SinDegF(a - 90.0f);
            // Half the segment as a vector. It moves the offset start point to the middle, since
            // NewSegment expects a centre.
            const float halfX = length / 2.0f * CosDegF(a), halfY = length / 2.0f * SinDegF(a);
            auto pair = [&](float offset, LineType lineType) {
                const NewAttributes attributes(engine, layer, group, lineType);
                // With the reference from (0, 0) to (10, 0) and an offset of 3, the centres are
                // (5, -3) and (5, 3), each with half length 5.
                for (const float k : {1.0f, -1.0f})
                    AddAndDraw(NewSegment(x1 + k * offset * nx + halfX, y1 + k * offset * ny + halfY, a, length / 2.0f,
                                          attributes),
                               DrawingContext(s.view).get(), engine, database);
            };
            pair(d, first);
            // An offset of 2.3 puts this inner pair at 2.0. Line type 0 means no second pair.
            if (second != 0)
                pair(d / 1.15f, second);
            result = 1;
        }
        return result;
    });
}
} // namespace

int32_t SegmentsTool(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo, int32_t /*ignored*/, int32_t layer,
                     int32_t group, int32_t lineType)
{
    return RunTool(view, engine, database, "SegmentsTool", [&](ToolSession& s) {
        int32_t result = 0;
        float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
        while (s.FirstPoint(x1, y1))
        {
            // An end given by imposed values takes precedence, and a point is asked for only
            // without one. Giving up on the end restarts with a new first point; the tool itself
            // ends when no first point is given.
            if (!s.ImposedEnd(x1, y1, x2, y2) && !s.PointAfter(x1, y1, x2, y2))
            {
                s.input.Reset();
                continue;
            }
            s.input.MoveCursorTo(x2, y2);
            // The imposed values serve this segment only; left in place, they would also fix the
            // end of the next one.
            s.ClearImposedValues();
            if (!CreateSegmentEntity(x1, y1, x2, y2, DrawingContext(s.view).get(), engine, database, layer, group,
                                     lineType))
                break;
            s.input.Reset();
            result = 1;
            // Saved once the segment is in the database, so each segment gets its own undo entry.
            SaveUndoState(undo, database, 32791);
        }
        return result;
    });
}

// Makes one segment and returns it, or null when a point is missing, in which case outX and outY
// are left untouched. It neither raises SharedEntityCount nor saves an undo state.
CBdd* SingleSegmentTool(CWnd* view, CEG* engine, CSuperBase* database, int32_t /*ignored*/, int32_t layer,
                        int32_t group, int32_t lineType, float* outX, float* outY)
{
    return RunTool(view, engine, database, "SingleSegmentTool", [&](ToolSession& s) -> CBdd* {
        float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
        if (!s.FirstPoint(x1, y1) || (!s.ImposedEnd(x1, y1, x2, y2) && !s.PointAfter(x1, y1, x2, y2)))
            return nullptr;
        s.input.MoveCursorTo(x2, y2);
        s.ClearImposedValues();
        CBdd* segment = AddSegment(x1, y1, x2, y2, DrawingContext(s.view).get(), engine, database,
                                   NewAttributes(engine, layer, group, lineType));
        // Always the end point: callers chain the next input from it, wherever the segment lies.
        if (outX != nullptr)
            *outX = x2;
        if (outY != nullptr)
            *outY = y2;
        return segment;
    });
}

int32_t PolylineTool(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo, int32_t /*ignored*/, int32_t layer,
                     int32_t group, int32_t lineType)
{
    return RunTool(view, engine, database, "PolylineTool", [&](ToolSession& s) {
        int32_t result = 0;
        float x1 = 0.0f, y1 = 0.0f;
        s.input.ShowCursorCross();
        while (s.FirstPoint(x1, y1))
        {
            // Chains segments: points A, B and C give AB and then BC. Giving up on an end point
            // breaks only the chain, and the outer loop then asks for a new start.
            for (;;)
            {
                float x2 = 0.0f, y2 = 0.0f;
                if (s.ImposedEnd(x1, y1, x2, y2))
                {
                    s.input.MoveCursorTo(x1, y1);
                    s.input.SetAnchor(x2, y2);
                }
                else if (!s.PointAfter(x1, y1, x2, y2))
                {
                    s.input.Reset();
                    break;
                }
                s.ClearImposedValues();
                if (!CreateSegmentEntity(x1, y1, x2, y2, DrawingContext(s.view).get(), engine, database, layer, group,
                                         lineType))
                    return result;
                result = 1;
                SaveUndoState(undo, database, 32816);
                // The end just used becomes the next start, so neighbouring segments share exactly
                // the same coordinates.
                x1 = x2;
                y1 = y2;
            }
            s.input.ShowCursorCross();
        }
        return result;
    });
}

// The first two points fix a diagonal, and the third is a corner beside it. The same order is used
// for the band and for CreateParallelogramSegments, so the preview matches the result.
int32_t ParallelogramTool(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo, int32_t /*ignored*/,
                          int32_t layer, int32_t group, int32_t lineType)
{
    return RunTool(view, engine, database, "ParallelogramTool", [&](ToolSession& s) {
        int32_t result = 0;
        float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f, x3 = 0.0f, y3 = 0.0f;
        while (s.FirstPoint(x1, y1) && s.PointAfter(x1, y1, x2, y2))
        {
            SetRubberBandShape({5.0f, x1, y1, x2, y2});
            s.input.SetRubberBandCallback(&ParallelogramBandCallback);
            if (!s.input.GetPoint(x3, y3) ||
                !CreateParallelogramSegments(x1, y1, x2, y2, x3, y3, DrawingContext(s.view).get(), engine, database,
                                             layer, group, lineType))
                break;
            result = 1;
            // One state for all four sides, saved after the last has been added.
            SaveUndoState(undo, database, 32796);
            s.input.Reset();
        }
        return result;
    });
}

int32_t RectangleTool(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo, int32_t /*ignored*/,
                      int32_t layer, int32_t group, int32_t lineType)
{
    return RunTool(view, engine, database, "RectangleTool", [&](ToolSession& s) {
        return CornersTool(s, [&](float x1, float y1, float x2, float y2) {
            // The third corner is (x2, y1), which makes the parallelogram upright: (0, 0) and (10,
            // 5) give (10, 0), and the derived fourth corner is (0, 5).
            if (!CreateParallelogramSegments(x1, y1, x2, y2, x2, y1, DrawingContext(s.view).get(), engine, database,
                                             layer, group, lineType))
                return false;
            SaveUndoState(undo, database, 33018);
            return true;
        });
    });
}

int32_t UsefulSurfaceTool(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType)
{
    return RunTool(view, engine, database, "UsefulSurfaceTool", [&](ToolSession& s) {
        return CornersTool(s, [&](float x1, float y1, float x2, float y2) {
            // Adds a single surface entity for each pair of corners; a zero result becomes false
            // and ends the loop in CornersTool.
            return CreateUsefulSurface(x1, y1, x2, y2, DrawingContext(s.view).get(), engine, database, layer, group,
                                       lineType) != 0;
        });
    });
}

// Line type 0 as the second type leaves only the outer pair of cuts. The line type argument has no
// effect.
int32_t ParallelCutsTool(CWnd* view, CEG* engine, CSuperBase* database, int32_t /*ignored*/, int32_t layer,
                         int32_t group, int32_t /*ignoredLineType*/)
{
    return PairsTool(view, engine, database, layer, group, LineTypes::Cut, 0, "ParallelCutsTool");
}

// Creases lie at the full offset, with the cuts inside them at the offset divided by 1.15.
int32_t CreaseAndCutPairsTool(CWnd* view, CEG* engine, CSuperBase* database, int32_t /*ignored*/, int32_t layer,
                              int32_t group, int32_t /*ignoredLineType*/)
{
    return PairsTool(view, engine, database, layer, group, LineTypes::Crease, LineTypes::Cut, "CreaseAndCutPairsTool");
}

// The reverse arrangement: cuts at the full offset, creases on the inner pair.
int32_t CutAndCreasePairsTool(CWnd* view, CEG* engine, CSuperBase* database, int32_t /*ignored*/, int32_t layer,
                              int32_t group, int32_t /*ignoredLineType*/)
{
    return PairsTool(view, engine, database, layer, group, LineTypes::Cut, LineTypes::Crease, "CutAndCreasePairsTool");
}
