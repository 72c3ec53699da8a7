#pragma once

#include <array>

// Where a key frame puts its model: a scale along the model's own axes, a rotation as an axis and
// an angle in radians, and a translation; for turns about a line, the centre of rotation. A point
// x goes to R (s x) + t + c - R c (c zero without a centre).
class PDF3DNodeTransform
{
public:
    typedef std::array<double, 3> Triple;

    void SetTranslation(double x, double y, double z) { m_translation = {x, y, z}; }
    void SetRotation(double x, double y, double z, double radians)
    {
        m_axis = {x, y, z};
        m_angle = radians;
    }
    void SetCenterOfRotation(double x, double y, double z)
    {
        m_center = {x, y, z};
        m_hasCenter = true;
    }
    void SetScale(double x, double y, double z) { m_scale = {x, y, z}; }
    const Triple& GetTranslation() const { return m_translation; }
    const Triple& GetAxis() const { return m_axis; }
    double GetAngle() const { return m_angle; }
    bool HasCenterOfRotation() const { return m_hasCenter; }
    const Triple& GetCenterOfRotation() const { return m_center; }
    const Triple& GetScale() const { return m_scale; }

private:
    Triple m_translation{0, 0, 0};
    Triple m_axis{0, 0, 1};
    double m_angle = 0.0;
    bool m_hasCenter = false;
    Triple m_center{0, 0, 0};
    Triple m_scale{1, 1, 1};
};
