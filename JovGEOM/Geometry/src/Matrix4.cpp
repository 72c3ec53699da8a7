/*
 * Builds, combines and applies 4x4 transforms stored row by row in 16 doubles and applied to row
 * vectors, so a translation sits in elements 12 to 14 and the left factor of a product acts first.
 * The builders hand back a matrix together with its inverse, obtained by negating the sine or the
 * offset, or by multiplying the partial inverses in reverse order. Rotation about a free axis is
 * layered: move the axis onto Z, turn about Z, move back. Functions with an integer result return
 * 0 for degenerate input, and several then leave their matrices unwritten.
 */
#include <Geometry/Matrix4.h>

#include <Geometry/CChgRepere.h>
#include <Geometry/MathFunctions.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double SmallLength = 0.001;

// out := a x b in the row-vector sense: a applied first, then b. out may alias a or b.
void Product(const double a[16], const double b[16], double out[16])
{
    // Summed into a local because Mat4PreMultiply and Mat4PostMultiply pass dst as both factor and
    // result; writing straight to out would spoil elements still to be read.
    double r[16];
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
        {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a[4 * row + k] * b[4 * k + col];
            r[4 * row + col] = sum;
        }
    std::copy(r, r + 16, out);
}

// out := a x b x c.
void Product3(const double a[16], const double b[16], const double c[16], double out[16])
{
    double ab[16];
    Product(a, b, ab);
    Product(ab, c, out);
}

// Identity with the rotation terms of one axis: the two rows/columns i and j carry
// cos on the diagonal, (i, j) := s and (j, i) := -s.
void AxisRotation(int i, int j, double s, double c, double m[16])
{
    Mat4Identity(m);
    m[4 * i + i] = c;
    m[4 * j + j] = c;
    m[4 * i + j] = s;
    m[4 * j + i] = -s;
}

double Length3(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

void Cross(const double u[3], const double v[3], double r[3])
{
    const double x = u[1] * v[2] - u[2] * v[1];
    const double y = u[2] * v[0] - u[0] * v[2];
    const double z = u[0] * v[1] - u[1] * v[0];
    r[0] = x;
    r[1] = y;
    r[2] = z;
}
} // namespace

void Mat4Identity(double m[16])
{
    std::fill(m, m + 16, 0.0);
    m[0] = m[5] = m[10] = m[15] = 1.0;
}

// Negating the sine gives the inverse only while sine and cosine squared add up to 1; the pair is
// not normalised here. Sine 1 with cosine 0 takes the Y axis to Z.
void Mat4RotationXSinCos(double sine, double cosine, double m[16], double inverse[16])
{
    AxisRotation(1, 2, sine, cosine, m);
    AxisRotation(1, 2, -sine, cosine, inverse);
}

// The index pair is (2, 0), not (0, 2), which keeps the cyclic order of the other two axes: a
// positive quarter turn takes Z to X.
void Mat4RotationYSinCos(double sine, double cosine, double m[16], double inverse[16])
{
    AxisRotation(2, 0, sine, cosine, m);
    AxisRotation(2, 0, -sine, cosine, inverse);
}

void Mat4RotationZSinCos(double sine, double cosine, double m[16], double inverse[16])
{
    AxisRotation(0, 1, sine, cosine, m);
    AxisRotation(0, 1, -sine, cosine, inverse);
}

void Mat4RotationX(double angle, double m[16], double inverse[16])
{
    Mat4RotationXSinCos(std::sin(angle), std::cos(angle), m, inverse);
}

void Mat4RotationY(double angle, double m[16], double inverse[16])
{
    Mat4RotationYSinCos(std::sin(angle), std::cos(angle), m, inverse);
}

void Mat4RotationZ(double angle, double m[16], double inverse[16])
{
    Mat4RotationZSinCos(std::sin(angle), std::cos(angle), m, inverse);
}

void Mat4Translation(const double d[3], double m[16], double inverse[16])
{
    Mat4Identity(m);
    Mat4Identity(inverse);
    for (int i = 0; i < 3; ++i)
    {
        m[12 + i] = d[i];
        inverse[12 + i] = -d[i];
    }
}

