#include <Input/CSingularPointEvaluator.h>

#include <Database/CCurrentSelect.h>
#include <Database/CSelect.h>
#include <Database/OffsetIntersections.h>
#include <Input/PickOperations.h>
#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/MathFunctions.h>
#include <Database/CurrentBase.h>
#include <Compound/SingularPoints.h>
#include <Output/CEG.h>
#include <Services/TraceLog.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

void CSingularPointEvaluator::SetContext(CEG* engine, CWnd* window)
{
    m_engine = engine;
    m_window = window;
}

void CSingularPointEvaluator::SetReference(const CJovPoint& point)
{
    m_reference = point;
    m_referenceInForce = true;
}

void CSingularPointEvaluator::SetPassiveReference(const CJovPoint& point)
{
    m_reference = point;
    m_referenceInForce = false;
}

namespace
{
// Whether a point at these differences from the cursor can lie within the tolerance: the distance
// is never below either difference, so this rejects exactly what the distance test would, without
// the square root (the walk offers four points of every segment on each mouse move).
bool WithinBounds(float dx, float dy, float tolerance)
{
    return std::fabs(dx) < tolerance && std::fabs(dy) < tolerance;
}
} // namespace

void CSingularPointEvaluator::AddCandidate(const CJovPoint& point, const int32_t& kind)
{
    if (!WithinBounds(point.GetX() - m_cursor.GetX(), point.GetY() - m_cursor.GetY(), m_tolerance))
        return;
    if (Distance2D(point.GetX(), point.GetY(), m_cursor.GetX(), m_cursor.GetY()) < m_tolerance)
        m_candidates.push_back({point, kind});
}

bool CSingularPointEvaluator::GetBest(CJovPoint* out, int32_t* kind) const
{
    if (m_candidates.empty())
        return false;
    if (out != nullptr)
        *out = m_candidates.front().point;
    if (kind != nullptr)
        *kind = m_candidates.front().kind;
    return true;
}

bool CSingularPointEvaluator::Evaluate(CJovPoint* out, int32_t* kind, int32_t deviceX, int32_t deviceY)
{
    m_candidates.clear();
    if (m_engine == nullptr)
        return false;
    m_deviceX = deviceX;
    m_deviceY = deviceY;
    m_cursor.Set(m_engine->DeviceToWorldX(static_cast<float>(deviceX)),
                 m_engine->DeviceToWorldY(static_cast<float>(deviceY)));
    char position[96];
    std::snprintf(position, sizeof position, "(%lf, %lf)", static_cast<double>(m_cursor.GetX()),
                  static_cast<double>(m_cursor.GetY()));
    TraceLog(position);
    // Only the current base of the layer's rule: a missing attached base offers nothing.
    CSuperBase* base = ResolveCurrentBase("CSingularPointEvaluator::Evaluate");
    if (base == nullptr)
        return false;

    const float cx = m_cursor.GetX();
    const float cy = m_cursor.GetY();
    const float rx = m_reference.GetX();
    const float ry = m_reference.GetY();
    // The axes are caught from twice the pick aperture.
    const float d = 2.0f * m_engine->DeviceToWorldLength(static_cast<float>(CurSel.GetPixelAperture()));
    if (std::fabs(cx) < d && std::fabs(cy) < d)
        AddCandidate(CJovPoint(0.0f, 0.0f), 4);
    if (m_referenceInForce)
    {
        if (std::fabs(cx) < d && std::fabs(cy) > d && std::fabs(ry - cy) < d)
            AddCandidate(CJovPoint(0.0f, ry), 32);
        if (std::fabs(cx) > d && std::fabs(cy) < d && std::fabs(rx - cx) < d)
            AddCandidate(CJovPoint(rx, 0.0f), 16);
    }

    switch (AddPickedCandidates(*base))
    {
    case PickOutcome::Refused:
        return false;
    case PickOutcome::Finished:
        return GetBest(out, kind);
    case PickOutcome::Continue:
        break;
    }
    AddWalkCandidates(*base);
    return GetBest(out, kind);
}

