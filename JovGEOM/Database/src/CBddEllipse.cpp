/*
 * Models an elliptical arc by its centre, angle and radius, reached through the entity's common
 * accessors, plus a sweep, start and ratio of its own. Display hands these values to the arc
 * drawing routines, while selection and extents work on a chain of straight chords whose points
 * come from GetPointAt. Draw is the entry for both uses: it offers the mode to DrawDisplayMode
 * first and turns to SelectOnChords when a selection mode is left over. Sweep, start and ratio are
 * saved as tags of their own, followed by the perforation record.
 */
#include <Database/CBddEllipse.h>

#include "EntityCopy.h"
#include "OutlineDrawing.h"

#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CDC.h>
#include <Geometry/MathFunctions.h>
#include <Database/CSelect.h>
#include <Output/DrawPrimitives.h>
#include <Output/KernelState.h>
#include <Database/PickTests.h>

#include <algorithm>
#include <cmath>

namespace
{
using namespace OutlineDrawing;

// A corrupt sweep must not make the tests walk without end.
constexpr float kMaxChords = 1e6f;
} // namespace

CBddEllipse::CBddEllipse() : CBdd(des99::kTypeEllipse) { InitialiseGeometry(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f); }

// All seven shape values are floats, so the compiler accepts them in a wrong order. Sweep, start
// and ratio come first here, ahead of the position that CBddPoint and CBddSeg begin with.
CBddEllipse::CBddEllipse(float sweep, float start, float ratio, float x, float y, float angle, float radius,
                         int32_t hidden, const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeEllipse, hidden, associations, layer, lineType, group)
{
    InitialiseGeometry(sweep, start, ratio, x, y, angle, radius);
}

CBddEllipse::CBddEllipse(float sweep, float start, float ratio, float x, float y, float angle, float radius,
                         int32_t hidden, const CAsso& association, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeEllipse, hidden, association, layer, lineType, group)
{
    InitialiseGeometry(sweep, start, ratio, x, y, angle, radius);
}

CBddEllipse::CBddEllipse(float sweep, float start, float ratio, float x, float y, float angle, float radius,
                         int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeEllipse, hidden, kind, target, layer, lineType, group)
{
    InitialiseGeometry(sweep, start, ratio, x, y, angle, radius);
}

CBddEllipse::~CBddEllipse() = default;

// Sweep, start and ratio are stored as given. A negative sweep keeps its sign, and the chords then
// run backwards from the start.
void CBddEllipse::InitialiseGeometry(float sweep, float start, float ratio, float x, float y, float angle, float radius)
{
    SetX(x);
    SetY(y);
    SetAngle(angle);
    SetRadius(radius);
    m_sweep = sweep;
    m_start = start;
    m_ratio = ratio;
}

void CBddEllipse::GetPointAt(float t, float& x, float& y) const
{
    EllipsePoint(GetX(), GetY(), GetAngle(), GetRadius(), m_ratio, t, &x, &y);
}

int32_t CBddEllipse::GetChordCount() const
{
    // Eighty chords make a full turn, one for every 4.5 degrees: a sweep of 90 gives 20, one of
    // -180 gives 40. Below 4.5 degrees the count is 0, so callers must cope with an arc that has
    // no chords.
    const float n = 80.0f * std::fabs(m_sweep) / 360.0f;
    // The comparison is negated so that NaN lands here too. Both cases must be sorted out before
    // the cast, because converting NaN or a value beyond int32_t to an integer is undefined.
    if (!(n < kMaxChords))
        return std::isnan(n) ? 0 : static_cast<int32_t>(kMaxChords);
    return static_cast<int32_t>(n);
}

void CBddEllipse::GetChordPoint(int32_t i, int32_t chords, float& x, float& y) const
{
    // The parameter is relative to the ellipse's own angle, hence the subtraction. With start 30,
    // angle 10 and sweep 90 it begins at 20 and, over 20 chords of 4.5, ends at 110.
    const float first = m_start - GetAngle();
    // A count of 0 must not be divided by; with a step of 0, point 0 is still the start of the
    // arc.
    const float step = chords > 0 ? m_sweep / static_cast<float>(chords) : 0.0f;
    GetPointAt(first + static_cast<float>(i) * step, x, y);
}

void CBddEllipse::UpdateExtents(CEG* /*engine*/, float box[4])
{
    // A sweep past one turn covers no more of the ellipse: the box of one turn's chords is the
    // box, and a damaged sweep of millions of degrees costs no more than a full ellipse.
    const float sweep = std::isnan(m_sweep) ? 0.0f : std::clamp(m_sweep, -360.0f, 360.0f);
    const float n = 80.0f * std::fabs(sweep) / 360.0f;
    // The limited sweep gives at most 80 chords, so this cast needs none of the guards in
    // GetChordCount.
    const int32_t m = static_cast<int32_t>(n);
    const float first = m_start - GetAngle();
    const float step = m > 0 ? sweep / static_cast<float>(m) : 0.0f;
    GetPointAt(first, box[0], box[1]);
    box[2] = box[0];
    box[3] = box[1];
    for (int32_t i = 1; i <= m; ++i)
    {
        float x, y;
        // Computing the parameter from the index keeps rounding errors from adding up along the
        // arc, and i == m lands on its far end.
        GetPointAt(first + static_cast<float>(i) * step, x, y);
        box[0] = std::min(box[0], x);
        box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], x);
        box[3] = std::max(box[3], y);
    }
}

