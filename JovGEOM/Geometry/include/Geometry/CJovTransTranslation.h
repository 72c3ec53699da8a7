/*
 * Implements CJovTransformation's point and segment mapping from two floats given at construction,
 * with no setter to change them later.
 */
#pragma once

#include <Geometry/CJovTransformation.h>

class CJovTransTranslation : public CJovTransformation
{
public:
    CJovTransTranslation(const float& dx, const float& dy);

    CJovSegment TransformSegment(const CJovSegment& segment) const override;
    CJovPoint TransformPoint(const CJovPoint& point) const override;

private:
    float m_dx;
    float m_dy;
};
