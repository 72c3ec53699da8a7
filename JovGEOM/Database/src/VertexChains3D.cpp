/*
 * Draws and tests chains of 3D nodes as they appear in the current view. Project flattens the
 * nodes to x and y through the engine's transform, AnySegment walks the resulting segments, and
 * the public functions supply what happens to each one: drawing, or a test against a window or a
 * line. Tests stop at the first segment that answers true, while drawing answers false each time
 * to reach the end. Hit-testing has its own loop, because open and closed chains are picked by
 * different rules. The axis trihedron is drawn without a node list.
 */
#include <Database/VertexChains3D.h>

#include <Database/CListNoeud.h>
#include <Framework/CDC.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Database/PickTests.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
struct Projected
{
    float x, y;
};

// The coordinates are copied to locals first because TransformPoint3D overwrites its arguments;
// the nodes themselves stay unchanged. Node k ends up at index k - 1, since the list counts from 1
// and the vector from 0.
std::vector<Projected> Project(const CEG& engine, CListNoeud& nodes)
{
    std::vector<Projected> out;
    // A negative count cast to size_t would ask for an enormous reservation, so it is raised to 0.
    out.reserve(static_cast<std::size_t>(std::max(nodes.GetCount(), 0)));
    for (int32_t k = 1; k <= nodes.GetCount(); ++k)
    {
        const CNoeud& n = nodes[k];
        float x = n.GetX();
        float y = n.GetY();
        float z = n.GetZ();
        engine.TransformPoint3D(x, y, z);
        out.push_back({x, y});
    }
    return out;
}

// Calls segment(a, b) for every segment of the chain in order, the closing one last, until it
// answers true; whether one did.
template <typename Segment>
bool AnySegment(const std::vector<Projected>& p, int32_t closed, Segment segment)
{
    for (std::size_t k = 1; k < p.size(); ++k)
        if (segment(p[k - 1], p[k]))
            return true;
    // The closing segment is passed as first point, last point, so it runs against the direction
    // of the others. A closed chain of one node gives one segment of no length.
    return closed && !p.empty() && segment(p.front(), p.back());
}

// Answers 1 as soon as one segment passes the test, so a chain that meets the condition only in
// part is accepted too. PolylineInsideWindow3D needs all segments and therefore does not use it.
template <typename Test>
int32_t AnySegmentPasses(CSelect* sel, CListNoeud* nodes, int32_t closed, Test test)
{
    if (!sel || !nodes || !sel->GetEG())
        return 0;
    const std::vector<Projected> p = Project(*sel->GetEG(), *nodes);
    return AnySegment(p, closed, [&](Projected a, Projected b) { return test(sel, a.x, a.y, b.x, b.y) != 0; }) ? 1 : 0;
}

template <typename Draw>
int32_t DrawChain(CEG* engine, CListNoeud* nodes, int32_t closed, Draw draw)
{
    if (!engine || !nodes)
        return 0;
    const std::vector<Projected> p = Project(*engine, *nodes);
    AnySegment(p, closed, [&](Projected a, Projected b) {
        draw(a, b);
        // Answering false keeps AnySegment going to the last segment.
        return false;
    });
    return 1;
}
} // namespace

int32_t DrawPolyline3D(CDC* dc, CEG* engine, CListNoeud* nodes, int32_t closed)
{
    return DrawChain(engine, nodes, closed,
                     [&](Projected a, Projected b) { DrawSegment(dc, engine, a.x, a.y, b.x, b.y); });
}

int32_t DrawPolyline3DScreen(CDC* dc, CEG* engine, CListNoeud* nodes, int32_t closed)
{
    if (!dc)
        return 0;
    return DrawChain(engine, nodes, closed,
                     [&](Projected a, Projected b) { DrawLineScreen(dc, engine, a.x, a.y, b.x, b.y); });
}

