/*
 * Specialises the quaternion for rotations by assuming length one, which makes the inverse a mere
 * conjugate and fixes the matrix factor at 2. Only construction from a general quaternion
 * normalises; the constructor taking a vector and a scalar stores its values as given, and the
 * sums, scalings and text parser use it. Callers of those must see to the length themselves before
 * they ask for a matrix or an inverse.
 */
#include <JovBasics/_3dmath/unitquaternion.h>
#include <JovBasics/AngleMath.h>

#include <boost/algorithm/string/trim.hpp>
#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <charconv>
#include <cmath>
#include <typeinfo>
#include <vector>

namespace _3dmath
{
namespace
{
[[noreturn]] void ThrowBadCast() { throw boost::bad_lexical_cast(typeid(std::string), typeid(double)); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The whole field must be one number: what the strict text-to-double cast accepts (an
// optional sign, "nan" and "inf"/"infinity" in any case), read independently of the locale.
double ParseField(std::string field)
{
    while (!field.empty() && IsBlank(field.front()))
        field.erase(field.begin());
    while (!field.empty() && IsBlank(field.back()))
        field.pop_back();
    const char* first = field.data();
    const char* last = first + field.size();
    // std::from_chars does not accept a leading plus, so it is skipped here. The second sign check
    // is needed because "+-5" would otherwise be read as -5.
    if (first != last && *first == '+')
    {
        ++first;
        if (first != last && (*first == '+' || *first == '-'))
            ThrowBadCast();
    }
    if (first == last)
        ThrowBadCast();
    double value = 0.0;
    const std::from_chars_result r = std::from_chars(first, last, value);
    // Rejects out-of-range numbers as well as trailing characters, as in "1.5abc".
    if (r.ec != std::errc() || r.ptr != last)
        ThrowBadCast();
    return value;
}
} // namespace

unitquaternion::unitquaternion() : quaternion() {}

unitquaternion::unitquaternion(const unitquaternion& other) : quaternion(other) {}

unitquaternion& unitquaternion::operator=(const unitquaternion& other)
{
    quaternion::operator=(other);
    return *this;
}

// Normalising turns a quaternion of nearly zero length into the identity.
unitquaternion::unitquaternion(const quaternion& q) : quaternion(q) { normalize(); }

// The axis may have any length except zero, since it is divided out. A quarter turn about (0,0,2)
// gives w = 0.7071 and vector part (0,0,0.7071).
unitquaternion::unitquaternion(double angle, const vector& axis)
    : quaternion(std::cos(angle / 2.0), axis * (std::sin(angle / 2.0) / axis.length()))
{
}

// The scalar comes last here but first in the base class.
unitquaternion::unitquaternion(const vector& v, double s) : quaternion(s, v) {}

unitquaternion::~unitquaternion() = default;

void unitquaternion::inverse() { conjugate(); }

unitquaternion unitquaternion::inversed() const { return unitquaternion(-_v, _w); }

unitquaternion& unitquaternion::operator*=(const unitquaternion& q)
{
    quaternion::operator*=(q);
    return *this;
}

tmatrix unitquaternion::getRotMatrix() const { return rotationStorage(2.0); }

void unitquaternion::getVectorsOnSphere(vector& e1, vector& e2) const
{
    // Squaring doubles the half angle, so p holds the cosine and sine of the full rotation angle.
    // That lets e2 below be e1 turned by the whole rotation.
    quaternion p = *this * *this;
    p.normalize();
    const double d = std::sqrt(p.x() * p.x() + p.y() * p.y());
    // With the axis along Z there is no horizontal part to turn sideways, and Y is already
    // perpendicular to it. A quarter turn about Z gives e1 = Y and e2 = -X.
    if (d <= 1e-12)
        e1 = Y_AXIS;
    else
        e1 = vector(-p.y() / d, p.x() / d, 0.0);
    e2 = p.w() * e1 + (vector(p.x(), p.y(), p.z()) ^ e1);
    if (_w < 0.0)
        e1 = -e1;
}

unitquaternion unitquaternion::slerp(const unitquaternion& q1, const unitquaternion& q2In, double t)
{
    unitquaternion q2(q2In);
    double d = q1.w() * q2.w() + q1.x() * q2.x() + q1.y() * q2.y() + q1.z() * q2.z();
    if (d < 0.0)
    {
        // The shorter arc.
        q2 = unitquaternion(-q2);
        d = -d;
    }
    // Equal rotations need no blending, and rounding may push d above 1, where the square root
    // below would be invalid.
    if (std::fabs(d) >= 1.0)
        return q1;
    double theta = std::acos(d);
    double s = std::sqrt(1.0 - d * d);
    if (std::fabs(s) < 0.001)
    {
        if (t > 0.99)
            return (q1 + q2) / 2.0;
        theta = JovBasics::AngleMath::kPi - std::asin(0.001);
        s = 0.001;
    }
    // From the identity to a quarter turn about Z, theta is 45 degrees. At t = 0.5 both weights
    // are 0.5412, giving (0.9239,0,0,0.3827), an eighth turn.
    const quaternion blend = static_cast<const quaternion&>(q1) * (std::sin((1.0 - t) * theta) / s) +
                             static_cast<const quaternion&>(q2) * (std::sin(t * theta) / s);
    // The blend has the base type so that this picks the normalising constructor and not the copy
    // constructor.
    return unitquaternion(blend);
}

// Reads w, x, y, z separated by semicolons or commas, with optional outer parentheses, as in
// "(1;0;0;0)". Fields after the fourth are ignored.
unitquaternion unitquaternion::stringToQuaternion(const std::string& text)
{
    std::string s = boost::algorithm::trim_copy(text);
    size_t begin = 0;
    while (begin < s.size() && s[begin] == '(')
        ++begin;
    size_t end = s.size();
    while (end > begin && s[end - 1] == ')')
        --end;
    s = s.substr(begin, end - begin);

    std::vector<std::string> fields;
    size_t start = 0;
    // Runs one step past the last character so that the final field, which has no separator after
    // it, is stored too.
    for (size_t i = 0; i <= s.size(); ++i)
    {
        if (i == s.size() || s[i] == ';' || s[i] == ',')
        {
            fields.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    // Never read a field that is not there.
    if (fields.size() < 4)
        ThrowBadCast();
    const double w = ParseField(fields[0]);
    const double x = ParseField(fields[1]);
    const double y = ParseField(fields[2]);
    const double z = ParseField(fields[3]);
    return unitquaternion(vector(x, y, z), w);
}

// The sum is not normalised: identity plus identity has w = 2. slerp halves such a sum itself.
unitquaternion operator+(const unitquaternion& a, const unitquaternion& b)
{
    return unitquaternion(vector(a.x() + b.x(), a.y() + b.y(), a.z() + b.z()), a.w() + b.w());
}

unitquaternion operator-(const unitquaternion& a, const unitquaternion& b)
{
    return unitquaternion(vector(a.x() - b.x(), a.y() - b.y(), a.z() - b.z()), a.w() - b.w());
}

unitquaternion operator*(const unitquaternion& a, double s)
{
    return unitquaternion(vector(a.x() * s, a.y() * s, a.z() * s), a.w() * s);
}

unitquaternion operator*(double s, const unitquaternion& a) { return a * s; }

unitquaternion operator/(const unitquaternion& a, double s)
{
    return unitquaternion(vector(a.x() / s, a.y() / s, a.z() / s), a.w() / s);
}
} // namespace _3dmath
