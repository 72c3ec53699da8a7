#pragma once

#include <iosfwd>

namespace _3dmath
{
// A 4 x 4 matrix of doubles, stored column after column: element (i, j) at index 4 j + i.
class tmatrix
{
public:
    enum ordermode
    {
        COLUMN_MAJOR = 0,
        ROW_MAJOR = 1
    };

    // All zeros; callers fill the entries.
    tmatrix();
    // ROW_MAJOR: element (i, j) = values[4 i + j]; any other mode: values[4 j + i].
    tmatrix(const double* values, ordermode mode);
    explicit tmatrix(const double& v);
    tmatrix(const tmatrix& other);
    tmatrix& operator=(const tmatrix& other);
    ~tmatrix();

    void loadIdentity();
    // i and j from 0 to 3.
    double& operator()(int i, int j) { return _m[4 * j + i]; }
    double operator()(int i, int j) const { return _m[4 * j + i]; }
    operator double*() { return _m; }
    operator const double*() const { return _m; }

    tmatrix& operator+=(const tmatrix& b);
    tmatrix& operator-=(const tmatrix& b);
    // this = this * b.
    tmatrix& operator*=(const tmatrix& b);
    tmatrix& operator*=(double s);
    tmatrix& operator/=(double s);
    // Negates this matrix in place.
    tmatrix& operator-();

    static int howMany();

private:
    double _m[16];
    static int counter;
};

tmatrix operator+(const tmatrix& a, const tmatrix& b);
tmatrix operator-(const tmatrix& a, const tmatrix& b);
tmatrix operator*(const tmatrix& a, const tmatrix& b);
tmatrix operator*(const tmatrix& a, double s);
tmatrix operator*(double s, const tmatrix& a);
tmatrix operator/(const tmatrix& a, double s);
std::ostream& operator<<(std::ostream& os, const tmatrix& m);
} // namespace _3dmath
