/*
 * Draws segments, arcs, ellipse arcs, marks, grid and axes on the target that OutputDeviceCode
 * selects: 0 is the screen or printer dc, 7 the metafile dc, and the other handled codes go to
 * file writers such as HPGL, CF2, PostScript, DXF and DDES2. SelectPen comes first: it leaves the
 * pen number and colour in shared state, where later calls read them. Curves go out whole to
 * writers that take arcs or Beziers, and otherwise as chords counted by ChordCount. Some functions
 * skip the device code and draw straight on the dc. A result of 0 may mean a null argument, a
 * culled curve or an unserved code.
 */
#include <Output/DrawPrimitives.h>

#include <Geometry/CJovPoint.h>
#include <Geometry/MathFunctions.h>
#include <Output/CEG.h>
#include <Output/CuttingTableWriters.h>
#include <Output/DxfWriter.h>
#include <Output/HpglWriter.h>
#include <Output/KernelState.h>
#include <Output/OutputDeviceCode.h>
#include <Output/PenTables.h>
#include <Output/PlotSetup.h>
#include <Output/PostScriptWriter.h>
#include <Output/SaturatingInt.h>

#include <Output/OutputProfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace
{
int32_t CurrentPen() { return GetOutputSettings().currentPen; }

DevicePoint ToDevice(const CEG& engine, float x, float y)
{
    return {engine.WorldToDeviceX(x), engine.WorldToDeviceY(y)};
}

// The metafile target's logical units are world units, y measured down from the device y factor.
DevicePoint ToMetafile(float x, float y)
{
    // With a plotScale of 1000, a world y of 200 becomes 800, which turns the upward axis
    // downward.
    return {OutputText::TruncToInt(x), OutputText::TruncToInt(GetOutputSettings().plotScale - y)};
}

bool Culled(DevicePoint a, DevicePoint b)
{
    const KernelState& kernel = GetKernelState();
    return kernel.clipOn && !SegmentMayCrossRect(a, b, kernel.clipRect);
}

// Whether the bounding square of a curve of that centre and radius misses the clip.
bool CurveCulled(const CEG& engine, float cx, float cy, float radius)
{
    if (!GetKernelState().clipOn)
        return false;
    // Two opposite corners are enough: the test asks whether both points lie beyond the same side,
    // and then the whole square does.
    return Culled(ToDevice(engine, cx - radius, cy - radius), ToDevice(engine, cx + radius, cy + radius));
}

void ScreenSegment(CDC& dc, const CEG& engine, float x1, float y1, float x2, float y2, bool cull)
{
    const DevicePoint a = ToDevice(engine, x1, y1);
    const DevicePoint b = ToDevice(engine, x2, y2);
    // Culling is left to the caller; Segment asks for it only for the bridged form.
    if (cull && Culled(a, b))
        return;
    const int32_t colour = GetKernelState().currentColour;
    const bool printing = dc.IsPrinting();
    // A line of no length would leave out its only pixel and vanish, so on screen the point is set
    // directly.
    if (a.x == b.x && a.y == b.y && !printing)
    {
        dc.SetPixel(a.x, a.y, colour);
        return;
    }
    // A device line leaves out its last pixel, so both ends are set by hand.
    if (!printing)
        dc.SetPixel(a.x, a.y, colour);
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
    if (!printing)
        dc.SetPixel(b.x, b.y, colour);
}

void MetafileSegment(CDC& dc, float x1, float y1, float x2, float y2)
{
    const DevicePoint a = ToMetafile(x1, y1);
    const DevicePoint b = ToMetafile(x2, y2);
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
}

// The segment on the active target; bridged tells the die-making formats' and polyline DXF's
// form from the plain one.
int32_t Segment(CDC* dc, const CEG* engine, float x1, float y1, float x2, float y2, bool bridged, int32_t bridgeCount,
                float bridgeWidth)
{
    // The file formats need the engine too, although they write world coordinates and never use
    // it.
    if (!engine)
        return 0;
    const int32_t pen = CurrentPen();
    // The plain form ignores the bridge arguments, so its records carry zero bridges.
    if (!bridged)
        bridgeCount = 0, bridgeWidth = 0.0f;
    switch (OutputDeviceCode)
    {
    case 0:
        if (!dc)
            return 0;
        // The bridged flag doubles as the cull flag here: a plain segment is sent to the dc even
        // when it lies outside the clip.
        ScreenSegment(*dc, *engine, x1, y1, x2, y2, bridged);
        return 1;
    case 1:
    case 11:
        HpglLine(x1, y1, x2, y2, OutputDeviceCode == 11);
        return 1;
    case 3:
        Cf2Line(x1, y1, x2, y2, pen, bridgeCount, bridgeWidth);
        return 1;
    case 4:
        PsLine(x1, y1, x2, y2, pen);
        return 1;
    case 5:
    case 9:
    case 12:
        DxfLine(x1, y1, x2, y2, pen);
        return 1;
    case 6:
        NFormatLine(x1, y1, x2, y2, pen, bridgeCount, bridgeWidth);
        return 1;
    case 7:
        if (!dc)
            return 0;
        MetafileSegment(*dc, x1, y1, x2, y2);
        return 1;
    case 8:
        // Polyline DXF takes only the bridged form; a plain segment writes nothing and returns 0.
        if (!bridged)
            return 0;
        DxfPolylineVertex(x1, y1, x2, y2, pen);
        return 1;
    case 10:
        AiLine(x1, y1, x2, y2, pen);
        return 1;
    case 13:
        Ddes2Line(x1, y1, x2, y2, pen, bridgeCount, bridgeWidth);
        return 1;
    default:
        return 0;
    }
}

// One writer call per chord of a polyline, for the formats that receive curves as chords.
// polylineVertices: code 8 writes polyline vertices (Bezier chains) or nothing (ellipses).
int32_t WriteChords(const std::vector<CJovPoint>& points, bool polylineVertices)
{
    // One point makes no chord; n points make n - 1 records.
    if (points.size() < 2)
        return 0;
    const int32_t pen = CurrentPen();
    const uint16_t code = OutputDeviceCode;
    for (size_t i = 1; i < points.size(); ++i)
    {
        const float x1 = points[i - 1].GetX(), y1 = points[i - 1].GetY(), x2 = points[i].GetX(), y2 = points[i].GetY();
        switch (code)
        {
        // The first chord gives both ends and the later ones only their far end, so HPGL continues
        // from where the previous chord stopped.
        case 1:
        case 11:
            if (i == 1)
                HpglLine(x1, y1, x2, y2, code == 11);
            else
                HpglLineTo(x2, y2, code == 11);
            break;
        case 3:
            Cf2Line(x1, y1, x2, y2, pen, 0, 0.0f);
            break;
        case 5:
        case 9:
        case 12:
            DxfLine(x1, y1, x2, y2, pen);
            break;
        case 6:
            NFormatLine(x1, y1, x2, y2, pen, 0, 0.0f);
            break;
        case 8:
            // Left on the first pass, before a record is written, so no partial curve results.
            if (!polylineVertices)
                return 0;
            DxfPolylineVertex(x1, y1, x2, y2, pen);
            break;
        case 13:
            Ddes2Line(x1, y1, x2, y2, pen, 0, 0.0f);
            break;
        default:
            return 0;
        }
    }
    return 1;
}

// Device points of the n + 1 points of an arc: the given ends, the others on the circle.
void ArcPoints(std::vector<DevicePoint>& out, int32_t n, float x1, float y1, float x2, float y2, float cx, float cy,
               float radius, float start, float sweep, DevicePoint (*convert)(const CEG*, float, float),
               const CEG* engine)
{
    // Resizing keeps the capacity of the reused buffer, so memory is allocated only when an arc
    // needs more points than any before it.
    out.resize(static_cast<size_t>(n) + 1);
    // The ends are taken as given instead of computed, so the arc meets its neighbours without a
    // rounding gap.
    out[0] = convert(engine, x1, y1);
    // Only the inner points are computed: with start 0, sweep 90 and n = 10, point 1 lies at 9
    // degrees and point 9 at 81.
    for (int32_t i = 1; i < n; ++i)
    {
        const float a = start + static_cast<float>(i) * sweep / static_cast<float>(n);
        double cosine, sine;
        CosSinDeg(a, &cosine, &sine);
        out[static_cast<size_t>(i)] =
            convert(engine, cx + radius * static_cast<float>(cosine), cy + radius * static_cast<float>(sine));
    }
    // With n = 0 the start is the only point, and it must not be overwritten by the end.
    if (n > 0)
        out[static_cast<size_t>(n)] = convert(engine, x2, y2);
}

// The device points of the arc being drawn: one buffer serves every arc, a screen's worth of them
// costs no allocation each.
std::vector<DevicePoint>& ArcBuffer()
{
    // Each thread has its own buffer, but the next arc on that thread overwrites it. Callers use
    // the points at once and keep no reference.
    static thread_local std::vector<DevicePoint> points;
    return points;
}

DevicePoint ScreenConvert(const CEG* engine, float x, float y) { return ToDevice(*engine, x, y); }
DevicePoint MetafileConvert(const CEG*, float x, float y) { return ToMetafile(x, y); }

// The n + 1 world points of an elliptic arc.
std::vector<CJovPoint> EllipsePoints(int32_t n, float cx, float cy, float rotation, float major, float sweep,
                                     float start, float ratio)
{
    // Even a count of zero or below leaves one element, so the vector is never empty.
    std::vector<CJovPoint> points(static_cast<size_t>(std::max(n, 0)) + 1);
    const float minor = ratio * major;
    // The start angle includes the rotation, which is taken off here and put back by the turn
    // below. With rotation 30 and start 30, t0 is 0 and the first point is the end of the major
    // axis, 30 degrees up.
    const float t0 = start - rotation;
    const double cr = CosDeg(rotation), sr = SinDeg(rotation);
    for (int32_t i = 0; i <= n; ++i)
    {
        // Avoids dividing by zero when n is 0; the single point is then the start.
        const float t = n > 0 ? t0 + static_cast<float>(i) * sweep / static_cast<float>(n) : t0;
        const double ex = major * CosDeg(t), ey = minor * SinDeg(t);
        points[static_cast<size_t>(i)] =
            CJovPoint(static_cast<float>(cx + ex * cr - ey * sr), static_cast<float>(cy + ex * sr + ey * cr));
    }
    return points;
}

void DrawPolylineOf(CDC& dc, const std::vector<CJovPoint>& points, bool metafile, const CEG& engine)
{
    std::vector<DevicePoint> device(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        device[i] = metafile ? ToMetafile(points[i].GetX(), points[i].GetY())
                             : ToDevice(engine, points[i].GetX(), points[i].GetY());
    dc.Polyline(device.data(), static_cast<int32_t>(device.size()));
}

// The half size s is in device units, so the mark keeps its size at any zoom. The outline returns
// to its first corner, so the end pixel that LineTo leaves out has already been drawn.
void SquareAt(CDC& dc, const CEG& engine, float x, float y, int32_t s)
{
    const DevicePoint p = ToDevice(engine, x, y);
    const int32_t left = DeviceOffset(p.x, -s), right = DeviceOffset(p.x, s);
    const int32_t top = DeviceOffset(p.y, -s), bottom = DeviceOffset(p.y, s);
    const DevicePoint outline[5] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}, {left, top}};
    dc.MoveTo(outline[0].x, outline[0].y);
    for (int32_t i = 1; i < 5; ++i)
        dc.LineTo(outline[i].x, outline[i].y);
}

