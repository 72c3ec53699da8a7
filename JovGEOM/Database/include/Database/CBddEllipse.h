#pragma once

#include <Database/CBdd.h>

#include <cstdint>

// An arc of an ellipse (type code 8; a whole ellipse when the sweep is 360): the base's reference
// point is the centre, its angle the direction of the major axis and its radius the major radius
// (with the base's locks and rules). The start angle counts from the drawing's x axis: the
// parameter angle of the start point plus the major axis's direction. Its own tests and extents
// follow its chord polygon, 80 chords per whole turn.
class CBddEllipse : public CBdd
{
public:
    CBddEllipse();
    // x, y, angle and radius through the base's setters, the others stored as given.
    CBddEllipse(float sweep, float start, float ratio, float x, float y, float angle, float radius, int32_t hidden,
                const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group);
    CBddEllipse(float sweep, float start, float ratio, float x, float y, float angle, float radius, int32_t hidden,
                const CAsso& association, uint8_t layer, LineType lineType, uint8_t group);
    CBddEllipse(float sweep, float start, float ratio, float x, float y, float angle, float radius, int32_t hidden,
                uint8_t kind, CBdd* target, uint8_t layer, LineType lineType, uint8_t group);
    ~CBddEllipse() override;

    float GetSweepAngle() const { return m_sweep; }
    void SetSweepAngle(float sweep) { m_sweep = sweep; }
    float GetStartAngle() const { return m_start; }
    void SetStartAngle(float start) { m_start = start; }
    // Minor radius / major radius.
    float GetAxisRatio() const { return m_ratio; }
    void SetAxisRatio(float ratio) { m_ratio = ratio; }

    // The point at parameter angle t (degrees from the major axis).
    void GetPointAt(float t, float& x, float& y) const;
    // Chords of the polygon the extents and the selection tests follow: 80 per whole turn, none
    // below 4.5 degrees.
    int32_t GetChordCount() const;
    // Point i (0 .. chords) of the arc divided into that many equal steps.
    void GetChordPoint(int32_t i, int32_t chords, float& x, float& y) const;

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    // Sets box to the bounding box of the chord polygon (not merged with what it held).
    void UpdateExtents(CEG* engine, float box[4]) override;
    // Every value but the associations, number, owner, side marker, tool and candidate flags;
    // this ellipse's locks apply while its values are set.
    CBddEllipse* CopyFrom(CBddEllipse* other);

protected:
    int32_t WriteOwnTags(CFile& file) override;
    bool ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, int32_t& result) override;

private:
    void InitialiseGeometry(float sweep, float start, float ratio, float x, float y, float angle, float radius);
    int32_t SelectOnChords(int32_t mode, CSelect* selection);
    void DrawMarks(CDC* dc, CEG* engine, bool centre) const;

    float m_sweep = 0.0f;
    float m_start = 0.0f;
    float m_ratio = 0.0f;
};
