#pragma once

#include <Geometry/CJovPoint.h>

#include <cstdint>
#include <vector>

class CEG;
class CSuperBase;
class CWnd;

// The singular point offered near the cursor during point input, for one cursor position: the
// origin, the axis points of the reference point, the end, middle or crossing of what lies under
// the cursor, the perpendicular foot and alignments on the segment under it, the alignments with
// the ends of every segment and the centres of every arc. Candidates farther than the tolerance
// from the cursor are dropped, and the first one kept wins, so the order of the search is the
// order of priority. The candidates tied to the reference point take part only once it is in
// force (the second and later points of a command).
//
// Kinds: 1 end, 2 middle, 4 origin or crossing, 8 perpendicular foot, 16 on the x axis or at the
// reference's height, 32 on the y axis or at the reference's abscissa, 64 (reference x, end y),
// 128 (end x, reference y), 256 arc centre.
class CSingularPointEvaluator
{
public:
    struct Candidate
    {
        CJovPoint point;
        int32_t kind;
    };

    CSingularPointEvaluator() = default;
    virtual ~CSingularPointEvaluator() = default;

    void SetContext(CEG* engine, CWnd* window);
    // Acceptance distance in world units.
    void SetTolerance(const float& tolerance) { m_tolerance = tolerance; }
    // The previous input point, in force.
    void SetReference(const CJovPoint& point);
    // The same point kept without taking part.
    void SetPassiveReference(const CJovPoint& point);

    // The singular point for the cursor at the device point: true with it and its kind. False
    // without engine, without current base (traced) or when nothing lies near enough.
    bool Evaluate(CJovPoint* out, int32_t* kind, int32_t deviceX, int32_t deviceY);
    // Keeps the candidate when it lies strictly within the tolerance of the cursor.
    void AddCandidate(const CJovPoint& point, const int32_t& kind);
    // The first candidate kept: false when there is none.
    bool GetBest(CJovPoint* out, int32_t* kind) const;

    const std::vector<Candidate>& GetCandidates() const { return m_candidates; }

private:
    enum class PickOutcome
    {
        Refused,  // the candidate choice was refused: no point
        Finished, // an end or a middle was kept: the search ends
        Continue,
    };
    PickOutcome AddPickedCandidates(CSuperBase& base);
    void AddWalkCandidates(CSuperBase& base);

    std::vector<Candidate> m_candidates;
    CEG* m_engine = nullptr;  // not owned
    CWnd* m_window = nullptr; // not owned
    float m_tolerance = 0.0f;
    CJovPoint m_reference;
    CJovPoint m_cursor;
    bool m_referenceInForce = false;
    int32_t m_deviceX = 0;
    int32_t m_deviceY = 0;
};
