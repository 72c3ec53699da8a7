#pragma once

#include <Database/IndexedList.h>
#include <Framework/CObject.h>

#include <cstdint>
#include <vector>

class CBdd;
class CListAsso;
class CListe;
class CSuperBase;

// One vertex: its 1-based index, its point and the entity it ends (not owned).
struct VertexNode
{
    int32_t index = 0;
    float x = 0.0f;
    float y = 0.0f;
    CBdd* entity = nullptr;
};

// The two ends of a set of outline entities as vertices, two per entity (vertices 2i - 1 and
// 2i are the start and end of pair i), with the queries of the tools that chain entities into
// closed outlines and an optional packed table of the distances between all vertices. Indexes
// and pairs run from 1; every indexed access moves the current vertex.
class CVertex : public CObject
{
public:
    // Distance modes of the table.
    static constexpr int32_t NoTable = 0;
    static constexpr int32_t Euclidean = 1;
    static constexpr int32_t Manhattan = 2;
    // The largest table built (floats, 1 GiB): beyond it the table is refused with its message
    // rather than taking the machine's memory.
    static constexpr int64_t MaxTableEntries = int64_t{1} << 28;

    CVertex() = default;
    ~CVertex() override = default;

    virtual int32_t IsValid() const { return m_nodes.IsValid(); }
    virtual int32_t HasNext() const { return m_nodes.HasNext(); }
    virtual int32_t HasPrev() const { return m_nodes.HasPrev(); }
    virtual void UpdateFlags() { m_nodes.UpdateFlags(); }
    // AddEntityEnds for the target of every association of kind 1, in index order: the count.
    virtual int32_t AddFromAssoList(const CListAsso& associations);
    // AddEntityEnds for every entity, keys 1 .. count: the count.
    virtual int32_t AddFromDatabase(CSuperBase* database);
    virtual int32_t AddFromList(CSuperBase* list) { return AddFromDatabase(list); }
    // Appends the entity's start then its end, unless it is erased, hidden or has no ends
    // (a construction line, an empty chain): the count.
    virtual int32_t AddEntityEnds(CBdd* entity);
    // Empty, without a table, mode 0.
    virtual void RemoveAll();
    virtual int32_t GetCurrentIndex() const { return m_nodes.GetCurrentIndex(); }
    // 1 when the vertex exists (it becomes current), else 0.
    virtual int32_t GoTo(int32_t index) { return m_nodes.GoTo(index); }

    int32_t GetCount() const { return m_nodes.GetCount(); }
    // Null, or 0, for an index that does not exist.
    CBdd* GetEntityAt(int32_t index);
    float GetXAt(int32_t index);
    float GetYAt(int32_t index);

    int32_t GetDistanceMode() const { return m_mode; }
    // By the distance mode: Euclidean, the sum of the absolute differences, or 0.
    float VertexDistance(float x1, float y1, float x2, float y2) const;
    // The 0-based place of the pair (a, b), a != b, in the packed upper triangle of count
    // vertices: (1, 2) is 0, (1, 3) is 1, (2, 3) is count - 1.
    int64_t PairIndex(int32_t a, int32_t b) const;
    // The distances of all pairs of vertices by mode, row by row, with the status bar's
    // progress and text 119. A table too large, or one the memory cannot hold, is refused with
    // "Impossible d'allouer tableau des distances": false, no table, mode 0.
    bool BuildDistanceTable(int32_t mode);
    // The table's distance of vertices i and j; 0 when i = j, without a table, in mode 0 or for
    // an index the table does not cover.
    float GetPairDistance(int32_t i, int32_t j) const;
    // The vertex j != i at the smallest table distance (the first of equal ones); 0 when none.
    int32_t NearestVertex(int32_t i) const;
    // The end of pair that is farther from (x, y), the end on a tie: 1; 0 for a pair that does
    // not exist.
    int32_t OtherEnd(float x, float y, int32_t pair, float* ox, float* oy);
    // Of the candidate pairs touching (cx, cy), the one whose far end makes the smallest
    // counter-clockwise turn from the direction back to (px, py), its far end in (ox, oy); -1
    // for no candidate, -10 when a candidate's ends are missing.
    int32_t ChooseByTurn(float px, float py, float cx, float cy, float* ox, float* oy,
                         const std::vector<int32_t>& candidates);
    // The pair whose end lies closer than tolerance to (cx, cy) and whose entity is not in
    // excluded (rule 1: the smallest turn among several), its far end in (ox, oy); -1 when none
    // (or another rule with several), -10 when the ends are missing. The mode becomes 1.
    int32_t FindConnected(int32_t rule, float px, float py, float cx, float cy, float* ox, float* oy, float tolerance,
                          CListe* excluded);
    // The pair whose segment, arc, Bezier chain or NURBS curve lies nearest to the point (x, y),
    // oriented as the point lies: its start in (sx, sy), its end in (x, y), the foot in (fx, fy)
    // and direction +1 or -1; -1 with the outputs unchanged when no entity qualified.
    int32_t FindNearestEntity(float* sx, float* sy, float* x, float* y, float* fx, float* fy, int32_t* direction);

private:
    class Nodes : public IndexedList<VertexNode>
    {
    public:
        using IndexedList<VertexNode>::AppendItem;
        using IndexedList<VertexNode>::ItemAt;
    };
    struct Candidate
    {
        int32_t pair;
        float sx, sy, ex, ey, fx, fy;
        int32_t direction;
    };

    void Append(float x, float y, CBdd* entity);
    // The two ends of pair p (vertex 2p - 1 then 2p) and its entity; false for a missing pair.
    bool PairEnds(int32_t pair, VertexNode& start, VertexNode& end);
    void OfferSegment(const VertexNode& s, const VertexNode& e, float px, float py, float& best, Candidate& chosen,
                      int32_t pair) const;
    void OfferArc(CBdd* arc, float px, float py, float& best, Candidate& chosen, int32_t pair) const;
    void OfferCurve(CBdd* curve, const VertexNode& s, const VertexNode& e, float px, float py, float& best,
                    Candidate& chosen, int32_t pair) const;

    Nodes m_nodes;
    std::vector<float> m_table;
    // The vertex count the table was built for.
    int32_t m_tableCount = 0;
    int32_t m_mode = NoTable;
};
