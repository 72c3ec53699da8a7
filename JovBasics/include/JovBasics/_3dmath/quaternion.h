#pragma once

#include <JovBasics/_3dmath/tmatrix.h>
#include <JovBasics/_3dmath/vector.h>

#include <iosfwd>
#include <string>

namespace _3dmath
{
// w + xi + yj + zk; the default value is the identity rotation.
class quaternion
{
public:
    quaternion();
    quaternion(double w, double x, double y, double z);
    quaternion(double w, const vector& v);
    quaternion(const quaternion& other);
    quaternion& operator=(const quaternion& other);
    virtual ~quaternion();

    double& w() { return _w; }
    double& x() { return _v.x(); }
    double& y() { return _v.y(); }
    double& z() { return _v.z(); }
    double w() const { return _w; }
    double x() const { return _v.x(); }
    double y() const { return _v.y(); }
    double z() const { return _v.z(); }
    double& scalarPart() { return _w; }
    vector& vectorPart() { return _v; }

    quaternion& operator+=(const quaternion& q);
    quaternion& operator-=(const quaternion& q);
    quaternion& operator*=(double s);
    quaternion& operator/=(double s);
    // this = this * q (Hamilton product, this on the left).
    quaternion& operator*=(const quaternion& q);
    // this = this * q.inversed().
    quaternion& operator/=(const quaternion& q);

    // The squared length w² + x² + y² + z².
    double norm() const;
    double length() const;
    // Divides by the length, or becomes the identity when the length is below 1e-12;
    // returns the length measured before.
    double normalize();
    quaternion normalized() const;
    void conjugate();
    quaternion conjugated() const;
    // In place; returns the squared length divided by.
    double inverse();
    quaternion inversed() const;
    // The same rotation with every sign changed.
    quaternion Equivalent() const;

    // Storage values 0..15 read row after row are the rotation matrix of column vectors,
    // scaled by 2 / norm (the identity for a zero quaternion).
    virtual tmatrix getRotMatrix() const;
    // Angles in degrees about x (a1), y (a2) and z (a3) such that
    // Rx(a1) * Ry(a2) * Rz(a3) is this rotation, the convention of
    // JovBasics::TransformationHelpers::EulerAnglesToTransformation. At a pitch of +-90 degrees
    // a1 is 0 and a3 carries the whole turn about the remaining axis.
    virtual void EulerAnglesDeg(double& a1, double& a2, double& a3) const;
    // "(w;x;y;z)", three significant digits, magnitudes up to 0.001 written as 0.
    std::string toString() const;

    static int howMany();

protected:
    // The storage values of the rotation matrix with the scale s (zeros where none is written).
    tmatrix rotationStorage(double s) const;

    double _w;
    vector _v;

private:
    static int counter;
};

quaternion operator+(const quaternion& a, const quaternion& b);
quaternion operator-(const quaternion& a, const quaternion& b);
quaternion operator-(const quaternion& a);
quaternion operator*(const quaternion& a, const quaternion& b);
quaternion operator*(const quaternion& a, double s);
quaternion operator*(double s, const quaternion& a);
quaternion operator/(const quaternion& a, double s);
quaternion operator/(const quaternion& a, const quaternion& b);
int operator==(const quaternion& a, const quaternion& b);
int operator!=(const quaternion& a, const quaternion& b);
std::ostream& operator<<(std::ostream& os, const quaternion& q);
} // namespace _3dmath
