/*
 * Implements the arc entity: centre, start angle, radius and a signed sweep in degrees, negative
 * when it runs clockwise, with optional bridges and a perforation pattern. Draw computes the end
 * points and leaves the display modes to DrawDisplayMode, handing it the perforated, bridged or
 * plain form to call; the pick and window modes test the same values and add the arc to the
 * selection. Writing a clockwise arc turns the entity itself counter-clockwise, and reading turns
 * a clockwise record too. The extents and the perforated explosion work on points sampled along
 * the arc.
 */
#include <Database/CBddArc.h>

#include "EntityCopy.h"
#include "OutlineDrawing.h"

#include <Database/CPerfo.h>
#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CDC.h>
#include <Geometry/MathFunctions.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Database/PerforatePolyline.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/KernelState.h>
#include <Output/OutputDeviceCode.h>
#include <Database/PickTests.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace
{
using namespace OutlineDrawing;

// Degrees per drawing unit along an arc of radius 1 are 1 / this.
const double kRadiansPerDegree = 4.0 * std::atan(1.0) / 180.0;
// A row of cuts longer than this many patterns is drawn as one arc: a corrupt radius or sweep
// must not keep the view busy for ever.
constexpr double kMaxPerforationPatterns = 1e7;
// Nor may an explosion flatten it into more pieces than this.
constexpr float kMaxFlatteningPieces = 1e6f;

// box is least x, least y, greatest x, greatest y, and only ever grows; a NaN coordinate leaves it
// unchanged.
void Widen(float box[4], float x, float y)
{
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
}
} // namespace

CBddArc::CBddArc() : CBdd(des99::kTypeArc) {}

CBddArc::CBddArc(float x, float y, float start, float radius, int32_t hidden, const CListAsso& associations,
                 uint8_t layer, LineType lineType, uint8_t group, int32_t aux1, int32_t aux2, float sweep)
    : CBdd(des99::kTypeArc, hidden, associations, layer, lineType, group)
{
    InitialiseGeometry(x, y, start, radius, aux1, aux2, sweep);
}

CBddArc::CBddArc(float x, float y, float start, float radius, int32_t hidden, const CAsso& association, uint8_t layer,
                 LineType lineType, uint8_t group, int32_t aux1, int32_t aux2, float sweep)
    : CBdd(des99::kTypeArc, hidden, association, layer, lineType, group)
{
    InitialiseGeometry(x, y, start, radius, aux1, aux2, sweep);
}

CBddArc::CBddArc(float x, float y, float start, float radius, int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer,
                 LineType lineType, uint8_t group, int32_t aux1, int32_t aux2, float sweep)
    : CBdd(des99::kTypeArc, hidden, kind, target, layer, lineType, group)
{
    InitialiseGeometry(x, y, start, radius, aux1, aux2, sweep);
}

CBddArc::~CBddArc() = default;

// Writes the fields directly, past the setters: a negative start stays negative here, where
// SetAngle would raise it.
void CBddArc::InitialiseGeometry(float x, float y, float start, float radius, int32_t aux1, int32_t aux2, float sweep)
{
    // The base's line type has already given a perforated arc its copy of the default pattern.
    m_cx = x;
    m_cy = y;
    m_start = start;
    m_radius = std::fabs(radius);
    m_aux1 = aux1;
    m_aux2 = aux2;
    m_sweep = sweep;
}

void CBddArc::SetX(float x)
{
    if (!(GetLocks() & des99::kLockPosition))
        m_cx = x;
    PlaceChanged();
}

void CBddArc::SetY(float y)
{
    if (!(GetLocks() & des99::kLockPosition))
        m_cy = y;
    PlaceChanged();
}

void CBddArc::SetRadius(float r)
{
    if (!(GetLocks() & des99::kLockRadius))
        m_radius = std::fabs(r);
    PlaceChanged();
}

void CBddArc::SetAngle(float a)
{
    if (!(GetLocks() & des99::kLockAngle) && RaiseAngle(a))
        m_start = a;
}

