#pragma once

#include <JovBasics/PolygonHelpers.h>

#include <memory>
#include <vector>

namespace JovBasics
{
class JovJob;
}

namespace JovTools
{
// An outer contour followed by its holes.
typedef std::vector<std::unique_ptr<Polygon_2>> JovLoopSet;

// The region computation of the extrusion builder: the closed regions bounded by a cleaned
// segment graph, each an outer contour with its holes.
class JovExtrusionRegions
{
public:
    // One loop set per bounded face of the exact arrangement of the segments, in the
    // arrangement's face order. The job hears OnBegin with the segment count and OnProgress
    // after each segment; a segment whose insertion throws is logged and skipped. False, with
    // no loop set, when a listener asked to abort.
    static bool ComputeFaces(const std::vector<Segment_2>& segments, JovBasics::JovJob& job,
                             std::vector<JovLoopSet>& loopSets);
    // Drops, one at a time and rescanning from the start, each loop set whose outer contour is
    // a hole of some loop set: it only fills that hole. Outer contours and holes are left
    // counter-clockwise where they are simple.
    static void RemoveHoleFillers(std::vector<JovLoopSet>& loopSets);
    // Same points in the same cyclic order, compared exactly, starting anywhere.
    static bool AreSameLoop(const Polygon_2& a, const Polygon_2& b);
};
} // namespace JovTools
