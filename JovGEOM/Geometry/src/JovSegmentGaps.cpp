/*
 * Measures the smallest gap between two sets of segments along one of four directions.
 * JovSegmentsGap turns both sets so that the chosen direction points up, then JovVerticalGap
 * measures vertically.
 */
#include <Geometry/JovSegmentGaps.h>

#include <Geometry/CJovTransRotation.h>
#include <Geometry/JovConstants.h>

#include <algorithm>

namespace
{
// Smallest positive distance from the ends of `from` to the segments of `onto`, with `sign`
// choosing which side counts (+1: onto above the ends, -1: onto below them).
bool SmallestGapFromEnds(const std::vector<CJovSegment>& from, const std::vector<CJovSegment>& onto, float sign,
                         float& gap)
{
    bool found = false;
    for (const CJovSegment& s : from)
    {
        for (const CJovPoint& p : {s.GetFirstPoint(), s.GetSecondPoint()})
        {
            for (const CJovSegment& t : onto)
            {
                float d = 0.0f;
                // Touching or overlapping pairs give d = 0 or the wrong sign and are passed over.
                if (t.VerticalDistanceTo(p, d) && sign * d > 0.0f)
                {
                    gap = std::min(gap, sign * d);
                    found = true;
                }
            }
        }
    }
    return found;
}

// Gives the turn that brings a direction to +y: 0 stands for +x, 1 for -x, 2 for -y and other
// values for +y.
double DirectionToDegrees(int direction)
{
    switch (direction)
    {
    case 0:
        return -270.0;
    case 1:
        return -90.0;
    case 2:
        return 180.0;
    default:
        return 0.0;
    }
}
} // namespace

bool JovVerticalGap(const std::vector<CJovSegment>& a, const std::vector<CJovSegment>& b, float& gap)
{
    // Starting value for the minimum, and what gap holds when false is returned.
    gap = 1000000.0f;
    const bool bOverEndsOfA = SmallestGapFromEnds(a, b, 1.0f, gap);
    // Ends of both sets are needed. For a = (0,0) to (10,0) and b = (4,5) to (6,3), the ends of a
    // miss b, while the ends of b give 5 and 3, so gap is 3.
    const bool endsOfBOverA = SmallestGapFromEnds(b, a, -1.0f, gap);
    return (bOverEndsOfA || endsOfBOverA) && gap >= 0.0f;
}

bool JovSegmentsGap(const std::vector<CJovSegment>& a, const std::vector<CJovSegment>& b, float& gap, int direction)
{
    const double angle = JovConstants::Pi() * DirectionToDegrees(direction) / 180.0;
    const CJovTransRotation rotation(angle);
    const auto rotate = [&rotation](const std::vector<CJovSegment>& list) {
        std::vector<CJovSegment> turned;
        turned.reserve(list.size());
        for (const CJovSegment& s : list)
            turned.push_back(rotation.TransformSegment(s));
        return turned;
    };
    return JovVerticalGap(rotate(a), rotate(b), gap);
}
