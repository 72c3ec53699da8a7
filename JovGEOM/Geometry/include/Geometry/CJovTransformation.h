#pragma once

#include <Geometry/CJovPoint.h>
#include <Geometry/CJovSegment.h>

// A plane transformation of points and segments.
class CJovTransformation
{
public:
    virtual ~CJovTransformation() = default;

    // Every transformation maps a segment end by end; derived classes call this body.
    virtual CJovSegment TransformSegment(const CJovSegment& segment) const = 0;
    virtual CJovPoint TransformPoint(const CJovPoint& point) const = 0;
};
