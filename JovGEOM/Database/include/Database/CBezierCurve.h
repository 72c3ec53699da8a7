#pragma once

#include <Framework/CObject.h>
#include <Database/CBezier.h>
#include <Geometry/CJovPoint.h>

#include <cstdint>
#include <vector>

class CDC;
class CEG;

// A free curve: an ordered chain of cubic segments, each starting where the one before ends
// (the end of segment i and the start of segment i + 1 are two copies of one node, which every
// node edit writes both of). There is no closed flag; an empty chain is valid.
//
// Lengths, picks and point tests work on the chain's polyline, flattened afresh from the
// current Bezier settings at each call (see CBezier).
class CBezierCurve : public CObject
{
public:
    CBezierCurve() = default;
    CBezierCurve(const CBezierCurve& other);
    explicit CBezierCurve(const CBezier& segment);
    ~CBezierCurve() override;

    // A copy of source's segments; assigning a chain to itself leaves it as it is.
    CBezierCurve& operator=(const CBezierCurve& source);
    // Same count and, index by index, equal segments (CBezier equality); != is its negation.
    bool operator==(const CBezierCurve& other) const;
    bool operator!=(const CBezierCurve& other) const;

    // Appends copies of other's segments (other may be this chain); the new count.
    int32_t AppendCurve(const CBezierCurve& other);
    void Append(const CBezier& segment);
    void AddSegment(const CJovPoint& start, const CJovPoint& end, const CJovPoint& control1, const CJovPoint& control2);
    void AddSegment(float startX, float startY, float endX, float endY, float control1X, float control1Y,
                    float control2X, float control2Y);

    int32_t GetCount() const { return static_cast<int32_t>(m_segments.size()); }
    // The segment at index, to read or change in place; std::out_of_range outside the chain.
    CBezier& GetAt(int32_t index);
    const CBezier& GetAt(int32_t index) const;
    // Each false (0 for SetSegmentCoords), nothing changed, for an index outside the chain; an
    // index equal to the count does not append.
    bool SetAt(int32_t index, const CBezier& segment);
    bool SetSegmentPoints(int32_t index, const CJovPoint& start, const CJovPoint& end, const CJovPoint& control1,
                          const CJovPoint& control2);
    int32_t SetSegmentCoords(int32_t index, float startX, float startY, float endX, float endY, float control1X,
                             float control1Y, float control2X, float control2Y);

    void RemoveAll() { m_segments.clear(); }
    // Both answer 0 and do nothing on an empty chain.
    int32_t RemoveFirst();
    int32_t RemoveLast();

    // Node editing; new handles take "Courbure" percent of the neighbouring chord lengths.
    // Appends a segment from the last node to point: the last node's handles turn parallel to
    // the chord from the node before it to point, both "Courbure" percent of that chord long; the
    // new end has no handle yet. On an empty chain, one segment whose four points are point.
    void AppendNode(const CJovPoint* point);
    void AppendNode(float x, float y);
    // Splits segment index at point (direction the chain's there, degrees): the two halves meet
    // with handles along direction, the outer handles shrink with their halves (kept as they
    // are when the segment starts where it ends). index < 0 appends; index >= count does nothing.
    void InsertNode(CJovPoint point, float direction, int32_t index, bool symmetric);
    // kind 1 the start node of segment index, 4 its end node: the two segments around an inner
    // node become one, an end node takes its segment with it. False, nothing changed, for an
    // index outside the chain or another kind.
    bool DeleteNode(int32_t index, int32_t kind);
    // Moves the point of segment index that kind names (1 start node, 2 control 1, 3 control 1
    // turned about its node, 4 end node, 5 control 2, 6 control 2 turned, 7 the curve dragged from
    // previous to position: both handles lengthen by the change of distance from the chord),
    // carrying along what keeps the chain joined and, with "ControlesSymetriques", the opposite
    // handle mirrored. False for an index outside the chain; another kind changes nothing. Kind 7
    // on a segment that starts where it ends leaves it as it is (no chord to measure from).
    bool MovePoint(int32_t index, int32_t kind, CJovPoint previous, CJovPoint position);

    // The polyline: the first start, then each segment's chord ends, ChordsPerSegment() x count
    // + 1 points, the end of segment i at index (i + 1) x ChordsPerSegment(). Empty for an empty
    // chain, or when memory runs out (traced).
    std::vector<CJovPoint> GetPolyline() const;
    // The count + 1 nodes: the first start, then each segment's end; empty for an empty chain.
    std::vector<CJovPoint> GetNodes() const;
    // Control 1 and control 2 of segment 0, then of segment 1, and so on.
    std::vector<CJovPoint> GetControlPoints() const;