// Serves both erasing and highlighting. It sets neither pen nor raster mode, so what the squares
// look like depends on the state of the dc.
int32_t SegmentMarks(CDC* dc, const CEG* engine, float cx, float cy, float halfLength, float angle)
{
    if (!dc || !engine)
        return 0;
    float x1, y1, x2, y2;
    SegmentEndsFromMiddle(cx, cy, angle, halfLength, &x1, &y1, &x2, &y2);
    SquareAt(*dc, *engine, x1, y1, 3);
    SquareAt(*dc, *engine, x2, y2, 3);
    return 1;
}

int32_t ArcMarks(CDC* dc, const CEG* engine, float cx, float cy, float radius, float start, float sweep, bool centre)
{
    if (!dc || !engine)
        return 0;
    float xs, ys, xe, ye;
    ArcEndPoints(cx, cy, start, radius, sweep, &xs, &ys, &xe, &ye);
    if (centre)
        SquareAt(*dc, *engine, cx, cy, 3);
    SquareAt(*dc, *engine, xs, ys, 3);
    SquareAt(*dc, *engine, xe, ye, 3);
    return 1;
}
} // namespace

namespace ChordCount
{
int32_t ScreenArc(int32_t pixelRadius, float sweep)
{
    const float size = std::fabs(sweep);
    // One chord per ten pixels of arc length: a radius of 200 pixels over 90 degrees is about 314
    // pixels long and gets 31 chords.
    const int32_t n = OutputText::TruncToInt(static_cast<float>(pixelRadius) * size * 0.01745329251f * 0.1f);
    // Returns before the cap below, so even a very short arc gets 10 chords.
    if (n <= 9)
        return 10;
    // At most 1.4 chords per degree: a radius of 5000 pixels over 10 degrees would ask for 87
    // chords and gets 14. The cap is at least 1, since a large radius can come with a sweep below
    // one degree.
    int32_t cap = OutputText::TruncToInt(size * 1.4f);
    if (cap == 0)
        cap = 1;
    return std::min(n, cap);
}

int32_t MetafileArc(int32_t pixelRadius, float sweep)
{
    const float size = std::fabs(sweep);
    int32_t n = OutputText::TruncToInt(static_cast<float>(pixelRadius) * size * 0.01745329251f * 0.1f);
    if (n < 10)
        n = 10;
    // The cap is applied after the minimum of 10, so unlike ScreenArc a short sweep falls below
    // it: 3 degrees give 4 chords. A sweep well under one degree gives 0, and ArcPoints then keeps
    // just the start point.
    return std::min(n, OutputText::TruncToInt(size * 1.4f));
}

// Grows with the square root of the radius and stays within 3 to 80: a full circle of 100 pixels
// gets 31 chords, and one of 1000 pixels would get 100 and is held to 80.
int32_t PreviewArc(int32_t pixelRadius, float sweep)
{
    // The size of the sweep: a clockwise arc has as many chords as its counter-clockwise twin.
    const double n = std::sqrt(static_cast<double>(pixelRadius) * 10.0) * std::fabs(sweep) / 360.0;
    // Written as a negated comparison so that a NaN also ends here and never reaches the integer
    // cast.
    if (!(n > 3.0))
        return 3;
    return n >= 80.0 ? 80 : std::max(static_cast<int32_t>(n), 3);
}

int32_t EllipseArc(float major, float sweep)
{
    // At 0.05 the argument of the arc cosine below is -1, and smaller values would leave its
    // domain.
    if (!(major > 0.05f))
        return 2;
    // The angle whose cosine falls 0.1 short on this axis sets the step. For a major of 10 it is
    // about 8.1 degrees, so a full turn gets 44 chords. The result stays within 2 to 200.
    const float alpha = AcosDeg(1.0f - 0.1f / major);
    const double n = std::fabs(sweep / alpha);
    if (!(n >= 2.0))
        return 2;
    return n >= 200.0 ? 200 : static_cast<int32_t>(n);
}

// Depends on the sweep alone, at 80 chords a turn: 45 degrees give 10, and less than 4.5 degrees
// give 0. The upper limit keeps the cast within the integers.
int32_t EllipseArcScreen(float sweep)
{
    return static_cast<int32_t>(std::min(80.0f * std::fabs(sweep) / 360.0f, 1.0e6f));
}
} // namespace ChordCount

