/*
 * Models a straight line by its middle, direction and half length, where a half length of FLT_MAX
 * stands for a line without ends. Ends derives the two end points on demand and keeps them until
 * the geometry changes, which is why code that alters the fields later calls Moved. Draw picks the
 * end points, using the view's window for an endless line, and then draws a plain, perforated or
 * bridged line or runs a selection test on them. The setters respect locks, while reading from a
 * file writes straight into the fields.
 */
#include <Database/CBddSeg.h>

#include "EntityCopy.h"
#include "OutlineDrawing.h"

#include <Database/CPerfo.h>
#include <Database/RecordReader.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CDC.h>
#include <Geometry/MathFunctions.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/KernelState.h>
#include <Output/OutputDeviceCode.h>
#include <Output/PenTables.h>
#include <Database/PickTests.h>
#include <Output/WhiteBackgroundFlag.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace
{
using namespace OutlineDrawing;

// A row of cuts longer than this many patterns is drawn as one line: a corrupt half length must
// not keep the view busy for ever.
constexpr double kMaxPerforationPatterns = 1e7;

// A bridge count of 0 asks for an unbroken stroke; the pen must have been selected before.
void Line(CDC* dc, CEG* engine, float x1, float y1, float x2, float y2)
{
    DrawSegmentBridged(dc, engine, x1, y1, x2, y2, 0, 0.0f);
}
} // namespace

CBddSeg::CBddSeg() : CBdd(des99::kTypeSegment) {}

CBddSeg::CBddSeg(float x, float y, float angle, float halfLength, int32_t hidden, const CListAsso& associations,
                 uint8_t layer, LineType lineType, uint8_t group, int32_t aux1, int32_t aux2)
    : CBdd(des99::kTypeSegment, hidden, associations, layer, lineType, group)
{
    InitialiseGeometry(x, y, angle, halfLength, aux1, aux2);
}

CBddSeg::CBddSeg(float x, float y, float angle, float halfLength, int32_t hidden, const CAsso& association,
                 uint8_t layer, LineType lineType, uint8_t group, int32_t aux1, int32_t aux2)
    : CBdd(des99::kTypeSegment, hidden, association, layer, lineType, group)
{
    InitialiseGeometry(x, y, angle, halfLength, aux1, aux2);
}

CBddSeg::CBddSeg(float x, float y, float angle, float halfLength, int32_t hidden, uint8_t kind, CBdd* target,
                 uint8_t layer, LineType lineType, uint8_t group, int32_t aux1, int32_t aux2)
    : CBdd(des99::kTypeSegment, hidden, kind, target, layer, lineType, group)
{
    InitialiseGeometry(x, y, angle, halfLength, aux1, aux2);
}

CBddSeg::~CBddSeg() = default;

// The fields are set directly, so neither the locks nor the raising of negative angles in SetAngle
// applies here.
void CBddSeg::InitialiseGeometry(float x, float y, float angle, float halfLength, int32_t aux1, int32_t aux2)
{
    m_cx = x;
    m_cy = y;
    m_angle = angle;
    m_halfLength = std::fabs(halfLength);
    m_aux1 = aux1;
    m_aux2 = aux2;
    // After the base has set the flag from the line type: the half length decides.
    SetFinite(halfLength == FLT_MAX ? 0 : 1);
    // A perforated line type needs a perforation record, because Draw falls back to another style
    // when GetPerfo() gives none.
    if (IsPerforated(GetLineType()))
        SetPerfo(&DefaultPerfo());
}

// A locked radius is left alone without any report to the caller. FLT_MAX makes the line endless,
// and any other value makes it finite again.
void CBddSeg::SetRadius(float r)
{
    if (GetLocks() & des99::kLockRadius)
        return;
    m_halfLength = std::fabs(r);
    SetFinite(r == FLT_MAX ? 0 : 1);
    Moved();
}

