#pragma once

#include <iosfwd>

namespace _3dmath
{
// Three doubles x, y, z and nothing else: the suite's plain 3D vector.
class vector
{
public:
    vector();
    vector(double x, double y, double z);
    // The vector from a to b.
    vector(vector& a, vector& b);
    vector(const vector& other);
    vector& operator=(const vector& other);
    ~vector();

    double& x() { return _x; }
    double& y() { return _y; }
    double& z() { return _z; }
    double x() const { return _x; }
    double y() const { return _y; }
    double z() const { return _z; }

    // i must be 0, 1 or 2.
    double& operator[](int i);
    double operator[](int i) const;
    operator double*() { return &_x; }
    operator const double*() const { return &_x; }

    vector& operator+=(const vector& v);
    vector& operator-=(const vector& v);
    vector& operator*=(double s);
    vector& operator/=(double s);

    double length2() const;
    double length() const;
    // Returns the length measured before dividing by it.
    double normalize();
    vector normalized() const;
    // Replaces a vector whose three components are all below 1e-12 in magnitude.
    void EpsilonCorrect(const vector& fallback);

    static int howMany();

private:
    struct Uncounted
    {
    };
    // For the process-wide constants, which the counter leaves out.
    vector(double x, double y, double z, Uncounted);
    friend vector MakeUncountedVector(double x, double y, double z);

    double _x;
    double _y;
    double _z;
    static int counter;
};

vector operator+(const vector& a, const vector& b);
vector operator-(const vector& a, const vector& b);
vector operator-(const vector& a);
// Cross product.
vector operator^(const vector& a, const vector& b);
// Dot product.
double operator*(const vector& a, const vector& b);
vector operator*(const vector& a, double s);
vector operator*(double s, const vector& a);
vector operator/(const vector& a, double s);
int operator==(const vector& a, const vector& b);
int operator!=(const vector& a, const vector& b);
// Each component raised to lo, then lowered to hi, in the order x, y, z.
void clamp(vector& v, double lo, double hi);
// The unit vector halfway between a and b; the z axis when they cancel out.
vector Bisect(vector a, vector b);
std::ostream& operator<<(std::ostream& os, const vector& v);

extern const vector X_AXIS;
extern const vector Y_AXIS;
extern const vector Z_AXIS;
extern const vector ORIGIN;
extern const double G_HALF_PI;
} // namespace _3dmath
