#include <Database/CBddBezier.h>

#include "EntityCopy.h"
#include "OutlineDrawing.h"

#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CDC.h>
#include <Geometry/MathFunctions.h>
#include <Database/CBezierConfig.h>
#include <Database/CSelect.h>
#include <Database/OffsetIntersections.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/KernelState.h>
#include <Output/OutputDeviceCode.h>
#include <Database/PickTests.h>

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace
{
using namespace OutlineDrawing;

// One piece in the record: tag 66 to 69 each with x, then again with y.
constexpr uint64_t kPieceBytes = 40;

bool ControlsShown() { return GetBezierConfig().AfficheControles; }

// The pick position in world units: the device pick point mapped, or a world criterion's point.
bool PickPosition(CSelect* selection, CEG* engine, float& x, float& y)
{
    if (const int32_t* device = selection->GetPickBuffer())
    {
        x = engine->DeviceToWorldX(static_cast<float>(device[0]));
        y = engine->DeviceToWorldY(static_cast<float>(device[1]));
        return true;
    }
    if (const float* world = selection->GetCoordinates())
    {
        x = world[0];
        y = world[1];
        return true;
    }
    return false;
}

// Runs hit(index, first, second) over the chords of each piece flattened alone, piece by piece;
// stops at the first piece for which hit answers true.
template <class Hit>
bool ForEachPieceChord(const CBezierCurve& curve, Hit hit)
{
    std::vector<CJovPoint> points;
    try
    {
        points.resize(static_cast<size_t>(CBezier::ChordsPerSegment()) + 1);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    for (int32_t i = 0; i < curve.GetCount(); ++i)
    {
        const CBezier& piece = curve.GetAt(i);
        points[0] = piece.GetStart();
        int32_t count = 1;
        piece.Flatten(count, points.data());
        for (int32_t k = 0; k + 1 < count; ++k)
            if (hit(i, points[static_cast<size_t>(k)], points[static_cast<size_t>(k) + 1]))
                return true;
    }
    return false;
}

int32_t HitChord(CSelect* selection, const CJovPoint& a, const CJovPoint& b, int32_t& distance)
{
    return HitTestSegment(selection, a.GetX(), a.GetY(), b.GetX(), b.GetY(), &distance);
}
} // namespace

CBddBezier::CBddBezier() : CBdd(des99::kTypeBezier) { ResetReference(); }

CBddBezier::CBddBezier(CBddBezier* other) { CopyFrom(other); }

CBddBezier::CBddBezier(const CBezierCurve& curve, int32_t hidden, const CListAsso& associations, uint8_t layer,
                       LineType lineType, uint8_t group)
    : CBdd(des99::kTypeBezier, hidden, associations, layer, lineType, group), m_curve(curve)
{
    ResetReference();
}

CBddBezier::CBddBezier(const CBezierCurve& curve, int32_t hidden, const CAsso& association, uint8_t layer,
                       LineType lineType, uint8_t group)
    : CBdd(des99::kTypeBezier, hidden, association, layer, lineType, group), m_curve(curve)
{
    ResetReference();
}

CBddBezier::CBddBezier(const CBezierCurve& curve, int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer,
                       LineType lineType, uint8_t group)
    : CBdd(des99::kTypeBezier, hidden, kind, target, layer, lineType, group), m_curve(curve)
{
    ResetReference();
}

CBddBezier::CBddBezier(int32_t hidden, const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeBezier, hidden, associations, layer, lineType, group)
{
    ResetReference();
}

CBddBezier::CBddBezier(int32_t hidden, const CAsso& association, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeBezier, hidden, association, layer, lineType, group)
{
    ResetReference();
}

CBddBezier::CBddBezier(int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeBezier, hidden, kind, target, layer, lineType, group)
{
    ResetReference();
}

CBddBezier::~CBddBezier() = default;

void CBddBezier::ResetReference()
{
    SetX(0.0f);
    SetY(0.0f);
    SetAngle(0.0f);
    SetRadius(0.0f);
}

void CBddBezier::SetCurve(const CBezierCurve& curve)
{
    if (&curve == &m_curve)
        return;
    m_curve.RemoveAll();
    m_curve = curve;
}

bool CBddBezier::GetSegmentPoints(int32_t i, float* startX, float* startY, float* endX, float* endY, float* c1X,
                                  float* c1Y, float* c2X, float* c2Y) const
{
    if (i < 0 || i >= m_curve.GetCount() || !startX || !startY || !endX || !endY || !c1X || !c1Y || !c2X || !c2Y)
        return false;
    const CBezier& piece = m_curve.GetAt(i);
    *startX = piece.GetStart().GetX();
    *startY = piece.GetStart().GetY();
    *endX = piece.GetEnd().GetX();
    *endY = piece.GetEnd().GetY();
    *c1X = piece.GetControl1().GetX();
    *c1Y = piece.GetControl1().GetY();
    *c2X = piece.GetControl2().GetX();
    *c2Y = piece.GetControl2().GetY();
    return true;
}

uint8_t CBddBezier::SetSegmentPoints(int32_t i, float startX, float startY, float endX, float endY, float c1X,
                                     float c1Y, float c2X, float c2Y)
{
    if (i < 0 || i >= m_curve.GetCount())
        return 0;
    return static_cast<uint8_t>(m_curve.SetSegmentCoords(i, startX, startY, endX, endY, c1X, c1Y, c2X, c2Y));
}

void CBddBezier::GetAllPoints(int32_t& count, CJovPoint*& points) const
{
    count = 0;
    points = nullptr;
    const int32_t pieces = m_curve.GetCount();
    if (pieces == 0)
        return;
    points = new CJovPoint[4 * static_cast<size_t>(pieces)];
    for (int32_t i = 0; i < pieces; ++i)
    {
        const CBezier& piece = m_curve.GetAt(i);
        CJovPoint* at = points + 4 * static_cast<size_t>(i);
        at[0] = piece.GetStart();
        at[1] = piece.GetControl1();
        at[2] = piece.GetControl2();
        at[3] = piece.GetEnd();
    }
    count = 4 * pieces;
}

float CBddBezier::GetLength() const
{
    const std::vector<CJovPoint> p = m_curve.GetPolyline();
    float length = 0.0f;
    for (size_t i = 1; i < p.size(); ++i)
        length += Distance2D(p[i - 1].GetX(), p[i - 1].GetY(), p[i].GetX(), p[i].GetY());
    return length;
}

uint8_t CBddBezier::Translate(float dx, float dy)
{
    const CJovPoint displacement(dx, dy);
    return m_curve.Translate(&displacement) ? 1 : 0;
}

uint8_t CBddBezier::Rotate(float cx, float cy, float angle)
{
    const CJovPoint centre(cx, cy);
    return m_curve.Rotate(&centre, angle) ? 1 : 0;
}

int32_t CBddBezier::InvokeBridgeCallback(BridgeCallback callback, float a, float b)
{
    return callback ? callback(this, a, b) : 0;
}

void CBddBezier::GetLabelPoint(float& x, float& y) const
{
    if (m_curve.GetCount() == 0)
    {
        CBdd::GetLabelPoint(x, y);
        return;
    }
    x = m_curve.GetAt(0).GetStart().GetX();
    y = m_curve.GetAt(0).GetStart().GetY();
}

void CBddBezier::UpdateExtents(CEG* /*engine*/, float box[4])
{
    if (m_curve.GetCount() == 0)
        return;
    const CJovPoint first = m_curve.GetAt(0).GetStart();
    box[0] = box[2] = first.GetX();
    box[1] = box[3] = first.GetY();
    for (int32_t i = 0; i < m_curve.GetCount(); ++i)
    {
        const CBezier& piece = m_curve.GetAt(i);
        for (const CJovPoint& p : {piece.GetStart(), piece.GetEnd(), piece.GetControl1(), piece.GetControl2()})
        {
            box[0] = std::min(box[0], p.GetX());
            box[1] = std::min(box[1], p.GetY());
            box[2] = std::max(box[2], p.GetX());
            box[3] = std::max(box[3], p.GetY());
        }
    }
}

CBddBezier* CBddBezier::CopyFrom(CBddBezier* other)
{
    if (!other || other == this)
        return this;
    CopyEntityValues(*this, *other);
    SetCurve(other->m_curve);
    m_bridges.CopyFrom(other->m_bridges);
    return this;
}

int32_t CBddBezier::WriteOwnTags(CFile& file)
{
    m_bridges.Write(file);
    RecordWriter out(file);
    out.WriteTagI32(des99::kTagBezierCount, m_curve.GetCount());
    for (int32_t i = 0; i < m_curve.GetCount(); ++i)
    {
        const CBezier& piece = m_curve.GetAt(i);
        const std::pair<uint8_t, CJovPoint> points[] = {{des99::kTagBezierStart, piece.GetStart()},
                                                        {des99::kTagBezierEnd, piece.GetEnd()},
                                                        {des99::kTagBezierControl1, piece.GetControl1()},
                                                        {des99::kTagBezierControl2, piece.GetControl2()}};
        for (const auto& [tag, p] : points)
        {
            out.WriteTagF32(tag, p.GetX());
            out.WriteTagF32(tag, p.GetY());
        }
    }
    return 0;
}

int32_t CBddBezier::ReadPieces(RecordReader& in)
{
    int32_t count = 0;
    if (!in.ReadI32(count))
        return des99::kResultShortRead;
    // A count the record's bytes cannot hold is damage, before anything is allocated.
    if (count < 0 || static_cast<uint64_t>(count) > in.Remaining() / kPieceBytes)
        return des99::kResultShortRead;
    for (int32_t i = 0; i < count; ++i)
    {
        float v[8] = {};
        for (float& value : v)
        {
            uint8_t tag = 0; // each coordinate's own tag, not tested
            if (!in.ReadU8(tag) || !in.ReadF32(value))
                return des99::kResultShortRead;
        }
        // Pieces follow whatever the chain holds: a second block appends.
        m_curve.AddSegment(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    }
    return 0;
}

bool CBddBezier::ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& /*pending*/, int32_t& result)
{
    switch (tag)
    {
    case des99::kTagBezierCount:
        result = ReadPieces(in);
        return true;
    case des99::kTagBridges:
        result = m_bridges.Read(in);
        return true;
    default:
        return false;
    }
}

void CBddBezier::DrawControls(CDC* dc, CEG* engine) const { m_curve.DrawControls(dc, engine); }

void CBddBezier::DrawNormal(CDC* dc, CEG* engine)
{
    const LineType lt = GetLineType();
    SelectPen(dc, lt);
    const KernelState& view = GetKernelState();
    if (OutputDeviceCode != kDeviceScreen)
        OutputBezierCurve(dc, engine, m_curve);
    else if (m_bridges.HasTable() && view.showBridgeGaps)
    {
        MatchBridgesPenWidth(lt);
        // The chain walks as many gaps as the count names: give it only the pairs held.
        const int32_t n = m_bridges.HeldCount();
        std::vector<float> table(2 * static_cast<size_t>(n) + 1);
        table[0] = static_cast<float>(n);
        for (int32_t i = 0; i < n; ++i)
        {
            table[1 + 2 * static_cast<size_t>(i)] = m_bridges.Position(i);
            table[2 + 2 * static_cast<size_t>(i)] = m_bridges.Width(i);
        }
        m_curve.DrawWithBridges(dc, engine, table.data(), view.bridgeGapPen > 0, view.bridgeGapCircles > 0);
    }
    else
        m_curve.DrawWithBridges(dc, engine, nullptr, false, false);
    if (dc && ControlsShown())
    {
        const int32_t previous = dc->SetROP2(ContrastOp());
        DrawControls(dc, engine);
        dc->SetROP2(previous);
    }
}

int32_t CBddBezier::PickPoint(CSelect* selection)
{
    const std::vector<CJovPoint> p = m_curve.GetPolyline();
    if (p.empty())
        return 0;
    int32_t best = -1;
    const auto take = [&best](int32_t distance) {
        if (best == -1 || distance < best)
            best = distance;
    };
    for (size_t i = 1; i < p.size(); ++i)
    {
        int32_t distance = 0;
        if (HitChord(selection, p[i - 1], p[i], distance))
            take(distance);
    }
    if (ControlsShown())
    {
        const std::vector<CJovPoint> controls = m_curve.GetControlPoints();
        const std::vector<CJovPoint> nodes = m_curve.GetNodes();
        if (controls.empty() || nodes.empty())
            return 0;
        const size_t last = nodes.size() - 1;
        for (size_t k = 0; k <= last; ++k)
        {
            int32_t distance = 0;
            if (k > 0 && HitChord(selection, nodes[k], controls[2 * k - 1], distance))
                take(distance);
            // The outgoing handle answers at once, with the best distance found before it.
            if (k < last && HitChord(selection, nodes[k], controls[2 * k], distance))
            {
                selection->AddEntity(this, best);
                return 1;
            }
        }
    }
    if (best == -1)
        return 0;
    selection->AddEntity(this, best);
    return 1;
}

bool CBddBezier::PickControlPoint(CEG* engine, CSelect* selection, int32_t& index, int32_t& kind, CJovPoint& point,
                                  bool controlsShown)
{
    if (!engine || !selection)
        return false;
    index = -1;
    kind = -1;
    const float radius = engine->DeviceToWorldLength(2.0f);
    const auto answer = [&](int32_t i, int32_t k, const CJovPoint& p, int32_t distance) {
        selection->AddEntity(this, distance);
        index = i;
        kind = k;
        point = p;
        return true;
    };
    const auto hitPoint = [&](const CJovPoint& p, int32_t& distance) {
        return HitTestArc(selection, p.GetX(), p.GetY(), radius, 0.0f, 360.0f, &distance) != 0;
    };
    const std::vector<CJovPoint> controls = m_curve.GetControlPoints();
    const std::vector<CJovPoint> nodes = m_curve.GetNodes();
    int32_t distance = 0;
    if (controlsShown)
    {
        if (controls.empty())
            return false;
        for (size_t k = 0; k < controls.size(); ++k)
            if (hitPoint(controls[k], distance))
                return answer(static_cast<int32_t>(k / 2), k % 2 == 0 ? 2 : 5, controls[k], distance);
    }
    if (nodes.empty())
        return false;
    const size_t last = nodes.size() - 1;
    for (size_t k = 0; k <= last; ++k)
        if (hitPoint(nodes[k], distance))
        {
            const auto i = static_cast<int32_t>(k);
            return k == last ? answer(i - 1, 4, nodes[k], distance) : answer(i, 1, nodes[k], distance);
        }
    if (controlsShown)
        for (size_t k = 0; k <= last; ++k)
        {
            const auto i = static_cast<int32_t>(k);
            if (k > 0 && HitChord(selection, nodes[k], controls[2 * k - 1], distance))
                return answer(i - 1, 6, nodes[k], distance);
            if (k < last && HitChord(selection, nodes[k], controls[2 * k], distance))
                return answer(i, 3, nodes[k], distance);
        }
    float px = 0.0f;
    float py = 0.0f;
    if (!PickPosition(selection, engine, px, py))
        return false;
    // The curve: the foot of the perpendicular on the nearest chord met, in the first piece met.
    int32_t candidate = -1;
    int32_t piece = -1;
    int32_t pieceDistance = 0;
    CJovPoint foot;
    float best = 0.0f;
    ForEachPieceChord(m_curve, [&](int32_t i, const CJovPoint& a, const CJovPoint& b) {
        if (i != piece)
        {
            if (candidate != -1)
                return true;
            piece = i;
            best = 99999990.0f;
        }
        int32_t hit = 0;
        if (!HitChord(selection, a, b, hit))
            return false;
        CJovPoint f;
        const float d =
            PerpendicularFootOnSegment(px, py, a.GetX(), a.GetY(), b.GetX(), b.GetY(), &f.GetX(), &f.GetY());
        if (d >= 0.0f && d < best)
        {
            best = d;
            foot = f;
            candidate = i;
            pieceDistance = hit;
        }
        return false;
    });
    if (candidate == -1)
        return false;
    return answer(candidate, 7, foot, pieceDistance);
}

float CBddBezier::PickDirection(CEG* engine, CSelect* selection)
{
    if (!engine || !selection)
        return 0.0f;
    float angle = 0.0f;
    ForEachPieceChord(m_curve, [&](int32_t, const CJovPoint& a, const CJovPoint& b) {
        int32_t distance = 0;
        if (!HitChord(selection, a, b, distance))
            return false;
        selection->AddEntity(this, distance);
        angle = DirectionAngle(a.GetX(), a.GetY(), b.GetX(), b.GetY());
        return true;
    });
    return angle;
}

int32_t CBddBezier::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    const bool toggle = GetKernelState().alwaysShowControls != 0;
    const auto plainCurve = [&] { m_curve.DrawWithBridges(dc, engine, nullptr, false, false); };
    const auto plain = [&] {
        plainCurve();
        if (ControlsShown())
            DrawControls(dc, engine);
    };
    const int32_t drawn = DrawDisplayMode(
        dc, mode, GetLineType(), toggle, IsMarked() || toggle, IsMarked(), [&] { DrawNormal(dc, engine); }, plain,
        [&] {
            if (!toggle)
                plainCurve();
            if (ControlsShown() || toggle)
                DrawControls(dc, engine);
        },
        [] {},
        [&] {
            m_curve.Draw(dc, engine);
            if (ControlsShown())
                DrawControls(dc, engine);
        });
    if (drawn >= 0)
        return drawn;
    if (mode == 10)
        return selection ? PickPoint(selection) : 0;
    if (mode >= 11 && mode <= 18)
    {
        const std::vector<CJovPoint> p = m_curve.GetPolyline();
        return SelectPolylineInMode(this, mode, selection, p.data(), static_cast<int32_t>(p.size()));
    }
    return 1;
}