int32_t SelectPen(CDC* dc, int32_t pen)
{
    OutputSettings& settings = GetOutputSettings();
    const int32_t previous = settings.currentPen;
    const int32_t number = pen < 1 ? 1 : pen;
    // Stored before the target is looked at, because the file writers receive the pen through
    // CurrentPen. It is therefore changed even when the function returns 0.
    settings.currentPen = number;
    KernelState& kernel = GetKernelState();
    switch (OutputDeviceCode)
    {
    case 0:
        if (!dc)
            return 0;
        // In MM_TEXT one logical unit is one pixel, so the results of ToDevice can be used
        // directly as coordinates.
        dc->SetMapMode(MM_TEXT);
        dc->SetBkMode(TRANSPARENT);
        dc->SelectPen(GetLinePen(number, kernel.printing));
        // Kept for the SetPixel calls that complete lines and arcs, which take a colour and do not
        // use the pen.
        kernel.currentColour = dc->GetCurrentPen().GetColour();
        return 1;
    case 7:
        if (!dc)
            return 0;
        // The metafile asks for the pen with 0, whatever the printing flag says.
        dc->SelectPen(GetLinePen(number, 0));
        kernel.currentColour = dc->GetCurrentPen().GetColour();
        return 1;
    case 1:
    case 11:
        // The change is written with the number as given: 0 reaches the plotter as 0.
        if (pen == previous)
            return 0;
        if (OutputDeviceCode == 1)
            HpglSelectPen(pen);
        else
            HpglSelectPenPlain(pen);
        return 1;
    default:
        return 1;
    }
}