CSingularPointEvaluator::PickOutcome CSingularPointEvaluator::AddPickedCandidates(CSuperBase& base)
{
    CSelect criterion(CSelect::PointPick, 2 * CurSel.GetPixelAperture(), 2, -1);
    PointPassAt(criterion, m_window, m_engine, base, m_deviceX, m_deviceY);
    if (criterion.GetCount() <= 0)
        return PickOutcome::Continue;
    if (ValidatePick(criterion) == 0)
        return PickOutcome::Refused;
    CBdd* entity = criterion.GetAt(1);
    if (entity == nullptr)
        return PickOutcome::Refused;

    const float cx = m_cursor.GetX();
    const float cy = m_cursor.GetY();
    float x = 0.0f;
    float y = 0.0f;
    std::size_t before = m_candidates.size();
    if (GestBddNearestExtremity(entity, cx, cy, &x, &y) == 1)
    {
        AddCandidate(CJovPoint(x, y), 1);
        if (m_candidates.size() > before)
            return PickOutcome::Finished;
    }
    if (GestBddNearestMiddle(entity, cx, cy, &x, &y) == 1)
    {
        AddCandidate(CJovPoint(x, y), 2);
        if (m_candidates.size() > before)
            return PickOutcome::Finished;
    }
    if (criterion.GetCount() >= 2)
    {
        // The chain cases fill the first pair only: an unset second pair never wins.
        float x1 = m_engine->GetLastPointX();
        float y1 = m_engine->GetLastPointY();
        float x2 = std::numeric_limits<float>::quiet_NaN();
        float y2 = x2;
        if (IntersectOffsetEntities(entity, criterion.GetAt(2), 0.0f, 0.0f, x1, y1, &x1, &y1, &x2, &y2) == 1)
        {
            const bool second = !std::isnan(x2) && Distance2D(cx, cy, x2, y2) <= Distance2D(cx, cy, x1, y1);
            AddCandidate(second ? CJovPoint(x2, y2) : CJovPoint(x1, y1), 4);
        }
    }
    if (m_referenceInForce && entity->GetType() == des99::kTypeSegment &&
        entity->GetLineType() != LineTypes::Construction)
    {
        const float rx = m_reference.GetX();
        const float ry = m_reference.GetY();
        const float r = entity->GetRadius();
        const float angle = NormalizeAngle180(entity->GetAngle());
        float x1, y1, x2, y2;
        SegmentEndsFromMiddle(entity->GetX(), entity->GetY(), entity->GetAngle(), r, &x1, &y1, &x2, &y2);
        const float t = ((rx - x1) * (x2 - x1) + (ry - y1) * (y2 - y1)) / (4.0f * r * r);
        if (t >= 0.0f && t <= 1.0f)
            AddCandidate(CJovPoint(x1 + t * (x2 - x1), y1 + t * (y2 - y1)), 8);
        if (std::fabs(angle) > 1.0f)
        {
            const float u = (ry - y1) / (y2 - y1);
            if (u >= 0.0f && u <= 1.0f)
                AddCandidate(CJovPoint(x1 + u * (x2 - x1), ry), 16);
        }
        if (std::fabs(angle - 90.0f) > 1.0f)
        {
            const float u = (rx - x1) / (x2 - x1);
            if (u >= 0.0f && u <= 1.0f)
                AddCandidate(CJovPoint(rx, y1 + u * (y2 - y1)), 32);
        }
    }
    return PickOutcome::Continue;
}

void CSingularPointEvaluator::AddWalkCandidates(CSuperBase& base)
{
    const float rx = m_reference.GetX();
    const float ry = m_reference.GetY();
    const float cx = m_cursor.GetX();
    const float cy = m_cursor.GetY();
    const auto visit = [&](CBdd& entity) {
        if (entity.IsErased())
            return;
        if (entity.GetType() == des99::kTypeSegment && m_referenceInForce)
        {
            // Every point offered lies on the reference's vertical or horizontal: the ends are
            // needed only when the cursor is near one of them.
            if (std::fabs(rx - cx) >= m_tolerance && std::fabs(ry - cy) >= m_tolerance)
                return;
            float x1, y1, x2, y2;
            SegmentEndsFromMiddle(entity.GetX(), entity.GetY(), entity.GetAngle(), entity.GetRadius(), &x1, &y1, &x2,
                                  &y2);
            AddCandidate(CJovPoint(rx, y1), 64);
            AddCandidate(CJovPoint(rx, y2), 64);
            AddCandidate(CJovPoint(x1, ry), 128);
            AddCandidate(CJovPoint(x2, ry), 128);
        }
        else if (entity.GetType() == des99::kTypeArc)
            AddCandidate(CJovPoint(entity.GetX(), entity.GetY()), 256);
    };
    // Every point offered lies within the tolerance of the cursor: an arc's centre inside its
    // circle's box about the cursor, a segment's end on one of the reference's lines in the band
    // across the drawing at the cursor. The index offers those in list order, as the walk meets them.
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const float reach = 2.0f * m_tolerance + 1e-4f * (1.0f + std::fabs(cx) + std::fabs(cy));
    std::vector<CSuperBase::Area> areas{{cx - reach, cy - reach, cx + reach, cy + reach}};
    if (m_referenceInForce && std::fabs(rx - cx) < m_tolerance)
        areas.push_back({-kInfinity, cy - reach, kInfinity, cy + reach});
    if (m_referenceInForce && std::fabs(ry - cy) < m_tolerance)
        areas.push_back({cx - reach, -kInfinity, cx + reach, kInfinity});
    std::vector<CBdd*> near;
    if (!base.EntitiesNear(areas.data(), areas.size(), near))
    {
        VisitEntities(base, visit);
        return;
    }
    for (CBdd* entity : near)
        visit(*entity);
}
