#include <Compound/CVertex.h>

#include <Compound/CBddNurbs.h>
#include <Database/CAsso.h>
#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/MathFunctions.h>
#include <Database/CListe.h>
#include <Database/OffsetIntersections.h>
#include <Compound/SingularPoints.h>
#include <Services/MessageBox.h>
#include <Services/StatusMessage.h>

#include <cfloat>
#include <cmath>
#include <new>
#include <unordered_set>

namespace
{
constexpr int kTableMessage = 119;
constexpr const char* kTableRefused = "Impossible d'allouer tableau des distances";
// Tolerances of the feet on a segment entity, on an arc and on a polyline piece.
constexpr float kSegmentTolerance = 0.005f;
constexpr float kArcTolerance = 0.001f;
constexpr float kPieceTolerance = 0.001f;
} // namespace

void CVertex::Append(float x, float y, CBdd* entity) { m_nodes.AppendItem(VertexNode{GetCount() + 1, x, y, entity}); }

int32_t CVertex::AddEntityEnds(CBdd* entity)
{
    if (!entity || entity->IsErased() || entity->IsHidden())
        return GetCount();
    float x1, y1, x2, y2;
    if (GestBddGetEntityEnds(entity, &x1, &y1, &x2, &y2) == 0)
        return GetCount();
    Append(x1, y1, entity);
    Append(x2, y2, entity);
    return GetCount();
}

int32_t CVertex::AddFromAssoList(const CListAsso& associations)
{
    // Walked on a copy: the indexed access moves the list's current item.
    CListAsso list;
    list = associations;
    for (int32_t i = 1; i <= list.GetCount(); ++i)
        if (list.GetKindAt(i) == AssoKinds::Vertex)
            AddEntityEnds(list.GetTargetAt(i));
    return GetCount();
}

int32_t CVertex::AddFromDatabase(CSuperBase* database)
{
    if (!database)
        return GetCount();
    const int32_t count = database->GetCount();
    for (int32_t key = 1; key <= count; ++key)
        AddEntityEnds(database->GetEntityAt(key));
    return GetCount();
}

void CVertex::RemoveAll()
{
    m_nodes.RemoveAll();
    m_table = std::vector<float>();
    m_tableCount = 0;
    m_mode = NoTable;
}

CBdd* CVertex::GetEntityAt(int32_t index)
{
    const VertexNode* node = m_nodes.ItemAt(index);
    return node ? node->entity : nullptr;
}

float CVertex::GetXAt(int32_t index)
{
    const VertexNode* node = m_nodes.ItemAt(index);
    return node ? node->x : 0.0f;
}

float CVertex::GetYAt(int32_t index)
{
    const VertexNode* node = m_nodes.ItemAt(index);
    return node ? node->y : 0.0f;
}

float CVertex::VertexDistance(float x1, float y1, float x2, float y2) const
{
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    switch (m_mode)
    {
    case Euclidean:
        return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    case Manhattan:
        return std::fabs(dx) + std::fabs(dy);
    default:
        return 0.0f;
    }
}

namespace
{
int64_t PackedIndex(int64_t n, int32_t a, int32_t b)
{
    const int64_t m = a < b ? a : b;
    const int64_t M = a < b ? b : a;
    // The sum of (n - t) for t = 1 .. m - 1, then the offset within row m.
    return (m - 1) * n - (m - 1) * m / 2 + (M - m - 1);
}
} // namespace

int64_t CVertex::PairIndex(int32_t a, int32_t b) const { return PackedIndex(GetCount(), a, b); }

bool CVertex::BuildDistanceTable(int32_t mode)
{
    m_table = std::vector<float>();
    m_tableCount = 0;
    m_mode = mode;
    const int64_t n = GetCount();
    const int64_t size = n * (n - 1) / 2;
    try
    {
        if (size > MaxTableEntries)
            throw std::bad_alloc();
        m_table.reserve(static_cast<std::size_t>(size));
    }
    catch (const std::bad_alloc&)
    {
        // The drawing and the program stay; only this operation fails.
        m_table = std::vector<float>();
        m_mode = NoTable;
        ShowMessageBox(kTableRefused);
        return false;
    }
    ShowStatusProgress(0, static_cast<int>(n));
    ShowStatusProgress(1, -1);
    ShowStatusPaneResource(0, kTableMessage);
    // The points once, in order: the list's own walk per pair would cost a step each.
    std::vector<VertexNode> nodes;
    nodes.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 1; i <= n; ++i)
        nodes.push_back(*m_nodes.ItemAt(i));
    for (int32_t j = 1; j < n; ++j)
    {
        ShowStatusProgress(j, -1);
        const VertexNode& a = nodes[static_cast<std::size_t>(j - 1)];
        for (int32_t k = j + 1; k <= n; ++k)
        {
            const VertexNode& b = nodes[static_cast<std::size_t>(k - 1)];
            m_table.push_back(VertexDistance(a.x, a.y, b.x, b.y));
        }
    }
    m_tableCount = static_cast<int32_t>(n);
    ShowStatusProgress(-1, 0);
    return true;
}

