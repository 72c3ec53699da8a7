/*
 * Builds affine transformations and takes them apart again. Single-axis rotations go through one
 * angle-axis routine in radians; the Euler functions multiply three of them and take degrees. In
 * the other direction, angles are read from the entries of the rotation part, which assumes a pure
 * rotation without scale. Other functions convert to and from flat column-major arrays, flatten
 * segments into a local plane, and build shadow and vector-to-vector matrices.
 */
#include <JovBasics/TransformationHelpers.h>
#include <JovBasics/AngleMath.h>
#include <JovBasics/_3dmath/quaternion.h>

#include "EulerDecomposition.h"

#include <algorithm>
#include <cmath>

namespace JovBasics
{
namespace
{
const double PI = JovBasics::AngleMath::kPi;

double ToRad(double deg) { return deg * PI / 180.0; }

double ToDeg(double rad) { return rad * 180.0 / PI; }

Aff_transformation_3 Rx(double deg)
{
    return TransformationHelpers::ComputeAngleAxisRotationRad(ToRad(deg), Vector_3(1, 0, 0), CGAL::ORIGIN);
}

Aff_transformation_3 Ry(double deg)
{
    return TransformationHelpers::ComputeAngleAxisRotationRad(ToRad(deg), Vector_3(0, 1, 0), CGAL::ORIGIN);
}

Aff_transformation_3 Rz(double deg)
{
    return TransformationHelpers::ComputeAngleAxisRotationRad(ToRad(deg), Vector_3(0, 0, 1), CGAL::ORIGIN);
}

Aff_transformation_3 Translation(const Vector_3& v) { return Aff_transformation_3(CGAL::TRANSLATION, v); }

void LinearPart(const Aff_transformation_3& T, double m[3][3])
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[r][c] = T.cartesian(r, c);
}

// atan(num / den), turned by half a turn when cosPitch * den < 0: the angle about x or z of a
// rotation whose pitch has the cosine cosPitch.
double AngleWithPitchSide(double num, double den, double cosPitch)
{
    // 0/0 would give NaN and spoil the angle. A non-zero num over zero needs no guard: it gives
    // infinity, whose arctangent is a quarter turn.
    const double ratio = (num == 0.0 && den == 0.0) ? 0.0 : num / den;
    double angle = std::atan(ratio);
    // The arctangent alone covers half a circle. With num 1, den -1 and a positive cosPitch it
    // gives -45 degrees, and the half turn makes that 135.
    if (cosPitch * den < 0.0)
        angle += PI;
    return angle;
}
} // namespace

