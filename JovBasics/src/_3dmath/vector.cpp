/*
 * Implements a 3D vector with its arithmetic, the shared axis constants and a count of live
 * objects. The counting constructors and the destructor must stay in balance, and the constants go
 * through a separate constructor that leaves the count alone. Operators between two vectors give
 * the dot product for * and the cross product for ^.
 */
#include <JovBasics/_3dmath/vector.h>

#include <cmath>
#include <ostream>

namespace _3dmath
{
int vector::counter = 0;

// Returns the new object directly, so no counted copy is made on the way to the constant.
vector MakeUncountedVector(double x, double y, double z) { return vector(x, y, z, vector::Uncounted()); }

// The constants live as long as the process; their destruction after main returns leaves the
// count below zero, which nothing reads any more.
const vector X_AXIS = MakeUncountedVector(1.0, 0.0, 0.0);
const vector Y_AXIS = MakeUncountedVector(0.0, 1.0, 0.0);
const vector Z_AXIS = MakeUncountedVector(0.0, 0.0, 1.0);
const vector ORIGIN = MakeUncountedVector(0.0, 0.0, 0.0);
// Twelve decimals, as the stored data of the suite have always used.
const double G_HALF_PI = 1.570796326795;

vector::vector() : _x(0.0), _y(0.0), _z(0.0) { ++counter; }

vector::vector(double x, double y, double z) : _x(x), _y(y), _z(z) { ++counter; }

// The vector from a to b: (1,1,1) and (4,1,1) give (3,0,0).
vector::vector(vector& a, vector& b) : _x(b._x - a._x), _y(b._y - a._y), _z(b._z - a._z) { ++counter; }

vector::vector(const vector& other) : _x(other._x), _y(other._y), _z(other._z) { ++counter; }

vector::vector(double x, double y, double z, Uncounted) : _x(x), _y(y), _z(z) {}

vector& vector::operator=(const vector& other)
{
    if (this != &other)
    {
        _x = other._x;
        _y = other._y;
        _z = other._z;
    }
    return *this;
}

vector::~vector() { --counter; }

// An index other than 0 or 1 selects z; there is no range check.
double& vector::operator[](int i) { return i == 0 ? _x : (i == 1 ? _y : _z); }

double vector::operator[](int i) const { return i == 0 ? _x : (i == 1 ? _y : _z); }

vector& vector::operator+=(const vector& v)
{
    _x += v._x;
    _y += v._y;
    _z += v._z;
    return *this;
}

vector& vector::operator-=(const vector& v)
{
    _x -= v._x;
    _y -= v._y;
    _z -= v._z;
    return *this;
}

vector& vector::operator*=(double s)
{
    _x *= s;
    _y *= s;
    _z *= s;
    return *this;
}

vector& vector::operator/=(double s)
{
    _x /= s;
    _y /= s;
    _z /= s;
    return *this;
}

double vector::length2() const { return _x * _x + _y * _y + _z * _z; }

double vector::length() const { return std::sqrt(length2()); }

// The vector must not be zero: unlike quaternion::normalize, there is no threshold before the
// division. The former length is returned.
double vector::normalize()
{
    const double len = length();
    *this /= len;
    return len;
}

vector vector::normalized() const
{
    vector v(*this);
    v /= length();
    return v;
}

void vector::EpsilonCorrect(const vector& fallback)
{
    const double eps = 1e-12;
    // Replaced only when all three components are tiny; (0, 1e-13, 1e-5) is kept unchanged.
    if (std::fabs(_x) < eps && std::fabs(_y) < eps && std::fabs(_z) < eps)
        *this = fallback;
}

int vector::howMany() { return counter; }

vector operator+(const vector& a, const vector& b) { return vector(a.x() + b.x(), a.y() + b.y(), a.z() + b.z()); }

vector operator-(const vector& a, const vector& b) { return vector(a.x() - b.x(), a.y() - b.y(), a.z() - b.z()); }

vector operator-(const vector& a) { return vector(-a.x(), -a.y(), -a.z()); }

// In C++ ^ binds more loosely than +, * and ==, so a cross product inside a larger expression
// needs parentheses, as in the quaternion product.
vector operator^(const vector& a, const vector& b)
{
    return vector(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(), a.x() * b.y() - a.y() * b.x());
}

double operator*(const vector& a, const vector& b) { return a.x() * b.x() + a.y() * b.y() + a.z() * b.z(); }

vector operator*(const vector& a, double s) { return vector(a.x() * s, a.y() * s, a.z() * s); }

vector operator*(double s, const vector& a) { return a * s; }

vector operator/(const vector& a, double s) { return vector(a.x() / s, a.y() / s, a.z() / s); }

// Exact comparison; results of rounding arithmetic seldom match.
int operator==(const vector& a, const vector& b)
{
    return (a.x() == b.x() && a.y() == b.y() && a.z() == b.z()) ? 1 : 0;
}

int operator!=(const vector& a, const vector& b) { return (a == b) ? 0 : 1; }

// Limits each component separately, so the direction can change: (-2, 0.5, 3) clamped to 0 and 1
// becomes (0, 0.5, 1). lo must not exceed hi.
void clamp(vector& v, double lo, double hi)
{
    for (int i = 0; i < 3; ++i)
    {
        if (v[i] < lo)
            v[i] = lo;
        if (v[i] > hi)
            v[i] = hi;
    }
}

// The normalised sum halves the angle only when both inputs have equal length; otherwise it leans
// towards the longer one. X and Y give (0.7071, 0.7071, 0).
vector Bisect(vector a, vector b)
{
    vector r = a + b;
    const double len2 = r.length2();
    // Opposite vectors cancel and leave no direction, so Z is returned. The limit applies to the
    // squared length, which means a sum shorter than about 0.0032.
    if (len2 < 1e-5)
        return Z_AXIS;
    return r / std::sqrt(len2);
}

std::ostream& operator<<(std::ostream& os, const vector& v)
{
    return os << "[ " << v.x() << " ; " << v.y() << " ; " << v.z() << " ]";
}
} // namespace _3dmath
