#pragma once

#include <Database/CBdd.h>

#include <cstdint>
#include <string>

// A dimension's values as its drawing routines receive them: a copy taken at every draw, so that
// the text variables and the tolerances never change the stored text.
struct CoteValues
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float radius = 0.0f;
    float offset = 0.0f;
    float scale = 0.0f;
    float floatOption1 = 0.0f;
    float floatOption2 = 0.0f;
    int32_t option1 = 0;
    int32_t option2 = 0;
    int32_t option3 = 0;
    int32_t textMode = 0;
    int16_t decimals = 0;
    uint8_t direction = 0;
    std::string text;
};

// The common base of the eight dimension kinds. It keeps its own four reference values (their
// meaning is the kind's), the measuring and text settings and the dimension text (UTF-8; the
// record stores it as Windows-1252). Only the kinds are created; the base draws nothing.
class CBddCote : public CBdd
{
public:
    // Every dimension field zero, an empty text.
    explicit CBddCote(EntityTypeCode type);
    // The values stored unchanged; the dimension is not finite.
    CBddCote(EntityTypeCode type, float x, float y, float angle, float radius, int32_t hidden,
             const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group, float offset, float scale,
             float floatOption1, float floatOption2, int32_t option1, int32_t option2, int32_t option3,
             int32_t textMode, int16_t decimals, const std::string& text, uint8_t direction);
    ~CBddCote() override;

    // The four reference values, stored and returned exactly: no lock, no normalisation, no
    // absolute value, no change of the finite flag.
    void SetX(float x) override { m_x = x; }
    void SetY(float y) override { m_y = y; }
    void SetRadius(float r) override { m_radius = r; }
    void SetAngle(float a) override { m_angle = a; }
    float GetX() const override { return m_x; }
    float GetY() const override { return m_y; }
    float GetAngle() const override { return m_angle; }
    float GetRadius() const override { return m_radius; }

    float GetOffset() const { return m_offset; }
    void SetOffset(float v) { m_offset = v; }
    float GetScale() const { return m_scale; }
    void SetScale(float v) { m_scale = v; }
    float GetFloatOption1() const { return m_floatOption1; }
    void SetFloatOption1(float v) { m_floatOption1 = v; }
    float GetFloatOption2() const { return m_floatOption2; }
    void SetFloatOption2(float v) { m_floatOption2 = v; }
    int32_t GetOption1() const { return m_option1; }
    void SetOption1(int32_t v) { m_option1 = v; }
    int32_t GetOption2() const { return m_option2; }
    void SetOption2(int32_t v) { m_option2 = v; }
    int32_t GetOption3() const { return m_option3; }
    void SetOption3(int32_t v) { m_option3 = v; }
    int32_t GetTextMode() const { return m_textMode; }
    void SetTextMode(int32_t v) { m_textMode = v; }
    int16_t GetDecimals() const { return m_decimals; }
    void SetDecimals(int16_t v) { m_decimals = v; }
    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    uint8_t GetDirection() const { return m_direction; }
    // The low byte of the value.
    void SetDirection(int32_t v) { m_direction = static_cast<uint8_t>(v); }

    // For the dimension property page.
    bool IsHorizontal() const;
    bool IsVertical() const;
    bool IsHorizontalOrVertical() const { return IsHorizontal() || IsVertical(); }

    // The base draws nothing and answers 0.
    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    // Both ends of the segment whose middle is (X, Y), direction Angle and half length Radius.
    void UpdateExtents(CEG* engine, float box[4]) override;
    // A dimension is never transformed by a matrix.
    int32_t ApplyMatrix(const double matrix[16]) override;
    // No list.
    CListe* Explode(int32_t perforation, int32_t bridgedOnly) override;

    // The measured value as shown: the kind's raw value, divided by Scale unless it is 0 or 1,
    // rounded to Decimals (0 to 3; other counts leave it unrounded).
    virtual float GetValue() const;
    // This dimension a copy of source (any dimension); onto itself nothing. Answers this.
    virtual CBddCote* CopyFrom(const CBddCote* source);
    // The dimension record: mode 1 writes it, modes 0 and 2 read it up to end; other modes do
    // nothing and answer 0. 0, 165 (cut short or damaged), 166 (no file; when reading no pending
    // array or, in mode 0, no end), or the association record's failure. Unknown tags (the
    // arrow's 28 among them) are passed over by their width class.
    int32_t ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending) override;

