/*
 * Keeps a hatched area as its own copy of boundary edges and fills it with parallel lines at a
 * given angle and spacing. The edges come from the associated entities; moves then change only
 * this copy, and changed associations are read again only while it is empty. Drawing and picking
 * turn the edges into a frame aligned with the hatch lines, scan it line by line and turn each
 * span back into drawing coordinates. The step between lines is kept from one fill to the next, so
 * a pick without an output tests the lines at the spacing last measured.
 */
#include <Compound/CBddHachure.h>

#include <Compound/OutlineLooks.h>
#include <Database/CFicAssoElt.h>
#include <Database/EntityCopy.h>
#include <Database/NotFiniteRecord.h>
#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CDC.h>
#include <Geometry/MathFunctions.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/OutputDeviceCode.h>
#include <Database/PickTests.h>
#include <Output/WhiteBackgroundFlag.h>

#include <cfloat>
#include <climits>
#include <cmath>

namespace
{
constexpr int32_t kMaxLines = 10000;
// One boundary piece in the record: int32 tag, byte kind, four float32.
constexpr uint64_t kPieceBytes = 21;
// Sine, cosine and the four extents.
constexpr uint32_t kFrameBytes = 24;
} // namespace

CBddHachure::CBddHachure() : CBdd(des99::kTypeHatch)
{
    ResetExtents();
    RebuildBoundary(CListAsso());
}

CBddHachure::CBddHachure(int32_t style, float spacing, float hatchAngle, float x, float y, float angle, float radius,
                         int32_t hidden, const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeHatch, hidden, associations, layer, lineType, group)
{
    Initialise(style, spacing, hatchAngle, x, y, angle, radius);
}

CBddHachure::CBddHachure(int32_t style, float spacing, float hatchAngle, float x, float y, float angle, float radius,
                         int32_t hidden, const CAsso& association, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeHatch, hidden, association, layer, lineType, group)
{
    Initialise(style, spacing, hatchAngle, x, y, angle, radius);
}

CBddHachure::CBddHachure(int32_t style, float spacing, float hatchAngle, float x, float y, float angle, float radius,
                         int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeHatch, hidden, kind, target, layer, lineType, group)
{
    Initialise(style, spacing, hatchAngle, x, y, angle, radius);
}

CBddHachure::~CBddHachure() = default;

void CBddHachure::Initialise(int32_t style, float spacing, float hatchAngle, float x, float y, float angle,
                             float radius)
{
    ResetExtents();
    SetAttribute1(style);
    SetSpacing(spacing);
    SetHatchAngle(hatchAngle);
    SetX(x);
    SetY(y);
    SetAngle(angle);
    SetRadius(radius);
    SetFinite(0);
    // The base constructor handles the associations before this class's overrides can run, so the
    // boundary has to be built here.
    if (m_boundary.GetCount() == 0)
        RebuildBoundary(GetAssoList());
}

// Inverted limits stand for no extents: a minimum or maximum taken over them yields the first
// point. The order is lowest v, lowest u, highest v, highest u, as Draw fills it.
void CBddHachure::ResetExtents()
{
    m_extents[0] = FLT_MAX;
    m_extents[1] = FLT_MAX;
    m_extents[2] = -FLT_MAX;
    m_extents[3] = -FLT_MAX;
}

// Takes degrees and keeps the sine and cosine in step with the angle. The fill uses only those
// two, so changing m_hatchAngle alone would not turn the lines.
void CBddHachure::SetHatchAngle(float angle)
{
    m_hatchAngle = angle;
    m_sine = SinDegF(angle);
    m_cosine = CosDegF(angle);
}

void CBddHachure::SetAssoTarget(uint8_t kind, CBdd* target)
{
    CBdd::SetAssoTarget(kind, target);
    // Edges already held are kept, since they may have been moved or read from a record and no
    // longer match the targets. SetAsso and SetAssoList follow the same rule.
    if (m_boundary.GetCount() == 0)
        RebuildBoundary(GetAssoList());
}

void CBddHachure::SetAsso(const CAsso& association)
{
    CBdd::SetAsso(association);
    if (m_boundary.GetCount() == 0)
        RebuildBoundary(GetAssoList());
}

void CBddHachure::SetAssoList(const CListAsso& associations)
{
    CBdd::SetAssoList(associations);
    if (m_boundary.GetCount() == 0)
        RebuildBoundary(GetAssoList());
}

