/*
 * Maps a segment by transforming its two ends, which suffices for straight-line-preserving
 * transformations.
 */
#include <Geometry/CJovTransformation.h>

CJovSegment CJovTransformation::TransformSegment(const CJovSegment& segment) const
{
    return CJovSegment(TransformPoint(segment.GetFirstPoint()), TransformPoint(segment.GetSecondPoint()));
}
