#pragma once

#include <JovBasics/_3dmath/quaternion.h>

#include <string>

namespace _3dmath
{
// A quaternion used as a rotation. Unit length is not enforced: only the constructor from a
// quaternion and slerp normalise; everything else stores what it is given.
class unitquaternion : public quaternion
{
public:
    unitquaternion();
    unitquaternion(const unitquaternion& other);
    unitquaternion& operator=(const unitquaternion& other);
    // Copies q and normalises it.
    unitquaternion(const quaternion& q);
    // Turn by angle radians about axis (any non-zero length).
    unitquaternion(double angle, const vector& axis);
    // Stored unchanged.
    unitquaternion(const vector& v, double s);
    ~unitquaternion() override;

    double scalarPart() const { return _w; }
    vector vectorPart() const { return _v; }

    // The conjugate, which is the inverse of a unit quaternion.
    void inverse();
    unitquaternion inversed() const;

    using quaternion::operator*=;
    // Hamilton product, not normalised afterwards.
    unitquaternion& operator*=(const unitquaternion& q);

    // As the quaternion's, with the scale 2 whatever the length.
    tmatrix getRotMatrix() const override;
    // e1: a horizontal unit vector perpendicular to the axis of this * this; e2: e1 turned.
    void getVectorsOnSphere(vector& e1, vector& e2) const;

    static unitquaternion slerp(const unitquaternion& q1, const unitquaternion& q2, double t);
    // Reads "(w;x;y;z)"; "," also separates and blanks around a field are allowed.
    // Throws boost::bad_lexical_cast for a text without four numbers.
    static unitquaternion stringToQuaternion(const std::string& text);
};

// Componentwise, like their quaternion counterparts; none of them normalises.
unitquaternion operator+(const unitquaternion& a, const unitquaternion& b);
unitquaternion operator-(const unitquaternion& a, const unitquaternion& b);
unitquaternion operator*(const unitquaternion& a, double s);
unitquaternion operator*(double s, const unitquaternion& a);
unitquaternion operator/(const unitquaternion& a, double s);
} // namespace _3dmath