// Gathers the edges of targets associated with kind 1. A profile is opened one level whatever its
// own kind, and only its kind 1 members count: with three of those and one of another kind, three
// entities give edges.
void CBddHachure::RebuildBoundary(const CListAsso& associations)
{
    ResetExtents();
    // Needed even though the angle stays the same: the default constructor sets the sine and
    // cosine only through this call.
    SetHatchAngle(m_hatchAngle);
    m_boundary.Reallocate();
    // The list is walked by index on a copy: the indexed access moves the list's current item.
    CListAsso list;
    list = associations;
    for (int32_t i = 1; i <= list.GetCount(); ++i)
    {
        CBdd* target = list.GetTargetAt(i);
        if (!target || target->IsErased())
            continue;
        if (target->GetType() == des99::kTypeProfile)
        {
            CListAsso members;
            members = target->GetAssoList();
            for (int32_t k = 1; k <= members.GetCount(); ++k)
                if (members.GetKindAt(k) == 1)
                    if (CBdd* member = members.GetTargetAt(k))
                        AppendEntityEdges(*member, m_boundary);
        }
        else if (list.GetKindAt(i) == 1)
            AppendEntityEdges(*target, m_boundary);
    }
    if (m_boundary.GetCount() == 0)
        m_boundary.Clear();
}

// Applies one mapping in place to both ends of each edge. The moves below all work through it and
// leave the hatch angle alone; the extents catch up at the next Draw.
template <class Map>
void CBddHachure::MapBoundary(Map&& map)
{
    for (int32_t i = 0; i < m_boundary.GetCount(); ++i)
    {
        PolyEdge& e = m_boundary[i];
        map(e.x1, e.y1);
        map(e.x2, e.y2);
    }
}

bool CBddHachure::Translate(float dx, float dy)
{
    MapBoundary([=](float& x, float& y) {
        x += dx;
        y += dy;
    });
    return true;
}

bool CBddHachure::Scale(float sx, float sy)
{
    MapBoundary([=](float& x, float& y) {
        x *= sx;
        y *= sy;
    });
    return true;
}

bool CBddHachure::ScaleAbout(float px, float py, float factor)
{
    MapBoundary([=](float& x, float& y) {
        x = (x - px) * factor + px;
        y = (y - py) * factor + py;
    });
    return true;
}

bool CBddHachure::Mirror(float px, float py, float angle)
{
    // Reflection uses the sine and cosine of twice the axis angle. For a vertical axis through x =
    // 10, 90 degrees doubles to 180, so c is -1 and s is 0: x = 12 becomes 8 and y stays.
    const float a = NormalizeAngle360(2.0f * angle);
    const float c = CosDegF(a);
    const float s = SinDegF(a);
    MapBoundary([=](float& x, float& y) {
        // Both offsets are taken first because x is overwritten before y is computed from dx.
        const float dx = x - px;
        const float dy = y - py;
        x = dx * c + dy * s + px;
        y = dx * s - dy * c + py;
    });
    return true;
}

bool CBddHachure::Rotate(float cx, float cy, float angle)
{
    const float c = CosDegF(angle);
    const float s = SinDegF(angle);
    MapBoundary([=](float& x, float& y) {
        float rx = 0.0f;
        float ry = 0.0f;
        RotateVector(&rx, &ry, x - cx, y - cy, c, s);
        x = rx + cx;
        y = ry + cy;
    });
    return true;
}

// The outline looks are tried first, then the pick in mode 10, then the window tests in modes 11
// to 14. A pick tries the boundary before the lines and returns 1 whether or not it hits.
int32_t CBddHachure::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    // The extents follow the boundary as it is now, so that a moved hatch keeps its spacing.
    const FrameEdges frame = TurnEdgesIntoFrame(m_boundary, m_sine, m_cosine);
    if (frame.edges.empty())
        ResetExtents();
    else
    {
        m_extents[0] = static_cast<float>(frame.vmin);
        m_extents[1] = static_cast<float>(frame.umin);
        m_extents[2] = static_cast<float>(frame.vmax);
        m_extents[3] = static_cast<float>(frame.umax);
    }
    if (DrawOutlineLook(dc, *this, mode, GetLineType(), WhiteBackgroundFlag != 0,
                        [&](OutlineLook) { FillLines(dc, engine, mode, selection, frame); }))
        return 1;
    if (mode == 10)
    {
        if (!selection)
            return 1;
        for (int32_t i = 0; i < m_boundary.GetCount(); ++i)
        {
            const PolyEdge& e = m_boundary[i];
            int32_t distance = 0;
            if (HitTestSegment(selection, e.x1, e.y1, e.x2, e.y2, &distance))
            {
                selection->AddEntity(this, distance);
                return 1;
            }
        }
        FillLines(dc, engine, mode, selection, frame);
        return 1;
    }
    if (mode >= 11 && mode <= 14)
        return TestWindow(mode, selection);
    return 1;
}