// Null or the entity itself changes nothing. A field added to this class has to be copied here by
// hand, as sweep, start and ratio are.
CBddEllipse* CBddEllipse::CopyFrom(CBddEllipse* other)
{
    if (!other || other == this)
        return this;
    CopyEntityValues(*this, *other);
    m_sweep = other->m_sweep;
    m_start = other->m_start;
    m_ratio = other->m_ratio;
    SetLocks(other->GetLocks());
    SetPerfo(other->GetPerfo());
    return this;
}

// ReadOwnTag is the counterpart: a tag written here needs a branch there. The returned code is
// that of the perforation record alone.
int32_t CBddEllipse::WriteOwnTags(CFile& file)
{
    RecordWriter out(file);
    out.WriteTagF32(des99::kTagEllipseStart, m_start);
    out.WriteTagF32(des99::kTagEllipseSweep, m_sweep);
    out.WriteTagF32(des99::kTagEllipseRatio, m_ratio);
    return WritePerfoRecord(file);
}

bool CBddEllipse::ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& /*pending*/, int32_t& result)
{
    float* field = tag == des99::kTagEllipseStart   ? &m_start
                   : tag == des99::kTagEllipseSweep ? &m_sweep
                   : tag == des99::kTagEllipseRatio ? &m_ratio
                                                    : nullptr;
    if (field)
    {
        // A short read still counts as handled: true says the tag belongs to this class, and
        // result carries the failure.
        result = in.ReadF32(*field) ? 0 : des99::kResultShortRead;
        return true;
    }
    if (tag == des99::kTagPerforation)
    {
        result = ReadPerfoRecord(in);
        return true;
    }
    // A foreign tag leaves both the reader and result untouched.
    return false;
}

int32_t CBddEllipse::SelectOnChords(int32_t mode, CSelect* selection)
{
    if (!selection)
        return 0;
    const int32_t m = GetChordCount();
    float x0, y0;
    GetChordPoint(0, m, x0, y0);
    // Modes 12 and 14 decide on the first chord that fails them; the others on the first that
    // meets their test (mode 13: fails the window).
    const bool selectsOnMeeting = mode != 12 && mode != 14;
    // Only the hit test of mode 10 fills this in; the other modes add the entity with a distance
    // of 0.
    int32_t distance = 0;
    for (int32_t i = 1; i <= m; ++i)
    {
        float x1, y1;
        GetChordPoint(i, m, x1, y1);
        bool met = false;
        switch (mode)
        {
        case 10:
            met = HitTestSegment(selection, x0, y0, x1, y1, &distance) != 0;
            break;
        case 11:
        case 12:
        {
            int32_t flag = 0;
            met = SegmentCrossesWindow(selection, x0, y0, x1, y1, &flag) != 0;
            break;
        }
        case 13:
        case 14:
        {
            int32_t flag = 0;
            met = SegmentCrossesWindow(selection, x0, y0, x1, y1, &flag) == 0;
            break;
        }
        case 15:
            met = SegmentAboveLine(selection, x0, y0, x1, y1) != 0;
            break;
        case 16:
            met = SegmentBelowLine(selection, x0, y0, x1, y1) != 0;
            break;
        case 17:
            met = SegmentLeftOfLine(selection, x0, y0, x1, y1) != 0;
            break;
        // Draw lets only modes 10 to 18 through, so for its calls this branch is mode 18.
        default:
            met = SegmentRightOfLine(selection, x0, y0, x1, y1) != 0;
            break;
        }
        if (selectsOnMeeting && met)
        {
            selection->AddEntity(this, mode == 10 ? distance : 0);
            return 1;
        }
        if (!selectsOnMeeting && !met)
            return 0;
        x0 = x1;
        y0 = y1;
    }
    // No chord has decided the matter early. For modes 12 and 14 that means success, since no
    // chord failed, and this also holds when there was no chord to test.
    if (selectsOnMeeting)
        return 0;
    selection->AddEntity(this, 0);
    return 1;
}

void CBddEllipse::DrawMarks(CDC* dc, CEG* engine, bool centre) const
{
    float xs, ys, xe, ye;
    // This call takes m_start as stored, whereas GetPointAt expects the angle to be subtracted
    // already.
    EllipseArcEndPoints(GetX(), GetY(), GetAngle(), GetRadius(), m_sweep, m_start, m_ratio, &xs, &ys, &xe, &ye);
    if (centre)
        DrawSquareMark(dc, engine, GetX(), GetY(), 3);
    DrawSquareMark(dc, engine, xs, ys, 3);
    DrawSquareMark(dc, engine, xe, ye, 3);
}

int32_t CBddEllipse::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    const int32_t showControls = GetKernelState().alwaysShowControls;
    const auto arc = [&] {
        DrawEllipseArc(dc, engine, GetX(), GetY(), GetAngle(), GetRadius(), m_sweep, m_start, m_ratio);
    };
    // A negative result means the mode was not dealt with as a display mode. Of the two mark
    // callbacks, the first leaves out the centre while controls are always shown, and the second
    // includes it.
    const int32_t drawn = DrawDisplayMode(
        dc, mode, GetLineType(), showControls, IsMarked() || showControls, IsMarked(),
        [&] {
            SelectPen(dc, GetLineType());
            arc();
        },
        arc, [&] { DrawMarks(dc, engine, !showControls); }, [&] { DrawMarks(dc, engine, true); },
        [&] { DrawEllipseArcScreen(dc, engine, GetX(), GetY(), GetAngle(), GetRadius(), m_sweep, m_start, m_ratio); });
    if (drawn >= 0)
        return drawn;
    return mode >= 10 && mode <= 18 ? SelectOnChords(mode, selection) : 1;
}
