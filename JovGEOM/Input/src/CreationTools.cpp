/*
 * Provides the interactive tools that draw arcs, circles, ellipses and oblongs, with the geometry
 * that builds them. Most tools run a loop in a session: read the points, call a creation routine
 * that computes the entity and adds it to the database, reset the input and start again, until a
 * point is stopped or a creation fails. Meanwhile rubber-band callbacks preview the shape under
 * the cursor. Their signature has no room for a tool's own data, so tools store it in one shared
 * preview state, which must be filled before the callback that reads it is installed. A tool
 * returns 1 once something was created.
 */
#include <Input/CreationTools.h>

#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Input/MoveCopy.h>
#include <Database/CListe.h>
#include <Database/OffsetIntersections.h>
#include <Input/SharedEntityCount.h>
#include <Output/DrawPrimitives.h>
#include <Database/ValuePrompts.h>
#include <Services/LanguageLibrary.h>
#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>

#include <Input/ToolSupport.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace tool_support;

namespace
{
constexpr float CutCircleRatio = 1.15f;
constexpr float CreaseArcSweep = 270.0f;

// Angles are in degrees and a sweep of 360 makes a full circle. The new entity belongs to the
// caller until it is handed on.
CBdd* NewArc(float cx, float cy, float start, float radius, float sweep, const NewAttributes& a)
{
    return new CBddArc(cx, cy, start, radius, 0, CListAsso(), a.layer, a.lineType, a.group, -1, -1, sweep);
}

// The ellipse's rotation from the directions of its two points.
float EllipseRotation(float angleA, float angleB)
{
    // The result has the same direction as angleA; angleB only influences which equivalent value
    // comes out. Angles 10 and 90 give 370, brought back to 10; -30 and 60 give 330; 0 and 90 give
    // 360, which the strict test leaves alone.
    float rotation = angleA;
    if (rotation < angleB - 1.0f)
        rotation += 360.0f;
    if (rotation > 360.0f)
        rotation -= 360.0f;
    return rotation;
}

// ratio is the minor length over the major one, from 0 to 1. rotation is passed twice, just as
// RubberBandEllipse does when it draws the preview, so the two calls must change together.
CBdd* NewEllipse(float sweep, float ox, float oy, float rotation, float major, float ratio, const NewAttributes& a)
{
    return new CBddEllipse(sweep, rotation, ratio, ox, oy, rotation, major, 0, CListAsso(), a.layer, a.lineType,
                           a.group);
}

// The end of a first segment from O given by the engine's imposed length and direction: false
// when no length is imposed.
bool ImposedPoint(const CEG* engine, float ox, float oy, float& x, float& y)
{
    // Zero stands for "nothing imposed", and x and y are then left untouched. From O = (10, 20), a
    // length of 50 in direction 90 gives (10, 70).
    const float d = engine->GetImposedDimension();
    if (d == 0.0f)
        return false;
    const float t = engine->GetImposedDirection();
    x = ox + d * CosDegF(t);
    y = oy + d * SinDegF(t);
    return true;
}

// A point read by the loop, stored as the engine's last point.
bool ReadPoint(ToolSession& s, float& x, float& y)
{
    if (s.input.GetPoint(x, y) == 0)
        return false;
    s.engine->SetLastPoint(x, y);
    return true;
}

// The status callback with the loop's own coordinates off and the line band, then the centre.
bool ReadCentre(ToolSession& s, float& ox, float& oy, CSAISIE::BandFunction band)
{
    // Set again for each new shape, because a tool may have replaced the band during the previous
    // one, as the arc and ellipse tools do after their second point.
    s.input.SetStatusCallback(&StatusCallbackCoordinates);
    s.input.ShowCoordinates(0);
    s.input.SetRubberBandCallback(band);
    return ReadPoint(s, ox, oy);
}

// The point at the imposed distance and direction from O, made the anchor; or one the user gives.
bool ReadImposedOrPoint(ToolSession& s, float ox, float oy, float& x, float& y)
{
    if (ImposedPoint(s.engine, ox, oy, x, y))
    {
        // No click takes place on this path, so the anchor and the last point are set by hand.
        // RubberBandArcCentreStart takes the anchor as the arc's start point and would otherwise
        // measure its radius from the wrong place.
        s.input.SetAnchor(x, y);
        s.engine->SetLastPoint(x, y);
        return true;
    }
    return ReadPoint(s, x, y);
}

// The circle tools: the centre and the radius point, then make(O, P, r) with the view's surface;
// until a point is stopped or make fails.
template <typename Make>
int32_t CircleTool(CWnd* view, CEG* engine, CSuperBase* database, const char* name, Make make)
{
    return RunTool(view, engine, database, name, [&](ToolSession& s) {
        int32_t result = 0;
        float ox = 0.0f, oy = 0.0f;
        while (ReadCentre(s, ox, oy, &RubberBandCircleRadius))
        {
            // An imposed dimension is the radius: the second point is then placed to the right of
            // the centre without being asked for, and one click makes one circle. Otherwise this
            // value is overwritten by the point read below.
            float px = ox + engine->GetImposedDimension(), py = oy;
            if (engine->GetImposedDimension() == 0.0f)
            {
                s.input.MoveCursorTo(ox, oy);
                SetPreviewCentre(ox, oy);
                if (!ReadPoint(s, px, py))
                    break;
            }
            // The temporary drawing context lives until the end of this whole expression, so the
            // surface stays valid while make draws.
            if (!make(ox, oy, px, py, Distance2D(ox, oy, px, py), DrawingContext(s.view).get()))
                break;
            result = 1;
            s.input.Reset();
        }
        return result;
    });
}
} // namespace

