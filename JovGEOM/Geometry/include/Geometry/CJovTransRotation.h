#pragma once

#include <Geometry/CJovTransformation.h>

// Counter-clockwise rotation about the origin by an angle in radians, applied in float.
class CJovTransRotation : public CJovTransformation
{
public:
    explicit CJovTransRotation(const double& angle);

    CJovSegment TransformSegment(const CJovSegment& segment) const override;
    CJovPoint TransformPoint(const CJovPoint& point) const override;

private:
    float m_m00;
    float m_m01;
    float m_m10;
    float m_m11;
};
