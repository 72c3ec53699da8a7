#pragma once

#include <Database/BridgeTable.h>
#include <Database/CBdd.h>

#include <cstdint>

// An arc of a circle (type code 5), or a whole circle (sweep 360), by its centre, start angle,
// radius and sweep (degrees; a negative sweep runs clockwise). Arcs on the perforated line types
// draw as a row of cuts; an arc may carry bridges: n pairs (position as a fraction of the sweep
// from the arc's counter-clockwise end, gap width in degrees) after the count. The lock byte
// holds the start angle (des99::kLockAngle), the radius (kLockRadius) and the centre
// (kLockPosition).
class CBddArc : public CBdd
{
public:
    // The bridge tools' placement and removal functions.
    using BridgeCallback = int32_t (*)(CBddArc* arc, float a, float b);

    CBddArc();
    // The start angle and the sweep are kept as given, the radius made absolute; the perforated
    // line types bring a copy of the default pattern.
    CBddArc(float x, float y, float start, float radius, int32_t hidden, const CListAsso& associations, uint8_t layer,
            LineType lineType, uint8_t group, int32_t aux1, int32_t aux2, float sweep);
    CBddArc(float x, float y, float start, float radius, int32_t hidden, const CAsso& association, uint8_t layer,
            LineType lineType, uint8_t group, int32_t aux1, int32_t aux2, float sweep);
    CBddArc(float x, float y, float start, float radius, int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer,
            LineType lineType, uint8_t group, int32_t aux1, int32_t aux2, float sweep);
    ~CBddArc() override;

    // Ignored under the position lock.
    void SetX(float x) override;
    void SetY(float y) override;
    // Ignored under the radius lock; stores |r|.
    void SetRadius(float r) override;
    // Ignored under the angle lock; a negative start is raised by whole turns.
    void SetAngle(float a) override;
    float GetX() const override { return m_cx; }
    float GetY() const override { return m_cy; }
    float GetAngle() const override { return m_start; }
    float GetRadius() const override { return m_radius; }
    // The middle of the arc.
    void GetLabelPoint(float& x, float& y) const override;

    float GetSweepAngle() const { return m_sweep; }
    void SetSweepAngle(float sweep) { m_sweep = sweep; }
    int32_t GetAux1() const { return m_aux1; }
    int32_t GetAux2() const { return m_aux2; }
    void SetAuxAndSweep(int32_t aux1, int32_t aux2, float sweep);

    // The arc about (cx, cy) from the direction of (x1, y1) to that of (x2, y2), counter-clockwise
    // unless the end lies less than a degree before the start; ends in one direction (within 0.01
    // degree) give a whole circle. The locks apply inside the setters. Always 1.
    int32_t SetFromCentreAndEnds(float cx, float cy, float x1, float y1, float x2, float y2);
    // callback(this, a, b), or 0 without a callback.
    int32_t InvokeBridgeCallback(BridgeCallback callback, float a, float b);

    // The bridge table: element 0 the count, then the pairs; null without bridges.
    const float* GetBridges() const { return m_bridges.Get(); }
    int32_t GetBridgeCount() const { return m_bridges.GetCount(); }
    // A table of count pairs; a negative count removes the table.
    void SetBridges(int32_t count, const float* pairs) { m_bridges.Set(count, pairs); }

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    // Widens box by the start point, 79 points along the arc and the end point.
    void UpdateExtents(CEG* engine, float box[4]) override;
    // Without a pattern (and, with bridgedOnly, with bridges) a one-copy list; with perforation
    // and a pattern the cut pieces as segments along the arc's polyline; otherwise none.
    CListe* Explode(int32_t perforation, int32_t bridgedOnly) override;
    // Every value but the associations, number, owner, side marker, tool and candidate flags;
    // this arc's locks apply while its values are set. other must be an arc.
    CBddArc* CopyFrom(CBddArc* other);
    // Written, a clockwise arc is turned into the same arc run counter-clockwise, in the record
    // and in the entity, past the angle lock: the arc keeps its place. Read, a negative sweep is
    // turned the same way.
    int32_t ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending) override;

    // The pieces an arc of this sweep and radius is flattened into for its perforation.
    static int32_t FlatteningPieces(float radius, float sweep);

protected:
    int32_t WriteOwnTags(CFile& file) override;
    bool ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, int32_t& result) override;

private:
    void InitialiseGeometry(float x, float y, float start, float radius, int32_t aux1, int32_t aux2, float sweep);
    // The counter-clockwise twin of a clockwise arc, past the angle lock.
    void TurnCounterClockwise(float start);
    void DrawPiece(CDC* dc, CEG* engine, float start, float sweep, int32_t bridgeCount = 0,
                   float bridgeLength = 0.0f) const;
    void DrawPerforated(CDC* dc, CEG* engine) const;
    void DrawBridged(CDC* dc, CEG* engine) const;

    int32_t m_aux1 = 0;
    int32_t m_aux2 = 0;
    float m_cx = 0.0f;
    float m_cy = 0.0f;
    float m_start = 0.0f;
    float m_radius = 0.0f;
    float m_sweep = 0.0f;
    BridgeTable m_bridges;
    float m_recordStart = 0.0f; // the start angle the record being read gave (tag 4)
};
