/*
 * Turns a stored 2D view (centre, width and rotation) into camera matrices and view vectors, and
 * blends two such views. The eye stands over the centre at four times the width, with the centre's
 * y negated. GetMatrix does the main work, and the two float exports only rearrange its result.
 * GetViewData computes its vectors straight from the rotation and does not use the matrix.
 */
#include <JovFactory/JovLookPosition.h>

#include <Journal/CGlobalLog.h>

#include <cmath>

namespace JovEntities
{
namespace
{
const double EYE_DISTANCE_PER_WIDTH = 4.0;
// Used when the width puts the eye on the target: any positive distance gives the same
// orientation as a positive width.
const double FALLBACK_EYE_DISTANCE = 1.0;

// Goes through a plain quaternion so that the unit quaternion is built anew from the four
// components instead of being copied.
_3dmath::unitquaternion Normalised(const _3dmath::unitquaternion& q)
{
    return _3dmath::unitquaternion(_3dmath::quaternion(q.w(), q.x(), q.y(), q.z()));
}

_3dmath::tmatrix FromStorage(const double (&values)[16])
{
    return _3dmath::tmatrix(values, _3dmath::tmatrix::COLUMN_MAJOR);
}
} // namespace

JovLookPosition::JovLookPosition() : width(0.0), centre(0.0, 0.0), rotation() {}

JovLookPosition::JovLookPosition(const JovLookPosition& other) = default;

JovLookPosition& JovLookPosition::operator=(const JovLookPosition& other) = default;

JovLookPosition::~JovLookPosition() = default;

JovLookPosition JovLookPosition::interpolate(const JovLookPosition& a, const JovLookPosition& b, const double& t)
{
    JovLookPosition r;
    r.centre =
        Point_2(a.centre.x() + (b.centre.x() - a.centre.x()) * t, a.centre.y() + (b.centre.y() - a.centre.y()) * t);
    r.width = (b.width - a.width) * t + a.width;
    r.rotation = Normalised(_3dmath::unitquaternion::slerp(Normalised(a.rotation), Normalised(b.rotation), t));
    return r;
}

_3dmath::tmatrix JovLookPosition::GetMatrix() const
{
    // 1-4: the orientation part, from the rotation with its components moved round by one.
    const double sValues[16] = {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The constructor takes w first, as in Normalised, so x lands in the w slot and w in the z
    // slot.
    const _3dmath::quaternion shifted(rotation.x(), rotation.y(), rotation.z(), rotation.w());
    const _3dmath::tmatrix M = shifted.getRotMatrix() * FromStorage(sValues);
    const double* m = M;
    const double orientation[16] = {-m[10], -m[6], -m[2], -m[3], -m[9], -m[5], -m[1], -m[7],
                                    m[8],   m[4],  m[0],  m[11], m[12], m[13], m[14], m[15]};

    // 5-6: looking from the eye above the centre down onto it.
    double eyeDistance = EYE_DISTANCE_PER_WIDTH * width;
    // Written as a negated test so that NaN and infinity are caught as well as zero. A zero
    // distance would put the eye on the target and leave f without a length to divide by.
    if (!(std::isfinite(eyeDistance) && eyeDistance != 0.0))
    {
        JOV_LOG(nsCLog::WARNING, "JovEntities::JovLookPosition::GetMatrix",
                "The look position's width " + std::to_string(width) +
                    " gives no eye distance; the camera stands at the fallback distance instead.");
        eyeDistance = FALLBACK_EYE_DISTANCE;
    }
    const Vector_3 eye(centre.x(), -centre.y(), eyeDistance);
    const Vector_3 target(centre.x(), -centre.y(), 0.0);
    // The hint must not be parallel to f, or the cross product vanishes; f runs along z, so the y
    // axis always qualifies.
    const Vector_3 hint(0.0, -1.0, 0.0);
    Vector_3 f = target - eye;
    f = f / std::sqrt(f.squared_length());
    Vector_3 s = CGAL::cross_product(hint, f);
    s = s / std::sqrt(s.squared_length());
    const Vector_3 u = CGAL::cross_product(f, s);
    // For a positive distance d, f is (0, 0, -1), s is (1, 0, 0) and u is (0, -1, 0), so the last
    // term of the f row equals d.
    const double lookAt[16] = {s.x(), s.y(), s.z(), -(s * eye), u.x(), u.y(), u.z(), -(u * eye),
                               f.x(), f.y(), f.z(), -(f * eye), 0.0,   0.0,   0.0,   1.0};

    // 7.
    return FromStorage(lookAt) * FromStorage(orientation);
}

void JovLookPosition::GetMatrix16(float out[16]) const
{
    const _3dmath::tmatrix T = GetMatrix();
    const double* p = T;
    // Transposes while narrowing to float: p[7], with i = 1 and j = 3, goes to out[13].
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out[4 * j + i] = static_cast<float>(p[4 * i + j]);
}

void JovLookPosition::GetMatrix12(float out[12]) const
{
    const _3dmath::tmatrix T = GetMatrix();
    const double* p = T;
    // Leaves out the fourth row and packs three values per column, so p[7] goes to out[10] here.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            out[3 * j + i] = static_cast<float>(p[4 * i + j]);
}

bool JovLookPosition::GetViewData(Vector_3& eye, Vector_3& direction, Vector_3& up) const
{
    const double w = rotation.w();
    const double x = rotation.x();
    const double y = rotation.y();
    const double z = rotation.z();
    // No fallback distance applies here: a width of 0 puts the eye in the plane z = 0, unlike in
    // GetMatrix.
    eye = Vector_3(centre.x(), -centre.y(), EYE_DISTANCE_PER_WIDTH * width);
    // These are the third and second columns of the rotation matrix. With w = 1 and the rest 0,
    // direction is (0, 0, 1) and up is (0, 1, 0).
    direction = Vector_3(2.0 * (w * y + x * z), 2.0 * (y * z - w * x), 1.0 - 2.0 * (x * x + y * y));
    up = Vector_3(2.0 * (x * y - w * z), 1.0 - 2.0 * (x * x + z * z), 2.0 * (w * x + y * z));
    return true;
}

bool JovLookPosition::GetViewData(_3dmath::vector& eye, _3dmath::vector& direction, _3dmath::vector& up) const
{
    Vector_3 e, d, u;
    GetViewData(e, d, u);
    eye = _3dmath::vector(e.x(), e.y(), e.z());
    // The direction is reversed compared with the other overload, so the unrotated view gives (0,
    // 0, -1) here.
    direction = _3dmath::vector(-d.x(), -d.y(), -d.z());
    up = _3dmath::vector(u.x(), u.y(), u.z());
    return true;
}
} // namespace JovEntities