float CVertex::GetPairDistance(int32_t i, int32_t j) const
{
    if (i == j || m_mode == NoTable || m_table.empty())
        return 0.0f;
    if (i < 1 || j < 1 || i > m_tableCount || j > m_tableCount)
        return 0.0f;
    return m_table[static_cast<std::size_t>(PackedIndex(m_tableCount, i, j))];
}

int32_t CVertex::NearestVertex(int32_t i) const
{
    int32_t nearest = 0;
    float best = FLT_MAX;
    for (int32_t j = 1; j <= GetCount(); ++j)
    {
        if (j == i)
            continue;
        const float d = GetPairDistance(j, i);
        if (d < best)
        {
            best = d;
            nearest = j;
        }
    }
    return nearest;
}

bool CVertex::PairEnds(int32_t pair, VertexNode& start, VertexNode& end)
{
    if (pair < 1 || int64_t{2} * pair > GetCount())
        return false;
    start = *m_nodes.ItemAt(2 * pair - 1);
    end = *m_nodes.ItemAt(2 * pair);
    return true;
}

int32_t CVertex::OtherEnd(float x, float y, int32_t pair, float* ox, float* oy)
{
    VertexNode s, e;
    if (!PairEnds(pair, s, e))
        return 0;
    const bool startFarther = Distance2D(x, y, s.x, s.y) > Distance2D(x, y, e.x, e.y);
    *ox = startFarther ? s.x : e.x;
    *oy = startFarther ? s.y : e.y;
    return 1;
}

int32_t CVertex::ChooseByTurn(float px, float py, float cx, float cy, float* ox, float* oy,
                              const std::vector<int32_t>& candidates)
{
    const float bx = px - cx;
    const float by = py - cy;
    const int qb = Quadrant(bx, by);
    const float sb = Slope(bx, by);
    int bestClass = 5;
    int32_t chosen = -1;
    float bestSlope = 0.0f;
    float bestX = 0.0f;
    float bestY = 0.0f;
    for (int32_t pair : candidates)
    {
        float fx, fy;
        if (OtherEnd(cx, cy, pair, &fx, &fy) == 0)
            return -10;
        const float vx = fx - cx;
        const float vy = fy - cy;
        const float slope = Slope(vx, vy);
        int turnClass = ((Quadrant(vx, vy) - qb) % 4 + 4) % 4;
        if (turnClass == 0 && sb > slope)
            turnClass = 4;
        if (turnClass < bestClass || (turnClass == bestClass && slope < bestSlope))
        {
            bestClass = turnClass;
            bestSlope = slope;
            chosen = pair;
            bestX = fx;
            bestY = fy;
        }
    }
    if (chosen > 0)
    {
        *ox = bestX;
        *oy = bestY;
    }
    return chosen;
}

int32_t CVertex::FindConnected(int32_t rule, float px, float py, float cx, float cy, float* ox, float* oy,
                               float tolerance, CListe* excluded)
{
    m_mode = Euclidean;
    std::unordered_set<const CBdd*> passedOver;
    if (excluded)
        for (int32_t key = 1; key <= excluded->GetCount(); ++key)
            passedOver.insert(excluded->GetEntityAt(key));
    // Any number of pairs may touch the point.
    std::vector<int32_t> candidates;
    std::unordered_set<const CBdd*> taken;
    for (int32_t pair = 1; pair <= GetCount() / 2; ++pair)
    {
        VertexNode s, e;
        PairEnds(pair, s, e);
        for (const VertexNode* end : {&s, &e})
        {
            if (!(VertexDistance(end->x, end->y, cx, cy) < tolerance))
                continue;
            if (!taken.count(s.entity) && !passedOver.count(s.entity))
            {
                candidates.push_back(pair);
                taken.insert(s.entity);
            }
            break;
        }
    }
    if (candidates.empty())
        return -1;
    if (candidates.size() == 1)
        return OtherEnd(cx, cy, candidates.front(), ox, oy) ? candidates.front() : -10;
    if (rule != 1)
        return -1;
    return ChooseByTurn(px, py, cx, cy, ox, oy, candidates);
}

void CVertex::OfferSegment(const VertexNode& s, const VertexNode& e, float px, float py, float& best, Candidate& chosen,
                           int32_t pair) const
{
    float fx = 0.0f, fy = 0.0f;
    const float d = PerpendicularFootOnSegment(px, py, s.x, s.y, e.x, e.y, &fx, &fy);
    // No foot (a segment of no length, a foot far beyond it): no candidate.
    if (d < 0.0f || !(d < best))
        return;
    const CBdd* segment = s.entity;
    if (IsPointOnSegment(segment->GetX(), segment->GetY(), segment->GetAngle(), segment->GetRadius(), fx, fy, 0,
                         kSegmentTolerance) == 0)
        return;
    best = d;
    const bool forward = (e.x - s.x) * (py - s.y) - (px - s.x) * (e.y - s.y) < 0.0f;
    chosen = forward ? Candidate{pair, s.x, s.y, e.x, e.y, fx, fy, 1} : Candidate{pair, e.x, e.y, s.x, s.y, fx, fy, -1};
}