// A quick rejection, not an exact test: false is certain, true is only possible. With a rectangle
// from 0 to 100, the segment from (-50, 10) to (10, -50) passes outside the corner and still gives
// true. Points on an edge count as inside.
bool SegmentMayCrossRect(DevicePoint a, DevicePoint b, const DeviceRect& rect)
{
    if (a.x < rect.left && b.x < rect.left)
        return false;
    if (a.x > rect.right && b.x > rect.right)
        return false;
    if (a.y < rect.top && b.y < rect.top)
        return false;
    if (a.y > rect.bottom && b.y > rect.bottom)
        return false;
    return true;
}

// Draws on the dc whatever the device code, with no culling and no end pixel set by hand.
int32_t DrawLineScreen(CDC* dc, const CEG* engine, float x1, float y1, float x2, float y2)
{
    if (!dc || !engine)
        return 0;
    const DevicePoint a = ToDevice(*engine, x1, y1);
    const DevicePoint b = ToDevice(*engine, x2, y2);
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, b.y);
    return 1;
}

int32_t DrawSegment(CDC* dc, const CEG* engine, float x1, float y1, float x2, float y2)
{
    return Segment(dc, engine, x1, y1, x2, y2, false, 0, 0.0f);
}

// Differs from DrawSegment even with a bridge count of 0: the screen culls this form, and polyline
// DXF accepts it.
int32_t DrawSegmentBridged(CDC* dc, const CEG* engine, float x1, float y1, float x2, float y2, int32_t bridgeCount,
                           float bridgeWidth)
{
    return Segment(dc, engine, x1, y1, x2, y2, true, bridgeCount, bridgeWidth);
}