CreationPreviewState& GetCreationPreviewState()
{
    // One state is shared by all tools and callbacks, created on the first call. Values stay in it
    // after a tool ends, so each tool must set what its own band reads.
    static CreationPreviewState state;
    return state;
}

void SetPreviewCentre(float x, float y)
{
    GetCreationPreviewState().centreX = x;
    GetCreationPreviewState().centreY = y;
}

void SetPreviewSweep(float sweep) { GetCreationPreviewState().sweep = sweep; }

// ----- creation routines -----

int32_t CreateArcCentreStartEnd(float ox, float oy, float sx, float sy, float ex, float ey, CDC* dc, CEG* engine,
                                CSuperBase* database, int32_t direction, int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || database == nullptr)
        return 0;
    // Zero leaves the choice to the engine's arc sense; 1 means counter-clockwise and other values
    // clockwise.
    if (direction == 0)
        direction = engine->GetArcSense();
    float radius = 0.0f;
    const float startAngle = AngleFrom(ox, oy, sx, sy, &radius);
    const float endAngle = AngleFrom(ox, oy, ex, ey);
    // An arc is stored as a start and a counter-clockwise sweep, so a clockwise arc is described
    // from its other end. Around (0, 0), from (10, 0) to (0, 10), direction 1 gives start 0 and
    // sweep 90; the other sense gives start 90, end 0 + 360 and sweep 270. The radius comes from
    // the start point, and the end point supplies only an angle.
    float start = direction == 1 ? startAngle : endAngle;
    float end = direction == 1 ? endAngle : startAngle;
    if (start > end)
        end += 360.0f;
    AddCounted(NewArc(ox, oy, start, radius, end - start, NewAttributes(engine, layer, group, lineType)), dc, engine,
               database);
    return 1;
}

// Finds the circle through three points and the arc that runs between P1 and P3 by way of P2. When
// the bisectors do not meet, as with aligned points, it returns 0 and writes none of the outputs.
// The segments serve as plain lines for the intersection; they are not added to a drawing.
int32_t ArcFromThreePoints(float x1, float y1, float x2, float y2, float x3, float y3, float* cx, float* cy,
                           float* radius, float* start, float* sweep)
{
    // The perpendicular bisectors of P1P2 and P2P3 meet at the centre.
    const CBddSeg bisector1((x1 + x2) / 2.0f, (y1 + y2) / 2.0f, NormalizeAngle360(AngleFrom(x1, y1, x2, y2) + 90.0f),
                            1.0f, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1);
    const CBddSeg bisector2((x2 + x3) / 2.0f, (y2 + y3) / 2.0f, NormalizeAngle360(AngleFrom(x2, y2, x3, y3) + 90.0f),
                            1.0f, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1);
    float ox = 0.0f, oy = 0.0f;
    if (IntersectOffsetLines(&bisector1, &bisector2, 0.0f, 0.0f, &ox, &oy) == 0)
        return 0;
    auto positive = [](float a) { return a < 0.0f ? a + 360.0f : a; };
    const float a1 = positive(AngleFrom(ox, oy, x1, y1));
    float a3 = positive(AngleFrom(ox, oy, x3, y3));
    float r = 0.0f;
    const float a2 = positive(AngleFrom(ox, oy, x2, y2, &r));
    // Places P3 after P1 in counter-clockwise order. With P1 at 350 and P3 at 80, a3 becomes 440.
    if (a1 > a3)
        a3 += 360.0f;
    // Tests whether P2 lies on the counter-clockwise way from P1 to P3, also trying its angle one
    // turn higher. With 350, 20 and 440, the second test holds (440 > 380) and the sweep is 90.
    // With P1 at 0, P2 at 180 and P3 at 90, neither holds and the sweep is 90 - 360 = -270.
    float s = (a1 < a2 && a2 < a3) || a3 > a2 + 360.0f ? a3 - a1 : a3 - a1 - 360.0f;
    float first = a1;
    // A negative sweep is turned into a positive one that starts from P3: 0 with -270 becomes
    // start -270 with sweep 270. The start can therefore be negative.
    if (s < 0.0f)
    {
        first = a1 + s;
        s = -s;
    }
    *cx = ox;
    *cy = oy;
    *radius = r;
    *start = first;
    *sweep = s;
    return 1;
}