void CVertex::OfferArc(CBdd* arc, float px, float py, float& best, Candidate& chosen, int32_t pair) const
{
    const float ox = arc->GetX();
    const float oy = arc->GetY();
    const float r = arc->GetRadius();
    const float a = arc->GetAngle();
    const float s = static_cast<CBddArc*>(arc)->GetSweepAngle();
    const float toP = Distance2D(px, py, ox, oy);
    // A point at the centre has no foot on the circle.
    if (toP == 0.0f)
        return;
    const float fx = ox + r * ((px - ox) / toP);
    const float fy = oy + r * ((py - oy) / toP);
    const float d = toP - r;
    if (!(std::fabs(d) < best))
        return;
    float angle = 0.0f;
    if (IsPointOnArc(ox, oy, a, r, s, fx, fy, 0, kArcTolerance, &angle) == 0)
        return;
    best = std::fabs(d);
    float x1, y1, x2, y2;
    ArcEndPoints(ox, oy, a, r, s, &x1, &y1, &x2, &y2);
    const bool forward = s != 0.0f && d != 0.0f && ((s > 0.0f) == (d > 0.0f));
    chosen = forward ? Candidate{pair, x1, y1, x2, y2, fx, fy, 1} : Candidate{pair, x2, y2, x1, y1, fx, fy, -1};
}

void CVertex::OfferCurve(CBdd* curve, const VertexNode& s, const VertexNode& e, float px, float py, float& best,
                         Candidate& chosen, int32_t pair) const
{
    std::vector<CJovPoint> bezierPoints;
    const CJovPoint* points = nullptr;
    int32_t count = 0;
    float length = 0.0f;
    if (curve->GetType() == des99::kTypeBezier)
    {
        const auto* chain = static_cast<CBddBezier*>(curve);
        bezierPoints = chain->GetCurve().GetPolyline();
        points = bezierPoints.data();
        count = static_cast<int32_t>(bezierPoints.size());
        length = chain->GetLength();
    }
    else
    {
        auto* nurbs = static_cast<CBddNurbs*>(curve);
        points = nurbs->GetPolyline(count);
        length = nurbs->GetLength();
    }
    float along = 0.0f;
    for (int32_t k = 0; points && k + 1 < count; ++k)
    {
        const CJovPoint& a = points[k];
        const CJovPoint& b = points[k + 1];
        float fx = 0.0f, fy = 0.0f;
        const float d = PerpendicularFootOnLine(px, py, a.GetX(), a.GetY(), b.GetX(), b.GetY(), &fx, &fy);
        if (d >= 1e10f)
            continue;
        float angle = 0.0f, piece = 0.0f;
        GetSegmentAngleLength(a.GetX(), a.GetY(), b.GetX(), b.GetY(), &angle, &piece);
        if (IsPointOnSegment((a.GetX() + b.GetX()) / 2.0f, (a.GetY() + b.GetY()) / 2.0f, angle, piece / 2.0f, fx, fy, 1,
                             kPieceTolerance) == 0)
            continue;
        along += piece;
        if (!(d < best))
            continue;
        best = d;
        const bool forward = along < length / 2.0f;
        chosen =
            forward ? Candidate{pair, s.x, s.y, e.x, e.y, fx, fy, 1} : Candidate{pair, e.x, e.y, s.x, s.y, fx, fy, -1};
    }
}

int32_t CVertex::FindNearestEntity(float* sx, float* sy, float* x, float* y, float* fx, float* fy, int32_t* direction)
{
    const float px = *x;
    const float py = *y;
    float best = FLT_MAX;
    Candidate chosen{-1, 0, 0, 0, 0, 0, 0, 0};
    for (int32_t pair = 1; pair <= GetCount() / 2; ++pair)
    {
        VertexNode s, e;
        PairEnds(pair, s, e);
        CBdd* entity = s.entity;
        if (!entity)
            continue;
        switch (entity->GetType())
        {
        case des99::kTypeSegment:
            OfferSegment(s, e, px, py, best, chosen, pair);
            break;
        case des99::kTypeArc:
            OfferArc(entity, px, py, best, chosen, pair);
            break;
        case des99::kTypeBezier:
        case des99::kTypeNurbs:
            OfferCurve(entity, s, e, px, py, best, chosen, pair);
            break;
        default:
            break;
        }
    }
    if (chosen.pair < 0)
        return -1;
    *sx = chosen.sx;
    *sy = chosen.sy;
    *x = chosen.ex;
    *y = chosen.ey;
    *fx = chosen.fx;
    *fy = chosen.fy;
    *direction = chosen.direction;
    return chosen.pair;
}
