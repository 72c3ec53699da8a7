/*
 * Models a NURBS curve entity whose definition is a degree, control points, knots and weights.
 * Drawing, picking, length, extents and label placement work from a polyline sampled from that
 * definition: GetPolyline builds it on first need and keeps it, and code that changes the points
 * drops it. Draw turns a mode number into raster operations and drawing calls or into a selection
 * test, while DrawNurbsPolyline sends the samples to the screen or to the device chosen by
 * OutputDeviceCode. Records hold the definition and not the samples, so a curve read back is
 * sampled again.
 */
#include <Compound/CBddNurbs.h>

#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CDC.h>
#include <Framework/CFile.h>
#include <Services/ProgramProfile.h>
#include <Geometry/MathFunctions.h>
#include <Database/CBezierConfig.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/HpglWriter.h>
#include <Output/KernelState.h>
#include <Output/OutputDeviceCode.h>
#include <Output/PlotSetup.h>
#include <Output/PenTables.h>
#include <Database/PickTests.h>
#include <Output/PostScriptWriter.h>
#include <Output/WhiteBackgroundFlag.h>
#include <Profile/CProfile.h>
#include <RationalBSpline/RationalBSpline.h>
#include <Services/TraceLog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace
{
constexpr int32_t kPointsPerControlPoint = 10;
constexpr int32_t kScreenMinimum = 100;
constexpr int32_t kFileMinimum = 20;
constexpr int32_t kPreviewMinimum = 100;
constexpr float kThinning = 0.1f;
// Bytes of one control point (tag, x, tag, y, tag, weight) and of one knot (tag, knot).
constexpr uint64_t kPointBytes = 19;
// A point takes 1 + 4 + 1 + 4 + 1 + 8 = 19 bytes and a knot 1 + 8 = 9. ReadOwnTag divides the
// bytes left in the record by these sizes to bound a stored count before it loops.
constexpr uint64_t kKnotBytes = 9;

// The curve's points, or nothing (logged) when the definition cannot be evaluated.
std::vector<CJovPoint> Evaluate(int32_t degree, const std::vector<CJovPoint>& points, const std::vector<double>& knots,
                                const std::vector<double>& weights, int32_t count)
{
    // Too few points, a degree below 1 or fewer than two samples give an empty result without a
    // log entry. The test on count also keeps the division by count - 1 further down from being a
    // division by zero.
    std::vector<CJovPoint> out;
    if (points.size() < 2 || degree < 1 || count < 2)
        return out;
    const std::string problem =
        RationalBSpline::CheckDefinition(static_cast<std::size_t>(degree), points.size(), knots, weights);
    if (!problem.empty())
    {
        TraceLog("NURBS curve not drawn: " + problem);
        return out;
    }
    // Coordinates are interleaved, two doubles to a point, so three points become six numbers in
    // the order x, y, x, y, x, y.
    std::vector<double> xy;
    xy.reserve(points.size() * 2);
    for (const CJovPoint& p : points)
    {
        xy.push_back(p.GetX());
        xy.push_back(p.GetY());
    }
    const RationalBSpline::Curve curve =
        RationalBSpline::MakePlanarCurve(static_cast<std::size_t>(degree), xy, knots, weights);
    double t0 = 0.0;
    double t1 = 0.0;
    if (!curve.GetDomain(t0, t1))
        return out;
    out.reserve(static_cast<std::size_t>(count));
    // The parameter moves in equal steps and includes both ends: with a domain from 0 to 1 and 100
    // samples, i = 0 gives 0 and i = 99 gives 1. Equal steps of the parameter are not equal
    // distances along the curve.
    for (int32_t i = 0; i < count; ++i)
    {
        double p[2] = {};
        curve.EvPoint(t0 + i * (t1 - t0) / (count - 1), p);
        out.emplace_back(static_cast<float>(p[0]), static_cast<float>(p[1]));
    }
    return out;
}

// Reads a double as two 32-bit halves, low half first, the order WriteF64 uses. The eight bytes
// are checked before the first read, so a record that is too short loses no bytes here, and value
// is assigned only on success.
bool ReadF64(RecordReader& in, double& value)
{
    uint32_t low = 0;
    uint32_t high = 0;
    if (in.Remaining() < 8 || !in.ReadU32(low) || !in.ReadU32(high))
        return false;
    const uint64_t bits = (static_cast<uint64_t>(high) << 32) | low;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

// Splits the bit pattern, not the number: 1.0 has the bits 0x3FF0000000000000 and goes out as 0
// followed by 0x3FF00000.
void WriteF64(RecordWriter& out, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    out.WriteU32(static_cast<uint32_t>(bits));
    out.WriteU32(static_cast<uint32_t>(bits >> 32));
}

bool ShowControls() { return GetBezierConfig().AfficheControles; }
} // namespace

CBddNurbs::CBddNurbs() : CBdd(kType)
{
    // The qualified calls reach the base setters. The curve's own SetX and SetY move the control
    // points instead of storing a coordinate.
    CBdd::SetX(0.0f);
    CBdd::SetY(0.0f);
    SetAngle(0.0f);
    SetRadius(0.0f);
}

CBddNurbs::CBddNurbs(int32_t degree, const std::vector<CJovPoint>& controlPoints, const std::vector<double>& knots,
                     const std::vector<double>& weights, int32_t hidden, const CListAsso& associations, uint8_t layer,
                     LineType lineType, uint8_t group)
    : CBdd(kType, hidden, associations, layer, lineType, group), m_degree(degree)
{
    // Weights beyond the last point are left out. With fewer weights than points the list stays
    // shorter, and nothing is checked until the curve is sampled.
    for (std::size_t i = 0; i < controlPoints.size(); ++i)
    {
        m_points.push_back(controlPoints[i]);
        if (i < weights.size())
            m_weights.push_back(weights[i]);
    }
    m_knots = knots;
}

CBddNurbs::CBddNurbs(int32_t hidden, const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(kType, hidden, associations, layer, lineType, group)
{
}

CBddNurbs::CBddNurbs(int32_t hidden, const CAsso& association, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(kType, hidden, association, layer, lineType, group)
{
}

CBddNurbs::CBddNurbs(int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(kType, hidden, kind, target, layer, lineType, group)
{
}

// On a curve the argument is an offset and not a position: calling SetX(5) twice moves the points
// by 10.
void CBddNurbs::SetX(float dx) { Translate(dx, 0.0f); }

void CBddNurbs::SetY(float dy) { Translate(0.0f, dy); }

// Moving the control points moves the whole curve exactly, because a NURBS follows its control
// points under shifts, scaling, rotation and mirroring; knots and weights stay as they are. The
// cached samples still hold the old positions, so each of these transforms ends by dropping them.
void CBddNurbs::Translate(float dx, float dy)
{
    for (CJovPoint& p : m_points)
        p = CJovPoint(p.GetX() + dx, p.GetY() + dy);
    DropPolyline();
}

// Scales about the origin, so the position changes along with the size: with factors 2 and 0.5 a
// point at (10, 20) lands on (20, 10).
void CBddNurbs::Scale(float sx, float sy)
{
    for (CJovPoint& p : m_points)
        p = CJovPoint(p.GetX() * sx, p.GetY() * sy);
    DropPolyline();
}

// The given point stays where it is. About (10, 10) with factor 2, a control point at (15, 10)
// goes to (20, 10).
void CBddNurbs::ScaleAbout(const CJovPoint& point, float factor)
{
    for (CJovPoint& p : m_points)
        p = CJovPoint((p.GetX() - point.GetX()) * factor + point.GetX(),
                      (p.GetY() - point.GetY()) * factor + point.GetY());
    DropPolyline();
}

// Reflects across the line through point at the given angle in degrees. A reflection matrix holds
// the cosine and sine of twice the line's angle, hence the doubling: at 0 degrees the x offset
// stays and the y offset changes sign, at 45 degrees the two offsets swap.
void CBddNurbs::Mirror(const CJovPoint& point, float angle)
{
    const float a = NormalizeAngle360(2.0f * angle);
    const float c = static_cast<float>(CosDeg(a));
    const float s = static_cast<float>(SinDeg(a));
    for (CJovPoint& p : m_points)
    {
        const float x = p.GetX() - point.GetX();
        const float y = p.GetY() - point.GetY();
        p = CJovPoint(x * c + y * s + point.GetX(), x * s - y * c + point.GetY());
    }
    DropPolyline();
}

// Turns the points about (cx, cy) by an angle in degrees; at 90 an offset of (1, 0) becomes (0,
// 1). Both offsets are taken before p is overwritten, since each new coordinate needs both old
// ones.
void CBddNurbs::Rotate(float cx, float cy, float angle)
{
    const float c = static_cast<float>(CosDeg(angle));
    const float s = static_cast<float>(SinDeg(angle));
    for (CJovPoint& p : m_points)
    {
        const float x = p.GetX() - cx;
        const float y = p.GetY() - cy;
        p = CJovPoint(x * c - y * s + cx, x * s + y * c + cy);
    }
    DropPolyline();
}

// Takes over the attributes, bridges and definition of the other curve; copying a curve onto
// itself changes nothing. The samples are not copied, and the next GetPolyline builds them from
// the new definition.
void CBddNurbs::CopyFrom(const CBddNurbs& other)
{
    if (&other == this)
        return;
    DropPolyline();
    SetType(other.GetType());
    SetHidden(other.IsHidden());
    SetLayer(other.GetLayer());
    SetLineType(other.GetLineType());
    SetGroup(other.GetGroup());
    SetAttribute1(other.GetAttribute1());
    SetAttribute2(other.GetAttribute2());
    // Through the virtual setters, as the base copy does: on a curve they move the points
    // copied below only by the other's x and y, which stay 0.
    SetZ(other.GetZ());
    SetAngle(other.GetAngle());
    SetRadius(other.GetRadius());
    SetErased(other.IsErased(), 1);
    SetMarked(other.IsMarked());
    SetSelected(other.IsSelected());
    SetInvisible(other.IsInvisible());
    m_bridges = other.m_bridges;
    m_degree = other.m_degree;
    m_points = other.m_points;
    m_knots = other.m_knots;
    m_weights = other.m_weights;
}

// Returns the cached samples, building them if there are none. The pointer belongs to the curve
// and holds only until the polyline is dropped, so it must not be kept across a change. When the
// curve cannot be evaluated the result is null with a count of 0, and the next call tries again.
const CJovPoint* CBddNurbs::GetPolyline(int32_t& count)
{
    if (m_polyline.empty() && m_points.size() >= 2)
    {
        // Four control points give max(40, 100) = 100 samples for the screen but max(40, 20) = 40
        // for other output; twelve give 120 for both.
        const int32_t minimum = OutputDeviceCode == 0 ? kScreenMinimum : kFileMinimum;
        const int32_t n = std::max(kPointsPerControlPoint * GetControlPointCount(), minimum);
        m_polyline = Evaluate(m_degree, m_points, m_knots, m_weights, n);
    }
    count = static_cast<int32_t>(m_polyline.size());
    return m_polyline.empty() ? nullptr : m_polyline.data();
}

// Adds up the straight pieces between samples, so the result approximates the true length from
// below. A curve that cannot be evaluated has length 0.
float CBddNurbs::GetLength()
{
    int32_t n = 0;
    const CJovPoint* p = GetPolyline(n);
    float length = 0.0f;
    for (int32_t i = 1; i < n; ++i)
        length += std::hypot(p[i].GetX() - p[i - 1].GetX(), p[i].GetY() - p[i - 1].GetY());
    return length;
}

// Widens a box ordered as minimum x, minimum y, maximum x, maximum y, so the caller must fill it
// beforehand. The samples are measured and not the control points, which may lie well outside the
// curve. With no samples the box stays unchanged.
void CBddNurbs::UpdateExtents(CEG* /*engine*/, float box[4])
{
    int32_t n = 0;
    const CJovPoint* p = GetPolyline(n);
    for (int32_t i = 0; i < n; ++i)
    {
        box[0] = std::min(box[0], p[i].GetX());
        box[1] = std::min(box[1], p[i].GetY());
        box[2] = std::max(box[2], p[i].GetX());
        box[3] = std::max(box[3], p[i].GetY());
    }
}

CListe* CBddNurbs::Explode(int32_t /*perforation*/, int32_t /*bridgedOnly*/) { return nullptr; }

// Shifts the point by the distance from one position to the other instead of placing it on the
// target, so the offset at which it was grabbed is kept: from (10, 10) to (13, 14) takes a point
// at (11, 10) to (14, 14). A bad index throws before anything changes.
void CBddNurbs::MoveControlPoint(int32_t index, const CJovPoint& from, const CJovPoint& to)
{
    if (index < 0 || index >= GetControlPointCount())
        throw std::invalid_argument("control point index outside the curve");
    CJovPoint& p = m_points[static_cast<std::size_t>(index)];
    p = CJovPoint(p.GetX() + (to.GetX() - from.GetX()), p.GetY() + (to.GetY() - from.GetY()));
    DropPolyline();
}

void CBddNurbs::GetControlPoints(std::vector<CJovPoint>& points, std::vector<double>& weights) const
{
    points = m_points;
    weights = m_weights;
}

// The degree and knots stay as they were, so a new number of points must still fit them. That is
// tested at the next sampling and not here.
void CBddNurbs::SetControlPoints(const std::vector<CJovPoint>& points, const std::vector<double>& weights)
{
    m_points = points;
    m_weights = weights;
    DropPolyline();
}

// The first control point hit in index order wins and the curve is added to the selection. index
// and point are overwritten for each candidate, so they mean something only when the result is
// true.
bool CBddNurbs::PickControlPoint(CEG* engine, CSelect* selection, int32_t& index, CJovPoint& point, bool enabled)
{
    if (!engine || !selection || !enabled)
        return false;
    // Two device units are converted to world length, which keeps the catch radius the same on the
    // screen at whatever zoom.
    const float radius = engine->DeviceToWorldLength(2.0f);
    for (int32_t i = 0; i < GetControlPointCount(); ++i)
    {
        index = i;
        point = m_points[static_cast<std::size_t>(i)];
        int32_t value = 0;
        if (HitTestArc(selection, point.GetX(), point.GetY(), radius, 0.0f, 360.0f, &value))
        {
            selection->AddEntity(this, value);
            return true;
        }
    }
    return false;
}

std::vector<CJovPoint> CBddNurbs::EvaluateNurbs(int32_t degree, const std::vector<CJovPoint>& controlPoints,
                                                const std::vector<double>& knots, const std::vector<double>& weights)
{
    // Takes one sample per control point but at least 100: 4 points give 100 samples, 250 points
    // give 250. Nothing is cached, which suits a definition that changes at each mouse move.
    return Evaluate(degree, controlPoints, knots, weights,
                    std::max(static_cast<int32_t>(controlPoints.size()), kPreviewMinimum));
}

// Shows the curve as it would look with one control point moved. The move is made on a copy, so
// the curve and its cached samples are untouched until MoveControlPoint is called. Raster
// operation and pen are those already set on the device context.
void CBddNurbs::DrawDragPreview(CDC* dc, CEG* engine, int32_t index, const CJovPoint& from, const CJovPoint& to)
{
    if (!dc || !engine)
        return;
    if (index < 0 || index >= GetControlPointCount())
        throw std::invalid_argument("control point index outside the curve");
    std::vector<CJovPoint> moved = m_points;
    CJovPoint& p = moved[static_cast<std::size_t>(index)];
    p = CJovPoint(p.GetX() + (to.GetX() - from.GetX()), p.GetY() + (to.GetY() - from.GetY()));
    const std::vector<CJovPoint> curve = EvaluateNurbs(m_degree, moved, m_knots, m_weights);
    if (!curve.empty())
    {
        std::vector<DevicePoint> device;
        device.reserve(curve.size());
        for (const CJovPoint& c : curve)
            device.push_back({engine->WorldToDeviceX(c.GetX()), engine->WorldToDeviceY(c.GetY())});
        dc->Polyline(device.data(), static_cast<int32_t>(device.size()));
    }
    // The control points are drawn even if the moved definition gave no curve, so the dragged
    // point stays visible.
    if (ShowControls())
    {
        for (std::size_t i = 0; i < moved.size(); ++i)
        {
            DrawCircleScreen(dc, engine, moved[i].GetX(), moved[i].GetY(), 2, 0);
            if (i > 0)
                DrawLineScreen(dc, engine, moved[i - 1].GetX(), moved[i - 1].GetY(), moved[i].GetX(), moved[i].GetY());
        }
    }
}

// Sends the samples to the current output. Codes 0 and 7 hand them all to the device context in
// one call, codes 2, 8, 14 and 15 get nothing from here, and the others receive thinned segments
// one by one.
void CBddNurbs::DrawNurbsPolyline(CDC* dc, CEG* engine)
{
    const uint16_t code = OutputDeviceCode;
    // A null device context is acceptable for the nonzero codes, as the file writers below take
    // none; code 7 draws through one and tests for it again.
    if ((!dc && code == 0) || !engine)
        return;
    int32_t n = 0;
    const CJovPoint* polyline = GetPolyline(n);
    if (n < 1)
        return;
    // An angle of exactly 180 serves as a flag for the opposite direction. The samples stay in
    // place and only the index is turned round: with 100 samples, at(0) reads sample 99.
    const bool reversed = GetAngle() == 180.0f;
    auto at = [&](int32_t i) -> const CJovPoint& { return polyline[reversed ? n - 1 - i : i]; };
    if (code == 0 || code == 7)
    {
        if (!dc)
            return;
        const int32_t height = engine->GetPageHeightMm();
        std::vector<DevicePoint> device;
        device.reserve(static_cast<std::size_t>(n));
        for (int32_t i = 0; i < n; ++i)
        {
            const CJovPoint& p = at(i);
            // The screen uses the engine's view conversion. Code 7 takes page coordinates cut to
            // whole numbers, with y counted from the top: on a page of height 1000, a y of 300
            // becomes 700.
            if (code == 0)
                device.push_back({engine->WorldToDeviceX(p.GetX()), engine->WorldToDeviceY(p.GetY())});
            else
                device.push_back({static_cast<int32_t>(p.GetX()), static_cast<int32_t>(height - p.GetY())});
        }
        dc->Polyline(device.data(), n);
        return;
    }
    if (code == 2 || code == 8 || code == 14 || code == 15)
        return;
    const int32_t pen = GetOutputSettings().currentPen;
    // These hold the last point sent, not the last sample seen, so steps that are skipped add up.
    // If x and y each grow by 0.04 per sample, the points 0.04 and 0.08 away are passed over and
    // the one at 0.12 is sent. The final sample is sent whatever its distance, so the curve
    // reaches its end.
    float lastX = at(0).GetX();
    float lastY = at(0).GetY();
    int32_t sent = 0;
    for (int32_t i = 1; i < n; ++i)
    {
        const CJovPoint& p = at(i);
        const bool last = i == n - 1;
        // A plotter needs no step finer than a tenth of a millimetre on both axes.
        if (i != 1 && !last && !(std::fabs(p.GetX() - lastX) > kThinning && std::fabs(p.GetY() - lastY) > kThinning))
            continue;
        switch (code)
        {
        case 4:
            // The last two arguments tell the writer where the segment stands in the path: three
            // segments send 1 and 0, then 0 and 1, then 0 and 2.
            PsStrokePath(lastX, lastY, p.GetX(), p.GetY(), pen, sent == 0 ? 1 : 0, sent == 0 ? 0 : (last ? 2 : 1));
            break;
        case 10:
            AiStrokePath(lastX, lastY, p.GetX(), p.GetY(), pen, sent == 0 ? 1 : 0, sent == 0 ? 0 : (last ? 2 : 1), 0);
            break;
        case 1:
        case 11:
            // The first segment gives both ends; later ones give only the new end and go on from
            // where the pen stands, so no other pen movement may come between them.
            if (sent == 0)
                HpglLine(lastX, lastY, p.GetX(), p.GetY(), code == 11 ? 1 : 0);
            else
                HpglLineTo(p.GetX(), p.GetY(), code == 11 ? 1 : 0);
            break;
        default:
            DrawSegment(dc, engine, lastX, lastY, p.GetX(), p.GetY());
            break;
        }
        ++sent;
        lastX = p.GetX();
        lastY = p.GetY();
    }
}

// For codes 4 and 10 a curve with four control points is handed on as those points; in other cases
// the samples are sent. The points are reversed at 180 degrees so that both routes run in the same
// direction.
void CBddNurbs::DrawNurbs(CDC* dc, CEG* engine)
{
    const uint16_t code = OutputDeviceCode;
    if ((code == 4 || code == 10) && GetControlPointCount() == 4)
    {
        if (GetAngle() == 180.0f)
        {
            const CJovPoint reversed[4] = {m_points[3], m_points[2], m_points[1], m_points[0]};
            OutputNurbsAsBezier(dc, engine, reversed, 4);
        }
        else
            OutputNurbsAsBezier(dc, engine, m_points.data(), 4);
        return;
    }
    DrawNurbsPolyline(dc, engine);
}

// Draws the points it is given, which need not be those of the curve. While marks are displayed
// only the two ends get a circle; otherwise each point gets one and neighbours are joined by
// lines.
void CBddNurbs::DrawControlPolygon(CDC* dc, CEG* engine, const std::vector<CJovPoint>& points)
{
    if (!dc || !engine || points.empty())
        return;
    if (GetKernelState().markDisplay)
    {
        DrawCircleScreen(dc, engine, points.front().GetX(), points.front().GetY(), 2, 0);
        DrawCircleScreen(dc, engine, points.back().GetX(), points.back().GetY(), 2, 0);
        return;
    }
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        DrawCircleScreen(dc, engine, points[i].GetX(), points[i].GetY(), 2, 0);
        if (i > 0)
            DrawLineScreen(dc, engine, points[i - 1].GetX(), points[i - 1].GetY(), points[i].GetX(), points[i].GetY());
    }
}

// Mode 10 looks for the closest hit and returns 1 or 0; other modes are answered from the same
// samples by SelectPolylineInMode.
int32_t CBddNurbs::Select(CEG* /*engine*/, int32_t mode, CSelect* selection)
{
    int32_t n = 0;
    const CJovPoint* p = GetPolyline(n);
    auto add = [&](int32_t value) {
        if (selection)
            selection->AddEntity(this, value);
        return 1;
    };
    if (mode == 10)
    {
        bool hit = false;
        int32_t best = 0;
        for (int32_t i = 0; i + 1 < n; ++i)
        {
            int32_t value = 0;
            if (HitTestSegment(selection, p[i].GetX(), p[i].GetY(), p[i + 1].GetX(), p[i + 1].GetY(), &value))
            {
                // The hit flag tells whether best holds a value yet, because 0 can itself be a
                // reported value.
                best = hit ? std::min(best, value) : value;
                hit = true;
            }
        }
        // The control polygon can be picked only while it is shown. Its first segment hit ends the
        // search with the smaller value: 5 from the curve and 3 from the polygon record 3, while 5
        // and 8 record 5.
        if (ShowControls())
            for (std::size_t i = 1; i < m_points.size(); ++i)
            {
                int32_t value = 0;
                if (HitTestSegment(selection, m_points[i - 1].GetX(), m_points[i - 1].GetY(), m_points[i].GetX(),
                                   m_points[i].GetY(), &value))
                    return add(hit ? std::min(value, best) : value);
            }
        return hit ? add(best) : 0;
    }
    return SelectPolylineInMode(this, mode, selection, p, n);
}

// Modes 10 to 18 go to Select and return its answer; the other modes draw, or do nothing if
// unknown, and return 1. The lambdas are named after the modes they carry out, because some modes
// are built from others.
int32_t CBddNurbs::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    WhiteBackgroundFlag = GetProgramProfile().GetProfileInt("Preferences", "Fond Ecran", 0);
    const bool controls = ShowControls();
    const bool marks = GetKernelState().markDisplay != 0;
    // R2_BLACK and R2_WHITE ignore the pen's colour. The contrast operation therefore stands out
    // from the background whatever pen is selected, and the erase operation paints in the
    // background colour.
    const int32_t contrast = WhiteBackgroundFlag ? R2_BLACK : R2_WHITE;
    const int32_t eraseOp = WhiteBackgroundFlag ? R2_WHITE : R2_BLACK;
    // Puts the former raster operation back after the body. The body also runs without a device
    // context, since file output may have none.
    auto withOp = [&](int32_t op, auto&& body) {
        const int32_t previous = dc ? dc->SetROP2(op) : 0;
        body();
        if (dc)
            dc->SetROP2(previous);
    };
    // Leaves the raster operation alone, so that asMode2 can wrap the same drawing in the contrast
    // operation.
    auto asMode6 = [&] {
        DrawNurbsPolyline(dc, engine);
        if (controls)
            DrawControlPolygon(dc, engine, m_points);
    };
    auto asMode2 = [&] { withOp(contrast, asMode6); };
    auto asMode4 = [&] {
        withOp(contrast, [&] {
            // While marks are displayed the curve is left out here, and DrawControlPolygon reduces
            // itself to the two end circles.
            if (!marks)
                DrawNurbsPolyline(dc, engine);
            if (controls || marks)
                DrawControlPolygon(dc, engine, m_points);
        });
        if (!IsMarked() && !marks)
            asMode2();
    };
    auto asMode0 = [&] {
        if (dc)
            dc->SetROP2(R2_COPYPEN);
        SelectPen(dc, GetLineType());
        // Output to other devices leaves at this point, which keeps the control polygon and marks,
        // both screen aids, out of the plot.
        if (OutputDeviceCode != 0)
        {
            DrawNurbs(dc, engine);
            return;
        }
        if (!m_bridges.empty() && GetProgramProfile().GetProfileInt("Preferences", "AFFPONTS", 1))
        {
            SetPenWidth(16, GetPenWidth(GetLineType(), 0), 0);
            SetPenWidth(16, GetPenWidth(GetLineType(), 1), 1);
        }
        DrawNurbsPolyline(dc, engine);
        if (dc && controls)
            withOp(contrast, [&] { DrawControlPolygon(dc, engine, m_points); });
        if (marks)
            asMode4();
    };
    switch (mode)
    {
    case 3:
        // Erasing repeats the drawing in the background colour, so it must cover the same curve
        // and control polygon that were drawn.
        if (dc)
            withOp(eraseOp, [&] {
                DrawNurbsPolyline(dc, engine);
                if (controls)
                    DrawControlPolygon(dc, engine, m_points);
            });
        return 1;
    case 5:
        // Raster operation and pen are set even for a marked curve, which is then not drawn.
        if (dc)
            dc->SetROP2(R2_COPYPEN);
        SelectPen(dc, GetLineType());
        if (!IsMarked())
            asMode0();
        return 1;
    case 0:
        asMode0();
        return 1;
    case 4:
        asMode4();
        return 1;
    case 2:
        asMode2();
        return 1;
    case 6:
        asMode6();
        return 1;
    default:
        break;
    }
    if (mode >= 10 && mode <= 18)
        return Select(engine, mode, selection);
    return 1;
}

// Writes the bridges if there are any, then degree, points and knots. Each count comes before its
// items, as ReadOwnTag needs it to bound its loops.
int32_t CBddNurbs::WriteOwnTags(CFile& file)
{
    RecordWriter out(file);
    if (!m_bridges.empty() && m_bridges[0] >= 1.0f)
    {
        // The first entry of m_bridges is the number of pairs and the pairs follow it. The length
        // covers that count and two floats per pair: 3 pairs give 8 * 3 + 4 = 28 bytes. Missing
        // values go out as 0 so that the bytes written agree with the count.
        const float n = m_bridges[0];
        const std::size_t pairs = static_cast<std::size_t>(n);
        out.WriteU8(des99::kTagBridges);
        out.WriteU32(static_cast<uint32_t>(8.0f * n + 4.0f));
        out.WriteF32(n);
        for (std::size_t i = 1; i <= 2 * pairs; ++i)
            out.WriteF32(i < m_bridges.size() ? m_bridges[i] : 0.0f);
    }
    out.WriteU8(des99::kTagNurbsDegree);
    out.WriteI32(m_degree);
    out.WriteU8(des99::kTagNurbsPointCount);
    out.WriteI32(GetControlPointCount());
    for (std::size_t i = 0; i < m_points.size(); ++i)
    {
        out.WriteU8(des99::kTagNurbsPointX);
        out.WriteF32(m_points[i].GetX());
        out.WriteU8(des99::kTagNurbsPointY);
        out.WriteF32(m_points[i].GetY());
        out.WriteU8(des99::kTagNurbsWeight);
        // A point without a weight is written with 1.0, because the reader expects a weight after
        // each point.
        WriteF64(out, i < m_weights.size() ? m_weights[i] : 1.0);
    }
    out.WriteU8(des99::kTagNurbsKnotCount);
    out.WriteI32(static_cast<int32_t>(m_knots.size()));
    for (double k : m_knots)
    {
        out.WriteU8(des99::kTagNurbsKnot);
        WriteF64(out, k);
    }
    return 0;
}

// Returns true for a tag that belongs to the curve even when its data is short; the failure is
// then in result. False means that nothing was read. Points and knots are appended, so the curve
// should have none when its record is read.
bool CBddNurbs::ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& /*pending*/, int32_t& result)
{
    result = 0;
    switch (tag)
    {
    case des99::kTagBridges:
    {
        m_bridges.clear();
        uint32_t length = 0;
        float n = 0.0f;
        if (!in.ReadU32(length) || !in.ReadF32(n))
        {
            result = des99::kResultShortRead;
            return true;
        }
        // Written as a negation so that a NaN count also ends here, leaving the curve without
        // bridges and without an error.
        if (!(n >= 1.0f))
            return true;
        // The pairs must lie in the record: a count beyond it is damage, not an allocation.
        if (!(n <= static_cast<float>(in.Remaining() / 8)))
        {
            result = des99::kResultShortRead;
            return true;
        }
        // The conversion is sound only after both tests above. With 20 bytes left two pairs fit,
        // so a count of 3 has already been refused. The values are gathered in a local vector, and
        // a short read leaves m_bridges empty instead of half filled.
        const std::size_t pairs = static_cast<std::size_t>(n);
        std::vector<float> bridges(2 * pairs + 1);
        bridges[0] = n;
        for (std::size_t i = 1; i < bridges.size(); ++i)
            if (!in.ReadF32(bridges[i]))
            {
                result = des99::kResultShortRead;
                return true;
            }
        m_bridges = std::move(bridges);
        return true;
    }
    case des99::kTagNurbsDegree:
        if (!in.ReadI32(m_degree))
            result = des99::kResultShortRead;
        return true;
    case des99::kTagNurbsPointCount:
    {
        int32_t count = 0;
        // With 60 bytes left three points of 19 bytes fit, so a count of 4 or a negative one is
        // refused before a point is stored.
        if (!in.ReadI32(count) || count < 0 || static_cast<uint64_t>(count) > in.Remaining() / kPointBytes)
        {
            result = des99::kResultShortRead;
            return true;
        }
        for (int32_t i = 0; i < count; ++i)
        {
            // The inner tags are read to step past them; the order x, y, weight is the one
            // WriteOwnTags produces.
            uint8_t t = 0;
            float x = 0.0f;
            float y = 0.0f;
            double w = 0.0;
            if (!in.ReadU8(t) || !in.ReadF32(x) || !in.ReadU8(t) || !in.ReadF32(y) || !in.ReadU8(t) || !ReadF64(in, w))
            {
                result = des99::kResultShortRead;
                return true;
            }
            m_points.emplace_back(x, y);
            m_weights.push_back(w);
        }
        DropPolyline();
        return true;
    }
    case des99::kTagNurbsKnotCount:
    {
        int32_t count = 0;
        if (!in.ReadI32(count) || count < 0 || static_cast<uint64_t>(count) > in.Remaining() / kKnotBytes)
        {
            result = des99::kResultShortRead;
            return true;
        }
        // Knots keep the order of the record, and whether they suit the points and degree is
        // decided when the curve is sampled.
        for (int32_t i = 0; i < count; ++i)
        {
            uint8_t t = 0;
            double k = 0.0;
            if (!in.ReadU8(t) || !ReadF64(in, k))
            {
                result = des99::kResultShortRead;
                return true;
            }
            m_knots.push_back(k);
        }
        DropPolyline();
        return true;
    }
    default:
        return false;
    }
}

// The base class's point remains the answer when there are no more than two samples. Otherwise the
// middle sample is used, number 50 of 100, which is the middle of the parameter range and not
// necessarily of the length.
void CBddNurbs::GetLabelPoint(float& x, float& y) const
{
    CBdd::GetLabelPoint(x, y);
    int32_t count = 0;
    // The polyline is a cache of the curve's definition, so reading it leaves the curve as it was.
    const CJovPoint* points = const_cast<CBddNurbs*>(this)->GetPolyline(count);
    if (points != nullptr && count > 2)
    {
        x = points[count / 2].GetX();
        y = points[count / 2].GetY();
    }
}
