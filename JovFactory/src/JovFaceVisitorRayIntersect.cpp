/*
 * Finds where a ray meets one face of a folded shape, chosen by id. The face's mesh triangles are
 * placed at the exterior and the interior height and tested against the ray; the hit is stored as
 * a pair, once in the placed coordinates and once in the face's own. Finish sorts the pairs by
 * distance from the ray's point, so the getters are meant for after the walk.
 */
#include <JovFactory/JovFaceVisitorRayIntersect.h>

#include "FaceWalkHelpers.h"

#include <JovFactory/JovFace.h>
#include <JovFactory/JovShapeFoldable.h>

#include <JovBasics/JovMesh2D.h>
#include <JovBasics/TriangleHelpers.h>

#include <algorithm>

namespace JovEntities
{
JovFaceVisitorRayIntersect::JovFaceVisitorRayIntersect(const int& faceId, const JovBasics::JovRay& ray)
    : _faceId(faceId), _ray(ray)
{
}

void JovFaceVisitorRayIntersect::Initialize(const JovShapeFoldable*) { _contacts.clear(); }

void JovFaceVisitorRayIntersect::ProcessFace(const JovFace* face, const JovFace*, const Aff_transformation_3& T)
{
    // The id is widened so that the comparison is signed: a wanted id of -1 then matches no face
    // instead of turning into a large unsigned number.
    if (static_cast<long long>(face->GetId()) != _faceId)
        return;
    const JovBasics::JovMesh2D* mesh = face->GetMesh2D();
    if (mesh == nullptr)
        return;
    const double top = FaceWalkHelpers::ExteriorHeight(*_pShape);
    const double bottom = FaceWalkHelpers::InteriorHeight(*_pShape);
    Point_3 exteriorHit, interiorHit;
    bool exterior = false, interior = false;
    for (unsigned int i = 0; i < mesh->GetNoTriangles() && !exterior && !interior; ++i)
    {
        const Triangle_2 t = mesh->GetTriangleFull(i);
        exterior =
            JovBasics::TriangleHelpers::Intersect(FaceWalkHelpers::Place(t[0], t[1], t[2], top, T), _ray, exteriorHit);
        interior = JovBasics::TriangleHelpers::Intersect(FaceWalkHelpers::Place(t[0], t[1], t[2], bottom, T), _ray,
                                                         interiorHit);
    }
    if (!exterior && !interior)
        return;
    // A tie goes to the interior.
    const bool chooseExterior = exterior && (!interior || CGAL::squared_distance(exteriorHit, _ray.Point()) <
                                                              CGAL::squared_distance(interiorHit, _ray.Point()));
    const Point_3& hit = chooseExterior ? exteriorHit : interiorHit;
    const Vector_3 normal(0.0, 0.0, chooseExterior ? 1.0 : -1.0);
    const CGAL::eSide side = chooseExterior ? CGAL::eSide::EXTERIOR : CGAL::eSide::INTERIOR;
    // The first point carries the hit as placed, with the normal turned by T; the second takes the
    // hit back through the inverse of T and keeps the plain +z or -z normal of its side.
    _contacts.emplace_back(JovBasics::JovContactPoint(hit, T(normal), side),
                           JovBasics::JovContactPoint(T.inverse()(hit), normal, side));
}

void JovFaceVisitorRayIntersect::Finish()
{
    const Point_3& origin = _ray.Point();
    std::stable_sort(_contacts.begin(), _contacts.end(), [&origin](const ContactPair& a, const ContactPair& b) {
        return CGAL::squared_distance(a.first.GetPoint(), origin) < CGAL::squared_distance(b.first.GetPoint(), origin);
    });
}

JovBasics::JovContactPoint JovFaceVisitorRayIntersect::GetFirstContact() const
{
    // Without a hit both getters return DEFAULT, so callers must be ready for it.
    return _contacts.empty() ? JovBasics::JovContactPoint::DEFAULT : _contacts.front().first;
}

JovBasics::JovContactPoint JovFaceVisitorRayIntersect::GetSecondContact() const
{
    return _contacts.empty() ? JovBasics::JovContactPoint::DEFAULT : _contacts.front().second;
}
} // namespace JovEntities
