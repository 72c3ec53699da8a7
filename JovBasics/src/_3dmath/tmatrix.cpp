/*
 * Implements a 4x4 matrix of doubles held in sixteen consecutive values. Sums and scalings run
 * over that storage directly, while the product and the array constructor address elements by row
 * and column. The binary operators copy their left operand and apply the compound form, except for
 * the matrix product, which accumulates into a fresh matrix.
 */
#include <JovBasics/_3dmath/tmatrix.h>

#include <ostream>

namespace _3dmath
{
int tmatrix::counter = 0;

// Starts with all entries zero, not as the identity; quaternion::rotationStorage depends on this
// for the entries it does not set.
tmatrix::tmatrix() : _m{} { ++counter; }

tmatrix::tmatrix(const double* values, ordermode mode)
{
    ++counter;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            (*this)(i, j) = (mode == ROW_MAJOR) ? values[4 * i + j] : values[4 * j + i];
}

// Fills all sixteen entries, so a value of 1 gives a matrix of ones. Use loadIdentity for the
// identity.
tmatrix::tmatrix(const double& v)
{
    ++counter;
    for (double& e : _m)
        e = v;
}

tmatrix::tmatrix(const tmatrix& other)
{
    ++counter;
    for (int k = 0; k < 16; ++k)
        _m[k] = other._m[k];
}

tmatrix& tmatrix::operator=(const tmatrix& other)
{
    if (this != &other)
        for (int k = 0; k < 16; ++k)
            _m[k] = other._m[k];
    return *this;
}

tmatrix::~tmatrix() { --counter; }

void tmatrix::loadIdentity()
{
    // Multiples of five are the diagonal positions 0, 5, 10 and 15.
    for (int k = 0; k < 16; ++k)
        _m[k] = (k % 5 == 0) ? 1.0 : 0.0;
}

tmatrix& tmatrix::operator+=(const tmatrix& b)
{
    for (int k = 0; k < 16; ++k)
        _m[k] += b._m[k];
    return *this;
}

tmatrix& tmatrix::operator-=(const tmatrix& b)
{
    for (int k = 0; k < 16; ++k)
        _m[k] -= b._m[k];
    return *this;
}

// The product is complete before it is assigned, so multiplying a matrix by itself works.
tmatrix& tmatrix::operator*=(const tmatrix& b)
{
    *this = *this * b;
    return *this;
}

tmatrix& tmatrix::operator*=(double s)
{
    for (double& e : _m)
        e *= s;
    return *this;
}

tmatrix& tmatrix::operator/=(double s)
{
    for (double& e : _m)
        e /= s;
    return *this;
}

// Negates the matrix in place and returns it, so writing -m also changes m.
tmatrix& tmatrix::operator-()
{
    for (double& e : _m)
        e = -e;
    return *this;
}

int tmatrix::howMany() { return counter; }

tmatrix operator+(const tmatrix& a, const tmatrix& b)
{
    tmatrix r(a);
    r += b;
    return r;
}

tmatrix operator-(const tmatrix& a, const tmatrix& b)
{
    tmatrix r(a);
    r -= b;
    return r;
}

tmatrix operator*(const tmatrix& a, const tmatrix& b)
{
    tmatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a(i, k) * b(k, j);
            r(i, j) = sum;
        }
    return r;
}

tmatrix operator*(const tmatrix& a, double s)
{
    tmatrix r(a);
    r *= s;
    return r;
}

tmatrix operator*(double s, const tmatrix& a) { return a * s; }

tmatrix operator/(const tmatrix& a, double s)
{
    tmatrix r(a);
    r /= s;
    return r;
}

std::ostream& operator<<(std::ostream& os, const tmatrix& m)
{
    for (int i = 0; i < 4; ++i)
        os << "[ " << m(i, 0) << " " << m(i, 1) << " " << m(i, 2) << " " << m(i, 3) << " ]\n";
    return os;
}
} // namespace _3dmath