// The point halfway along the arc: from 350 with a sweep of 40 it lies at 370, the direction of 10
// degrees.
void CBddArc::GetLabelPoint(float& x, float& y) const
{
    const float middle = m_start + m_sweep / 2.0f;
    x = m_cx + m_radius * CosDegF(middle);
    y = m_cy + m_radius * SinDegF(middle);
}

void CBddArc::SetAuxAndSweep(int32_t aux1, int32_t aux2, float sweep)
{
    m_aux1 = aux1;
    m_aux2 = aux2;
    m_sweep = sweep;
}

// Makes the arc from the first end to the second. The first end gives the radius; the second gives
// only a direction and need not lie on the circle.
int32_t CBddArc::SetFromCentreAndEnds(float cx, float cy, float x1, float y1, float x2, float y2)
{
    float a1 = 0.0f;
    float a2 = 0.0f;
    float radius = 0.0f;
    float unused = 0.0f;
    GetSegmentAngleLength(cx, cy, x2, y2, &a2, &unused);
    GetSegmentAngleLength(cx, cy, x1, y1, &a1, &radius);
    // Ends at 350 and 10 give 370 - 350, a sweep of 20. The margin of one degree keeps ends that
    // coincide but for rounding from giving nearly 360: they fall to the test below, which makes a
    // full circle.
    if (a2 < a1 - 1.0f)
        a2 += 360.0f;
    float sweep = a2 - a1;
    if (std::fabs(static_cast<double>(sweep)) <= 0.01)
        sweep = 360.0f;
    SetX(cx);
    SetY(cy);
    SetRadius(radius);
    SetAngle(a1);
    SetSweepAngle(sweep);
    return 1;
}

int32_t CBddArc::InvokeBridgeCallback(BridgeCallback callback, float a, float b)
{
    return callback ? callback(this, a, b) : 0;
}

void CBddArc::UpdateExtents(CEG* /*engine*/, float box[4])
{
    float xs, ys, xe, ye;
    ArcEndPoints(m_cx, m_cy, m_start, m_radius, m_sweep, &xs, &ys, &xe, &ye);
    Widen(box, xs, ys);
    // Together with the ends, 81 points stand for the arc: on a full circle they lie 4.5 degrees
    // apart, so the box can fall short of the true one by less than a thousandth of the radius.
    for (int32_t i = 1; i < 80; ++i)
    {
        const float a = m_start + static_cast<float>(i) * m_sweep / 80.0f;
        Widen(box, m_cx + m_radius * CosDegF(a), m_cy + m_radius * SinDegF(a));
    }
    Widen(box, xe, ye);
}

// The pieces grow with the sweep and the square root of the radius: radius 100 and sweep 90 give
// 0.25 * 10 * 20 = 50. The least is 3.
int32_t CBddArc::FlatteningPieces(float radius, float sweep)
{
    const auto root = static_cast<float>(std::sqrt(static_cast<double>(std::fabs(radius))));
    const float n = std::fabs(sweep / 360.0f) * root * 20.0f;
    // Negated to catch NaN too, and tested before the conversion, as a float too large for an
    // integer has no defined result.
    if (!(n < kMaxFlatteningPieces))
        return std::isnan(n) ? 3 : static_cast<int32_t>(kMaxFlatteningPieces);
    return std::max(3, static_cast<int32_t>(n));
}

