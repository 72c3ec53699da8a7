#pragma once

#include <Database/BridgeTable.h>
#include <Database/CBdd.h>

#include <cstdint>
#include <memory>

// A straight segment (type code 1) by its centre, direction (degrees) and half length, or an
// infinite construction line when the half length is the largest float. Segments on the
// perforated line types draw as a row of cuts; the others may carry bridges: n pairs (position
// as a fraction of the length from the start, gap width in drawing units) after the count.
class CBddSeg : public CBdd
{
public:
    // The bridge tools' placement and removal functions.
    using BridgeCallback = int32_t (*)(CBddSeg* segment, float a, float b);

    CBddSeg();
    CBddSeg(float x, float y, float angle, float halfLength, int32_t hidden, const CListAsso& associations,
            uint8_t layer, LineType lineType, uint8_t group, int32_t aux1, int32_t aux2);
    CBddSeg(float x, float y, float angle, float halfLength, int32_t hidden, const CAsso& association, uint8_t layer,
            LineType lineType, uint8_t group, int32_t aux1, int32_t aux2);
    CBddSeg(float x, float y, float angle, float halfLength, int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer,
            LineType lineType, uint8_t group, int32_t aux1, int32_t aux2);
    ~CBddSeg() override;

    void SetX(float x) override
    {
        m_cx = x;
        Moved();
    }
    void SetY(float y) override
    {
        m_cy = y;
        Moved();
    }
    // Ignored under the half-length lock; stores |r|, infinite exactly for the largest float.
    void SetRadius(float r) override;
    // Ignored under the angle lock; a negative direction is raised by 360 until it is not.
    void SetAngle(float a) override;
    float GetX() const override { return m_cx; }
    float GetY() const override { return m_cy; }
    float GetAngle() const override { return m_angle; }
    float GetRadius() const override { return m_halfLength; }

    int32_t GetAux1() const { return m_aux1; }
    int32_t GetAux2() const { return m_aux2; }
    void SetAux(int32_t aux1, int32_t aux2)
    {
        m_aux1 = aux1;
        m_aux2 = aux2;
    }

    // The segment from (x1, y1) to (x2, y2): 1, or 0 (unchanged) when the direction is locked and
    // the new one differs from it by 0.1 degree or more.
    int32_t SetFromEnds(float x1, float y1, float x2, float y2);
    // callback(this, a, b), or 0 without a callback.
    int32_t InvokeBridgeCallback(BridgeCallback callback, float a, float b);

    // The bridge table: element 0 the count, then the pairs; null without bridges.
    const float* GetBridges() const { return m_bridges.Get(); }
    // The pairs the table holds (0 without a table).
    int32_t GetBridgeCount() const { return m_bridges.GetCount(); }
    // A table of count pairs (count * 2 values, pairs may be null for count 0); a table of count
    // 0 is kept but not written. A negative count removes the table.
    void SetBridges(int32_t count, const float* pairs) { m_bridges.Set(count, pairs); }

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    // The ends of a finite segment, computed once per change (every frame draws them).
    void Ends(float& x1, float& y1, float& x2, float& y2) const;
    // Whether Draw on the screen in display mode 0 paints its line alone between Ends, in its line
    // type's pen, through the kernel's cull: finite, no perforation, bridge gaps, side marker, end
    // marks nor controls.
    bool DrawsLineAlone() const;
    // Both ends; a construction line adds nothing.
    void UpdateExtents(CEG* engine, float box[4]) override;
    // A one-copy list; none for a perforated segment, nor with bridgedOnly for one without bridges.
    CListe* Explode(int32_t perforation, int32_t bridgedOnly) override;
    // Every value but the associations, number, owner, side marker, tool and candidate flags;
    // this segment's locks apply while its values are set. other must be a segment.
    CBddSeg* CopyFrom(CBddSeg* other);
    // The common record with the bridges and the pattern; a half length read as the largest float
    // leaves the segment infinite whatever line type follows it.
    int32_t ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending) override;

protected:
    int32_t WriteOwnTags(CFile& file) override;
    bool ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, int32_t& result) override;

private:
    void InitialiseGeometry(float x, float y, float angle, float halfLength, int32_t aux1, int32_t aux2);
    void DrawLine(CDC* dc, CEG* engine, float x1, float y1, float x2, float y2) const;
    void DrawPerforated(CDC* dc, CEG* engine, float x1, float y1, float x2, float y2, float halfLength) const;
    void DrawBridged(CDC* dc, CEG* engine, float x1, float y1, float x2, float y2, float halfLength) const;
    void DrawSideMarker(CDC* dc, CEG* engine) const;
    // After a change of the middle, the direction or the half length: the ends are computed
    // again, and the database's pick index learns of it.
    void Moved()
    {
        m_endsKnown = false;
        PlaceChanged();
    }
    int32_t m_aux1 = 0;
    int32_t m_aux2 = 0;
    float m_cx = 0.0f;
    float m_cy = 0.0f;
    float m_angle = 0.0f;
    float m_halfLength = 0.0f;
    BridgeTable m_bridges;
    mutable float m_ends[4] = {};
    mutable bool m_endsKnown = false;
};