// The first edge that meets the mode's condition selects the whole hatch: crossing the window in
// mode 11, box inside it in 12, not crossing in 13, not inside in 14. An empty boundary gives 0.
int32_t CBddHachure::TestWindow(int32_t mode, CSelect* selection)
{
    if (!selection)
        return 0;
    for (int32_t i = 0; i < m_boundary.GetCount(); ++i)
    {
        const PolyEdge& e = m_boundary[i];
        int32_t flag = 0;
        const bool crossing = mode == 11 || mode == 13;
        const int32_t passed = crossing ? SegmentCrossesWindow(selection, e.x1, e.y1, e.x2, e.y2, &flag)
                                        : BoxInsideWindow(selection, e.x1, e.y1, e.x2, e.y2, &flag);
        const bool wanted = mode == 11 || mode == 12 ? passed != 0 : passed == 0;
        if (wanted)
        {
            selection->InsertEntity(this, 0, flag);
            return 1;
        }
    }
    return 0;
}

void CBddHachure::FillLines(CDC* dc, CEG* engine, int32_t mode, CSelect* selection, const FrameEdges& frame)
{
    double step = m_stepCache;
    if (engine && (dc || OutputDeviceCode != 0))
    {
        const double w = engine->GetWindowWidth();
        // Turns the spacing into drawing units. With a device code, spacing 2 in a window 512 wide
        // gives 2 * 2 * 512 / 1024 = 2. In print, spacing 2 in a window 420 wide on a 210 mm page
        // gives 4. On screen, spacing 3 in a window 500 wide on a device 1000 wide gives 3.
        if (OutputDeviceCode != 0)
            step = 2.0 * m_spacing * w / 1024.0;
        else if (dc->IsPrinting())
            step = engine->GetPageWidthMm() > 0 ? m_spacing * w / engine->GetPageWidthMm() : 0.0;
        else
            step = engine->GetDeviceWidth() > 0 ? 2.0 * m_spacing * w / engine->GetDeviceWidth() : 0.0;
        // An infinite or undefined step would otherwise reach the scan and stay in the cache for
        // later picks.
        if (!std::isfinite(step))
            step = 0.0;
        m_stepCache = static_cast<float>(step);
    }
    const double s = frame.s;
    const double c = frame.c;
    const bool pick = mode == 10;
    const bool draws = dc || OutputDeviceCode != 0;
    int32_t best = INT32_MAX;
    bool hit = false;
    const int32_t style = GetAttribute1();
    ScanFrameEdges(
        frame, step, style == 2 || style == 4, kMaxLines,
        [&](int32_t, double v, double ua, double ub) {
            // Undoes the turn into the frame, where u runs along a hatch line and v across it. At
            // 0 degrees s is 0 and c is 1, so v = 5 with u from 2 to 8 gives (2, -5) to (8, -5).
            const float x1 = static_cast<float>(v * s + ua * c);
            const float y1 = static_cast<float>(ua * s - v * c);
            const float x2 = static_cast<float>(v * s + ub * c);
            const float y2 = static_cast<float>(ub * s - v * c);
            if (pick)
            {
                int32_t distance = 0;
                if (selection && HitTestSegment(selection, x1, y1, x2, y2, &distance))
                {
                    hit = true;
                    best = std::min(best, distance);
                }
            }
            else if (draws)
                DrawSegment(dc, engine, x1, y1, x2, y2);
        },
        [&](int32_t, double) {
            // Hits are held until this callback, so that several spans hit before it add the hatch
            // once, at the smallest distance. A hit is recorded only with a selection, so the
            // pointer needs no test.
            if (hit)
                selection->AddEntity(this, best);
            hit = false;
            best = INT32_MAX;
        });
}

CBddHachure* CBddHachure::CopyFrom(CBddHachure* other)
{
    if (!other || other == this)
        return this;
    CopyEntityValues(*this, *other);
    SetAssoList(other->GetAssoList());
    SetHatchAngle(other->GetHatchAngle());
    SetSpacing(other->GetSpacing());
    SetLocks(other->GetLocks());
    // Must follow SetAssoList, which may fill an empty boundary from the associations; the
    // source's edges, with any moves made to them, have to win.
    m_boundary = other->m_boundary;
    return this;
}

int32_t CBddHachure::ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending)
{
    return ReadWriteDesNotFinite(*this, file, mode, end, pending);
}