// Without a pattern the result is a list with one copy of the arc, or null when bridgedOnly is set
// and there is no bridge table. With a pattern, and perforation asked for, the arc is flattened
// into n chords that GestBddPerforePolyligne perforates.
CListe* CBddArc::Explode(int32_t perforation, int32_t bridgedOnly)
{
    if (!GetPerfo() && (!bridgedOnly || m_bridges.HasTable()))
    {
        // A copy of its own class, as the database walk's clone makes it: under its own type code only.
        if (GetType() != des99::kTypeArc)
            return nullptr;
        auto* copy = new CBddArc;
        copy->CopyFrom(this);
        auto* list = new CListe;
        list->AddReference(copy);
        return list;
    }
    if (!perforation || !GetPerfo())
        return nullptr;
    const int32_t n = FlatteningPieces(m_radius, m_sweep);
    try
    {
        std::vector<PolylinePoint> points(static_cast<size_t>(n) + 1);
        for (int32_t i = 0; i <= n; ++i)
        {
            const float a = m_start + static_cast<float>(i) * m_sweep / static_cast<float>(n);
            points[static_cast<size_t>(i)] = {m_cx + m_radius * CosDegF(a), m_cy + m_radius * SinDegF(a)};
        }
        const CPerfo pattern(*GetPerfo());
        return GestBddPerforePolyligne(points.data(), n + 1, GetLayer(), GetLineType(), GetGroup(), pattern);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

CBddArc* CBddArc::CopyFrom(CBddArc* other)
{
    if (!other || other == this)
        return this;
    CopyEntityValues(*this, *other);
    // A start below 0, as the tools make it, stays as the source holds it: the same arc, and a
    // copy (an undo step) equal to its source.
    if (!(GetLocks() & des99::kLockAngle) && std::isfinite(other->m_start))
        m_start = other->m_start;
    SetAuxAndSweep(other->GetAux1(), other->GetAux2(), other->GetSweepAngle());
    // After the start angle: set sooner, a source's angle lock would keep the start above from
    // being taken over.
    SetLocks(other->GetLocks());
    SetPerfo(other->GetPerfo());
    m_bridges.CopyFrom(other->m_bridges);
    return this;
}

// Turns the arc round in place: start 10 with sweep -30 becomes start 340 with sweep 30. The sweep
// is taken from m_sweep, which must hold the negative value before the call.
void CBddArc::TurnCounterClockwise(float start)
{
    const des99::ArcAngles turned = des99::PositiveArcSweep(start, m_sweep);
    m_start = turned.start;
    RaiseAngle(m_start); // past the angle lock: the arc keeps its place
    m_sweep = turned.sweep;
}

int32_t CBddArc::ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending)
{
    if (mode != 1)
    {
        // A record without an angle tag must not turn on the start of one read before.
        m_recordStart = 0.0f;
        return CBdd::ReadWriteDes(file, mode, end, pending);
    }
    if (!file || !(m_sweep < 0.0f))
        return CBdd::ReadWriteDes(file, mode, end, pending);
    // The record carries the turned start as computed; the entity keeps it raised to 0 or above,
    // whatever the angle lock, so that it stays the same arc.
    const des99::ArcAngles turned = des99::PositiveArcSweep(m_start, m_sweep);
    m_start = turned.start;
    m_sweep = turned.sweep;
    // Its destructor runs on leaving, after the record is written and on an exception as well, so
    // the file gets the start before it is raised.
    struct RaiseAfterwards
    {
        float& start;
        ~RaiseAfterwards() { RaiseAngle(start); }
    };
    const RaiseAfterwards raise{m_start};
    return CBdd::ReadWriteDes(file, mode, end, pending);
}

int32_t CBddArc::WriteOwnTags(CFile& file)
{
    m_bridges.Write(file);
    const int32_t result = WritePerfoRecord(file);
    if (result != 0)
        return result;
    // The sweep follows the angle, which the common tags have already written; ReadOwnTag relies
    // on that order when it meets a negative sweep.
    RecordWriter(file).WriteTagF32(des99::kTagArcSweep, m_sweep);
    return 0;
}

bool CBddArc::ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& /*pending*/, int32_t& result)
{
    float value = 0.0f;
    switch (tag)
    {
    case des99::kTagAngle:
    case des99::kTagArcSweep:
        if (!in.ReadF32(value))
        {
            result = des99::kResultShortRead;
            return true;
        }
        result = 0;
        if (tag == des99::kTagAngle)
        {
            // Kept as read, since SetAngle may raise it or, under the lock, refuse it.
            m_recordStart = value;
            SetAngle(value);
        }
        else
        {
            m_sweep = value;
            if (value < 0.0f)
                TurnCounterClockwise(m_recordStart);
        }
        return true;
    case des99::kTagBridges:
        result = m_bridges.Read(in);
        return true;
    case des99::kTagPerforation:
        result = ReadPerfoRecord(in);
        return true;
    default:
        return false;
    }
}