// Takes the arc twice over, as end points and as centre, radius, start and sweep. Nothing
// reconciles the two, so the caller must pass values that agree.
int32_t DrawArc(CDC* dc, const CEG* engine, float x1, float y1, float x2, float y2, float cx, float cy, float radius,
                float start, float sweep, int32_t bridgeCount, float bridgeWidth)
{
    if (!engine)
        return 0;
    const int32_t pen = CurrentPen();
    const uint16_t code = OutputDeviceCode;
    switch (code)
    {
    case 0:
    case 7:
    {
        if (!dc)
            return 0;
        // Only the screen code culls. A culled arc returns 0, whereas a culled segment returns 1.
        if (code == 0 && CurveCulled(*engine, cx, cy, radius))
            return 0;
        const int32_t pixels = engine->WorldToDeviceLength(radius);
        const int32_t n = code == 0 ? ChordCount::ScreenArc(pixels, sweep) : ChordCount::MetafileArc(pixels, sweep);
        try
        {
            std::vector<DevicePoint>& points = ArcBuffer();
            ArcPoints(points, n, x1, y1, x2, y2, cx, cy, radius, start, sweep,
                      code == 0 ? ScreenConvert : MetafileConvert, engine);
            dc->Polyline(points.data(), static_cast<int32_t>(points.size()));
            // Polyline leaves out its last pixel, as LineTo does, so the end is set by hand; the
            // metafile gets it in every case, the dc only when not printing.
            if (code == 7 || !dc->IsPrinting())
                dc->SetPixel(points.back().x, points.back().y, GetKernelState().currentColour);
        }
        catch (const std::bad_alloc&)
        {
            return 0;
        }
        return 1;
    }
    case 1:
    case 11:
        HpglArc(cx, cy, x1, y1, x2, y2, sweep, code == 11);
        return 1;
    case 3:
        Cf2Arc(cx, cy, x1, y1, x2, y2, sweep, pen, bridgeCount, bridgeWidth);
        return 1;
    case 4:
    case 10:
        // A circle goes out as an ellipse with rotation 0 and ratio 1.
        OutputEllipseArcBezier(cx, cy, 0.0f, radius, sweep, start, 1.0f, code == 10);
        return 1;
    case 5:
    case 9:
    case 12:
        DxfArc(cx, cy, x1, y1, x2, y2, sweep, pen);
        return 1;
    case 6:
        NFormatArc(cx, cy, x1, y1, x2, y2, sweep, pen, bridgeCount, bridgeWidth);
        return 1;
    case 8:
        DxfPolylineArc(cx, cy, x1, y1, x2, y2, radius, start, sweep, pen);
        return 1;
    case 13:
        // Ddes2Arc has no sweep parameter, so the direction travels as the sign of the radius.
        Ddes2Arc(cx, cy, x1, y1, x2, y2, sweep < 0.0f ? -radius : radius, pen, bridgeCount, bridgeWidth);
        return 1;
    default:
        return 0;
    }
}

int32_t DrawArcPolyline(CDC* dc, const CEG* engine, float x1, float y1, float x2, float y2, float cx, float cy,
                        float radius, float start, float sweep)
{
    if (!dc || !engine)
        return 0;
    // Ignores the device code and takes the coarser preview count, which does not exceed 80
    // chords.
    const int32_t n = ChordCount::PreviewArc(engine->WorldToDeviceLength(radius), sweep);
    try
    {
        std::vector<DevicePoint>& points = ArcBuffer();
        ArcPoints(points, n, x1, y1, x2, y2, cx, cy, radius, start, sweep, ScreenConvert, engine);
        dc->Polyline(points.data(), static_cast<int32_t>(points.size()));
    }
    catch (const std::bad_alloc&)
    {
        return 0;
    }
    return 1;
}

