#pragma once

#include <Database/CBdd.h>

#include <cstdint>
#include <string>

// An area marker (type code 15): a small upright cross at the reference point with the label
// "S=" and the area above it, both of a fixed size on the screen. The base's angle and radius are
// kept and stored but never drawn. Made or read, a surface is not finite.
class CBddSurface : public CBdd
{
public:
    CBddSurface();
    CBddSurface(float x, float y, float angle, float radius, float area, int32_t hidden, const CListAsso& associations,
                uint8_t layer, LineType lineType, uint8_t group);
    CBddSurface(float x, float y, float angle, float radius, float area, int32_t hidden, const CAsso& association,
                uint8_t layer, LineType lineType, uint8_t group);
    CBddSurface(float x, float y, float angle, float radius, float area, int32_t hidden, uint8_t kind, CBdd* target,
                uint8_t layer, LineType lineType, uint8_t group);
    ~CBddSurface() override;

    float GetArea() const { return m_area; }
    void SetArea(float area) { m_area = area; }
    // "S=" and the area right-aligned in seven characters with two decimals, however long.
    std::string GetLabel() const;

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    // The box becomes the point itself, whatever it held.
    void UpdateExtents(CEG* engine, float box[4]) override;
    // Every value but the associations, number, owner, side marker, tool and candidate flags;
    // this surface's locks apply while its values are set. The finite flag is left as the setters
    // make it (finite unless the radius is the largest float).
    CBddSurface* CopyFrom(CBddSurface* other);
    // The common record and the area (tag 31); whatever a read meets, the surface is then not
    // finite.
    int32_t ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending) override;

protected:
    int32_t WriteOwnTags(CFile& file) override;
    bool ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, int32_t& result) override;

private:
    void InitialiseValues(float x, float y, float angle, float radius, float area);

    float m_area = 0.0f;
};