void CBddArc::DrawPiece(CDC* dc, CEG* engine, float start, float sweep, int32_t bridgeCount, float bridgeLength) const
{
    float x1, y1, x2, y2;
    ArcEndPoints(m_cx, m_cy, start, m_radius, sweep, &x1, &y1, &x2, &y2);
    DrawArc(dc, engine, x1, y1, x2, y2, m_cx, m_cy, m_radius, start, sweep, bridgeCount, bridgeLength);
}

// Draws the pattern as a row of separate arcs. Skip and cut lengths turn into angles by the
// radius: at radius 57.3 one unit is about one degree, so skip 2 and cut 3 over a sweep of 11 draw
// 2 to 5 and 7 to 10.
void CBddArc::DrawPerforated(CDC* dc, CEG* engine) const
{
    const LineType lt = GetLineType();
    if (lt == LineTypes::PerfoCrease)
    {
        SelectPen(dc, LineTypes::Crease);
        DrawPiece(dc, engine, m_start, m_sweep);
    }
    SelectPen(dc, OutputDeviceCode == kDeviceHpgl ? lt : LineTypes::Cut);
    float s = static_cast<float>(GetPerfo()->GetSkip());
    float t = static_cast<float>(GetPerfo()->GetCut());
    // A length of zero becomes 0.5, so that neither the gaps nor the cuts vanish.
    if (s == 0.0f)
        s = 0.5f;
    if (t == 0.0f)
        t = 0.5f;
    // A negative length makes the row start with a cut instead: skip -2 and cut 3 over 11 draw 0
    // to 3, 5 to 8 and the rest, 10 to 11.
    const bool startsWithSkip = s >= 0.0f && t >= 0.0f;
    // The pattern keeps its lengths along the arc: skip and cut become angles.
    double skip = std::fabs(s) / m_radius / kRadiansPerDegree;
    double cut = std::fabs(t) / m_radius / kRadiansPerDegree;
    double z = startsWithSkip ? skip : 0.0;
    const double size = std::fabs(m_sweep);
    // An infinite or NaN quotient ends here as well, before the loop below could run without end.
    if (!(size / (skip + cut) < kMaxPerforationPatterns))
    {
        DrawPiece(dc, engine, m_start, m_sweep);
        return;
    }
    if (m_sweep < 0.0f)
    {
        z = -z;
        skip = -skip;
        cut = -cut;
    }
    while (!(size < std::fabs(z + cut)))
    {
        DrawPiece(dc, engine, static_cast<float>(m_start + z), static_cast<float>(cut));
        z += cut + skip;
    }
    if (!startsWithSkip && size > std::fabs(z))
        DrawPiece(dc, engine, static_cast<float>(m_start + z), static_cast<float>(m_sweep - z));
}

