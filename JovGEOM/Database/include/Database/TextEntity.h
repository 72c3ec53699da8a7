#pragma once

#include <Database/CBdd.h>

#include <cstdint>
#include <string>

// What the text (type code 34) and the title-block text (type code 35) share: one or more lines
// (separated by a carriage return and a line feed) at an insertion point, along a baseline at an
// angle, in the stroke font of a style (an empty face name) or in an outline font of that face.
// The two are distinct classes with no common entity class of their own: callers tell them
// apart by their type code. TitleBlock chooses the title-block text's rules: its first line
// alone measured, its link number in the record, its frame drawn without XOR, weight 0 by
// default. Texts are UTF-8 in memory, Windows-1252 in the record.
template <bool TitleBlock>
class TextEntity : public CBdd
{
public:
    // Everything 0 and empty; weight 400 (a title-block text: 0, the font chooses).
    TextEntity();
    // The values as given; measured width 0, link number -1.
    TextEntity(float x, float y, float angle, float height, int32_t hidden, const CListAsso& associations,
               uint8_t layer, LineType lineType, uint8_t group, float slant, uint8_t labelOrigin, int8_t strokeStyle,
               const std::string& text, const std::string& faceName, int32_t weight, int32_t underline);
    TextEntity(float x, float y, float angle, float height, int32_t hidden, const CAsso& association, uint8_t layer,
               LineType lineType, uint8_t group, float slant, uint8_t labelOrigin, int8_t strokeStyle,
               const std::string& text, const std::string& faceName, int32_t weight, int32_t underline);
    TextEntity(float x, float y, float angle, float height, int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer,
               LineType lineType, uint8_t group, float slant, uint8_t labelOrigin, int8_t strokeStyle,
               const std::string& text, const std::string& faceName, int32_t weight, int32_t underline);
    ~TextEntity() override;

    // The insertion point, the angle and the height (the radius), stored as given: no lock, no
    // normalisation (a negative angle stays negative).
    void SetX(float x) override { m_x = x; }
    void SetY(float y) override { m_y = y; }
    void SetRadius(float height) override { m_height = height; }
    void SetAngle(float angle) override { m_angle = angle; }
    float GetX() const override { return m_x; }
    float GetY() const override { return m_y; }
    float GetAngle() const override { return m_angle; }
    float GetRadius() const override { return m_height; }

    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    // Bytes of the stored text, as the stroke font counts its characters.
    int32_t GetTextLength() const { return static_cast<int32_t>(m_text.size()); }
    const std::string& GetFontName() const { return m_faceName; }
    // An empty name selects the stroke font.
    void SetFontName(const std::string& faceName) { m_faceName = faceName; }
    float GetSlant() const { return m_slant; }
    // The label origin: 2 middle, 3 right end of the first line's baseline, any other the left end.
    uint8_t GetOption1() const { return m_labelOrigin; }
    void SetLorg(uint8_t labelOrigin) { m_labelOrigin = labelOrigin; }
    // The stroke style: 0 draws as 1, a negative one as a system-font label.
    int8_t GetOption2() const { return m_strokeStyle; }
    int32_t GetFontWeight() const { return m_weight; }
    void SetFontWeight(int32_t weight) { m_weight = weight; }
    int32_t GetUnderline() const { return m_underline; }
    void SetUnderline(int32_t underline) { m_underline = underline; }
    // Device pixels of the outline text as last drawn; 0 until then.
    int32_t GetMeasuredWidth() const { return m_measuredWidth; }
    void SetMeasuredWidth(int32_t width) { m_measuredWidth = width; }
    void SetTextParams(float slant, uint8_t labelOrigin, int8_t strokeStyle, const std::string& text);
    // The place in the order of questions; -1 until a question order reaches it. Only the
    // title-block text keeps it in its record.
    int32_t GetQuestionLink() const { return m_link; }
    void SetQuestionLink(int32_t link) { m_link = link; }

    // Draw modes of CBdd; the text variables are substituted in a copy (unless the engine shows
    // texts raw), and an outline text is measured first when a context and an engine are given.
    // Modes 10 to 18 test the baseline; an outline text never measured fails every test, so
    // only modes 13 and 14 select it.
    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    // A stroke text: its baseline's ends. An outline text: two opposite corners of its first
    // line's box, nothing before it is measured or without an engine.
    void UpdateExtents(CEG* engine, float box[4]) override;
    // A text is never transformed by a matrix.
    int32_t ApplyMatrix(const double matrix[16]) override;
    // No list: a text is not exploded this way.
    CListe* Explode(int32_t perforation, int32_t bridgedOnly) override;
    // Every value of other, its associations, measured width, locks and link number included;
    // not the number, owner, tool and candidate flags, side marker. Onto itself nothing.
    TextEntity* CopyFrom(const TextEntity* other);
    // Mode 1 writes, modes 0 and 2 read up to end; other modes do nothing and answer 0. 0, 165
    // (cut short, or a string count reaching past the record), 166 (no file; when reading no
    // pending array or, in mode 0, no end), or the association record's failure. Not stored:
    // the stroke style, the measured width and (for a text) the link number.
    int32_t ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending) override;

protected:
    int32_t WriteOwnTags(CFile& file) override;
    bool ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, int32_t& result) override;

private:
    void Measure(CDC* dc, CEG* engine);
    // The stroke tests' character count: up to the first carriage return of the shown text, else
    // (none, or at the start) the whole stored text.
    int32_t FirstLineCount(const std::string& shown) const;
    bool Test(int32_t mode, CSelect* selection, const std::string& shown, int32_t* distance) const;
    std::string Shown(CEG* engine, bool always) const;

    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_angle = 0.0f;
    float m_height = 0.0f;
    float m_slant = 0.0f;
    uint8_t m_labelOrigin = 0;
    int8_t m_strokeStyle = 0;
    std::string m_text;
    std::string m_faceName;
    int32_t m_weight = TitleBlock ? 0 : 400;
    int32_t m_underline = 0;
    int32_t m_measuredWidth = 0;
    int32_t m_link = -1;
};

extern template class TextEntity<false>;
extern template class TextEntity<true>;