    // Each segment's exact cubic, in order; nothing without a device context or engine.
    void Draw(CDC* dc, const CEG* engine) const;
    // The polyline as one device polyline with the pen already selected (on the metafile
    // target chord by chord through DrawSegmentBridged). With a bridge table (bridges[0] the
    // gap count n, then per gap its start as a fraction of the polyline's length and its length)
    // the pieces between the gaps, each its own polyline; then pen 16 is selected and each gap
    // drawn as a segment (drawGaps) and its two ends marked by circles of radius 1 (markGapEnds).
    // Gaps are taken in table order. Nothing without a device context, engine or segment.
    void DrawWithBridges(CDC* dc, const CEG* engine, const float* bridges, bool drawGaps, bool markGapEnds) const;
    // Circles of 2 pixels at the nodes and handles, and the handle lines; only the first and
    // last nodes while the view always shows controls. Pen and raster operation are the caller's.
    void DrawControls(CDC* dc, const CEG* engine) const;

    // The CBezier transformation of the same name on every segment; true (false, nothing
    // changed, for a null point argument).
    bool Translate(const CJovPoint* displacement);
    bool Rotate(const CJovPoint* centre, float angle);
    bool ScaleAbout(const CJovPoint& centre, float factor);
    bool Mirror(const CJovPoint& point, float angle);
    bool Scale(float factorX, float factorY);

    // The same curve run the other way: node k becomes node count - k, each segment's ends and
    // handles swapped. Points are only copied, so reversing twice gives the chain back exactly.
    void Reverse();

    // Whether a chord of the polyline holds point: within tolerance of the chord (its ends
    // included, up to tolerance beyond them), by IsPointOnSegment about the chord's middle.
    bool IsPointOn(const CJovPoint& point, float tolerance) const;
    // The direction (degrees, 0 to under 360, along the chain) of the first chord, from the
    // chain's start, that holds point within 0.001; false, angle untouched, when none does.
    bool GetDirectionAtPoint(const CJovPoint& point, float& angle) const;

    // Shifts the chain sideways by distance (positive to the right of its direction of travel)
    // by moving nodes and handles, not by refitting: exact for one segment, approximate at the
    // inner nodes, which move by exactly |distance|. The flag (the callers' "ControlesSymetriques")
    // is not read. 0 changes nothing.
    void Offset(float distance, bool symmetric);

    // Where the polyline's chords meet a segment, an arc or another chain, in the order of this
    // chain's chords (and of the other chain's for a chain). A crossing at a chord joint comes
    // once per chord for the segment and the arc, not at all between two chains; chords within
    // 0.05 degree of parallel give nothing. Empty when nothing is found or memory runs out.
    std::vector<CJovPoint> IntersectSegment(float x1, float y1, float x2, float y2) const;
    // angles receives, per point, its angle on the arc from the start (counter-clockwise,
    // rounded to 0.1 degree). A line touching the circle gives its point once at an end of the
    // arc and twice strictly inside it.
    std::vector<CJovPoint> IntersectArc(float cx, float cy, float radius, float start, float sweep,
                                        std::vector<float>& angles) const;
    std::vector<CJovPoint> IntersectCurve(const CBezierCurve& other) const;

    // Cuts the chain at points (taken in the order given, each on the chain within 0.001) into
    // consecutive pieces sharing their cut points, with new handles at each cut along the
    // chain, "Courbure" percent of the new segments' chords. Points on no segment, or on one
    // before the last cut's, are skipped. pieces is emptied first; true when written. This chain
    // is not changed.
    bool SplitAtPoints(const std::vector<CJovPoint>& points, std::vector<CBezierCurve>& pieces) const;

private:
    // The index of the first chord of the polyline that holds point, or -1; angle receives
    // that chord's direction.
    int32_t FindChord(const CJovPoint& point, float tolerance, float& angle) const;

    std::vector<CBezier> m_segments;
};

// The chain to a file or the metafile target (OutputDeviceCode): exact cubics for PostScript and
// Illustrator, chords for the others; the screen draws a chain itself. 0 when nothing was
// written.
int32_t OutputBezierCurve(CDC* dc, const CEG* engine, const CBezierCurve& curve);
