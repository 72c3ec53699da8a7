#include <Database/PerforatePolyline.h>

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CPerfo.h>
#include <Geometry/MathFunctions.h>
#include <Database/CListe.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace
{
// One piece of a dash on one edge, from `from` to `to` along the edge (both from its start).
void AddPiece(CListe& list, const PolylinePoint& start, float angle, double from, double to, uint8_t layer,
              LineType lineType, uint8_t group)
{
    const auto middle = static_cast<float>((from + to) / 2.0);
    const float x = start.x + middle * CosDegF(angle);
    const float y = start.y + middle * SinDegF(angle);
    try
    {
        list.AddReference(new CBddSeg(x, y, angle, static_cast<float>((to - from) / 2.0), 0, CListAsso(), layer,
                                      lineType, group, 0, 0));
    }
    catch (const std::bad_alloc&)
    {
        // That piece is left out; the others stand.
    }
}
} // namespace

CListe* GestBddPerforePolyligne(const PolylinePoint* points, int32_t count, uint8_t layer, LineType lineType,
                                uint8_t group, const CPerfo& pattern)
{
    if (!points || count <= 0)
        return nullptr;
    const double skip = pattern.GetSkip();
    const double cut = pattern.GetCut();
    if (cut <= 0 || skip + cut <= 0)
        return nullptr;

    // Distance from the first point to each point along the polyline; doubles so that a long
    // polyline still advances by every period.
    std::vector<double> along(static_cast<size_t>(count), 0.0);
    for (int32_t i = 1; i < count; ++i)
    {
        along[i] = along[i - 1] + Distance2D(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    }
    const double total = along.back();
    if (!std::isfinite(total))
        return nullptr;

    auto list = std::make_unique<CListe>();
    int32_t edge = 0;
    // Each period is skip + cut long and starts where the previous dash ended.
    for (double period = 0.0;; period += skip + cut)
    {
        const double dashStart = std::max(period + skip, 0.0);
        if (dashStart >= total)
            break;
        const double dashEnd = std::min(period + skip + cut, total);
        // Dashes move forward only, so the edge search resumes where the previous dash left it.
        while (edge + 1 < count && along[edge + 1] <= dashStart)
            ++edge;
        for (int32_t i = edge; i + 1 < count && along[i] < dashEnd; ++i)
        {
            const double from = std::max(dashStart, along[i]);
            const double to = std::min(dashEnd, along[i + 1]);
            if (to <= from)
                continue;
            float angle = 0.0f;
            float length = 0.0f;
            GetSegmentAngleLength(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, &angle, &length);
            AddPiece(*list, points[i], angle, from - along[i], to - along[i], layer, lineType, group);
        }
    }
    return list.release();
}
