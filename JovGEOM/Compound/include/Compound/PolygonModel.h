#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class CBdd;
class CEG;
class CListAsso;
class CSelect;

// One straight edge of a polygon. kind is 1 for an edge copied from a segment or a Bezier
// polyline and 0 for a chord of an arc or an ellipse (and in a cleared record); tag is carried
// with the edge and is 0 wherever an edge is made.
struct PolyEdge
{
    uint8_t kind = 0;
    int32_t tag = 0;
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
};

// The polygon of the 2D program: a growable array of edges, every unused slot a cleared record.
// The array grows geometrically (at least by the growth step), so that appending n edges costs
// O(n) copies whatever the step.
class L_Poly
{
public:
    L_Poly() = default;
    virtual ~L_Poly() = default;
    L_Poly(const L_Poly& other) = default;
    L_Poly& operator=(const L_Poly& other) = default;

    int32_t GetCount() const { return m_count; }
    int32_t GetCapacity() const { return static_cast<int32_t>(m_slots.size()); }
    int32_t GetGrowStep() const { return m_growStep; }
    void SetGrowStep(int32_t step) { m_growStep = step < 1 ? 1 : step; }
    const PolyEdge& operator[](int32_t i) const { return m_slots[static_cast<size_t>(i)]; }
    PolyEdge& operator[](int32_t i) { return m_slots[static_cast<size_t>(i)]; }

    // Count 0 and every slot cleared; the storage stays.
    void Reallocate();
    // Makes room for the count when it exceeds the capacity.
    void Grow();
    void AddVertex(const PolyEdge& edge);
    // Frees the array: count 0, capacity 0, growth step 1.
    void Clear();

private:
    int32_t m_count = 0;
    int32_t m_growStep = 1;
    std::vector<PolyEdge> m_slots;
};

// The scan frame of an edge table: the extents in the frame (first value across the scan lines,
// second along them; empty = +FLT_MAX, +FLT_MAX, -FLT_MAX, -FLT_MAX), then the sine and cosine
// of the scan angle. A drawing point (x, y) has X = x*sinA - y*cosA, Y = x*cosA + y*sinA.
struct EdgeBox
{
    float xmin;
    float ymin;
    float xmax;
    float ymax;
    float sinA;
    float cosA;
};

// An empty box of the frame of angle (degrees).
EdgeBox MakeEdgeBox(float angle);

// Turns both ends of edge into the frame of box, widens the box by them, stores the turned edge
// back with the smaller X first (the second end first when both X are equal) and appends it to
// poly. Returns 1.
int32_t RotateSegmentBox(PolyEdge& edge, EdgeBox& box, L_Poly& poly);

// Appends the straight edges of one drawing entity: a segment gives one edge (kind 1), an arc
// n = trunc(80*|sweep|/360) chords in [3, 80] (kind 0), an elliptic arc its chord polygon of 80
// chords per turn and at least one (kind 0), a Bezier chain one edge per pair of points of its
// polyline (kind 1). Other types add nothing.
void AppendEntityEdges(const CBdd& entity, L_Poly& poly);

// An edge turned into a scan frame, in double: (v, u) ends with v1 <= v2, v across the lines.
struct FrameEdge
{
    double v1;
    double u1;
    double v2;
    double u2;
};

// The edges of poly turned into the frame of sine s and cosine c, with their extents (empty:
// +DBL_MAX, ..., -DBL_MAX when poly has no edge). The frame's own sine and cosine are s and c
// scaled to a unit vector, so that turning back puts every crossing on its edge.
struct FrameEdges
{
    double s;
    double c;
    std::vector<FrameEdge> edges;
    double vmin;
    double umin;
    double vmax;
    double umax;
};
FrameEdges TurnEdgesIntoFrame(const L_Poly& poly, double s, double c);

// The even-odd sweep of turned edges by lines v = vmin + i*step, i = 1 .. n + 1 with
// n = trunc((vmax - vmin)/step) (at most maxLines) and step then set to (vmax - vmin)/n; with
// skipThirds a line number below n that is a multiple of 3 is left out. A line that passes
// within 0.001 of an edge's end is moved back by 0.1*step (a bounded number of times, then it
// counts crossings half-open). chord(i, v, ua, ub) is called for every pair of crossings in
// increasing u; lineDone(i, v) after each line, with the v it was swept at. Returns n (0: nothing swept).
using ScanChord = std::function<void(int32_t line, double v, double ua, double ub)>;
int32_t ScanFrameEdges(const FrameEdges& frame, double step, bool skipThirds, int32_t maxLines, const ScanChord& chord,
                       const std::function<void(int32_t line, double v)>& lineDone = {});

// The point pick of a list of entities (a profile's members) on their edges: every target that
// is neither erased nor a profile is tested. 1 and the smallest distance when one is hit.
int32_t HitTestEntityList(CEG* engine, CSelect* selection, const CListAsso& list, int32_t* distance);