void Mat4TranslationBetween(const double p[3], const double q[3], double m[16], double inverse[16])
{
    const double d[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    Mat4Translation(d, m, inverse);
}

// The operands are swapped on the way to Product: b acts first, then a.
void Mat4Multiply(const double a[16], const double b[16], double result[16]) { Product(b, a, result); }

void Mat4PreMultiply(const double m[16], double dst[16]) { Product(m, dst, dst); }

void Mat4PostMultiply(const double m[16], double dst[16]) { Product(dst, m, dst); }

void Mat4TransformVector(const double m[16], double v[3])
{
    double r[3];
    for (int c = 0; c < 3; ++c)
        r[c] = v[0] * m[c] + v[1] * m[4 + c] + v[2] * m[8 + c];
    std::copy(r, r + 3, v);
}

// Positions go through here, directions through Mat4TransformVector, which leaves out the
// translation row. The fourth column is not read, so there is no division by w.
void Mat4TransformPoint(const double m[16], double v[3])
{
    Mat4TransformVector(m, v);
    for (int c = 0; c < 3; ++c)
        v[c] += m[12 + c];
}

double DotProduct3(const double u[3], const double v[3]) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }

// The limit is relative to the result's own components, so small inputs still count: a product of
// (0, 0, 1e-6) returns 1. A zero product, from parallel or zero vectors, returns 0.
int32_t CrossProduct3(const double u[3], const double v[3], double result[3])
{
    Cross(u, v, result);
    const double largest =
        MaxWithTolerance(MaxWithTolerance(std::fabs(result[0]), std::fabs(result[1])), std::fabs(result[2]));
    return Length3(result) > SmallLength * largest ? 1 : 0;
}

// The limit here is absolute. When it fails, n keeps the undivided product; length is set either
// way.
int32_t NormalizedCross3(const double u[3], const double v[3], double n[3], double& length)
{
    Cross(u, v, n);
    length = Length3(n);
    if (length < SmallLength)
        return 0;
    for (int i = 0; i < 3; ++i)
        n[i] /= length;
    return 1;
}

// Only x and y of the inputs count, so n is (0, 0, 1) or (0, 0, -1) by the sense of the turn from
// u to v. On a 0 result n[2] keeps the small raw value.
int32_t PlanarNormal(const double u[3], const double v[3], double n[3], double& length)
{
    const double k = u[0] * v[1] - u[1] * v[0];
    n[0] = 0.0;
    n[1] = 0.0;
    n[2] = k;
    length = std::fabs(k);
    if (length <= SmallLength)
        return 0;
    n[2] = k / length;
    return 1;
}

void PlanarAngleSinCos(const double u[3], const double v[3], double& sine, double& cosine)
{
    const double a = std::sqrt(u[0] * u[0] + u[1] * u[1]);
    const double b = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    double n[3];
    double length = 0.0;
    if (PlanarNormal(u, v, n, length) == 1)
    {
        // n[2] * length restores the signed cross term that PlanarNormal split into sign and size.
        // A zero a or b makes that term zero, so it never reaches these divisions.
        sine = n[2] * length / (a * b);
        cosine = (u[0] * v[0] + u[1] * v[1]) / (a * b);
        return;
    }
    sine = 0.0;
    cosine = 1.0;
}

// Turns about Y until x vanishes. For v = (3, 5, 4), a is 5, the cosine 0.8 and the sine -0.6, so
// x becomes 2.4 - 2.4 = 0, z becomes 5 and y stays 5.
int32_t Mat4TurnIntoYZPlane(const double v[3], double m[16], double inverse[16])
{
    Mat4Identity(m);
    Mat4Identity(inverse);
    const double a = std::sqrt(v[0] * v[0] + v[2] * v[2]);
    const double z[3] = {0.0, 0.0, 1.0};
    double n[3];
    double length = 0.0;
    if (NormalizedCross3(v, z, n, length) == 1)
    {
        // A vector on the Y axis already lies in the plane; the identity turns it there
        // (the angle would be 0 / 0).
        if (a == 0.0)
            return 1;
        const double c = v[2] / a;
        const double s = n[1] * length / a;
        Mat4RotationYSinCos(s, c, m, inverse);
        return 1;
    }
    if (std::fabs(v[2]) <= SmallLength)
        return 0;
    // Here v runs along Z within the limit; a downward one is brought to positive Z by negating z,
    // which is its own inverse.
    if (v[2] < 0.0)
    {
        m[10] = -1.0;
        inverse[10] = -1.0;
    }
    return 1;
}

