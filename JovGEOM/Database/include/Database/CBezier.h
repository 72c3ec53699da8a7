#pragma once

#include <Framework/CObject.h>
#include <Geometry/CJovPoint.h>

#include <cstdint>

class CDC;
class CEG;

// One cubic Bezier segment of a free curve: two end points and their two handles. The points
// are stored start, end, control 1 (the start's handle), control 2 (the end's handle), and every
// constructor and eight-float form takes them in that order; the curve itself runs start,
// control 1, control 2, end.
//
// Flattening subdivides at the middle down to the depth "Definition" of the Bezier settings,
// read at each call, so a segment becomes 2^(depth - 1) chords.
class CBezier : public CObject
{
public:
    // Deeper subdivision than this is never done, whatever the settings hold: 2048 chords per
    // segment are already far below a pixel, and the recursion and the polyline stay bounded.
    static constexpr int32_t MaxFlatteningDepth = 12;
    // The depth the subdivision runs to now: the settings' Definition, clamped to their range
    // and to MaxFlatteningDepth (never below 1).
    static int32_t FlatteningDepth();
    // The number of chords a segment flattens into now: 2^(FlatteningDepth() - 1).
    static int32_t ChordsPerSegment();

    CBezier() = default;
    CBezier(const CBezier& other) = default;
    CBezier(const CJovPoint& start, const CJovPoint& end, const CJovPoint& control1, const CJovPoint& control2);
    CBezier(float startX, float startY, float endX, float endY, float control1X, float control1Y, float control2X,
            float control2Y);
    ~CBezier() override = default;

    CBezier& operator=(const CBezier& other) = default;

    CJovPoint GetStart() const { return m_start; }
    CJovPoint GetEnd() const { return m_end; }
    CJovPoint GetControl1() const { return m_control1; }
    CJovPoint GetControl2() const { return m_control2; }
    void SetStart(CJovPoint point) { m_start = point; }
    void SetEnd(CJovPoint point) { m_end = point; }
    void SetControl1(CJovPoint point) { m_control1 = point; }
    void SetControl2(CJovPoint point) { m_control2 = point; }

    // All four points equal by CJovPoint equality; != is its exact negation.
    bool operator==(const CBezier& other) const;
    bool operator!=(const CBezier& other) const;

    // Each moves all four points and answers true; a null point argument changes nothing and
    // answers false.
    bool Translate(const CJovPoint* displacement);
    // Counter-clockwise by angle degrees about centre, in float.
    bool Rotate(const CJovPoint* centre, float angle);
    // Reflection in the line through point at direction angle (degrees).
    bool Mirror(const CJovPoint& point, float angle);
    bool ScaleAbout(const CJovPoint& centre, float factor);
    // About the origin, x and y apart.
    bool Scale(float factorX, float factorY);

    // The exact cubic through the device's Bezier primitive, the current position moved to the
    // start first; nothing without a device context or an engine.
    void Draw(CDC* dc, const CEG* engine) const;
    // Flattens: with points and count > 0 appends the chord ends there (see Flatten), otherwise
    // draws the chords on dc. The number of chords, or -1 without a device context or engine.
    int32_t DrawFlattened(CDC* dc, const CEG* engine, int32_t& count, CJovPoint* points) const;
    // Appends the ends of the chords, from the start towards the end (the start itself is not
    // appended), at points[count], count growing by one each, and answers the number of chords;
    // -1 without points. Nothing is appended while count is 0 or below: the caller stores the
    // first point and sets count to 1, and provides room for ChordsPerSegment() more points.
    int32_t Flatten(int32_t& count, CJovPoint* points) const;
    // The subdivision behind both flattenings, of the curve start, control 1, control 2, end
    // taken as a piece at depth (0 for a whole segment: 2^(depth limit - 1 - depth) chords, one
    // chord once depth reaches the limit). Allocates nothing.
    static int32_t Subdivide(CDC* dc, const CEG* engine, const CJovPoint& start, const CJovPoint& end,
                             const CJovPoint& control1, const CJovPoint& control2, int32_t& count, CJovPoint* points,
                             int32_t depth);
    // ((a.x + b.x) x 0.5, (a.y + b.y) x 0.5) in float.
    static CJovPoint Midpoint(const CJovPoint& a, const CJovPoint& b);

private:
    template <typename Map>
    void ForEachPoint(Map map);

    CJovPoint m_start;
    CJovPoint m_end;
    CJovPoint m_control1;
    CJovPoint m_control2;
};
