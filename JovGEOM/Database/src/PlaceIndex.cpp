#include <Database/CSuperBase.h>

#include <Database/CBdd.h>
#include <Database/EntityPlaces.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/ChordGrid.h>
#include <Geometry/MathFunctions.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

// The segments and arcs of a drawing binned by their extents, so that a pick or a snap at one
// point tries the few entities near it instead of the whole list; every other kind is offered to
// every query, in its place in the list.
struct CSuperBase::PlaceIndex
{
    uint64_t revision = 0;
    std::vector<CBdd*> entities; // list order
    ChordGrid grid;
    std::vector<int32_t> found;
    std::vector<int32_t> merged;

    PlaceIndex(uint64_t at, std::vector<CBdd*> listed, std::vector<ChordGrid::Box> boxes)
        : revision(at), entities(std::move(listed)), grid(std::move(boxes))
    {
    }
};

void CSuperBase::PlaceIndexDeleter::operator()(PlaceIndex* index) const { delete index; }

namespace
{
// Below this many entities a walk over the list costs less than the index.
constexpr int32_t kIndexedFrom = 512;

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr ChordGrid::Box kEverywhere{-kInfinity, -kInfinity, kInfinity, kInfinity};

bool Finite(const ChordGrid::Box& b)
{
    return std::isfinite(b.xmin) && std::isfinite(b.ymin) && std::isfinite(b.xmax) && std::isfinite(b.ymax);
}

// The extents of a segment's drawn ends or of an arc's whole circle; everywhere for the other
// kinds, for an entity another database owns (its moves raise no revision for this one) and for
// an infinite line.
ChordGrid::Box PlaceOf(const CBdd* entity, const CSuperBase* owner)
{
    if (entity == nullptr || entity->GetOwner() != owner)
        return kEverywhere;
    ChordGrid::Box box = kEverywhere;
    const EntityTypeCode type = entity->GetType();
    if (type == des99::kTypeSegment)
    {
        const float half = entity->GetRadius();
        if (half == FLT_MAX)
            return kEverywhere;
        float x1, y1, x2, y2;
        SegmentEndsFromMiddle(entity->GetX(), entity->GetY(), entity->GetAngle(), half, &x1, &y1, &x2, &y2);
        box = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    }
    else if (type == des99::kTypeArc)
    {
        const float r = entity->GetRadius();
        box = {entity->GetX() - r, entity->GetY() - r, entity->GetX() + r, entity->GetY() + r};
    }
    return Finite(box) ? box : kEverywhere;
}
} // namespace

bool CSuperBase::EntitiesNear(const Area* areas, size_t count, std::vector<CBdd*>& out)
{
    out.clear();
    if (!OwnsEntities() || m_count < kIndexedFrom || areas == nullptr)
        return false;
    for (size_t i = 0; i < count; ++i)
        if (!(areas[i].xmin <= areas[i].xmax) || !(areas[i].ymin <= areas[i].ymax))
            return false;
    const uint64_t revision = EntityPlacesRevision();
    if (!m_places || m_places->revision != revision)
    {
        m_places.reset();
        std::vector<CBdd*> listed;
        std::vector<ChordGrid::Box> boxes;
        listed.reserve(static_cast<size_t>(m_count));
        boxes.reserve(static_cast<size_t>(m_count));
        for (const EntityNode* node = m_head; node; node = node->next)
        {
            listed.push_back(node->entity);
            boxes.push_back(PlaceOf(node->entity, this));
        }
        m_places.reset(new PlaceIndex(revision, std::move(listed), std::move(boxes)));
    }
    PlaceIndex& index = *m_places;
    index.merged.clear();
    for (size_t i = 0; i < count; ++i)
    {
        index.grid.Candidates({areas[i].xmin, areas[i].ymin, areas[i].xmax, areas[i].ymax}, index.found);
        index.merged.insert(index.merged.end(), index.found.begin(), index.found.end());
    }
    if (count > 1)
    {
        std::sort(index.merged.begin(), index.merged.end());
        index.merged.erase(std::unique(index.merged.begin(), index.merged.end()), index.merged.end());
    }
    out.reserve(index.merged.size());
    for (const int32_t i : index.merged)
        if (CBdd* entity = index.entities[static_cast<size_t>(i)])
            out.push_back(entity);
    return true;
}