// The middle point settles which way the arc turns, so no direction is needed. Aligned points
// return 0, which ends ToolArcThreePoints.
int32_t CreateArcThroughThreePoints(float x1, float y1, float x2, float y2, float x3, float y3, CDC* dc, CEG* engine,
                                    CSuperBase* database, int32_t /*ignored*/, int32_t layer, int32_t group,
                                    int32_t lineType)
{
    if (engine == nullptr || database == nullptr)
        return 0;
    float cx = 0.0f, cy = 0.0f, radius = 0.0f, start = 0.0f, sweep = 0.0f;
    if (ArcFromThreePoints(x1, y1, x2, y2, x3, y3, &cx, &cy, &radius, &start, &sweep) == 0)
        return 0;
    AddCounted(NewArc(cx, cy, start, radius, sweep, NewAttributes(engine, layer, group, lineType)), dc, engine,
               database);
    return 1;
}

// Uses the same rotation, major length and ratio as RubberBandEllipse, so a change to one must be
// made in the other or the result will differ from its preview. Two points on the centre give a
// ratio of 0 instead of a division by zero.
int32_t CreateEllipseByPoints(float sweep, float ox, float oy, float ax, float ay, float bx, float by, CDC* dc,
                              CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || database == nullptr)
        return 0;
    float dA = 0.0f, dB = 0.0f;
    const float aA = AngleFrom(ox, oy, ax, ay, &dA);
    const float aB = AngleFrom(ox, oy, bx, by, &dB);
    const float major = std::max(dA, dB);
    const float ratio = major > 0.0f ? std::min(dA, dB) / major : 0.0f;
    AddCounted(
        NewEllipse(sweep, ox, oy, EllipseRotation(aA, aB), major, ratio, NewAttributes(engine, layer, group, lineType)),
        dc, engine, database);
    return 1;
}

// A and B are the ends of two perpendicular half axes, in either order of length. The rotation
// must follow the longer one, so it turns by 90 when that is B: A at 40 in direction 30 and B at
// 100 in direction 120 give rotation 120, major 100 and ratio 0.4.
int32_t CreateEllipseByAxes(float sweep, float ox, float oy, float ax, float ay, float bx, float by, CDC* dc,
                            CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || database == nullptr)
        return 0;
    float dA = 0.0f, dB = 0.0f;
    const float aA = AngleFrom(ox, oy, ax, ay, &dA);
    const float aB = AngleFrom(ox, oy, bx, by, &dB);
    float rotation = EllipseRotation(aA, aB);
    float major = dA;
    float minor = dB;
    if (dB > dA)
    {
        major = dB;
        minor = dA;
        rotation += 90.0f;
    }
    const float ratio = major > 0.0f ? minor / major : 0.0f;
    AddCounted(NewEllipse(sweep, ox, oy, rotation, major, ratio, NewAttributes(engine, layer, group, lineType)), dc,
               engine, database);
    return 1;
}