void CBddSeg::SetAngle(float a)
{
    if (GetLocks() & des99::kLockAngle)
        return;
    // For example, -450 becomes -90 and then 270. An exact multiple such as -720 leaves -0, which
    // the last addition turns into 0. Angles of 360 and more are not reduced here.
    if (a < 0.0f)
    {
        // Whole turns at once: repeated addition would never end for a huge negative angle.
        a = std::fmod(a, 360.0f);
        if (a < 0.0f)
            a += 360.0f;
        a += 0.0f; // -0 becomes 0
    }
    m_angle = a;
    Moved();
}

// Derives the stored form from two end points: (0, 0) to (10, 0) gives the middle (5, 0), angle 0
// and half length 5.
int32_t CBddSeg::SetFromEnds(float x1, float y1, float x2, float y2)
{
    const float mx = (x1 + x2) / 2.0f;
    const float my = (y1 + y2) / 2.0f;
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
    if (angle < 0.0f)
        angle += 360.0f;
    angle = NormalizeAngle360(angle);
    // This test has to come before the first setter, so that a refused change leaves the line
    // exactly as it was. A deviation below 0.1 degrees is let through, which absorbs rounding in
    // the computed angle.
    if ((GetLocks() & des99::kLockAngle) && std::fabs(static_cast<double>(angle) - static_cast<double>(m_angle)) >= 0.1)
        return 0;
    SetX(mx);
    SetY(my);
    SetRadius(length / 2.0f);
    SetAngle(angle);
    return 1;
}

// Without a callback the answer is 0; otherwise the callback's own result is passed on.
int32_t CBddSeg::InvokeBridgeCallback(BridgeCallback callback, float a, float b)
{
    return callback ? callback(this, a, b) : 0;
}

void CBddSeg::UpdateExtents(CEG* /*engine*/, float box[4])
{
    // Construction lines leave the box untouched, so they never enlarge the extents.
    if (GetLineType() == LineTypes::Construction)
        return;
    // The ends kept for the frames that follow: a drawing's extents are asked at every open.
    float x1, y1, x2, y2;
    Ends(x1, y1, x2, y2);
    box[0] = std::min({box[0], x1, x2});
    box[1] = std::min({box[1], y1, y2});
    box[2] = std::max({box[2], x1, x2});
    box[3] = std::max({box[3], y1, y2});
}

// Returns a new list holding one new copy of the line, or null when there is nothing to hand out:
// for a line with a perforation record, for one without a bridge table when only bridged lines are
// wanted, and for another type code.
CListe* CBddSeg::Explode(int32_t /*perforation*/, int32_t bridgedOnly)
{
    if (GetPerfo())
        return nullptr;
    if (bridgedOnly && !m_bridges.HasTable())
        return nullptr;
    // A copy of its own class, as the database walk's clone makes it: under its own type code only.
    if (GetType() != des99::kTypeSegment)
        return nullptr;
    auto* copy = new CBddSeg;
    copy->CopyFrom(this);
    auto* list = new CListe;
    list->AddReference(copy);
    return list;
}

CBddSeg* CBddSeg::CopyFrom(CBddSeg* other)
{
    if (!other || other == this)
        return this;
    CopyEntityValues(*this, *other);
    SetAux(other->GetAux1(), other->GetAux2());
    SetLocks(other->GetLocks());
    SetPerfo(other->GetPerfo());
    // The bridge table is copied through its own method, after the values that both entities have
    // in common.
    m_bridges.CopyFrom(other->m_bridges);
    return this;
}

int32_t CBddSeg::ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending)
{
    const int32_t result = CBdd::ReadWriteDes(file, mode, end, pending);
    // ReadOwnTag clears the flag as soon as it meets an endless radius. Repeating it after the
    // base has finished makes the outcome independent of whatever the base sets later in the
    // record.
    if (mode != 1 && m_halfLength == FLT_MAX)
        SetFinite(0);
    return result;
}

int32_t CBddSeg::WriteOwnTags(CFile& file)
{
    m_bridges.Write(file);
    return WritePerfoRecord(file);
}