int32_t CBddHachure::WriteOwnTags(CFile& file)
{
    RecordWriter out(file);
    out.WriteTagF32(des99::kTagHatchAngle, m_hatchAngle);
    out.WriteTagF32(des99::kTagHatchSpacing, m_spacing);
    out.WriteTagI32(des99::kTagHatchStyle, GetAttribute1());
    const auto count = static_cast<uint32_t>(m_boundary.GetCount());
    out.WriteU8(des99::kTagHatchBoundary);
    // The length covers the 4 bytes of the count and 21 per piece, so four pieces give 88.
    // ReadBoundary accepts no other value.
    out.WriteU32(static_cast<uint32_t>(kPieceBytes * count + 4));
    out.WriteU32(count);
    for (int32_t i = 0; i < m_boundary.GetCount(); ++i)
    {
        const PolyEdge& e = m_boundary[i];
        out.WriteI32(e.tag);
        out.WriteU8(e.kind);
        out.WriteF32(e.x1);
        out.WriteF32(e.y1);
        out.WriteF32(e.x2);
        out.WriteF32(e.y2);
    }
    // The extents of the boundary as it is now, not as a draw last saw it.
    const FrameEdges frame = TurnEdgesIntoFrame(m_boundary, m_sine, m_cosine);
    const bool empty = frame.edges.empty();
    out.WriteU8(des99::kTagHatchFrame);
    out.WriteU32(kFrameBytes);
    out.WriteF32(m_sine);
    out.WriteF32(m_cosine);
    out.WriteF32(empty ? FLT_MAX : static_cast<float>(frame.vmin));
    out.WriteF32(empty ? FLT_MAX : static_cast<float>(frame.umin));
    out.WriteF32(empty ? -FLT_MAX : static_cast<float>(frame.vmax));
    out.WriteF32(empty ? -FLT_MAX : static_cast<float>(frame.umax));
    return 0;
}

// Returns whether the tag belongs to this class, while result tells success from a short read.
// Angle, spacing and style keep their old value when the read fails.
bool CBddHachure::ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& /*pending*/, int32_t& result)
{
    float value = 0.0f;
    int32_t style = 0;
    switch (tag)
    {
    case des99::kTagHatchAngle:
        // The lines' sine and cosine come from tag 249.
        result = in.ReadF32(value) ? (m_hatchAngle = value, 0) : des99::kResultShortRead;
        return true;
    case des99::kTagHatchSpacing:
        result = in.ReadF32(value) ? (m_spacing = value, 0) : des99::kResultShortRead;
        return true;
    case des99::kTagHatchStyle:
        result = in.ReadI32(style) ? (SetAttribute1(style), 0) : des99::kResultShortRead;
        return true;
    case des99::kTagHatchBoundary:
        result = ReadBoundary(in);
        return true;
    case des99::kTagHatchFrame:
        result = ReadFrame(in);
        return true;
    default:
        return false;
    }
}

int32_t CBddHachure::ReadBoundary(RecordReader& in)
{
    uint32_t length = 0;
    uint32_t count = 0;
    // Checking the length against the remaining bytes also bounds the count, which must agree with
    // it below.
    if (!in.ReadU32(length) || length > in.Remaining() || !in.ReadU32(count))
        return des99::kResultShortRead;
    // The count must describe exactly the bytes its length frames.
    if (static_cast<uint64_t>(length) != kPieceBytes * count + 4)
        return des99::kResultShortRead;
    for (uint32_t i = 0; i < count; ++i)
    {
        PolyEdge e;
        if (!in.ReadI32(e.tag) || !in.ReadU8(e.kind) || !in.ReadF32(e.x1) || !in.ReadF32(e.y1) || !in.ReadF32(e.x2) ||
            !in.ReadF32(e.y2))
            return des99::kResultShortRead;
        m_boundary.AddVertex(e);
    }
    return 0;
}

int32_t CBddHachure::ReadFrame(RecordReader& in)
{
    uint32_t length = 0;
    // A longer block is accepted and its tail skipped: length 32 reads 24 bytes and skips 8.
    // Refusing a shorter one keeps the subtraction below from wrapping.
    if (!in.ReadU32(length) || length < kFrameBytes || length > in.Remaining())
        return des99::kResultShortRead;
    if (!in.ReadF32(m_sine) || !in.ReadF32(m_cosine) || !in.ReadF32(m_extents[0]) || !in.ReadF32(m_extents[1]) ||
        !in.ReadF32(m_extents[2]) || !in.ReadF32(m_extents[3]) || !in.Skip(length - kFrameBytes))
        return des99::kResultShortRead;
    return 0;
}
