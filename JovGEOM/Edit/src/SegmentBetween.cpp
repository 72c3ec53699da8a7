/*
 * Turns two end points into a new CBddSeg, so that code working with ends, such as
 * EllipsesToSegments, need not derive the stored half length itself.
 */
#include "SegmentBetween.h"

#include <Database/CBddSeg.h>
#include <Geometry/MathFunctions.h>

CBddSeg* NewSegmentBetween(float x1, float y1, float x2, float y2, const CListAsso& associations, const CBdd& like)
{
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
    return new CBddSeg((x1 + x2) / 2.0f, (y1 + y2) / 2.0f, angle, length / 2.0f, 0, associations, like.GetLayer(),
                       like.GetLineType(), like.GetGroup(), -1, -1);
}
