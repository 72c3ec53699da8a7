/*
 * Describes a rectangular ground plate perpendicular to a coordinate axis, with its shadow and
 * light settings, and draws the plate. The axis selects a frame of three vectors, from which
 * GetAxes feeds both the corners and the light direction. Draw uses the plate's geometry, material
 * and visibility; shadow and light values are only stored and handed out here.
 */
#include <JovFactory/JovGroundProperties.h>
#include <JovBasics/AngleMath.h>

#include <JovFactory/JovGraphics.h>

#include <cmath>

namespace JovEntities
{
namespace
{
// The three vectors have unit length and are mutually perpendicular, so plate sizes and the light
// direction need no rescaling.
struct AxisFrame
{
    Vector_3 n;
    Vector_3 u;
    Vector_3 v;
};

// By enuAxis value: normal, first and second plate axis.
const AxisFrame& FrameOf(int axis)
{
    // The cross product of u and v equals n in rows 0, 2 and 5 but -n in the others, so the normal
    // cannot be read off the corner order. The rows must stay in step with the enum values.
    static const AxisFrame frames[6] = {
        {Vector_3(-1, 0, 0), Vector_3(0, 0, -1), Vector_3(0, -1, 0)},
        {Vector_3(1, 0, 0), Vector_3(0, 0, 1), Vector_3(0, 1, 0)},
        {Vector_3(0, -1, 0), Vector_3(-1, 0, 0), Vector_3(0, 0, -1)},
        {Vector_3(0, 1, 0), Vector_3(1, 0, 0), Vector_3(0, 0, 1)},
        {Vector_3(0, 0, -1), Vector_3(-1, 0, 0), Vector_3(0, -1, 0)},
        {Vector_3(0, 0, 1), Vector_3(1, 0, 0), Vector_3(0, 1, 0)},
    };
    return frames[axis];
}

// Guards the table lookup, since FrameOf indexes without a check of its own.
bool IsKnownAxis(int axis) { return axis >= 0 && axis < 6; }
} // namespace

// The ground starts hidden but with its shadow flag set, so showing the ground shows the shadow
// too.
JovGroundProperties::JovGroundProperties()
    : _pFactory(nullptr), _visible(false), _shadowVisible(true), _length(1000.0), _width(1000.0), _lightAzimuth(225.0),
      _lightZenith(45.0), _material(), _colorGround(0x808080), _colorShadow(0x808080), _shadowBlending(false),
      _axis(AXIS_PLUS_Z), _position(0.0), _shadowOffset(1.0)
{
}

JovGroundProperties::JovGroundProperties(const JovGroundProperties& other) = default;

JovGroundProperties& JovGroundProperties::operator=(const JovGroundProperties& other) = default;

JovGroundProperties::~JovGroundProperties() = default;

void JovGroundProperties::SetFactory(JovFactory* factory) { _pFactory = factory; }

void JovGroundProperties::SetVisible(const bool& visible) { _visible = visible; }

const bool& JovGroundProperties::IsVisible() const { return _visible; }

void JovGroundProperties::SetShadowVisible(const bool& visible) { _shadowVisible = visible; }

// A hidden ground hides its shadow, yet the shadow flag keeps its value for when the ground
// returns.
bool JovGroundProperties::IsShadowVisible() const { return _visible && _shadowVisible; }

// The position is measured along the axis normal, so 10 on an axis whose normal is (0,0,-1) puts
// the plate at z = -10.
void JovGroundProperties::SetPosition(const enuAxis& axis, const double& position)
{
    _axis = axis;
    _position = position;
}

const JovGroundProperties::enuAxis& JovGroundProperties::GetAxis() const { return _axis; }

Vector_3 JovGroundProperties::GetPlaneNormal() const { return AxisToVector_3(_axis); }

void JovGroundProperties::SetLength(const double& length) { _length = length; }

double JovGroundProperties::GetLength() const { return _length; }

void JovGroundProperties::SetWidth(const double& width) { _width = width; }

double JovGroundProperties::GetWidth() const { return _width; }

void JovGroundProperties::SetMaterial(const JovMaterial& material) { _material = material; }

const JovMaterial& JovGroundProperties::GetMaterial() const { return _material; }

void JovGroundProperties::SetColorGround(const unsigned long& colour) { _colorGround = colour; }

unsigned long JovGroundProperties::GetColorGround() const { return _colorGround; }

void JovGroundProperties::SetColorShadow(const unsigned long& colour) { _colorShadow = colour; }

unsigned long JovGroundProperties::GetColorShadow() const { return _colorShadow; }

void JovGroundProperties::SetShadowOffset(const double& offset) { _shadowOffset = offset; }

void JovGroundProperties::EnableShadowBlending(const bool& enable) { _shadowBlending = enable; }

const bool& JovGroundProperties::IsShadowBlendingEnabled() const { return _shadowBlending; }

void JovGroundProperties::SetLightAngles(const double& azimuth, const double& zenith)
{
    _lightAzimuth = azimuth;
    _lightZenith = zenith;
}

const double& JovGroundProperties::GetLightAzimuth() const { return _lightAzimuth; }

const double& JovGroundProperties::GetLightZenith() const { return _lightZenith; }

// Angles are in degrees: zenith tilts away from the normal, and azimuth turns from u towards v.
// With u, v, n along +X, +Y, +Z, the defaults 225 and 45 give about (-0.5, -0.5, 0.707). Zenith 0
// gives the normal itself, and an unknown axis the zero vector.
Vector_3 JovGroundProperties::GetLightDir() const
{
    const double r = JovBasics::AngleMath::kPi / 180.0;
    const double z = _lightZenith * r;
    const double a = _lightAzimuth * r;
    Vector_3 u(0, 0, 0), v(0, 0, 0), n(0, 0, 0);
    GetAxes(u, v, n);
    return std::cos(z) * n + std::sin(z) * (std::cos(a) * u + std::sin(a) * v);
}

void JovGroundProperties::Draw(JovGraphics* renderer) const
{
    if (!_visible)
        return;
    Point_3 c[4];
    GetCorners(c);
    if (renderer->ModeIs3DSolid())
    {
        const Vector_3 n = GetPlaneNormal();
        renderer->SetMaterial(_material, nullptr);
        // The two triangles share the diagonal from corner 0 to corner 2 and together cover the
        // plate.
        renderer->DrawTriangle(c[0], n, c[1], n, c[2], n);
        renderer->DrawTriangle(c[2], n, c[3], n, c[0], n);
    }
    else if (renderer->ModeIs3DWireframe())
    {
        renderer->SetPen(0, 1.0f, JovGraphics::PenStyleSolid);
        // The modulo closes the outline by joining corner 3 back to corner 0.
        for (int i = 0; i < 4; ++i)
            renderer->DrawSegment3D(c[i], c[(i + 1) % 4]);
    }
}

// Corners run round the edge, which both the triangle split and the outline in Draw rely on. A
// 1000 by 1000 plate at position 0 with u = +X and v = +Y gives (-500,-500), (500,-500),
// (500,500), (-500,500).
void JovGroundProperties::GetCorners(Point_3 corners[4]) const
{
    Vector_3 u(0, 0, 0), v(0, 0, 0), n(0, 0, 0);
    GetAxes(u, v, n);
    const Point_3 centre = CGAL::ORIGIN + _position * n;
    const Vector_3 halfU = (_length / 2.0) * u;
    const Vector_3 halfV = (_width / 2.0) * v;
    corners[0] = centre - halfU - halfV;
    corners[1] = centre + halfU - halfV;
    corners[2] = centre + halfU + halfV;
    corners[3] = centre - halfU + halfV;
}

Vector_3 JovGroundProperties::AxisToVector_3(const enuAxis& axis) const
{
    return IsKnownAxis(axis) ? FrameOf(axis).n : Vector_3(0, 0, 0);
}

// For an unknown axis n becomes zero while u and v stay untouched, so callers set them to zero
// beforehand; the corners then all fall on the origin.
void JovGroundProperties::GetAxes(Vector_3& u, Vector_3& v, Vector_3& n) const
{
    n = AxisToVector_3(_axis);
    if (!IsKnownAxis(_axis))
        return;
    u = FrameOf(_axis).u;
    v = FrameOf(_axis).v;
}
} // namespace JovEntities