// A circle is an arc with a sweep of 360 that starts at P's angle, so P itself is where it begins
// and ends.
int32_t CreateCircleCentrePoint(float ox, float oy, float px, float py, CDC* dc, CEG* engine, CSuperBase* database,
                                int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || database == nullptr)
        return 0;
    float radius = 0.0f;
    const float start = AngleFrom(ox, oy, px, py, &radius);
    AddCounted(NewArc(ox, oy, start, radius, 360.0f, NewAttributes(engine, layer, group, lineType)), dc, engine,
               database);
    return 1;
}

// Builds two sides and two half-circle ends. (rx, ry) is the middle of the first side, not the
// centre of the shape. With length 90, width 30 and angle 0, half is 30 and r is 15: the sides run
// from -30 to 30 at heights 0 and 30, and the ends are centred at (-30, 15) and (30, 15), which
// makes 90 overall. width must not exceed length. The list only refers to the new entities, so the
// caller must add or delete them.
int32_t BuildOblong(CEG* engine, float rx, float ry, float length, float width, float angle, CListe* list,
                    int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || list == nullptr)
        return 0;
    const NewAttributes a(engine, layer, group, lineType);
    const float ux = CosDegF(angle), uy = SinDegF(angle);
    const float nx = -uy, ny = ux;
    const float half = (length - width) / 2.0f;
    const float r = width / 2.0f;
    list->AddReference(new CBddSeg(rx, ry, angle, half, 0, CListAsso(), a.layer, a.lineType, a.group, -1, -1));
    list->AddReference(new CBddSeg(rx + width * nx, ry + width * ny, angle, half, 0, CListAsso(), a.layer, a.lineType,
                                   a.group, -1, -1));
    list->AddReference(NewArc(rx - half * ux + r * nx, ry - half * uy + r * ny, angle + 90.0f, r, 180.0f, a));
    list->AddReference(NewArc(rx + half * ux + r * nx, ry + half * uy + r * ny, angle + 270.0f, r, 180.0f, a));
    return 1;
}

// ----- callbacks -----

void StatusCallbackCoordinates(float x, float y, CEG* /*engine*/, CDC* /*dc*/)
{
    ShowStatusMessage(GetRealsText(41448, {x, y}));
    ShowStatusPaneResource(1, 284);
}

void RubberBandLineLength(float ax, float ay, float x, float y, CEG* engine, CDC* dc)
{
    DrawLineScreen(dc, engine, ax, ay, x, y);
    ShowStatusMessage(GetRealsText(3014, {Distance2D(ax, ay, x, y)}));
    ShowStatusPaneResource(1, 280);
}

void RubberBandCircleRadius(float ax, float ay, float x, float y, CEG* engine, CDC* dc)
{
    // The anchor serves as the centre here, and the cursor is both ends of the full turn.
    float radius = 0.0f;
    const float start = AngleFrom(ax, ay, x, y, &radius);
    DrawArcPolyline(dc, engine, x, y, x, y, ax, ay, radius, start, 360.0f);
    std::string text;
    FormatReals("Rayon du cercle = %5.2f mm(s)", {radius}, text);
    ShowStatusMessage(text);
    ShowStatusPaneResource(1, 280);
}

// The anchor is the arc's start point and fixes the radius; the centre comes from the preview
// state. The cursor contributes only its angle, so the arc keeps its radius while the mouse moves
// nearer or farther.
void RubberBandArcCentreStart(float ax, float ay, float x, float y, CEG* engine, CDC* dc)
{
    const CreationPreviewState& state = GetCreationPreviewState();
    const float ox = state.centreX, oy = state.centreY;
    const bool counterClockwise = engine->GetArcSense() == 1;
    float radius = 0.0f;
    const float startPointAngle = AngleFrom(ox, oy, ax, ay, &radius);
    const float cursorAngle = AngleFrom(ox, oy, x, y);
    const float start = counterClockwise ? startPointAngle : cursorAngle;
    float end = counterClockwise ? cursorAngle : startPointAngle;
    // One degree of slack keeps the preview from jumping to a full turn when the cursor is just
    // behind the start. With the start at 90, a cursor at 89.5 gives a sweep of -0.5, while one at
    // 80 becomes 440 and gives 350.
    if (end < start - 1.0f)
        end += 360.0f;
    const float sweep = end - start;
    float xs = 0.0f, ys = 0.0f, xe = 0.0f, ye = 0.0f;
    // The end that follows the cursor is the arc's end when it turns counter-clockwise and its
    // start otherwise; the radius line is drawn towards that one.
    ArcEndPoints(ox, oy, start, radius, sweep, &xs, &ys, &xe, &ye);
    // The radius line reaches the cursor when it lies beyond the arc.
    const float sideX = counterClockwise ? xe : xs, sideY = counterClockwise ? ye : ys;
    const bool beyond = Distance2D(ox, oy, x, y) > Distance2D(ox, oy, sideX, sideY);
    DrawLineScreen(dc, engine, ox, oy, beyond ? x : sideX, beyond ? y : sideY);
    DrawArcPolyline(dc, engine, xs, ys, xe, ye, ox, oy, radius, start, sweep);
    ShowStatusMessage(GetRealsText(3017, {radius, sweep}));
    ShowStatusPaneResource(1, 279);
}

