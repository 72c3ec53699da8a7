#pragma once

#include <Compound/RectanglePick.h>
#include <Database/CBdd.h>
#include <Des99Format/Des99Format.h>

#include <array>
#include <cstdint>
#include <utility>

// What the board sheet (CBddCartImpose) and the die board (CBddBoisImpose) share: a rectangle of
// material around a drawing, from its lower-left corner, with seven format values (format width
// and height, the size of the content framed when it was made, three further values that are only
// kept). The base radius is the scale of the format (1 when made). A format is never finite, so
// that the whole-drawing draw paints it before the finite entities. The two differ by their
// drawing and the tags their record gives the seven values.
class CBddImposedFormat : public CBdd
{
public:
    // The seven values in field order.
    enum Value
    {
        FormatWidth,
        FormatHeight,
        ContentWidth,
        ContentHeight,
        Value5,
        Value6,
        Value7,
        ValueCount
    };
    using Values = std::array<float, ValueCount>;

    ~CBddImposedFormat() override;

    void SetX(float x) override { m_x = x; }
    void SetY(float y) override { m_y = y; }
    float GetX() const override { return m_x; }
    float GetY() const override { return m_y; }
    // The scale, through the base setter; the format stays not finite.
    void SetRadius(float r) override;

    float GetSizeX() const { return m_values[FormatWidth]; }
    float GetSizeY() const { return m_values[FormatHeight]; }
    void SetSizeX(float value) { m_values[FormatWidth] = value; }
    void SetSizeY(float value) { m_values[FormatHeight] = value; }
    void SetContentSizeX(float value) { m_values[ContentWidth] = value; }
    void SetContentSizeY(float value) { m_values[ContentHeight] = value; }
    const Values& GetFormat() const { return m_values; }
    void SetFormat(const Values& values) { m_values = values; }

    // P1 to P4 of the format, the size scaled.
    RectangleCorners GetCorners() const;

    // Widens box by the rectangle P1 to P3.
    void UpdateExtents(CEG* engine, float box[4]) override;
    // The common record, then the seven values behind the class's tags; a format read is not
    // finite.
    int32_t ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending) override;

protected:
    // firstTag: the tag of value 5, then of the format width, height, content width, height, value
    // 6 and value 7.
    CBddImposedFormat(EntityTypeCode type, uint8_t firstTag);
    CBddImposedFormat(EntityTypeCode type, uint8_t firstTag, float x, float y, const Values& values, int32_t hidden,
                      const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group);
    CBddImposedFormat(EntityTypeCode type, uint8_t firstTag, float x, float y, const Values& values, int32_t hidden,
                      const CAsso& association, uint8_t layer, LineType lineType, uint8_t group);
    CBddImposedFormat(EntityTypeCode type, uint8_t firstTag, float x, float y, const Values& values, int32_t hidden,
                      uint8_t kind, CBdd* target, uint8_t layer, LineType lineType, uint8_t group);

    static Values MakeValues(float sizeX, float sizeY, float contentX, float contentY, float value5, float value6,
                             float value7)
    {
        return {sizeX, sizeY, contentX, contentY, value5, value6, value7};
    }

    // Every value, the associations included, but the number, owner, side marker, tool and
    // candidate flags; this format's locks apply while its values are set; the copy is not finite.
    void CopyFormat(const CBddImposedFormat& other);

    // Mode 6: the four sides on the screen only, with small square marks at P1 and at the corner
    // given (0 to 3).
    void DrawThinLook(CDC* dc, CEG* engine, int markedCorner) const;

    int32_t WriteOwnTags(CFile& file) override;
    bool ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, int32_t& result) override;

private:
    void InitialiseFormat(float x, float y, const Values& values);
    // The value a tag stands for, or ValueCount.
    int32_t ValueOfTag(uint8_t tag) const;

    uint8_t m_firstTag;
    float m_x = 0.0f;
    float m_y = 0.0f;
    Values m_values{};
};

// The constructors of one kind of format: its type code and the tag of its first record value.
template <EntityTypeCode Type, uint8_t FirstTag>
class CBddImposedFormatOf : public CBddImposedFormat
{
public:
    // Type, position, format values, angle and radius 0, until a copy or a record fills them.
    CBddImposedFormatOf() : CBddImposedFormat(Type, FirstTag) {}
    // Position and the seven values, angle 0, scale 1, not finite; links then the layer, line type
    // and group: an association list, one association, or an association kind and its target.
    template <class... Links>
    CBddImposedFormatOf(float x, float y, float sizeX, float sizeY, float contentX, float contentY, float value5,
                        float value6, float value7, int32_t hidden, Links&&... links)
        : CBddImposedFormat(Type, FirstTag, x, y, MakeValues(sizeX, sizeY, contentX, contentY, value5, value6, value7),
                            hidden, std::forward<Links>(links)...)
    {
    }
};