protected:
    // Rounded and scaled as GetValue says.
    float ScaledValue(float raw) const;
    CoteValues Values() const;

    int32_t WriteOwnTags(CFile& file) override;
    bool ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, int32_t& result) override;

    // What a kind gives the common draw operation: its test segment, its complete drawing, its
    // outline without text and its point pick (1 with the distance, else 0).
    virtual void TestSegment(const CoteValues& v, float& x1, float& y1, float& x2, float& y2) const;
    virtual void DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const;
    virtual void DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const;
    virtual int32_t Pick(CSelect* selection, CEG* engine, const CoteValues& v, int32_t* distance) const;
    // The kinds whose construction dimensions draw their text as a screen label.
    virtual bool UsesConstructionMarker() const { return false; }
    // The draw operation every kind shares.
    int32_t DrawCote(CDC* dc, CEG* engine, int32_t mode, CSelect* selection);

    // The world width of the stored text split into its parts, value (when the text is not shown
    // unchanged) formatted from measure: what the outer kinds' extents reach.
    float StoredTextWidth(CEG* engine, float measure) const;

private:
    void DrawFullMarked(CDC* dc, CEG* engine, const CoteValues& v, int32_t mode) const;

    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_angle = 0.0f;
    float m_radius = 0.0f;
    float m_offset = 0.0f;
    float m_scale = 0.0f;
    float m_floatOption1 = 0.0f;
    float m_floatOption2 = 0.0f;
    int32_t m_option1 = 0;
    int32_t m_option2 = 0;
    int32_t m_option3 = 0;
    int32_t m_textMode = 0;
    int16_t m_decimals = 0;
    std::string m_text;
    uint8_t m_direction = 0;
};

// The ordinary linear dimension (type code 25): (X, Y) the middle of the measured segment, Angle
// its direction, Radius its half length; Direction 0 horizontal, 1 vertical, else aligned.
class CBddCoteDistance : public CBddCote
{
public:
    CBddCoteDistance();
    CBddCoteDistance(float x, float y, float angle, float radius, int32_t hidden, const CListAsso& associations,
                     uint8_t layer, LineType lineType, uint8_t group, float offset, float scale, float floatOption1,
                     float floatOption2, int32_t option1, int32_t option2, int32_t option3, int32_t textMode,
                     int16_t decimals, const std::string& text, uint8_t direction);

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    // The measured points and the far ends of the extension lines; off the screen these reach
    // the plotter text size further.
    void UpdateExtents(CEG* engine, float box[4]) override;
    float GetValue() const override;
    CBddCoteDistance* CopyFrom(const CBddCoteDistance* source);
    using CBddCote::CopyFrom;

protected:
    void TestSegment(const CoteValues& v, float& x1, float& y1, float& x2, float& y2) const override;
    void DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const override;
    void DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const override;
    int32_t Pick(CSelect* selection, CEG* engine, const CoteValues& v, int32_t* distance) const override;
    bool UsesConstructionMarker() const override { return true; }
};

// The linear dimension drawn with the diameter sign (type code 24).
class CBddCoteCylindre : public CBddCote
{
public:
    CBddCoteCylindre();
    CBddCoteCylindre(float x, float y, float angle, float radius, int32_t hidden, const CListAsso& associations,
                     uint8_t layer, LineType lineType, uint8_t group, float offset, float scale, float floatOption1,
                     float floatOption2, int32_t option1, int32_t option2, int32_t option3, int32_t textMode,
                     int16_t decimals, const std::string& text, uint8_t direction);

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    // The measured segment and the same segment moved by Offset across it.
    void UpdateExtents(CEG* engine, float box[4]) override;
    float GetValue() const override;
    CBddCoteCylindre* CopyFrom(const CBddCoteCylindre* source);
    using CBddCote::CopyFrom;

protected:
    void TestSegment(const CoteValues& v, float& x1, float& y1, float& x2, float& y2) const override;
    void DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const override;
    void DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const override;
    int32_t Pick(CSelect* selection, CEG* engine, const CoteValues& v, int32_t* distance) const override;
};

// The circle kinds: (X, Y) the centre, Angle the direction the dimension is drawn in, Radius the
// circle's radius. The outer kinds keep the leader's length outside the circle in Offset.
class CBddCoteRayInt : public CBddCote
{
public:
    CBddCoteRayInt();
    CBddCoteRayInt(float x, float y, float angle, float radius, int32_t hidden, const CListAsso& associations,
                   uint8_t layer, LineType lineType, uint8_t group, float scale, float floatOption1, float floatOption2,
                   int32_t option2, int32_t option3, int32_t textMode, int16_t decimals, const std::string& text);

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    // The centre and the circle point.
    void UpdateExtents(CEG* engine, float box[4]) override;
    CBddCoteRayInt* CopyFrom(const CBddCoteRayInt* source);
    using CBddCote::CopyFrom;

protected:
    void DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const override;
    void DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const override;
};

class CBddCoteDiaInt : public CBddCote
{
public:
    CBddCoteDiaInt();
    CBddCoteDiaInt(float x, float y, float angle, float radius, int32_t hidden, const CListAsso& associations,
                   uint8_t layer, LineType lineType, uint8_t group, float scale, float floatOption1, float floatOption2,
                   int32_t option2, int32_t option3, int32_t textMode, int16_t decimals, const std::string& text);

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    float GetValue() const override;
    CBddCoteDiaInt* CopyFrom(const CBddCoteDiaInt* source);
    using CBddCote::CopyFrom;

protected:
    void DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const override;
    void DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const override;
};