int32_t DrawVertexMarks3D(CDC* dc, CEG* engine, CListNoeud* nodes)
{
    if (!engine || !nodes)
        return 0;
    for (const Projected& p : Project(*engine, *nodes))
        DrawSquareMark(dc, engine, p.x, p.y, 3);
    return 1;
}

int32_t DrawVertexMarks3DXor(CDC* dc, CEG* engine, CListNoeud* nodes)
{
    if (!dc)
        return 0;
    // R2_NOTXORPEN makes a second identical drawing restore the picture, so the same call both
    // shows and removes the marks. The previous mode is put back for whatever draws next on this
    // device context.
    const int32_t previous = dc->SetROP2(R2_NOTXORPEN);
    const int32_t result = DrawVertexMarks3D(dc, engine, nodes);
    dc->SetROP2(previous);
    return result;
}

// An open chain is hit when one of its segments is, and the distance is the smallest among the
// segments hit. A closed chain is hit by its area: the pick has to lie in the bounding box and no
// farther from the vertices' mean point than the first vertex is. The count is checked up front
// because p[0] is read without a further test.
int32_t HitTestPolyline3D(CSelect* sel, CListNoeud* nodes, int32_t closed, int32_t* distance)
{
    if (!sel || !nodes || !sel->GetEG() || nodes->GetCount() < 1)
        return 0;
    CEG& engine = *sel->GetEG();
    const std::vector<Projected> p = Project(engine, *nodes);
    const float n = static_cast<float>(p.size());
    float box[4] = {p[0].x, p[0].y, p[0].x, p[0].y};
    // The mean is built up from shares of 1/n, beginning with the first vertex because the loop
    // starts at the second.
    float gx = p[0].x / n;
    float gy = p[0].y / n;
    bool hit = false;
    int32_t best = 0;
    for (std::size_t k = 1; k < p.size(); ++k)
    {
        box[0] = std::min(box[0], p[k].x);
        box[1] = std::min(box[1], p[k].y);
        box[2] = std::max(box[2], p[k].x);
        box[3] = std::max(box[3], p[k].y);
        if (closed)
        {
            gx += p[k].x / n;
            gy += p[k].y / n;
            continue;
        }
        int32_t d = 0;
        if (HitTestSegment(sel, p[k - 1].x, p[k - 1].y, p[k].x, p[k].y, &d))
        {
            best = hit ? std::min(best, d) : d;
            hit = true;
        }
    }
    if (!closed)
    {
        if (hit && distance)
            *distance = best;
        return hit ? 1 : 0;
    }
    float px = 0.0f;
    float py = 0.0f;
    // The pick position comes from the device buffer if there is one and is converted to world
    // units; otherwise the world coordinates are used as they are.
    if (const int32_t* device = sel->GetPickBuffer())
    {
        px = engine.DeviceToWorldX(static_cast<float>(device[0]));
        py = engine.DeviceToWorldY(static_cast<float>(device[1]));
    }
    else if (const float* world = sel->GetCoordinates())
    {
        px = world[0];
        py = world[1];
    }
    else
        return 0;
    if (px < box[0] || py < box[1] || px > box[2] || py > box[3])
        return 0;
    // Squared distances are enough to compare. For a square (0,0), (10,0), (10,10), (0,10) the
    // mean point is (5,5) and toNode is 50; a pick at (5,9) gives toPick 16 and is a hit, with the
    // distance made from 4 world units.
    const float toNode = (p[0].x - gx) * (p[0].x - gx) + (p[0].y - gy) * (p[0].y - gy);
    const float toPick = (px - gx) * (px - gx) + (py - gy) * (py - gy);
    // Written as a negation so that a NaN on either side also refuses the pick.
    if (!(toNode >= toPick))
        return 0;
    if (distance)
        *distance = engine.WorldToDeviceLength(std::sqrt(toPick));
    return 1;
}

