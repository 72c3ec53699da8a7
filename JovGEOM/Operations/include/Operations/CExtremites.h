#pragma once

#include <Framework/CObject.h>
#include <Geometry/CJovPoint.h>

#include <cstdint>
#include <memory>
#include <vector>

class CListe;
class CSuperBase;

// One end point of an outline entity: the point and the key of its entity in its database
// (entity number - 2; -1 when tied to none), with a mark byte for the chaining tools.
class CExtr : public CJovPoint
{
public:
    CExtr() = default;
    CExtr(const CExtr& other) = default;
    explicit CExtr(const CJovPoint& point) : CJovPoint(point) {}
    CExtr(int32_t number, const CJovPoint& point) : CJovPoint(point), m_number(number) {}
    CExtr(int32_t number, float x, float y) : CJovPoint(x, y), m_number(number) {}
    ~CExtr() override
    {
        m_number = -1;
        m_mark = 0;
    }
    CExtr& operator=(const CExtr& other) = default;

    int32_t GetNumber() const { return m_number; }
    void SetNumber(int32_t number) { m_number = number; }
    uint8_t GetMark() const { return m_mark; }
    void SetMark(uint8_t mark) { m_mark = mark; }
    CJovPoint GetPoint() const { return CJovPoint(GetX(), GetY()); }
    void SetPoint(const CJovPoint& point) { Set(point.GetX(), point.GetY()); }
    void SetPoint(float x, float y) { Set(x, y); }

    // Distance2D from this end to the point.
    float Distance(const CJovPoint& point) const;
    // Both coordinate differences strictly below the tolerance.
    bool IsNear(const CExtr& other, float tolerance) const;

    // Same number, same mark and exactly the same coordinates: no tolerance, unlike the point.
    bool operator==(const CExtr& other) const;
    bool operator!=(const CExtr& other) const { return !(*this == other); }

private:
    int32_t m_number = -1;
    uint8_t m_mark = 0;
};

// End points ordered by their distance from a current point, nearest first, as inserted; the
// working memory of the tools that chain outline entities end to end. Indexes run 0 .. count - 1.
//
// The order and the answers are those of a plain array searched from its start; the collection
// keeps search structures beside it (a tree over the points, a count of the ends still held, the
// ends of each entity) so that collecting and chaining tens of thousands of ends stays
// O(n log n): insertions into an ordered collection are merged in at the next query, removals
// leave holes that the indexes skip.
class CExtremites : public CObject
{
public:
    CExtremites();
    // The other's ends in their order; the current point is (0, 0), not the other's.
    CExtremites(const CExtremites& other);
    explicit CExtremites(const CExtr& end);
    ~CExtremites() override;
    // The other's ends in their order and its current point.
    CExtremites& operator=(const CExtremites& other);

    int32_t GetCount() const;
    // std::invalid_argument for an index outside 0 .. count - 1.
    const CExtr& GetAt(int32_t index) const;
    void RemoveAll();

    const CJovPoint& GetCurrentPoint() const { return m_current; }
    // Ends already held keep their places.
    void SetCurrentPoint(const CJovPoint& point);

    // Before the first end that is not nearer to the current point, else at the end: an end
    // goes before those exactly as far.
    void Insert(const CExtr& end);
    // Removes every end with the number: true when one was; false for a number below 1.
    bool RemoveByNumber(int32_t number);
    void SetMarkAll(uint8_t mark);
    // Nothing for an index outside 0 .. count - 1.
    void SetMarkAt(int32_t index, uint8_t mark);

    // Inserts the ends of the live entities of database whose line type (by 1, values 0 .. 12),
    // layer (by 2, 0 .. 15) or group (by 3, 0 .. 11) is value, taken as a signed byte; those
    // without ends go to rest. The number of ends inserted, or -1 for a missing database or rest
    // list, a value out of range, another by, or no live entity of the value.
    int32_t CollectEnds(CSuperBase* database, int32_t by, int32_t value, CListe* rest);
    // Inserts the start then the end of every live entity of list that has ends; the others go
    // to rest. The number of ends inserted; -1 for a missing list.
    int32_t AddEnds(CSuperBase* list, CListe* rest);

    // The index of the end nearest to the point (the first of equally near ones) with a copy in
    // out; -1 when empty.
    int32_t FindNearest(const CJovPoint& point, CExtr& out) const;
    int32_t FindNearest(const CExtr& end, CExtr& out) const;
    // Appends the index of every end closer than 0.1 to the point, in order: how many.
    int32_t FindCoincident(const CJovPoint& point, std::vector<int32_t>& indices) const;
    // The nearest other position holding an end of the same number (the lower one first at
    // equal distance), with a copy in out; -1 for an index outside the collection or when
    // there is none.
    int32_t GetOtherEnd(int32_t index, CExtr& out) const;
    // The other end of the first end equal to end; -1 when end's number is below 3 or no end
    // equals it.
    int32_t FindPartner(const CExtr& end, CExtr& out) const;

private:
    class Index;

    // Merges pending insertions into the slots and drops the holes when asked.
    void Settle(bool compact) const;
    bool SortedFor(const CJovPoint& point) const;
    int32_t SlotOf(int32_t index) const;
    int32_t IndexOfSlot(int32_t slot) const;
    Index& Search() const;

    CJovPoint m_current;
    // The ends in order, with holes where ends were removed.
    mutable std::vector<CExtr> m_slots;
    mutable std::vector<uint8_t> m_held;
    mutable int32_t m_heldCount = 0;
    // Insertions not merged yet, in the order they came; only while the held ends are ordered
    // by distance from the current point.
    mutable std::vector<CExtr> m_pending;
    // The held ends are ordered by distance from the current point.
    mutable bool m_ordered = true;
    mutable std::unique_ptr<Index> m_index;
};
