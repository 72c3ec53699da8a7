#pragma once

#include <JovBasics/JovKernel.h>

namespace JovBasics
{
// Normalisation, colinearity and angles with the library-wide tolerances. Every degree form
// is the radian form times 180 / pi.
class VectorHelpers
{
public:
    // The length below which a vector is not normalised (1e-6).
    static constexpr double _precision = 1e-6;
    static const double& Precision();

    // Unit vector, or v unchanged when its length is below Precision().
    static Vector_2 Normalize(const Vector_2& v);
    static Vector_3 Normalize(const Vector_3& v);
    // Writes x, y, z into out[0..2].
    static void VectorToArray(const Vector_3& v, double* out);
    // Parallel or antiparallel: |cross product of the unit vectors| < eps.
    static bool AreColinear(const Vector_2& a, const Vector_2& b, const double& eps);

    // Counter-clockwise angle turning a onto b, in [0, 2pi); 0 when either is shorter than
    // the precision (squared length).
    static double AngleRadBetweenVectors2(const Vector_2& a, const Vector_2& b);
    static double AngleDegBetweenVectors2(const Vector_2& a, const Vector_2& b);
    // Angle between a and b in [0, pi], negative unless (a x b) points along reference;
    // unsigned when the reference is (nearly) zero.
    static double AngleRadBetweenVectors3(const Vector_3& a, const Vector_3& b, const Vector_3& reference);
    static double AngleDegBetweenVectors3(const Vector_3& a, const Vector_3& b, const Vector_3& reference);
    // Direction of a - b in [-pi, pi): the negative x axis gives -pi.
    static double AngleRadFromPoints(const Point_2& a, const Point_2& b);
    static double AngleDegFromPoints(const Point_2& a, const Point_2& b);
    // Direction of v in [0, 2pi); a zero vector gives NaN.
    static double vecToAngleRad(const Vector_2& v);
    static double vecToAngleDeg(const Vector_2& v);

    // The perpendicular bisector of p1 and p2, directed as p2 - p1 turned by +90 degrees.
    static void ComputeMediantLine(const Point_2& p1, const Point_2& p2, Line_2& line);
    // The signed unit world axis of v's largest component (ties: X, then Y); zero gives -X.
    static Vector_3 NearestAxis(const Vector_3& v);
    // u: the axis after NearestAxis(n) in the cycle X, Y, Z with its sign; v = n x u.
    static void SuggestAxes(const Vector_3& n, Vector_3& u, Vector_3& v);
};
} // namespace JovBasics