// True means the tag was recognised, even if reading it failed; result then tells success from
// failure. An unknown tag consumes nothing and leaves result alone.
bool CBddSeg::ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& /*pending*/, int32_t& result)
{
    float value = 0.0f;
    switch (tag)
    {
    case des99::kTagX:
    case des99::kTagY:
    case des99::kTagAngle:
    case des99::kTagRadius:
        // Straight into the fields: no lock, no absolute value, no raising of the direction.
        if (!in.ReadF32(value))
        {
            result = des99::kResultShortRead;
            return true;
        }
        if (tag == des99::kTagX)
            m_cx = value;
        else if (tag == des99::kTagY)
            m_cy = value;
        else if (tag == des99::kTagAngle)
            m_angle = value;
        else
        {
            m_halfLength = value;
            if (value == FLT_MAX)
                SetFinite(0);
        }
        // The fields were written without their setters, so the kept end points have to be given
        // up here.
        Moved();
        result = 0;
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

// Although const, this fills the kept end points on the first call after a change. For an endless
// line Draw does not use it, since those ends depend on the window.
void CBddSeg::Ends(float& x1, float& y1, float& x2, float& y2) const
{
    if (!m_endsKnown)
    {
        SegmentEndsFromMiddle(m_cx, m_cy, m_angle, m_halfLength, &m_ends[0], &m_ends[1], &m_ends[2], &m_ends[3]);
        m_endsKnown = true;
    }
    x1 = m_ends[0];
    y1 = m_ends[1];
    x2 = m_ends[2];
    y2 = m_ends[3];
}

void CBddSeg::DrawLine(CDC* dc, CEG* engine, float x1, float y1, float x2, float y2) const
{
    SelectPen(dc, GetLineType());
    Line(dc, engine, x1, y1, x2, y2);
}

// The caller must have checked that GetPerfo() is not null. The half length is passed in because
// Draw replaces that of an endless line with one that fits the view.
void CBddSeg::DrawPerforated(CDC* dc, CEG* engine, float x1, float y1, float x2, float y2, float halfLength) const
{
    const LineType lt = GetLineType();
    // The crease goes down over the full length first, and the cuts are then drawn on top of it.
    if (lt == LineTypes::PerfoCrease)
    {
        SelectPen(dc, LineTypes::Crease);
        Line(dc, engine, x1, y1, x2, y2);
    }
    SelectPen(dc, OutputDeviceCode == kDeviceHpgl ? lt : LineTypes::Cut);
    float s = static_cast<float>(GetPerfo()->GetSkip());
    float t = static_cast<float>(GetPerfo()->GetCut());
    // Zero is replaced before the signs are looked at, so the pattern length s + t used as a
    // divisor below cannot be 0.
    if (s == 0.0f)
        s = 0.5f;
    if (t == 0.0f)
        t = 0.5f;
    // The signs carry a choice: two positive values begin the line with a skip, while a negative
    // one begins it with a cut. Only the magnitudes matter after that.
    const bool startsWithSkip = s >= 0.0f && t >= 0.0f;
    float r = startsWithSkip ? s : 0.0f;
    s = std::fabs(s);
    t = std::fabs(t);
    const float length = 2.0f * halfLength;
    const double patterns = static_cast<double>(length) / static_cast<double>(s + t);
    // Both tests also catch an endless line that got no window, as doubling FLT_MAX gives
    // infinity. The cast to int32_t below relies on the limit.
    if (!std::isfinite(length) || !(patterns < kMaxPerforationPatterns))
    {
        Line(dc, engine, x1, y1, x2, y2);
        return;
    }
    const int32_t k = static_cast<int32_t>(length / (s + t));
    // The pattern begins and ends with the same kind of piece, so that kind occurs once more than
    // the other. The total is 2k + 1 and can never be 0 as a divisor.
    const int32_t skips = k + (startsWithSkip ? 1 : 0);
    const int32_t cuts = k + (startsWithSkip ? 0 : 1);
    // Spreads the remainder over all pieces. Length 100 with skip 3 and cut 5 gives k = 12, so 13
    // skips and 12 cuts fill 99, and each piece grows by 0.04. Starting with a cut, 12 skips and
    // 13 cuts need 101, and each piece shrinks by 0.04.
    const float leftover =
        (length - (static_cast<float>(skips) * s + static_cast<float>(cuts) * t)) / static_cast<float>(skips + cuts);
    s += leftover;
    t += leftover;
    const float c = CosDegF(m_angle);
    const float sn = SinDegF(m_angle);
    while (!(static_cast<double>(length) < static_cast<double>(r) + static_cast<double>(t)))
    {
        // On a line of length 1 with skip -1 and cut 8, the one cut shrinks to 1 and the skip
        // becomes -6. The cut is drawn, and the negative pattern length of -5 then ends the loop.
        Line(dc, engine, x1 + r * c, y1 + r * sn, x1 + (r + t) * c, y1 + (r + t) * sn);
        // A cut longer than the rest of the line leaves a pattern that cannot advance.
        if (!(s + t > 0.0f))
            return;
        r = r + t + s;
    }
    // Rounding can push the end of the last cut just past the length, so that the loop leaves it
    // out. It is drawn here up to the exact end point.
    if (!startsWithSkip && length > r)
        Line(dc, engine, x1 + r * c, y1 + r * sn, x2, y2);
}

void CBddSeg::DrawBridged(CDC* dc, CEG* engine, float x1, float y1, float x2, float y2, float halfLength) const
{
    const LineType lt = GetLineType();
    SelectPen(dc, lt);
    const int32_t n = m_bridges.HeldCount();
    const uint16_t device = OutputDeviceCode;
    // These devices get the whole line with a bridge count and the width of the first bridge,
    // instead of separate strokes.
    if (IsDieMakingDevice(device))
    {
        DrawSegmentBridged(dc, engine, x1, y1, x2, y2, n, n > 0 ? m_bridges.Width(0) : 0.0f);
        return;
    }
    const float c = CosDegF(m_angle);
    const float sn = SinDegF(m_angle);
    const float length = 2.0f * halfLength;
    std::vector<Gap> gaps;
    for (int32_t i = 0; i < n; ++i)
    {
        // A position is a fraction of the full length and marks where the gap begins, not its
        // middle. On a line of length 200, position 0.25 with width 6 leaves out the stretch from
        // 50 to 56.
        const float from = length * m_bridges.Position(i);
        const float to = from + m_bridges.Width(i);
        gaps.push_back({x1 + from * c, y1 + from * sn, x1 + to * c, y1 + to * sn});
    }
    float fromX = x1;
    float fromY = y1;
    // Each stroke runs from the end of one gap to the start of the next, so the bridges must be
    // held in ascending order along the line.
    for (const Gap& gap : gaps)
    {
        Line(dc, engine, fromX, fromY, gap.x1, gap.y1);
        fromX = gap.x2;
        fromY = gap.y2;
    }
    Line(dc, engine, fromX, fromY, x2, y2);
    DrawBridgeGaps(dc, engine, lt, gaps);
}

void CBddSeg::DrawSideMarker(CDC* dc, CEG* engine) const
{
    if (!HasSideMarker() || !dc)
        return;
    const float a = m_angle;
    // Picks the perpendicular that points up or to the right, so that reversing the line keeps the
    // arrow on the same side: angles 0 and 180 both give 90.
    const float across = ((a < 45.0f && a > -135.0f) || a >= 225.0f) ? a + 90.0f : a - 90.0f;
    DrawDirectionArrow(dc, engine, m_cx, m_cy, across, 3.0f * static_cast<float>(GetKernelState().defaultTextHeight));
}

// True only if mode 0 comes down to the single stroke of DrawLine. Whatever is added to that mode
// in Draw needs a matching condition here.
bool CBddSeg::DrawsLineAlone() const
{
    const KernelState& kernel = GetKernelState();
    // As Draw's mode 0 decides, step by step.
    return GetRadius() != FLT_MAX && !(IsPerforated(GetLineType()) && GetPerfo()) &&
           !(kernel.showBridgeGaps && m_bridges.HasTable()) && !HasSideMarker() && !kernel.endMarks &&
           !kernel.alwaysShowControls;
}

int32_t CBddSeg::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    float halfLength = GetRadius();
    const float angle = GetAngle();
    float cx = GetX();
    float cy = GetY();
    if (halfLength == FLT_MAX)
    {
        // The window decides the length whenever there is something to draw on or select with.
        // Without an engine neither branch applies, and the half length stays at FLT_MAX.
        if ((dc || selection) && engine)
        {
            const float xMin = engine->GetWindowXMin();
            const float xMax = engine->GetWindowXMax();
            const float yMin = engine->GetWindowYMin();
            const float yMax = engine->GetWindowYMax();
            if (cx < xMin || cx > xMax || cy < yMin || cy > yMax)
            {
                // Along the line into the window, so that the stretch drawn crosses it.
                if (std::fabs(SinDegF(angle)) < 0.707f)
                {
                    // Below a sine of 0.707 the line is flatter than about 45 degrees, so the
                    // tangent stays near 1 at most. At angle 30 with the window's middle 100 to
                    // the right, cy rises by about 57.7.
                    const float mid = (xMin + xMax) / 2.0f;
                    cy = cy + (mid - cx) * TanDegF(angle);
                    cx = mid;
                }
                else
                {
                    // Steeper lines move to the middle height instead. The sine is at least 0.707
                    // here, so dividing by it is harmless where the tangent would grow without
                    // limit.
                    const float mid = (yMin + yMax) / 2.0f;
                    cx = cx + (mid - cy) * CosDegF(angle) / SinDegF(angle);
                    cy = mid;
                }
            }
            // Twice the larger side exceeds the window's diagonal, so from a middle inside the
            // window both ends lie outside it: a window of 300 by 200 gives 600 to either side.
            halfLength = 2.0f * std::max(std::fabs(engine->GetWindowWidth()), std::fabs(engine->GetWindowHeight()));
        }
        else if (OutputDeviceCode != kDeviceScreen && engine)
            halfLength = 2.0f * engine->DeviceToWorldLength(1280.0f);
    }
    // The ends of an endless line are worked out afresh, because they change with the window and
    // must not enter the kept ones.
    float x1, y1, x2, y2;
    if (GetRadius() == FLT_MAX)
        SegmentEndsFromMiddle(cx, cy, angle, halfLength, &x1, &y1, &x2, &y2);
    else
        Ends(x1, y1, x2, y2);
    const int32_t showControls = GetKernelState().alwaysShowControls;
    // The perforated style takes precedence over bridges, and the side marker follows whichever
    // style was drawn. A negative result means that the mode is left to the selection below.
    const int32_t drawn = DrawDisplayMode(
        dc, mode, GetLineType(), showControls, IsMarked() || showControls, IsMarked(),
        [&] {
            if (IsPerforated(GetLineType()) && GetPerfo())
                DrawPerforated(dc, engine, x1, y1, x2, y2, halfLength);
            else if (GetKernelState().showBridgeGaps && m_bridges.HasTable())
                DrawBridged(dc, engine, x1, y1, x2, y2, halfLength);
            else
                DrawLine(dc, engine, x1, y1, x2, y2);
            DrawSideMarker(dc, engine);
        },
        [&] {
            Line(dc, engine, x1, y1, x2, y2);
            DrawSideMarker(dc, engine);
        },
        [&] { EraseSegmentEndMarks(dc, engine, cx, cy, halfLength, angle); },
        [&] { HighlightSegmentEndMarks(dc, engine, cx, cy, halfLength, angle); },
        [&] {
            DrawLineScreen(dc, engine, x1, y1, x2, y2);
            DrawSideMarker(dc, engine);
        });
    if (drawn >= 0)
        return drawn;
    switch (mode)
    {
    case 10:
    {
        // The hit test reports how far away the line was, and the selection receives that distance
        // along with the entity.
        int32_t distance = 0;
        if (!HitTestSegment(selection, x1, y1, x2, y2, &distance))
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
        return SelectSegmentInMode(this, mode, selection, x1, y1, x2, y2);
    // Any other mode is answered with 1 and has no effect here.
    default:
        return 1;
    }
}