int32_t DrawEllipseArc(CDC* dc, const CEG* engine, float cx, float cy, float rotation, float major, float sweep,
                       float start, float ratio)
{
    if (!engine)
        return 0;
    const uint16_t code = OutputDeviceCode;
    // These two targets take true curves, so they leave before any chords are computed.
    if (code == 4 || code == 10)
    {
        OutputEllipseArcBezier(cx, cy, rotation, major, sweep, start, ratio, code == 10);
        return 1;
    }
    if ((code == 0 || code == 7) && !dc)
        return 0;
    // The major axis serves as the radius of the bounding square, which encloses the ellipse at
    // any rotation as long as the ratio is not above 1.
    if (code == 0 && CurveCulled(*engine, cx, cy, major))
        return 0;
    try
    {
        // The count comes from the world size, so the same ellipse has the same chords on every
        // target and at every zoom.
        const std::vector<CJovPoint> points =
            EllipsePoints(ChordCount::EllipseArc(major, sweep), cx, cy, rotation, major, sweep, start, ratio);
        if (code == 0 || code == 7)
        {
            DrawPolylineOf(*dc, points, code == 7, *engine);
            return 1;
        }
        // The false flag makes polyline DXF refuse ellipses, so code 8 returns 0 here.
        return WriteChords(points, false);
    }
    catch (const std::bad_alloc&)
    {
        return 0;
    }
}

int32_t DrawEllipseArcScreen(CDC* dc, const CEG* engine, float cx, float cy, float rotation, float major, float sweep,
                             float start, float ratio)
{
    if (!dc || !engine)
        return 0;
    const int32_t n = ChordCount::EllipseArcScreen(sweep);
    // A sweep too short for one whole chord draws nothing.
    if (n < 1)
        return 0;
    try
    {
        DrawPolylineOf(*dc, EllipsePoints(n, cx, cy, rotation, major, sweep, start, ratio), false, *engine);
    }
    catch (const std::bad_alloc&)
    {
        return 0;
    }
    return 1;
}

int32_t OutputChords(const std::vector<CJovPoint>& points, bool polylineVertices)
{
    return WriteChords(points, polylineVertices);
}

// Here a and b are the ends and c1 and c2 the control points between them. Codes other than 4 and
// 10 write nothing and return 0.
int32_t OutputBezierCubic(const CJovPoint& a, const CJovPoint& b, const CJovPoint& c1, const CJovPoint& c2)
{
    const uint16_t code = OutputDeviceCode;
    if (code == 4)
        PsBezier(a.GetX(), a.GetY(), b.GetX(), b.GetY(), c1.GetX(), c1.GetY(), c2.GetX(), c2.GetY(), CurrentPen());
    else if (code == 10)
        AiBezier(a.GetX(), a.GetY(), b.GetX(), b.GetY(), c1.GetX(), c1.GetY(), c2.GetX(), c2.GetY(), CurrentPen());
    else
        return 0;
    return 1;
}

int32_t OutputNurbsAsBezier(CDC* /*dc*/, const CEG* engine, const CJovPoint* p, int32_t count)
{
    const uint16_t code = OutputDeviceCode;
    // Only a single cubic of four points can be passed on as it is.
    if (!engine || !p || count != 4 || (code != 4 && code != 10))
        return 0;
    // The points come in curve order, while the writer wants both ends first: 0, 3, then the
    // controls 1 and 2.
    if (code == 4)
        PsBezier(p[0].GetX(), p[0].GetY(), p[3].GetX(), p[3].GetY(), p[1].GetX(), p[1].GetY(), p[2].GetX(), p[2].GetY(),
                 CurrentPen());
    else
        AiBezier(p[0].GetX(), p[0].GetY(), p[3].GetX(), p[3].GetY(), p[1].GetX(), p[1].GetY(), p[2].GetX(), p[2].GetY(),
                 CurrentPen());
    return 1;
}

int32_t DrawSegmentFromMiddle(CDC* dc, const CEG* engine, int32_t kind, float cx, float cy, float angle,
                              float halfLength)
{
    if (kind != 1)
        return 0;
    float x1, y1, x2, y2;
    SegmentEndsFromMiddle(cx, cy, angle, halfLength, &x1, &y1, &x2, &y2);
    // Uses the bridged form with no bridges, so the segment can be culled on screen and reaches
    // polyline DXF.
    return DrawSegmentBridged(dc, engine, x1, y1, x2, y2, 0, 0.0f);
}