int32_t Mat4AlignToZ(double d[3], double m[16], double inverse[16])
{
    const double s = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    // The limit applies to the squared length, so vectors shorter than about 0.032 are refused,
    // with d and both matrices left as they were.
    if (s < SmallLength)
        return 0;
    const double length = std::sqrt(s);
    for (int i = 0; i < 3; ++i)
        d[i] /= length;
    const double e = std::sqrt(d[1] * d[1] + d[2] * d[2]);
    if (e > SmallLength)
    {
        // The X turn brings d into the XZ plane, at (d[0], 0, e), and the Y turn then brings it
        // onto Z. For (3, 0, 4), normalised to (0.6, 0, 0.8), the X turn is the identity and the Y
        // turn gives x = 0.48 - 0.48 = 0 and z = 0.36 + 0.64 = 1.
        double rx[16], rxInv[16], ry[16], ryInv[16];
        Mat4RotationXSinCos(d[1] / e, d[2] / e, rx, rxInv);
        Mat4RotationYSinCos(-d[0], e, ry, ryInv);
        Product(rx, ry, m);
        Product(ryInv, rxInv, inverse);
    }
    else
    {
        // d lies nearly along X, where the X turn's d[1] / e could become 0 / 0, so the Y turn
        // does the work alone.
        Mat4RotationYSinCos(-d[0], e, m, inverse);
    }
    return 1;
}

int32_t Mat4AxisFrame(const double point[3], double d[3], double toAxis[16], double fromAxis[16])
{
    const double origin[3] = {0.0, 0.0, 0.0};
    double t[16], tInv[16], r[16], rInv[16];
    Mat4TranslationBetween(point, origin, t, tInv);
    if (Mat4AlignToZ(d, r, rInv) == 0)
        return 0;
    // The translation must come first, because the turn keeps only axes through the origin in
    // place. Mat4AlignToZ has normalised the caller's d by now.
    Product(t, r, toAxis);
    Product(rInv, tInv, fromAxis);
    return 1;
}

int32_t Mat4RotationAboutAxis(const double point[3], double d[3], double angle, double m[16], double inverse[16])
{
    double toAxis[16], fromAxis[16], rz[16], rzInv[16];
    if (Mat4AxisFrame(point, d, toAxis, fromAxis) == 0)
        return 0;
    Mat4RotationZ(angle, rz, rzInv);
    Product3(toAxis, rz, fromAxis, m);
    // Only the middle factor is inverted; the outer pair still goes to the axis and back.
    Product3(toAxis, rzInv, fromAxis, inverse);
    return 1;
}

// Gives the rotation that turns p towards q as seen along the axis. p and q are directions and are
// overwritten with their coordinates in the axis frame, where dropping z leaves the parts
// perpendicular to the axis. d comes back normalised.
int32_t Mat4RotationBetweenAboutAxis(const double point[3], double d[3], double p[3], double q[3], double m[16],
                                     double inverse[16])
{
    double toAxis[16], fromAxis[16], rz[16], rzInv[16];
    if (Mat4AxisFrame(point, d, toAxis, fromAxis) == 0)
        return 0;
    Mat4TransformVector(toAxis, p);
    Mat4TransformVector(toAxis, q);
    double sine = 0.0;
    double cosine = 1.0;
    PlanarAngleSinCos(p, q, sine, cosine);
    Mat4RotationZSinCos(sine, cosine, rz, rzInv);
    Product3(toAxis, rz, fromAxis, m);
    Product3(toAxis, rzInv, fromAxis, inverse);
    return 1;
}

int32_t IntersectLines3(const double point1[3], const double d1[3], const double point2[3], const double d2[3],
                        double intersection[3], double& parameter, int32_t& status)
{
    double n[3];
    if (CrossProduct3(d1, d2, n) == 0)
    {
        status = IntersectLinesParallel;
        return 0;
    }
    // n is not normalised, so this limit depends on the lengths of d1 and d2.
    const double w[3] = {point2[0] - point1[0], point2[1] - point1[1], point2[2] - point1[2]};
    // The triple product is the gap between the lines times the length of n. Perpendicular
    // directions of length 100 give n a length of 10000, so a gap of 1 is already refused; with
    // length 10 the gap may approach 100.
    if (std::fabs(DotProduct3(n, w)) >= 10000.0)
    {
        status = IntersectLinesApart;
        return 0;
    }
    const CChgRepere frame(point1, d1, d2, n, u8"Repère Dans le plan d'intersection des 2 droites");
    double local[3];
    if (frame.ToLocal(point2, local) == 0)
    {
        // Directions so short that their frame has no inverse: nothing can be computed.
        status = IntersectLinesParallel;
        return 0;
    }
    // Going from point2 along d2 leaves the coordinate along d1 unchanged, so it is also that of
    // the meeting point. With d1 = X from the origin and d2 = Y through (3, 4, 0), the parameter
    // is 3 and the point (3, 0, 0). Any small offset along n is dropped, so the result lies on the
    // first line.
    parameter = local[0];
    const double onFirst[3] = {local[0], 0.0, 0.0};
    frame.ToWorld(onFirst, intersection);
    status = IntersectLinesMeet;
    return 1;
}