int32_t PolylineCrossesWindow3D(CSelect* sel, CListNoeud* nodes, int32_t closed)
{
    return AnySegmentPasses(sel, nodes, closed, [](CSelect* s, float x1, float y1, float x2, float y2) {
        int32_t flag = 0;
        return SegmentCrossesWindow(s, x1, y1, x2, y2, &flag);
    });
}

int32_t PolylineInsideWindow3D(CSelect* sel, CListNoeud* nodes, int32_t closed)
{
    if (!sel || !nodes || !sel->GetEG())
        return 0;
    const std::vector<Projected> p = Project(*sel->GetEG(), *nodes);
    // With no segment to fail, an empty chain would otherwise count as inside.
    if (p.empty())
        return 0;
    // Searches for a segment that is not inside, so one failure settles the answer. The corners
    // are sorted because a segment may run in any direction.
    const bool fails = AnySegment(p, closed, [&](Projected a, Projected b) {
        int32_t flag = 0;
        return BoxInsideWindow(sel, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y),
                               &flag) == 0;
    });
    return fails ? 0 : 1;
}

int32_t PolylineBelowLine3D(CSelect* sel, CListNoeud* nodes, int32_t closed)
{
    return AnySegmentPasses(sel, nodes, closed, SegmentBelowLine);
}

int32_t PolylineAboveLine3D(CSelect* sel, CListNoeud* nodes, int32_t closed)
{
    return AnySegmentPasses(sel, nodes, closed, SegmentAboveLine);
}

int32_t PolylineLeftOfLine3D(CSelect* sel, CListNoeud* nodes, int32_t closed)
{
    return AnySegmentPasses(sel, nodes, closed, SegmentLeftOfLine);
}

int32_t PolylineRightOfLine3D(CSelect* sel, CListNoeud* nodes, int32_t closed)
{
    return AnySegmentPasses(sel, nodes, closed, SegmentRightOfLine);
}

int32_t DrawOriginMark3D(CDC* dc, CEG* engine, float x, float y, float z)
{
    if (!dc || !engine)
        return 0;
    // The coordinates are parameters passed by value, so the caller's point is not transformed.
    engine->TransformPoint3D(x, y, z);
    return DrawReferenceMark(dc, engine, x, y);
}

int32_t DrawAxisTrihedron(CDC* dc, CEG* engine)
{
    if (!engine || engine->GetDeviceWidth() == 0)
        return 0;
    // World length of 50 device pixels: a window 200 units wide on 1000 pixels gives 200 / 1000 x
    // 50 = 10. The origin lies that far in from the window's minimum corner, and the size on
    // screen does not change with the zoom.
    const float length = engine->GetWindowWidth() / static_cast<float>(engine->GetDeviceWidth()) * 50.0f;
    const float ox = engine->GetWindowXMin() + length;
    const float oy = engine->GetWindowYMin() + length;
    // Axis ends in the order x, y, z; an axis seen end-on has no length and stays at the origin.
    float ends[3][2] = {};
    const float units[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
    {
        float x = length * units[a][0];
        float y = length * units[a][1];
        float z = length * units[a][2];
        engine->TransformPoint3D(x, y, z);
        // Dividing by the transformed length takes a uniform scale back out: with length 10, a
        // transformed axis of (20, 0, 0) is scaled by 0.5. Since z counts in the length, an axis
        // tilted towards the viewer is drawn shorter.
        const float norm = std::sqrt(x * x + y * y + z * z);
        const float scale = norm > 0.0f ? length / norm : 0.0f;
        ends[a][0] = x * scale + ox;
        ends[a][1] = y * scale + oy;
    }
    const char* letters[3] = {"X", "Y", "Z"};
    for (int a = 0; a < 3; ++a)
    {
        DrawSegment(dc, engine, ox, oy, ends[a][0], ends[a][1]);
        DrawLabelAt(dc, engine, letters[a], ends[a][0], ends[a][1]);
    }
    return 1;
}