Aff_transformation_3 TransformationHelpers::ComputeAngleAxisRotationRad(const double& angle, const Vector_3& axis,
                                                                        const Point_3& centre)
{
    // The axis must have unit length: it is used as given, and another length would make the
    // matrix something other than a rotation.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1.0 - c;
    const double x = axis.x();
    const double y = axis.y();
    const double z = axis.z();
    const double r[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                            {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                            {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    // o + R (p - o): the translation column is o - R o.
    const double o[3] = {centre.x(), centre.y(), centre.z()};
    double tr[3];
    for (int i = 0; i < 3; ++i)
        tr[i] = o[i] - (r[i][0] * o[0] + r[i][1] * o[1] + r[i][2] * o[2]);
    return Aff_transformation_3(r[0][0], r[0][1], r[0][2], tr[0], r[1][0], r[1][1], r[1][2], tr[1], r[2][0], r[2][1],
                                r[2][2], tr[2]);
}

Aff_transformation_3 TransformationHelpers::ComputeAngleAxisRotationDeg(const double& angle, const Vector_3& axis,
                                                                        const Point_3& centre)
{
    return ComputeAngleAxisRotationRad(ToRad(angle), axis, centre);
}

Aff_transformation_3 TransformationHelpers::EulerAnglesToTransformation(const Point_3& position, const Vector_3& angles)
{
    // The rightmost factor acts first: a point turns about z, then y, then x, and is moved last.
    // With angles (0, 0, 90) and position (1,0,0), the point (1,0,0) goes to (0,1,0) and then
    // (1,1,0).
    return Translation(position - CGAL::ORIGIN) * Rx(angles.x()) * Ry(angles.y()) * Rz(angles.z());
}

Aff_transformation_3 TransformationHelpers::EulerAnglesToTransformationOffset(const Point_3& position,
                                                                              const Vector_3& angles)
{
    // Here the move comes first and the negated turns follow. This is not the inverse of
    // EulerAnglesToTransformation: the position is added, not subtracted, and the factors keep
    // their X, Y, Z order.
    return Rx(-angles.x()) * Ry(-angles.y()) * Rz(-angles.z()) * Translation(position - CGAL::ORIGIN);
}

void TransformationHelpers::TransformationToEulerAngles(const Aff_transformation_3& transformation, Point_3& position,
                                                        Vector_3& angles)
{
    position = Point_3(transformation.cartesian(0, 3), transformation.cartesian(1, 3), transformation.cartesian(2, 3));
    double m[3][3];
    LinearPart(transformation, m);
    double ax = 0.0;
    double ay = 0.0;
    double az = 0.0;
    EulerDecomposition::DecomposeXYZ(m, ax, ay, az);
    angles = Vector_3(ToDeg(ax), ToDeg(ay), ToDeg(az));
}

void TransformationHelpers::IncrementGlobalRotation(double& rx, double& ry, double& rz, const double& dx,
                                                    const double& dy, const double& dz)
{
    const Aff_transformation_3 R = Rx(rx) * Ry(ry) * Rz(rz);
    Aff_transformation_3 G(CGAL::IDENTITY);
    // One axis is handled per call: a non-zero dx hides dy and dz, and dy hides dz.
    if (std::fabs(dx) > 0.0)
        G = Rx(dx);
    else if (std::fabs(dy) > 0.0)
        G = Ry(dy);
    else if (std::fabs(dz) > 0.0)
        G = Rz(dz);
    // G stands on the right, so it acts on a point before R does. Swapping the factors would turn
    // about different axes.
    const Aff_transformation_3 M = R * G;
    double m[3][3];
    LinearPart(M, m);

    // R = Rx(a) Ry(b) Rz(c) has m02 = sb, m12 = -sa cb, m22 = ca cb, m01 = -cb sc, m00 = cb cc.
    const double b = ToDeg(std::asin(std::clamp(m[0][2], -1.0, 1.0)));
    // b and 180 - b have the same sine, so the nearer to the old pitch is taken and the angle can
    // run past 90 without jumping. With ry = 95 and b = 86, the choice is 94.
    const double other = 180.0 - b;
    double newRy = (std::fabs(b - ry) < std::fabs(other - ry)) ? b : other;
    // Close to a quarter turn the cosine of the pitch nears zero and its sign, needed below,
    // becomes unreliable. Pitches within one degree are moved past it: 89.5 becomes 91.
    if (std::fabs(newRy - 90.0) < 1.0)
        newRy = 91.0;
    else if (std::fabs(newRy + 90.0) < 1.0)
        newRy = -91.0;
    const double cosPitch = std::cos(ToRad(newRy));
    // In -m12 / m22 the pitch cosine cancels and leaves tan(a), but its sign is lost too, so
    // cosPitch is passed along to pick the right half turn.
    rx = ToDeg(AngleWithPitchSide(-m[1][2], m[2][2], cosPitch));
    ry = newRy;
    rz = ToDeg(AngleWithPitchSide(-m[0][1], m[0][0], cosPitch));
}

void TransformationHelpers::transformSetOfSegments(const std::vector<Segment_3>& segments,
                                                   const Aff_transformation_3& T, std::vector<Segment_2>& out)
{
    // The inverse brings points into the frame of T, where dropping z projects them onto its XY
    // plane. T must be invertible. Results are appended to out, which is not cleared.
    const Aff_transformation_3 inverse = T.inverse();
    for (const Segment_3& s : segments)
    {
        const Point_3 a = inverse.transform(s.source());
        const Point_3 b = inverse.transform(s.target());
        out.push_back(Segment_2(Point_2(a.x(), a.y()), Point_2(b.x(), b.y())));
    }
}

void TransformationHelpers::ComputeGLMatrix(const Aff_transformation_3& T, double* out)
{
    for (int k = 0; k < 4; ++k)
    {
        for (int r = 0; r < 3; ++r)
            out[4 * k + r] = T.cartesian(r, k);
        // Column k fills out[4k] to out[4k + 3], which puts the translation at 12 to 14 and the
        // bottom row 0, 0, 0, 1 at 3, 7, 11 and 15.
        out[4 * k + 3] = (k == 3) ? 1.0 : 0.0;
    }
}

Aff_transformation_3 TransformationHelpers::GetTransformationFromArray(const float* v)
{
    // Collects the rows from a column-major array, the layout ComputeGLMatrix writes. Entries 3,
    // 7, 11 and 15 are not read.
    return Aff_transformation_3(v[0], v[4], v[8], v[12], v[1], v[5], v[9], v[13], v[2], v[6], v[10], v[14]);
}

void TransformationHelpers::ComputeShadowProjectionMatrix(const Vector_3& planeNormal, const double& planeOffset,
                                                          const Vector_3& lightDir, float out[4][4])
{
    // The plane is n . p = planeOffset, so its fourth term is the negated offset. The light's
    // fourth term is 0 because it is a direction, not a position.
    const float plane[4] = {static_cast<float>(planeNormal.x()), static_cast<float>(planeNormal.y()),
                            static_cast<float>(planeNormal.z()), -static_cast<float>(planeOffset)};
    const float light[4] = {static_cast<float>(lightDir.x()), static_cast<float>(lightDir.y()),
                            static_cast<float>(lightDir.z()), 0.0f};
    const float dot = plane[0] * light[0] + plane[1] * light[1] + plane[2] * light[2] + plane[3] * light[3];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            out[j][i] = (i == j ? dot : 0.0f) - light[i] * plane[j];
}

Aff_transformation_3 TransformationHelpers::FromTo(const Vector_3& u, const Vector_3& v)
{
    const double lengths = std::sqrt(u.squared_length() * v.squared_length());
    // Written as a negation so that NaN lengths also give the identity, as a zero vector does.
    if (!(lengths > 0.0))
        return Aff_transformation_3(CGAL::IDENTITY);
    // Half-angle form: (|u||v| + u.v, u x v) is twice cos(θ/2) times the rotation's quaternion.
    const Vector_3 axis = CGAL::cross_product(u, v);
    _3dmath::quaternion q(lengths + u * v, axis.x(), axis.y(), axis.z());
    // For opposite vectors u . v cancels the product of lengths and the cross product vanishes,
    // leaving no axis to turn about. The limit scales with the input lengths.
    if (q.norm() <= 1e-24 * lengths * lengths)
    {
        // Opposite directions: half a turn about an axis perpendicular to u, taken with the
        // coordinate axis that u is least aligned with.
        const double ax = std::fabs(u.x());
        const double ay = std::fabs(u.y());
        const double az = std::fabs(u.z());
        const Vector_3 e =
            (ax <= ay && ax <= az) ? Vector_3(1, 0, 0) : (ay <= az ? Vector_3(0, 1, 0) : Vector_3(0, 0, 1));
        // The least aligned axis keeps this product away from zero. For u = (0,0,2) the choice is
        // X, and n is (0,2,0).
        const Vector_3 n = CGAL::cross_product(u, e);
        q = _3dmath::quaternion(0.0, n.x(), n.y(), n.z());
    }
    const _3dmath::tmatrix R = q.getRotMatrix();
    const double* p = R;
    // Reads three entries from each row of four and skips the fourth, so the result has no
    // translation.
    return Aff_transformation_3(p[0], p[1], p[2], p[4], p[5], p[6], p[8], p[9], p[10]);
}
} // namespace JovBasics
