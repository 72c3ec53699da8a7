#pragma once

#include <JovBasics/JovKernel.h>
#include <JovBasics/_3dmath/tmatrix.h>
#include <JovBasics/_3dmath/unitquaternion.h>
#include <JovBasics/_3dmath/vector.h>

namespace JovEntities
{
// A saved point of view of the 3D view: its width, the point of the plane z = 0 it is centred
// on, and how the scene is turned. The views read and write the fields directly.
class JovLookPosition
{
public:
    JovLookPosition();
    JovLookPosition(const JovLookPosition& other);
    JovLookPosition& operator=(const JovLookPosition& other);
    virtual ~JovLookPosition();

    // Width and centre linear, rotation by slerp of the normalised rotations; t is not clamped.
    static JovLookPosition interpolate(const JovLookPosition& a, const JovLookPosition& b, const double& t);

    // The camera matrix, the eye at 4 x width above the centre. A width that gives no eye
    // distance (0 or not finite) uses a fallback distance, and says so in the log.
    _3dmath::tmatrix GetMatrix() const;
    // out[4 j + i] = the value GetMatrix stores at 4 i + j.
    void GetMatrix16(float out[16]) const;
    // out[3 j + i] = the value GetMatrix stores at 4 i + j, for i below 3.
    void GetMatrix12(float out[12]) const;
    // Eye, the rotated z axis and the rotated y axis; always true.
    bool GetViewData(Vector_3& eye, Vector_3& direction, Vector_3& up) const;
    // The same with the direction negated: where the camera looks.
    bool GetViewData(_3dmath::vector& eye, _3dmath::vector& direction, _3dmath::vector& up) const;

    double width;
    Point_2 centre;
    _3dmath::unitquaternion rotation;
};
} // namespace JovEntities