void RubberBandEllipse(float ax, float ay, float x, float y, CEG* engine, CDC* dc)
{
    const CreationPreviewState& state = GetCreationPreviewState();
    const float ox = state.centreX, oy = state.centreY;
    float dA = 0.0f, dK = 0.0f;
    const float aA = AngleFrom(ox, oy, ax, ay, &dA);
    const float aK = AngleFrom(ox, oy, x, y, &dK);
    const float rotation = EllipseRotation(aA, aK);
    const float major = std::max(dA, dK);
    const float ratio = major > 0.0f ? std::min(dA, dK) / major : 0.0f;
    // A full circle through the cursor is drawn along with the ellipse, while the ellipse itself
    // covers the sweep stored by ToolEllipseArc.
    DrawArcPolyline(dc, engine, x, y, x, y, ox, oy, dK, aK, 360.0f);
    DrawEllipseArcScreen(dc, engine, ox, oy, rotation, major, state.sweep, rotation, ratio);
    ShowStatusPaneResource(0, 41490);
    ShowStatusPaneResource(1, 283);
}

void RubberBandArcThreePoints(float /*ax*/, float /*ay*/, float x, float y, CEG* engine, CDC* dc)
{
    const CreationPreviewState& state = GetCreationPreviewState();
    // The arc needs the two points already clicked, which come from the state and not from the
    // anchor. Before that nothing is drawn.
    if (state.threePointCount != 2)
        return;
    ShowStatusPaneResource(1, 291);
    float radius = 0.0f, sweep = 0.0f;
    if (DrawArcThroughThreePoints(state.firstX, state.firstY, state.secondX, state.secondY, x, y, engine, dc, &radius,
                                  &sweep))
        ShowStatusMessage(GetRealsText(3017, {radius, sweep}));
}

// Shares ArcFromThreePoints with the creation routine, so the preview and the created arc agree.
// radius and sweep may be null; when the points are aligned nothing is drawn and neither is
// written.
int32_t DrawArcThroughThreePoints(float x1, float y1, float x2, float y2, float x3, float y3, CEG* engine, CDC* dc,
                                  float* radius, float* sweep)
{
    float cx = 0.0f, cy = 0.0f, r = 0.0f, start = 0.0f, s = 0.0f;
    if (ArcFromThreePoints(x1, y1, x2, y2, x3, y3, &cx, &cy, &r, &start, &s) == 0)
        return 0;
    float xs = 0.0f, ys = 0.0f, xe = 0.0f, ye = 0.0f;
    ArcEndPoints(cx, cy, start, r, s, &xs, &ys, &xe, &ye);
    DrawArcPolyline(dc, engine, xs, ys, xe, ye, cx, cy, r, start, s);
    if (radius != nullptr)
        *radius = r;
    if (sweep != nullptr)
        *sweep = s;
    return 1;
}

// ----- tools -----

int32_t ToolArcCentreStartEnd(CWnd* view, CEG* engine, CSuperBase* database, int32_t direction, int32_t layer,
                              int32_t group, int32_t lineType)
{
    return RunTool(view, engine, database, "ToolArcCentreStartEnd", [&](ToolSession& s) {
        int32_t result = 0;
        float ox = 0.0f, oy = 0.0f, sx = 0.0f, sy = 0.0f, ex = 0.0f, ey = 0.0f;
        while (ReadCentre(s, ox, oy, &RubberBandLineLength))
        {
            SetPreviewCentre(ox, oy);
            s.input.MoveCursorTo(ox, oy);
            s.input.SetAnchor(ox, oy);
            if (!ReadImposedOrPoint(s, ox, oy, sx, sy))
                break;
            // Installed only once the start point is known, since this band reads the anchor as
            // the start and the stored centre.
            s.input.SetRubberBandCallback(&RubberBandArcCentreStart);
            if (!ReadPoint(s, ex, ey) || !CreateArcCentreStartEnd(ox, oy, sx, sy, ex, ey, DrawingContext(s.view).get(),
                                                                  engine, database, direction, layer, group, lineType))
                break;
            result = 1;
            s.input.Reset();
        }
        return result;
    });
}