int32_t DrawDirectionArrow(CDC* dc, const CEG* engine, float x, float y, float angle, float length)
{
    if (!engine)
        return 0;
    // The tip lies length away from the given point; the barbs are drawn from the tip.
    const float tx = x + length * static_cast<float>(CosDeg(angle));
    const float ty = y + length * static_cast<float>(SinDeg(angle));
    DrawSegment(dc, engine, x, y, tx, ty);
    float head;
    // Off the screen the barb length is a world length from the profile, 10 if it has none. On
    // screen it is three quarters of the default text height in whole pixels, so a height of 15
    // gives 11 pixels, converted to world units to look the same at any zoom.
    if (OutputDeviceCode != 0)
        head = static_cast<float>(OutputProfile::Number("Traceur", "texte", "10"));
    else
        head = engine->DeviceToWorldLength(
            static_cast<float>(static_cast<int32_t>(0.75f * static_cast<float>(GetKernelState().defaultTextHeight))));
    // Barbs 120 degrees to either side of the direction point backwards: for an arrow at 0 degrees
    // they leave the tip at -120 and 120, each 60 degrees off the shaft.
    for (const float barb : {angle - 120.0f, angle + 120.0f})
        DrawSegment(dc, engine, tx, ty, tx + head * static_cast<float>(CosDeg(barb)),
                    ty + head * static_cast<float>(SinDeg(barb)));
    return 1;
}

// The half size is in device units: 3 spans seven pixels.
int32_t DrawSquareMark(CDC* dc, const CEG* engine, float x, float y, int32_t halfSize)
{
    if (!dc || !engine)
        return 0;
    SquareAt(*dc, *engine, x, y, halfSize);
    return 1;
}

int32_t DrawCircleScreen(CDC* dc, const CEG* engine, float cx, float cy, int32_t radius, int32_t inWorldUnits)
{
    if (!dc || !engine)
        return 0;
    const DevicePoint c = ToDevice(*engine, cx, cy);
    // Sixty-four bits, so that the difference of two device coordinates far apart cannot overflow.
    int64_t rx = radius, ry = radius;
    if (inWorldUnits)
    {
        const float r = static_cast<float>(radius);
        // Each axis is measured separately, since their scales may differ, and made positive
        // because a device axis may run against the world axis.
        rx = std::llabs(int64_t{engine->WorldToDeviceX(cx + r)} - c.x);
        ry = std::llabs(int64_t{engine->WorldToDeviceY(cy + r)} - c.y);
    }
    // A centre far out lies on the ends of the device's integers: the box is held to them.
    const DevicePoint right{DeviceOffset(c.x, rx), c.y};
    // Equal start and end points make Arc draw the whole ellipse.
    dc->Arc({DeviceOffset(c.x, -rx), DeviceOffset(c.y, -ry), DeviceOffset(c.x, rx), DeviceOffset(c.y, ry)}, right,
            right);
    return 1;
}

int32_t EraseSegmentEndMarks(CDC* dc, const CEG* engine, float cx, float cy, float halfLength, float angle)
{
    return SegmentMarks(dc, engine, cx, cy, halfLength, angle);
}

int32_t HighlightSegmentEndMarks(CDC* dc, const CEG* engine, float cx, float cy, float halfLength, float angle)
{
    return SegmentMarks(dc, engine, cx, cy, halfLength, angle);
}

int32_t EraseArcMarks(CDC* dc, const CEG* engine, float cx, float cy, float radius, float start, float sweep)
{
    // The centre square is left out while endMarks is set; highlighting always includes it.
    return ArcMarks(dc, engine, cx, cy, radius, start, sweep, !GetKernelState().endMarks);
}

int32_t HighlightArcMarks(CDC* dc, const CEG* engine, float cx, float cy, float radius, float start, float sweep)
{
    return ArcMarks(dc, engine, cx, cy, radius, start, sweep, true);
}

