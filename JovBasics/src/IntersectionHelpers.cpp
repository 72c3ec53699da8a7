#include <JovBasics/IntersectionHelpers.h>
#include <JovBasics/JovRay.h>

#include <cmath>

namespace JovBasics
{
namespace
{
const double PARALLEL_TOLERANCE = 1e-4;
} // namespace

bool IntersectionHelpers::IntersectRayPlane(const Point_3& point, const Vector_3& normal, const JovRay& ray,
                                            Point_3& result)
{
    const Point_3& origin = ray.Point();
    const Vector_3& d = ray.Direction();
    const double s = normal * d;
    // A parallel ray has no crossing to report; callers keep their previous point.
    if (std::fabs(s) < PARALLEL_TOLERANCE)
        return false;
    const double t = normal * (point - origin) / s;
    result = origin + t * d;
    return true;
}
} // namespace JovBasics