int32_t ToolEllipseTypedAxes(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group,
                             int32_t lineType)
{
    return RunTool(view, engine, database, "ToolEllipseTypedAxes", [&](ToolSession& s) {
        int32_t result = 0;
        float ox = 0.0f, oy = 0.0f;
        while (ReadCentre(s, ox, oy, &RubberBandLineLength))
        {
            s.input.MoveCursorTo(ox, oy);
            float along = 100.0f, across = 100.0f;
            ShowStatusMessage(LanguageLibrary::GetText(41531));
            // The two lengths are half axes measured along x and y from the centre. If the second
            // is larger, CreateEllipseByAxes makes it the major one and turns the rotation by 90.
            if (!AskTwoFloatsRes(view, 41531, along, across, 100.0f, 100.0f) ||
                !CreateEllipseByAxes(360.0f, ox, oy, ox + along, oy, ox, oy + across, DrawingContext(s.view).get(),
                                     engine, database, layer, group, lineType))
                break;
            result = 1;
            s.input.Reset();
        }
        return result;
    });
}

int32_t ToolEllipseArc(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType)
{
    return RunTool(view, engine, database, "ToolEllipseArc", [&](ToolSession& s) {
        // The sweep is asked once and applies to all ellipses drawn before the tool ends.
        // Declining the question ends the tool with nothing created.
        float sweep = 360.0f;
        if (!AskFloatRes(view, 41489, sweep, 360.0f))
            return 0;
        SetPreviewSweep(sweep);
        int32_t result = 0;
        float ox = 0.0f, oy = 0.0f, ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
        while (ReadCentre(s, ox, oy, &RubberBandLineLength))
        {
            SetPreviewCentre(ox, oy);
            s.input.MoveCursorTo(ox, oy);
            if (!ReadImposedOrPoint(s, ox, oy, ax, ay))
                break;
            s.input.SetRubberBandCallback(&RubberBandEllipse);
            if (!ReadPoint(s, bx, by) ||
                !CreateEllipseByPoints(sweep, ox, oy, ax, ay, bx, by, DrawingContext(s.view).get(), engine, database,
                                       layer, group, lineType))
                break;
            result = 1;
            s.input.Reset();
        }
        return result;
    });
}

int32_t ToolCircleCentreRadius(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group,
                               int32_t lineType)
{
    return CircleTool(view, engine, database, "ToolCircleCentreRadius",
                      [&](float ox, float oy, float px, float py, float, CDC* dc) {
                          return CreateCircleCentrePoint(ox, oy, px, py, dc, engine, database, layer, group, lineType);
                      });
}

namespace
{
// A full circle of line type outer and radius r, and a 270-degree arc of line type inner, or the
// other way round, the inner one r / 1.15; both from angle 0.
void AddCircleAndArc(float ox, float oy, float r, bool arcOutside, CDC* dc, CEG* engine, CSuperBase* database,
                     int32_t layer, int32_t group)
{
    // The line types are fixed here, which is why both tools ignore the one they receive. r is the
    // outer radius in either arrangement: with r = 23 the inner one is 23 / 1.15 = 20.
    const NewAttributes crease(engine, layer, group, LineTypes::Crease);
    const NewAttributes cut(engine, layer, group, LineTypes::Cut);
    if (arcOutside)
    {
        AddCounted(NewArc(ox, oy, 0.0f, r, CreaseArcSweep, crease), dc, engine, database);
        AddCounted(NewArc(ox, oy, 0.0f, r / CutCircleRatio, 360.0f, cut), dc, engine, database);
    }
    else
    {
        AddCounted(NewArc(ox, oy, 0.0f, r, 360.0f, cut), dc, engine, database);
        AddCounted(NewArc(ox, oy, 0.0f, r / CutCircleRatio, CreaseArcSweep, crease), dc, engine, database);
    }
}
} // namespace

