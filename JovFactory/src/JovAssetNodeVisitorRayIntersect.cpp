/*
 * Intersects a ray with the triangles of one chosen node and keeps each hit as a pair: first in
 * placed coordinates, then in the mesh's own. Finish sorts the pairs by distance from the ray's
 * origin, so the getters give the nearest hit only after it has run.
 */
#include <JovFactory/JovAssetNodeVisitorRayIntersect.h>

#include <JovFactory/JovAssetNode.h>

#include <JovBasics/TriangleHelpers.h>

#include <algorithm>

namespace JovEntities
{
using JovBasics::JovContactPoint;
using JovBasics::TriangleHelpers;

namespace
{
// Handed to the contacts in place of a real side, because the intersection does not determine one.
const CGAL::eSide NO_SIDE = static_cast<CGAL::eSide>(-1);
} // namespace

JovAssetNodeVisitorRayIntersect::JovAssetNodeVisitorRayIntersect(const int32_t& nodeId, const JovBasics::JovRay& ray)
    : _nodeId(nodeId), _ray(ray)
{
}

void JovAssetNodeVisitorRayIntersect::Initialize(const JovShapeAsset* asset) { JovAssetNodeVisitor::Initialize(asset); }

void JovAssetNodeVisitorRayIntersect::ProcessNode(const JovAssetNode* node, const JovAssetNode*,
                                                  const Aff_transformation_3&, const Aff_transformation_3& accumulated)
{
    // Both ids are compared as wider signed numbers, so node 4294967295 does not match a _nodeId
    // of -1.
    if (static_cast<int64_t>(node->GetId()) != _nodeId)
        return;
    // Computed once for the node, not for each triangle. The accumulated transformation must be
    // invertible.
    const Aff_transformation_3 inverse = accumulated.inverse();
    ForEachTriangle(node, [&](const Point_3& a, const Point_3& b, const Point_3& c) {
        const Triangle_3 placed(accumulated(a), accumulated(b), accumulated(c));
        Point_3 hit;
        if (TriangleHelpers::Intersect(placed, _ray, hit))
            _contacts.emplace_back(JovContactPoint(hit, TriangleHelpers::Normal(placed), NO_SIDE),
                                   JovContactPoint(inverse(hit), TriangleHelpers::Normal(a, b, c), NO_SIDE));
    });
}

void JovAssetNodeVisitorRayIntersect::Finish()
{
    const Point_3& origin = _ray.Point();
    // Squared distances give the same order as distances without a root. The stable sort keeps
    // equally distant hits in the order they were found.
    std::stable_sort(_contacts.begin(), _contacts.end(), [&](const auto& l, const auto& r) {
        return CGAL::squared_distance(l.first.GetPoint(), origin) < CGAL::squared_distance(r.first.GetPoint(), origin);
    });
}

bool JovAssetNodeVisitorRayIntersect::HasContact() const { return !_contacts.empty(); }

JovContactPoint JovAssetNodeVisitorRayIntersect::GetFirstContact() const
{
    return _contacts.empty() ? JovContactPoint::DEFAULT : _contacts.front().first;
}

// Returns the nearest hit in the mesh's own coordinates, not the second nearest hit. Without a hit
// it is the default contact.
JovContactPoint JovAssetNodeVisitorRayIntersect::GetSecondContact() const
{
    return _contacts.empty() ? JovContactPoint::DEFAULT : _contacts.front().second;
}
} // namespace JovEntities