int32_t DrawGridLines(CDC* dc, const CEG* engine)
{
    if (!dc || !engine)
        return 0;
    const float stepX = engine->GetGridStepX();
    const float stepY = engine->GetGridStepY();
    // A step of zero or below would never advance.
    if (!(stepX > 0.0f) || !(stepY > 0.0f))
        return 0;
    const PENDATA& gridPen = GetPenData(15, 0);
    // Same style and colour as grid pen 15, but two wide, for every fifth line.
    const CPen thick(gridPen.style, 2, gridPen.colour);
    dc->SetROP2(R2_COPYPEN);
    SelectPen(dc, 15);
    // Taken after SelectPen, so it is the ordinary grid pen; the loop alternates between it and
    // the thick one.
    const CPen remembered = dc->GetCurrentPen();
    const auto lines = [&](float step, float windowMin, float windowSize, bool vertical) {
        // A window of 100 with a step of 10 holds 11 lines, both edges included.
        const double lineCount = std::floor(static_cast<double>(windowSize) / step) + 1.0;
        // A window or step that is not finite, or a count beyond the integers, draws nothing.
        if (!(lineCount >= 0.0) || lineCount >= 2147483647.0)
            return;
        // A window so far out that its steps from the origin pass the integers holds steps
        // finer than its coordinates tell apart: its lines would fall on one another.
        const float steps = std::trunc(windowMin / step);
        if (!(std::fabs(steps) < 2147483647.0f))
            return;
        const int32_t count = static_cast<int32_t>(lineCount);
        // Starts one step early because trunc rounds towards zero. With a step of 10, a window
        // from 23 starts at 10 and one from -23 at -30, before the window in both cases; the loop
        // below then skips lines with negative device coordinates.
        float first = (steps - 1.0f) * step;
        const auto device = [&](float v) { return vertical ? engine->WorldToDeviceX(v) : engine->WorldToDeviceY(v); };
        // Advanced while its device coordinate is negative, at most once per line.
        for (int32_t guard = 0; guard <= count && device(first) < 0; ++guard)
            first += step;
        for (int32_t i = 0; i <= count; ++i)
        {
            // Multiplied out from the first line instead of added up, so rounding errors do not
            // accumulate across the grid.
            const float v = first + static_cast<float>(i) * step;
            // Counted from the world origin: with a step of 10 the thick lines are at 0, 50 and
            // 100, and stay there when the window moves.
            dc->SelectPen(std::fmod(v, 5.0f * step) == 0.0f ? thick : remembered);
            const int32_t d = device(v);
            if (vertical)
            {
                dc->MoveTo(d, 0);
                dc->LineTo(d, engine->GetDeviceBottom());
            }
            else
            {
                dc->MoveTo(0, d);
                dc->LineTo(engine->GetDeviceRight(), d);
            }
        }
    };
    lines(stepX, engine->GetWindowXMin(), engine->GetWindowWidth(), true);
    lines(stepY, engine->GetWindowYMin(), engine->GetWindowHeight(), false);
    // The last line may have been a thick one; this leaves the dc with the pen that SelectPen
    // recorded as current.
    dc->SelectPen(remembered);
    return 1;
}

int32_t DrawOriginAxes(CDC* dc, const CEG* engine)
{
    if (!dc || !engine)
        return 0;
    dc->SetROP2(R2_COPYPEN);
    SelectPen(dc, 14);
    const int32_t resolution = std::max(engine->GetPageWidthPixels(), engine->GetPageHeightPixels());
    // Each half axis is three times the larger page dimension, in world units: 1200 pixels of 0.5
    // units each give 1800 on either side of the origin.
    const float half = 3.0f * engine->DeviceToWorldLength(static_cast<float>(resolution));
    DrawSegmentBridged(dc, engine, -half, 0.0f, half, 0.0f, 0, 0.0f);
    DrawSegmentBridged(dc, engine, 0.0f, -half, 0.0f, half, 0, 0.0f);
    return 1;
}

int32_t DrawReferenceMark(CDC* dc, const CEG* engine, float x, float y)
{
    if (!dc || !engine)
        return 0;
    const DevicePoint c = ToDevice(*engine, x, y);
    // Offsets in device units, so the mark is the same size at every zoom.
    const int32_t left = DeviceOffset(c.x, -10), right = DeviceOffset(c.x, 10);
    const int32_t top = DeviceOffset(c.y, -10), bottom = DeviceOffset(c.y, 10);
    // Three quarters of a circle, counter-clockwise as seen from the top to the right.
    dc->Arc({left, top, right, bottom}, {c.x, top}, {right, c.y});
    // Continues from the centre to the end of the arc at the right, then down to the corner of the
    // box.
    dc->MoveTo(c.x, c.y);
    dc->LineTo(right, c.y);
    dc->LineTo(right, bottom);
    return 1;
}

int32_t DrawNumberAt(CDC* dc, const CEG* engine, int32_t n, float x, float y)
{
    if (!dc || !engine)
        return 0;
    // The longest value, -2147483648, needs 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    const DevicePoint p = ToDevice(*engine, x, y);
    // Centres the number on x with its baseline at y. The old alignment and background mode are
    // kept and put back after the text.
    const int32_t align = dc->SetTextAlign(TA_CENTER | TA_BASELINE);
    const int32_t background = dc->SetBkMode(TRANSPARENT);
    dc->TextOut(p.x, p.y, text);
    dc->SetBkMode(background);
    dc->SetTextAlign(align);
    return 1;
}

int32_t DrawLabelAt(CDC* dc, const CEG* engine, std::string_view text, float x, float y)
{
    if (!dc || !engine)
        return 0;
    const DevicePoint p = ToDevice(*engine, x, y);
    // The background mode is restored below, but the map mode stays MM_TEXT after the call. The
    // text alignment is whatever the dc already has.
    dc->SetMapMode(MM_TEXT);
    const int32_t background = dc->SetBkMode(TRANSPARENT);
    dc->TextOut(p.x, p.y, text);
    dc->SetBkMode(background);
    return 1;
}