int32_t ToolCutCircleInCreaseArc(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group,
                                 int32_t /*ignoredLineType*/)
{
    return CircleTool(view, engine, database, "ToolCutCircleInCreaseArc",
                      [&](float ox, float oy, float, float, float r, CDC* dc) {
                          AddCircleAndArc(ox, oy, r, true, dc, engine, database, layer, group);
                          // Reports success each time, so this tool ends when a point is stopped.
                          return 1;
                      });
}

int32_t ToolCreaseArcInCutCircle(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group,
                                 int32_t /*ignoredLineType*/)
{
    return CircleTool(view, engine, database, "ToolCreaseArcInCutCircle",
                      [&](float ox, float oy, float, float, float r, CDC* dc) {
                          AddCircleAndArc(ox, oy, r, false, dc, engine, database, layer, group);
                          return 1;
                      });
}

int32_t ToolArcThreePoints(CWnd* view, CEG* engine, CSuperBase* database, int32_t /*ignored*/, int32_t layer,
                           int32_t group, int32_t lineType)
{
    return RunTool(view, engine, database, "ToolArcThreePoints", [&](ToolSession& s) {
        CreationPreviewState& state = GetCreationPreviewState();
        const int32_t pen = lineType != 0 ? lineType : engine->GetCurrentLineType();
        auto mark = [&](float x, float y) {
            DrawingContext dc(s.view);
            // Without a drawing surface the mark is skipped, but the point still counts.
            if (dc.get() == nullptr)
                return;
            SelectPen(dc.get(), pen);
            DrawSquareMark(dc.get(), engine, x, y, 3);
        };
        int32_t result = 0;
        float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f, x3 = 0.0f, y3 = 0.0f;
        while (ReadPoint(s, x1, y1))
        {
            mark(x1, y1);
            state.firstX = x1;
            state.firstY = y1;
            // The count may still be 2 from the previous arc; going back to 1 keeps the band from
            // drawing with an outdated second point.
            state.threePointCount = 1;
            if (!ReadPoint(s, x2, y2))
                break;
            mark(x2, y2);
            state.secondX = x2;
            state.secondY = y2;
            // Set after both points are stored and before the band is installed, because a count
            // of 2 tells the callback that the stored points are usable.
            state.threePointCount = 2;
            s.input.SetRubberBandCallback(&RubberBandArcThreePoints);
            if (!ReadPoint(s, x3, y3) ||
                !CreateArcThroughThreePoints(x1, y1, x2, y2, x3, y3, DrawingContext(s.view).get(), engine, database, 0,
                                             layer, group, lineType))
                break;
            result = 1;
            s.input.Reset();
        }
        return result;
    });
}

int32_t ToolOblong(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType)
{
    return RunTool(view, engine, database, "ToolOblong", [&](ToolSession& s) {
        float rx = engine->GetLastPointX(), ry = engine->GetLastPointY();
        const float angle = engine->GetImposedDirection();
        float length = engine->GetImposedDimension();
        float width = 30.0f;
        // The length is asked only when none is imposed, and the width in both cases. Declining
        // either question ends the tool before anything is built.
        if ((length == 0.0f && !AskFloatRes(view, 41524, length, 90.0f)) || !AskFloatRes(view, 41525, width, 30.0f))
            return 0;
        // A wider than long oblong would have sides of negative length folding over its ends.
        if (width > length)
        {
            ShowStatusMessage(LanguageLibrary::GetText(41543));
            return 0;
        }
        int32_t result = 0;
        CListe list;
        for (;;)
        {
            BuildOblong(engine, rx, ry, length, width, angle, &list, layer, group, lineType);
            // rx and ry are passed by address, so the next oblong is built from the position this
            // call leaves in them.
            const bool placed = DeplaceListEntite(view, engine, database, &list, 0, 0, &rx, &ry) != 0;
            // The pointers are saved before the list is emptied for the next pass, because the
            // list does not own the entities. From here they either go to the database through
            // AddAndDraw or are deleted, so that each one has a single owner.
            std::vector<CBdd*> entities;
            for (int32_t key = 1; key <= list.GetCount(); ++key)
                entities.push_back(list.GetEntityAt(key));
            list.RemoveAll();
            if (!placed)
            {
                // The list only referred to them: they were never the drawing's.
                for (CBdd* e : entities)
                    delete e;
                break;
            }
            DrawingContext dc(s.view);
            for (CBdd* e : entities)
                AddAndDraw(e, dc.get(), engine, database);
            result = 1;
        }
        return result;
    });
}