void CBddArc::DrawBridged(CDC* dc, CEG* engine) const
{
    const LineType lt = GetLineType();
    SelectPen(dc, lt);
    const int32_t n = m_bridges.HeldCount();
    if (IsDieMakingDevice(OutputDeviceCode))
    {
        // Such a device gets the arc whole, with the number of bridges and one length for all of
        // them: the first bridge's width, 5 degrees at radius 100 being 8.73.
        const double width = n > 0 ? m_bridges.Width(0) : 0.0f;
        DrawPiece(dc, engine, m_start, m_sweep, n, static_cast<float>(width * kRadiansPerDegree * m_radius));
        return;
    }
    // The gaps in the order the arc runs: a clockwise arc meets its bridges from the last.
    struct Opening
    {
        float from, width;
    };
    std::vector<Opening> openings;
    const bool clockwise = m_sweep < 0.0f;
    for (int32_t k = 0; k < n; ++k)
    {
        // Positions are fractions of the arc run counter-clockwise. A bridge at 0.25 lies at 22.5
        // degrees on start 0, sweep 90; on start 90, sweep -90, it is 90 - 0.75 * 90, the same
        // place. Nothing sorts the pairs here, so they must come in rising position.
        const int32_t i = clockwise ? n - 1 - k : k;
        const float position = clockwise ? 1.0f - m_bridges.Position(i) : m_bridges.Position(i);
        openings.push_back({m_start + position * m_sweep, m_bridges.Width(i)});
    }
    const float end = m_start + m_sweep;
    float from = m_start;
    std::vector<Gap> gaps;
    for (const Opening& o : openings)
    {
        // Counter-clockwise the piece ends where the gap starts; clockwise, at the gap's far end.
        const float to = clockwise ? o.from + o.width : o.from;
        DrawPiece(dc, engine, from, to - from);
        from = clockwise ? o.from : o.from + o.width;
        Gap gap{};
        ArcEndPoints(m_cx, m_cy, o.from, m_radius, o.width, &gap.x1, &gap.y1, &gap.x2, &gap.y2);
        gaps.push_back(gap);
    }
    DrawPiece(dc, engine, from, end - from);
    DrawBridgeGaps(dc, engine, lt, gaps);
}

int32_t CBddArc::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    const float cx = GetX();
    const float cy = GetY();
    const float radius = GetRadius();
    const float start = GetAngle();
    const float sweep = m_sweep;
    float x1, y1, x2, y2;
    ArcEndPoints(cx, cy, start, radius, sweep, &x1, &y1, &x2, &y2);
    const int32_t showControls = GetKernelState().alwaysShowControls;
    const auto whole = [&] { DrawArc(dc, engine, x1, y1, x2, y2, cx, cy, radius, start, sweep, 0, 0.0f); };
    const auto normal = [&] {
        // Bridges shown win over the perforation (a segment does the opposite).
        const bool bridged = GetKernelState().showBridgeGaps && m_bridges.HasTable();
        if (!bridged && IsPerforated(GetLineType()) && GetPerfo())
            DrawPerforated(dc, engine);
        else if (bridged)
            DrawBridged(dc, engine);
        else
        {
            SelectPen(dc, GetLineType());
            whole();
        }
    };
    const int32_t drawn = DrawDisplayMode(
        dc, mode, GetLineType(), showControls, IsMarked() || showControls, IsMarked(), normal, whole,
        [&] { EraseArcMarks(dc, engine, cx, cy, radius, start, sweep); },
        [&] { HighlightArcMarks(dc, engine, cx, cy, radius, start, sweep); },
        [&] { DrawArcPolyline(dc, engine, x1, y1, x2, y2, cx, cy, radius, start, sweep); });
    if (drawn >= 0)
        return drawn;
    switch (mode)
    {
    case 10:
    {
        int32_t distance = 0;
        if (!HitTestArc(selection, cx, cy, radius, start, sweep, &distance))
            return 0;
        selection->AddEntity(this, distance);
        return 1;
    }
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    {
        using Test = int32_t (*)(CSelect*, float, float, float, float, float, float, float, float, float);
        // Indexed by mode - 11, so the order must match the modes: 11 and 14 test crossing, 12 and
        // 13 inside, 15 to 18 the sides of a line.
        static constexpr Test tests[] = {ArcCrossesWindow, ArcInsideWindow, ArcInsideWindow, ArcCrossesWindow,
                                         ArcAboveLine,     ArcBelowLine,    ArcLeftOfLine,   ArcRightOfLine};
        if (!selection)
            return 0;
        // In mode 13 an arc inside the window is met and left out, and one that is not is
        // selected.
        const bool met = tests[mode - 11](selection, cx, cy, x1, y1, x2, y2, radius, start, sweep) != 0;
        // Modes 13 and 14 select what fails the window test.
        if (met == (mode == 13 || mode == 14))
            return 0;
        selection->AddEntity(this, 0);
        return 1;
    }
    default:
        return 1;
    }
}
