/*
 * Implements quaternion arithmetic on a scalar _w and a vector _v, and turns quaternions into
 * rotation matrices, Euler angles and text. Matrices come from rotationStorage, whose scale factor
 * makes up for the quaternion's length; the Euler angles are then read from the matrix. Compound
 * products and quotients go through the free operators, which build a separate result before it is
 * assigned back.
 */
#include <JovBasics/_3dmath/quaternion.h>
#include <JovBasics/AngleMath.h>

#include "EulerDecomposition.h"

#include <cmath>
#include <locale>
#include <ostream>
#include <sstream>

namespace _3dmath
{
// Number of live objects, temporaries included: constructors add one, the destructor takes one
// away and assignment leaves it alone. A new constructor must count too, or the total drifts
// downwards.
int quaternion::counter = 0;

namespace
{
// Applied before printing, so rounding noise such as -1e-17 appears as a plain 0 instead of an
// exponent or a negative zero.
double ZeroIfTiny(double v) { return std::fabs(v) <= 0.001 ? 0.0 : v; }
} // namespace

// The default is the identity rotation, not four zeros.
quaternion::quaternion() : _w(1.0), _v(0.0, 0.0, 0.0) { ++counter; }

quaternion::quaternion(double w, double x, double y, double z) : _w(w), _v(x, y, z) { ++counter; }

quaternion::quaternion(double w, const vector& v) : _w(w), _v(v) { ++counter; }

quaternion::quaternion(const quaternion& other) : _w(other._w), _v(other._v) { ++counter; }

quaternion& quaternion::operator=(const quaternion& other)
{
    if (this != &other)
    {
        _w = other._w;
        _v = other._v;
    }
    return *this;
}

quaternion::~quaternion() { --counter; }

quaternion& quaternion::operator+=(const quaternion& q)
{
    _w += q._w;
    _v += q._v;
    return *this;
}

quaternion& quaternion::operator-=(const quaternion& q)
{
    _w -= q._w;
    _v -= q._v;
    return *this;
}

quaternion& quaternion::operator*=(double s)
{
    _w *= s;
    _v *= s;
    return *this;
}

quaternion& quaternion::operator/=(double s)
{
    _w /= s;
    _v /= s;
    return *this;
}

quaternion& quaternion::operator*=(const quaternion& q)
{
    *this = *this * q;
    return *this;
}

// Multiplies by the inverse on the right. The side matters because products do not commute: (a *
// b) /= b gives back a, whereas (b * a) /= b in general does not.
quaternion& quaternion::operator/=(const quaternion& q)
{
    *this = *this * q.inversed();
    return *this;
}

// This is the squared length: (1,2,2,4) gives 25, while length() gives 5.
double quaternion::norm() const { return _w * _w + _v.x() * _v.x() + _v.y() * _v.y() + _v.z() * _v.z(); }

double quaternion::length() const { return std::sqrt(norm()); }

double quaternion::normalize()
{
    const double len = length();
    // A quaternion too short to have a usable direction becomes the identity instead of being
    // divided by almost zero. The returned value is the length before the change, which lets a
    // caller detect this case.
    if (std::fabs(len) >= 1e-12)
    {
        *this /= len;
    }
    else
    {
        _w = 1.0;
        _v = vector(0.0, 0.0, 0.0);
    }
    return len;
}

// Has no threshold, unlike normalize, so the quaternion must not be zero.
quaternion quaternion::normalized() const
{
    quaternion q(*this);
    q /= length();
    return q;
}

void quaternion::conjugate() { _v = -_v; }

quaternion quaternion::conjugated() const { return quaternion(_w, -_v); }

double quaternion::inverse()
{
    // The inverse is the conjugate divided by the squared length, which is taken before _w
    // changes. For (0,0,0,2), n is 4 and the result is (0,0,0,-0.5); the product of the two is 1.
    const double n = norm();
    _w /= n;
    _v /= -n;
    return n;
}

quaternion quaternion::inversed() const
{
    quaternion q(*this);
    q.inverse();
    return q;
}

// Negating all four components keeps the rotation, because the matrix entries use only products of
// two components.
quaternion quaternion::Equivalent() const { return quaternion(-_w, -_v); }

tmatrix quaternion::rotationStorage(double s) const
{
    const double w = _w;
    const double x = _v.x();
    const double y = _v.y();
    const double z = _v.z();
    tmatrix m;
    double* p = m;
    // Entries are laid out as rows of four, for column vectors. A quarter turn about Z has w = z =
    // 0.7071; with s = 2 that gives p[0] = 0, p[1] = -1 and p[4] = 1, so X turns to Y. The
    // untouched entries rely on tmatrix starting at zero.
    p[0] = 1.0 - s * (y * y + z * z);
    p[1] = s * (x * y - w * z);
    p[2] = s * (x * z + w * y);
    p[4] = s * (x * y + w * z);
    p[5] = 1.0 - s * (x * x + z * z);
    p[6] = s * (y * z - w * x);
    p[8] = s * (x * z - w * y);
    p[9] = s * (y * z + w * x);
    p[10] = 1.0 - s * (x * x + y * y);
    p[15] = 1.0;
    return m;
}

tmatrix quaternion::getRotMatrix() const
{
    const double n = norm();
    // Dividing by the squared length cancels the scale of the products. A zero quaternion gets
    // factor 0, which leaves the identity matrix.
    return rotationStorage(n > 0.0 ? 2.0 / n : 0.0);
}

void quaternion::EulerAnglesDeg(double& a1, double& a2, double& a3) const
{
    // The normalising form, so that a quaternion of any non-zero length reads as its rotation.
    const tmatrix r = quaternion::getRotMatrix();
    const double* p = r;
    // Skips each fourth entry to keep the 3x3 rotation block.
    const double m[3][3] = {{p[0], p[1], p[2]}, {p[4], p[5], p[6]}, {p[8], p[9], p[10]}};
    double ax = 0.0;
    double ay = 0.0;
    double az = 0.0;
    JovBasics::EulerDecomposition::DecomposeXYZ(m, ax, ay, az);
    const double k = 180.0 / JovBasics::AngleMath::kPi;
    a1 = ax * k;
    a2 = ay * k;
    a3 = az * k;
}

std::string quaternion::toString() const
{
    std::ostringstream os;
    // Keeps the decimal separator a point whatever the global locale is;
    // unitquaternion::stringToQuaternion would split a number at a decimal comma.
    os.imbue(std::locale::classic());
    os.precision(3);
    os << "(" << ZeroIfTiny(_w) << ";" << ZeroIfTiny(_v.x()) << ";" << ZeroIfTiny(_v.y()) << ";" << ZeroIfTiny(_v.z())
       << ")";
    return os.str();
}

int quaternion::howMany() { return counter; }

quaternion operator+(const quaternion& a, const quaternion& b)
{
    return quaternion(a.w() + b.w(), a.x() + b.x(), a.y() + b.y(), a.z() + b.z());
}

quaternion operator-(const quaternion& a, const quaternion& b)
{
    return quaternion(a.w() - b.w(), a.x() - b.x(), a.y() - b.y(), a.z() - b.z());
}

quaternion operator-(const quaternion& a) { return quaternion(-a.w(), -a.x(), -a.y(), -a.z()); }

quaternion operator*(const quaternion& a, const quaternion& b)
{
    const vector av(a.x(), a.y(), a.z());
    const vector bv(b.x(), b.y(), b.z());
    const double w = a.w() * b.w() - (a.x() * b.x() + a.y() * b.y() + a.z() * b.z());
    // The cross product makes the order significant: X times Y gives Z as vector part, and Y times
    // X gives -Z.
    return quaternion(w, a.w() * bv + b.w() * av + (av ^ bv));
}

quaternion operator*(const quaternion& a, double s) { return quaternion(a.w() * s, a.x() * s, a.y() * s, a.z() * s); }

quaternion operator*(double s, const quaternion& a) { return a * s; }

quaternion operator/(const quaternion& a, double s) { return quaternion(a.w() / s, a.x() / s, a.y() / s, a.z() / s); }

quaternion operator/(const quaternion& a, const quaternion& b) { return a * b.inversed(); }

// Exact comparison without tolerance. A quaternion and its Equivalent() differ here although they
// describe the same rotation.
int operator==(const quaternion& a, const quaternion& b)
{
    return (a.w() == b.w() && a.x() == b.x() && a.y() == b.y() && a.z() == b.z()) ? 1 : 0;
}

int operator!=(const quaternion& a, const quaternion& b) { return (a == b) ? 0 : 1; }

std::ostream& operator<<(std::ostream& os, const quaternion& q)
{
    return os << "< " << q.w() << " , " << vector(q.x(), q.y(), q.z()) << " >";
}
} // namespace _3dmath