class CBddCoteRayExt : public CBddCote
{
public:
    CBddCoteRayExt();
    CBddCoteRayExt(float x, float y, float angle, float radius, int32_t hidden, const CListAsso& associations,
                   uint8_t layer, LineType lineType, uint8_t group, float offset, float scale, float floatOption1,
                   float floatOption2, int32_t option2, int32_t option3, int32_t textMode, int16_t decimals,
                   const std::string& text);

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    // The circle point and the leader's end, widened by the text on the side the shoulder takes.
    void UpdateExtents(CEG* engine, float box[4]) override;
    CBddCoteRayExt* CopyFrom(const CBddCoteRayExt* source);
    using CBddCote::CopyFrom;

protected:
    void TestSegment(const CoteValues& v, float& x1, float& y1, float& x2, float& y2) const override;
    void DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const override;
    void DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const override;
    int32_t Pick(CSelect* selection, CEG* engine, const CoteValues& v, int32_t* distance) const override;
    bool UsesConstructionMarker() const override { return true; }
};

class CBddCoteDiaExt : public CBddCote
{
public:
    CBddCoteDiaExt();
    CBddCoteDiaExt(float x, float y, float angle, float radius, int32_t hidden, const CListAsso& associations,
                   uint8_t layer, LineType lineType, uint8_t group, float offset, float scale, float floatOption1,
                   float floatOption2, int32_t option2, int32_t option3, int32_t textMode, int16_t decimals,
                   const std::string& text);

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    // The circle point and the leader's end; the text always widens the box toward +x.
    void UpdateExtents(CEG* engine, float box[4]) override;
    float GetValue() const override;
    CBddCoteDiaExt* CopyFrom(const CBddCoteDiaExt* source);
    using CBddCote::CopyFrom;

protected:
    void TestSegment(const CoteValues& v, float& x1, float& y1, float& x2, float& y2) const override;
    void DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const override;
    void DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const override;
    int32_t Pick(CSelect* selection, CEG* engine, const CoteValues& v, int32_t* distance) const override;
};

// The angle between two lines (type code 26): (X, Y) the vertex, Angle the arc's start, Radius
// its radius, Offset the measured sweep in degrees.
class CBddCoteAngle : public CBddCote
{
public:
    CBddCoteAngle();
    CBddCoteAngle(float x, float y, float angle, float radius, int32_t hidden, const CListAsso& associations,
                  uint8_t layer, LineType lineType, uint8_t group, float offset, float scale, float floatOption1,
                  float floatOption2, int32_t option2, int32_t option3, int32_t textMode, int16_t decimals,
                  const std::string& text);

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    float GetValue() const override;
    CBddCoteAngle* CopyFrom(const CBddCoteAngle* source);
    using CBddCote::CopyFrom;

protected:
    void DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const override;
    void DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const override;
    int32_t Pick(CSelect* selection, CEG* engine, const CoteValues& v, int32_t* distance) const override;
};

// An arrow with a leader and a text (type code 29): style 1 a straight arrow through (X, Y),
// style 2 an arrow ending at (X, Y) with a shoulder. Other styles draw nothing and are never
// picked; the window and line selections still test the leader.
class CBddCoteFleche : public CBddCote
{
public:
    CBddCoteFleche();
    CBddCoteFleche(float x, float y, float angle, float radius, int32_t hidden, const CListAsso& associations,
                   uint8_t layer, LineType lineType, uint8_t group, float offset, float scale, int32_t option2,
                   int32_t textMode, int16_t decimals, const std::string& text, int32_t arrowStyle);

    int32_t GetArrowStyle() const { return m_arrowStyle; }
    void SetArrowStyle(int32_t style) { m_arrowStyle = style; }

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    // Style 1: the arrow's start and the leader's end widened by the text; style 2 and others:
    // from (X, Y) (style 2) or the leader's start to the leader's end, without the text.
    void UpdateExtents(CEG* engine, float box[4]) override;
    CBddCoteFleche* CopyFrom(const CBddCoteFleche* source);
    CBddCote* CopyFrom(const CBddCote* source) override;
    // The dimension record followed by tag 28 and the style; reading passes over the record a
    // second time for tag 28. A record without it leaves the style as it was.
    int32_t ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending) override;

protected:
    void TestSegment(const CoteValues& v, float& x1, float& y1, float& x2, float& y2) const override;
    void DrawFull(CDC* dc, CEG* engine, const CoteValues& v) const override;
    void DrawOutline(CDC* dc, CEG* engine, const CoteValues& v) const override;
    int32_t Pick(CSelect* selection, CEG* engine, const CoteValues& v, int32_t* distance) const override;

private:
    int32_t ReadArrowStyle(CFile& file, uint64_t start, uint32_t end);

    int32_t m_arrowStyle = 0;
};
