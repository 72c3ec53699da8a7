/*
 * Measures angles between CGAL vectors, tests alignment, and derives bisecting lines and axes from
 * them. The radian methods do the work and the degree methods convert their results, so a change
 * to a sign or range rule belongs in the radian version. Normalize hands back a vector shorter
 * than _precision unchanged, so its result is not always of unit length.
 */
#include <JovBasics/VectorHelpers.h>

#include <JovBasics/AngleMath.h>

#include <cmath>

namespace JovBasics
{
namespace
{
// Own threshold of the 3D angle, equal to the precision by value only.
constexpr double kMinSquaredLength3 = 1e-6;
// Squared length above which the reference vector signs the 3D angle.
constexpr double kMinSquaredReference = 0.001;
} // namespace

const double& VectorHelpers::Precision() { return _precision; }

Vector_2 VectorHelpers::Normalize(const Vector_2& v)
{
    const double length = std::sqrt(v.x() * v.x() + v.y() * v.y());
    if (length < _precision)
        return v;
    const double inv = 1.0 / length;
    return Vector_2(v.x() * inv, v.y() * inv);
}

Vector_3 VectorHelpers::Normalize(const Vector_3& v)
{
    const double length = std::sqrt(v.x() * v.x() + v.y() * v.y() + v.z() * v.z());
    if (length < _precision)
        return v;
    const double inv = 1.0 / length;
    return Vector_3(v.x() * inv, v.y() * inv, v.z() * inv);
}

void VectorHelpers::VectorToArray(const Vector_3& v, double* out)
{
    out[0] = v.x();
    out[1] = v.y();
    out[2] = v.z();
}

// Compares the sine of the angle between the two directions with eps, so opposite vectors count as
// colinear: (1,0) and (-5,0) give 0. A vector shorter than _precision stays unscaled and gives a
// product near 0 with whatever it meets.
bool VectorHelpers::AreColinear(const Vector_2& a, const Vector_2& b, const double& eps)
{
    const Vector_2 ua = Normalize(a);
    const Vector_2 ub = Normalize(b);
    return std::fabs(ua.x() * ub.y() - ub.x() * ua.y()) < eps;
}

double VectorHelpers::AngleRadBetweenVectors2(const Vector_2& a, const Vector_2& b)
{
    if (a.squared_length() < _precision || b.squared_length() < _precision)
        return 0.0;
    const Vector_2 ua = a * (1.0 / std::sqrt(a.squared_length()));
    const Vector_2 ub = Normalize(b);
    const double t = AngleMath::ClampedAcos(ua * ub);
    const double cross = ua.x() * ub.y() - ua.y() * ub.x();
    // The arc cosine covers only half a turn; a negative cross product means b lies clockwise of
    // a. For a = (1,0) and b = (0,-1), t is π/2 and cross is -1, giving 3π/2.
    if (!(cross >= 0.0))
        return 2.0 * AngleMath::Pi() - t;
    return t;
}

double VectorHelpers::AngleDegBetweenVectors2(const Vector_2& a, const Vector_2& b)
{
    return AngleMath::RadToDeg(AngleRadBetweenVectors2(a, b));
}

double VectorHelpers::AngleRadBetweenVectors3(const Vector_3& a, const Vector_3& b, const Vector_3& reference)
{
    if (a.squared_length() < kMinSquaredLength3 || b.squared_length() < kMinSquaredLength3)
        return 0.0;
    const Vector_3 ua = a * (1.0 / std::sqrt(a.squared_length()));
    const Vector_3 ub = Normalize(b);
    const double angle = AngleMath::ClampedAcos(ua * ub);
    if (reference.squared_length() > kMinSquaredReference)
    {
        // The triple product tells whether the turn from a to b is counter-clockwise about
        // reference. X to Y gives +π/2 with reference Z and -π/2 with -Z. Zero takes the minus
        // branch, so opposite vectors give -π.
        const double s = CGAL::cross_product(ua, ub) * reference;
        return s > 0.0 ? angle : -angle;
    }
    return angle;
}

double VectorHelpers::AngleDegBetweenVectors3(const Vector_3& a, const Vector_3& b, const Vector_3& reference)
{
    return AngleMath::RadToDeg(AngleRadBetweenVectors3(a, b, reference));
}

double VectorHelpers::AngleRadFromPoints(const Point_2& a, const Point_2& b)
{
    const Vector_2 w = Normalize(a - b);
    const double angle = AngleMath::ClampedAcos(w.x());
    return w.y() > 0.0 ? angle : -angle;
}

double VectorHelpers::AngleDegFromPoints(const Point_2& a, const Point_2& b)
{
    return AngleMath::RadToDeg(AngleRadFromPoints(a, b));
}

// Angle from the X axis over a full turn, so (0,-2) gives 3π/2. The vector must not be zero,
// because its length is a divisor.
double VectorHelpers::vecToAngleRad(const Vector_2& v)
{
    const double length = std::sqrt(v.squared_length());
    const double t = AngleMath::ClampedAcos(v.x() / length);
    return v.y() / length >= 0.0 ? t : 2.0 * AngleMath::Pi() - t;
}

double VectorHelpers::vecToAngleDeg(const Vector_2& v) { return AngleMath::RadToDeg(vecToAngleRad(v)); }

void VectorHelpers::ComputeMediantLine(const Point_2& p1, const Point_2& p2, Line_2& line)
{
    const Vector_2 v = p2 - p1;
    const Point_2 m = p1 + v * 0.5;
    // Coefficients of ax + by + c = 0 with normal -v, passing through the midpoint. For (0,0) and
    // (4,0) this is -4x + 8 = 0, that is x = 2, with p1 on the positive side.
    line = Line_2(-v.x(), -v.y(), v.x() * m.x() + v.y() * m.y());
}

// Ties go to X before Y before Z, and a zero component counts as negative, so the zero vector
// yields -X.
Vector_3 VectorHelpers::NearestAxis(const Vector_3& v)
{
    const double ax = std::fabs(v.x());
    const double ay = std::fabs(v.y());
    const double az = std::fabs(v.z());
    if (ax >= ay && ax >= az)
        return Vector_3(v.x() > 0.0 ? 1.0 : -1.0, 0.0, 0.0);
    if (ay >= ax && ay >= az)
        return Vector_3(0.0, v.y() > 0.0 ? 1.0 : -1.0, 0.0);
    return Vector_3(0.0, 0.0, v.z() > 0.0 ? 1.0 : -1.0);
}

void VectorHelpers::SuggestAxes(const Vector_3& n, Vector_3& u, Vector_3& v)
{
    const Vector_3 k = NearestAxis(n);
    // The next axis of the cycle X -> Y -> Z -> X, keeping k's sign.
    u = Vector_3(k.z(), k.x(), k.y());
    // Built from n itself, not from k, so v is perpendicular to n even when n is oblique. It is
    // not normalised, and n must not be the same object as u, which has just been overwritten.
    v = CGAL::cross_product(n, u);
}
} // namespace JovBasics
