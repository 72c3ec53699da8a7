#pragma once

#include <JovBasics/JovKernel.h>
#include <JovFactory/JovMaterial.h>

namespace JovEntities
{
class JovFactory;
class JovGraphics;

// The rectangular ground plate under an assembly's scene and the light that casts shadows on
// it. The plate is perpendicular to a signed coordinate axis; angles are degrees.
class JovGroundProperties
{
public:
    // The outward normal of the plate: -X, +X, -Y, +Y, -Z, +Z.
    enum enuAxis : int
    {
        AXIS_MINUS_X = 0,
        AXIS_PLUS_X = 1,
        AXIS_MINUS_Y = 2,
        AXIS_PLUS_Y = 3,
        AXIS_MINUS_Z = 4,
        AXIS_PLUS_Z = 5
    };

    JovGroundProperties();
    JovGroundProperties(const JovGroundProperties& other);
    JovGroundProperties& operator=(const JovGroundProperties& other);
    virtual ~JovGroundProperties();

    // Not owned.
    void SetFactory(JovFactory* factory);

    void SetVisible(const bool& visible);
    const bool& IsVisible() const;
    void SetShadowVisible(const bool& visible);
    // True only when both the ground and its shadow are visible.
    bool IsShadowVisible() const;

    void SetPosition(const enuAxis& axis, const double& position);
    const enuAxis& GetAxis() const;
    // The null vector for an axis outside the table.
    Vector_3 GetPlaneNormal() const;

    void SetLength(const double& length);
    double GetLength() const;
    void SetWidth(const double& width);
    double GetWidth() const;

    void SetMaterial(const JovMaterial& material);
    const JovMaterial& GetMaterial() const;
    void SetColorGround(const unsigned long& colour);
    unsigned long GetColorGround() const;
    void SetColorShadow(const unsigned long& colour);
    unsigned long GetColorShadow() const;
    void SetShadowOffset(const double& offset);
    void EnableShadowBlending(const bool& enable);
    const bool& IsShadowBlendingEnabled() const;

    void SetLightAngles(const double& azimuth, const double& zenith);
    const double& GetLightAzimuth() const;
    const double& GetLightZenith() const;
    // Unit vector from the ground towards the light: zenith from the normal, azimuth from U to V.
    Vector_3 GetLightDir() const;

    // Solid mode: two triangles with the ground material; wireframe: the outline in black;
    // nothing in the other modes or while the ground is hidden.
    void Draw(JovGraphics* renderer) const;

private:
    // C1 to C4 of the plate, counter-clockwise seen from the normal's side.
    void GetCorners(Point_3 corners[4]) const;
    Vector_3 AxisToVector_3(const enuAxis& axis) const;
    // Leaves u and v as they are for an axis outside the table.
    void GetAxes(Vector_3& u, Vector_3& v, Vector_3& n) const;

    JovFactory* _pFactory;
    bool _visible;
    bool _shadowVisible;
    double _length;
    double _width;
    double _lightAzimuth;
    double _lightZenith;
    JovMaterial _material;
    unsigned long _colorGround;
    unsigned long _colorShadow;
    bool _shadowBlending;
    enuAxis _axis;
    double _position;
    double _shadowOffset;
};
} // namespace JovEntities
