/*
 * Implements a text entity as one template with two instances, plain and title-block text, which
 * differ in type code, width measuring, link number and frame drawing. An empty face name means
 * stroke text, tested by its character count; any other text is tested and bounded by
 * m_measuredWidth, a width in device units. Draw refreshes that width through Measure when it has
 * a context and an engine, then draws, marks or selects according to the mode. UpdateExtents
 * relies on the width left by an earlier measurement. WriteOwnTags and ReadOwnTag carry the fields
 * to and from a record.
 */
#include <Database/TextEntity.h>

#include "EntityCopy.h"

#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CDC.h>
#include <Geometry/MathFunctions.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/OutputDeviceCode.h>
#include <Database/PickTests.h>
#include <Output/TextDrawing.h>
#include <Database/TextVariableContext.h>
#include <Output/WhiteBackgroundFlag.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// The metafile export: a context that measures no text.
constexpr uint16_t kDeviceMetafile = 7;

template <bool TitleBlock>
constexpr EntityTypeCode TypeOf()
{
    return TitleBlock ? des99::kTypeTitleBlockText : des99::kTypeText;
}

// The ReadInto overloads turn the reader's true or false into a record result, 0 or
// des99::kResultShortRead. The field's type picks the overload, so changing a member from int32_t
// to uint8_t would also change how many bytes are taken from the record.
int32_t ReadInto(RecordReader& in, int32_t& field) { return in.ReadI32(field) ? 0 : des99::kResultShortRead; }

int32_t ReadInto(RecordReader& in, float& field) { return in.ReadF32(field) ? 0 : des99::kResultShortRead; }

int32_t ReadInto(RecordReader& in, uint8_t& field) { return in.ReadU8(field) ? 0 : des99::kResultShortRead; }

int32_t ReadInto(RecordReader& in, std::string& field) { return in.ReadText(field) ? 0 : des99::kResultShortRead; }
} // namespace

template <bool TitleBlock>
TextEntity<TitleBlock>::TextEntity() : CBdd(TypeOf<TitleBlock>())
{
}

// The three full constructors differ only in how the associations reach CBdd: as a list, as a
// single one, or as a kind with its target. None takes a measured width or a link number; Measure,
// CopyFrom and ReadOwnTag fill those in later.
template <bool TitleBlock>
TextEntity<TitleBlock>::TextEntity(float x, float y, float angle, float height, int32_t hidden,
                                   const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group,
                                   float slant, uint8_t labelOrigin, int8_t strokeStyle, const std::string& text,
                                   const std::string& faceName, int32_t weight, int32_t underline)
    : CBdd(TypeOf<TitleBlock>(), hidden, associations, layer, lineType, group), m_x(x), m_y(y), m_angle(angle),
      m_height(height), m_slant(slant), m_labelOrigin(labelOrigin), m_strokeStyle(strokeStyle), m_text(text),
      m_faceName(faceName), m_weight(weight), m_underline(underline)
{
}

template <bool TitleBlock>
TextEntity<TitleBlock>::TextEntity(float x, float y, float angle, float height, int32_t hidden,
                                   const CAsso& association, uint8_t layer, LineType lineType, uint8_t group,
                                   float slant, uint8_t labelOrigin, int8_t strokeStyle, const std::string& text,
                                   const std::string& faceName, int32_t weight, int32_t underline)
    : CBdd(TypeOf<TitleBlock>(), hidden, association, layer, lineType, group), m_x(x), m_y(y), m_angle(angle),
      m_height(height), m_slant(slant), m_labelOrigin(labelOrigin), m_strokeStyle(strokeStyle), m_text(text),
      m_faceName(faceName), m_weight(weight), m_underline(underline)
{
}

template <bool TitleBlock>
TextEntity<TitleBlock>::TextEntity(float x, float y, float angle, float height, int32_t hidden, uint8_t kind,
                                   CBdd* target, uint8_t layer, LineType lineType, uint8_t group, float slant,
                                   uint8_t labelOrigin, int8_t strokeStyle, const std::string& text,
                                   const std::string& faceName, int32_t weight, int32_t underline)
    : CBdd(TypeOf<TitleBlock>(), hidden, kind, target, layer, lineType, group), m_x(x), m_y(y), m_angle(angle),
      m_height(height), m_slant(slant), m_labelOrigin(labelOrigin), m_strokeStyle(strokeStyle), m_text(text),
      m_faceName(faceName), m_weight(weight), m_underline(underline)
{
}

template <bool TitleBlock>
TextEntity<TitleBlock>::~TextEntity() = default;

// The face name, weight, underline and measured width are not touched. For a text with a face
// name, the old width stays in use until the next Measure.
template <bool TitleBlock>
void TextEntity<TitleBlock>::SetTextParams(float slant, uint8_t labelOrigin, int8_t strokeStyle,
                                           const std::string& text)
{
    m_slant = slant;
    m_labelOrigin = labelOrigin;
    m_strokeStyle = strokeStyle;
    m_text = text;
}

// Substitution works on a copy, so m_text keeps its variables and is written to the record with
// them. Draw passes false for always and gets the raw text when the engine is null or in raw text
// mode; UpdateExtents passes true.
template <bool TitleBlock>
std::string TextEntity<TitleBlock>::Shown(CEG* engine, bool always) const
{
    std::string shown = m_text;
    if (always || (engine && !engine->IsRawTextMode()))
    {
        // A copy of the shared context, so that clearing hasValue does not reach the program-wide
        // one.
        TextVariableContext context = GetTextVariableContext();
        context.hasValue = 0;
        ApplyTextVariables(shown, context);
    }
    return shown;
}

// Gives the length of the first line for the stroke text tests: "AB\rCDE" gives 2. With no
// carriage return, or with one in first place, the count comes from GetTextLength instead.
template <bool TitleBlock>
int32_t TextEntity<TitleBlock>::FirstLineCount(const std::string& shown) const
{
    const std::size_t cr = shown.find('\r');
    if (cr == std::string::npos || cr == 0)
        return GetTextLength();
    return static_cast<int32_t>(cr);
}

template <bool TitleBlock>
void TextEntity<TitleBlock>::Measure(CDC* dc, CEG* engine)
{
    if (!dc || !engine || m_faceName.empty() || m_text.empty())
        return;
    // A metafile being written has no text metrics: both kinds keep their old width there.
    if (OutputDeviceCode == kDeviceMetafile)
        return;
    // The stored height, size codes unresolved: the font only has to give the proportions.
    const int32_t pixels = engine->WorldToDeviceLength(m_height);
    TextFont font;
    font.face = m_faceName;
    // A height that comes to 0 pixels is raised to 1 and a negative one loses its sign, so -12
    // asks for 12.
    font.height = pixels == 0 ? 1 : std::abs(pixels);
    // Measured level whatever m_angle is, since the callers apply the angle to the width
    // themselves.
    font.escapement = 0;
    font.weight = m_weight;
    font.italic = m_slant != 0.0f ? 1 : 0;
    font.underline = static_cast<uint8_t>(m_underline);
    const TextFont previous = dc->SelectFont(font);
    int32_t width = 0;
    if constexpr (TitleBlock)
        width = dc->MeasureText(SplitTextLines(m_text).front()).width;
    else
        for (std::string_view line : SplitTextLines(m_text))
            width = std::max(width, dc->MeasureText(line).width);
    // The caller's font goes back into the context before any drawing follows.
    dc->SelectFont(previous);
    // A text that is not empty is never taken for one never measured.
    m_measuredWidth = width == 0 ? 1 : width;
}

// Runs one geometric test on the text, by height and character count for stroke text or by
// measured width for the rest. Only mode 10 fills distance, so null will do for the other modes.
// The default case stands for mode 18; modes 13 and 14 must be turned into 12 and 11 by the
// caller, or they would be tested as 18.
template <bool TitleBlock>
bool TextEntity<TitleBlock>::Test(int32_t mode, CSelect* selection, const std::string& shown, int32_t* distance) const
{
    const int32_t lorg = m_labelOrigin;
    if (m_faceName.empty())
    {
        const int32_t n = FirstLineCount(shown);
        switch (mode)
        {
        case 10:
            return HitTestStrokeText(selection, m_x, m_y, m_height, m_angle, n, lorg, distance) != 0;
        case 11:
            return StrokeTextCrossesWindow(selection, m_x, m_y, m_height, m_angle, n, lorg) != 0;
        case 12:
            return StrokeTextInsideWindow(selection, m_x, m_y, m_height, m_angle, n, lorg) != 0;
        case 15:
            return StrokeTextAboveLine(selection, m_x, m_y, m_height, m_angle, n, lorg) != 0;
        case 16:
            return StrokeTextBelowLine(selection, m_x, m_y, m_height, m_angle, n, lorg) != 0;
        case 17:
            return StrokeTextLeftOfLine(selection, m_x, m_y, m_height, m_angle, n, lorg) != 0;
        default:
            return StrokeTextRightOfLine(selection, m_x, m_y, m_height, m_angle, n, lorg) != 0;
        }
    }
    // Never measured: no baseline to test.
    const int32_t w = m_measuredWidth;
    if (w == 0)
        return false;
    switch (mode)
    {
    case 10:
        return HitTestTrueTypeText(selection, m_x, m_y, m_angle, w, lorg, distance) != 0;
    case 11:
        return TrueTypeTextCrossesWindow(selection, m_x, m_y, m_angle, w, lorg) != 0;
    case 12:
        return TrueTypeTextInsideWindow(selection, m_x, m_y, m_angle, w, lorg) != 0;
    case 15:
        return TrueTypeTextAboveLine(selection, m_x, m_y, m_angle, w, lorg) != 0;
    case 16:
        return TrueTypeTextBelowLine(selection, m_x, m_y, m_angle, w, lorg) != 0;
    case 17:
        return TrueTypeTextLeftOfLine(selection, m_x, m_y, m_angle, w, lorg) != 0;
    default:
        return TrueTypeTextRightOfLine(selection, m_x, m_y, m_angle, w, lorg) != 0;
    }
}

// Modes 0 to 6 draw, erase, mark or frame the text and return 1, as does a mode the switch does
// not know. Modes 10 to 18 draw nothing: they return 1 when the entity was added to the selection
// and 0 otherwise.
template <bool TitleBlock>
int32_t TextEntity<TitleBlock>::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    const std::string shown = Shown(engine, false);
    // Comes before the switch because the selection modes test against this width too.
    Measure(dc, engine);
    const bool outline = !m_faceName.empty();
    // On a white background the contrast is black and the background operation is white; otherwise
    // the two are swapped. Drawing with the contrast pair shows the text, and drawing with the
    // background pair wipes it out.
    const int32_t contrastOp = WhiteBackgroundFlag ? R2_BLACK : R2_WHITE;
    const int32_t backgroundOp = WhiteBackgroundFlag ? R2_WHITE : R2_BLACK;
    const int32_t contrastColour = WhiteBackgroundFlag ? 0x000000 : 0xFFFFFF;
    const int32_t backgroundColour = WhiteBackgroundFlag ? 0xFFFFFF : 0x000000;
    const auto lines = [&] {
        DrawTextLines(dc, engine, shown, m_x, m_y, m_height, m_angle, m_slant, m_labelOrigin, m_strokeStyle, m_faceName,
                      m_weight, m_underline);
    };
    // Sets the raster operation and returns the one it replaces, or R2_COPYPEN when there is no
    // context. Text with a face name also needs its text colour set, because GDI text output takes
    // its colour from there and not from the raster operation.
    const auto look = [&](int32_t op, int32_t colour) {
        int32_t previous = R2_COPYPEN;
        if (!dc)
            return previous;
        previous = dc->SetROP2(op);
        if (outline)
            dc->SetTextColor(colour);
        return previous;
    };

    // Modes 4 and 5 handle the end marks first, then go round once more as mode 2 or 0 to draw the
    // text itself. Each of those returns, so there are at most two passes.
    for (;;)
    {
        switch (mode)
        {
        case 0:
            if (dc)
                dc->SetROP2(R2_COPYPEN);
            SelectTextPen(dc, GetLineType(), outline ? 1 : 0);
            lines();
            return 1;
        case 2:
            look(contrastOp, contrastColour);
            lines();
            return 1;
        case 3:
        {
            const int32_t previous = look(backgroundOp, backgroundColour);
            lines();
            // Mode 3 puts back the raster operation it found, while modes 2 and 4 leave theirs in
            // force.
            if (dc)
                dc->SetROP2(previous);
            return 1;
        }
        case 4:
            look(contrastOp, contrastColour);
            EraseSegmentEndMarks(dc, engine, m_x, m_y, m_height, m_angle);
            // An entity that is still marked gets only its end marks handled; its text is not
            // redrawn.
            if (IsMarked())
                return 1;
            mode = 2;
            break;
        case 5:
            if (dc)
                dc->SetROP2(R2_COPYPEN);
            SelectPen(dc, GetLineType());
            HighlightSegmentEndMarks(dc, engine, m_x, m_y, m_height, m_angle);
            if (IsMarked())
                return 1;
            mode = 0;
            break;
        case 6:
            // A title-block text's frame takes the raster operation in force.
            if (!TitleBlock && dc)
                dc->SetROP2(R2_XORPEN);
            DrawTextFrame(dc, engine, shown, m_x, m_y, m_height, m_angle, m_slant, m_labelOrigin, m_strokeStyle,
                          m_faceName, m_weight, m_underline, 1);
            return 1;
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
        {
            int32_t distance = 0;
            // Modes 13 and 14 take what 12 and 11 leave.
            const bool hit = mode == 13   ? !Test(12, selection, shown, nullptr)
                             : mode == 14 ? !Test(11, selection, shown, nullptr)
                                          : Test(mode, selection, shown, &distance);
            // A hit without a selection to receive it counts as no hit.
            if (!hit || !selection)
                return 0;
            selection->AddEntity(this, mode == 10 ? distance : 0);
            return 1;
        }
        default:
            return 1;
        }
    }
}

// Widens box by two points, one end of the baseline and the opposite upper corner. It only ever
// grows the box, so the caller must start it with real bounds or with inverted ones. Text with a
// face name leaves the box unchanged when it has no measured width or there is no engine.
template <bool TitleBlock>
void TextEntity<TitleBlock>::UpdateExtents(CEG* engine, float box[4])
{
    float p[4];
    if (m_faceName.empty())
    {
        // Variables are replaced here even in raw text mode, so the extents follow the substituted
        // text.
        const std::string shown = Shown(engine, true);
        StrokeTextBaseline(engine, m_x, m_y, m_height, m_angle, FirstLineCount(shown), m_labelOrigin, p[0], p[1], p[2],
                           p[3]);
    }
    else
    {
        if (m_measuredWidth < 1 || !engine)
            return;
        const float h = ResolveTextHeight(engine, m_height);
        // The stored width is in device units, so the engine should have the same scale here as
        // when the text was measured; otherwise width and height no longer match.
        const float w = engine->DeviceToWorldLength(static_cast<float>(m_measuredWidth));
        const float a = m_angle;
        const float upX = h * CosDegF(a + 90.0f);
        const float upY = h * SinDegF(a + 90.0f);
        // The label origin says which point of the baseline m_x, m_y is: 2 its middle, 3 its right
        // end, any other value its left end. For a text at (100, 50) with angle 0, h 10 and w 40,
        // origin 2 gives (80, 50) to (120, 60), origin 3 gives (60, 50) to (100, 60), and the
        // default gives (100, 50) to (140, 60).
        switch (m_labelOrigin)
        {
        case 2:
            p[0] = m_x + w / 2.0f * CosDegF(a + 180.0f);
            p[1] = m_y + w / 2.0f * SinDegF(a + 180.0f);
            p[2] = m_x + upX + w / 2.0f * CosDegF(a);
            p[3] = m_y + upY + w / 2.0f * SinDegF(a);
            break;
        case 3:
            p[0] = m_x + w * CosDegF(a + 180.0f);
            p[1] = m_y + w * SinDegF(a + 180.0f);
            p[2] = m_x + upX;
            p[3] = m_y + upY;
            break;
        default:
            p[0] = m_x;
            p[1] = m_y;
            p[2] = m_x + w * CosDegF(a) + upX;
            p[3] = m_y + w * SinDegF(a) + upY;
            break;
        }
    }
    box[0] = std::min({box[0], p[0], p[2]});
    box[1] = std::min({box[1], p[1], p[3]});
    box[2] = std::max({box[2], p[0], p[2]});
    box[3] = std::max({box[3], p[1], p[3]});
}

// The matrix is ignored and the text stays as it is; the result is 0 in every case.
template <bool TitleBlock>
int32_t TextEntity<TitleBlock>::ApplyMatrix(const double* /*matrix*/)
{
    return 0;
}

// A text yields no parts, so callers must expect null.
template <bool TitleBlock>
CListe* TextEntity<TitleBlock>::Explode(int32_t /*perforation*/, int32_t /*bridgedOnly*/)
{
    return nullptr;
}

// A null source or the entity itself changes nothing. The return value is this entity in every
// case, so calls can be chained.
template <bool TitleBlock>
TextEntity<TitleBlock>* TextEntity<TitleBlock>::CopyFrom(const TextEntity* other)
{
    if (!other || other == this)
        return this;
    CopyEntityValues(*this, *other);
    SetAssoList(other->GetAssoList());
    SetTextParams(other->m_slant, other->m_labelOrigin, other->m_strokeStyle, other->m_text);
    m_faceName = other->m_faceName;
    m_weight = other->m_weight;
    m_underline = other->m_underline;
    // The width travels with the text and font it was measured for, so the copy can be picked or
    // bounded before it is first drawn.
    m_measuredWidth = other->m_measuredWidth;
    SetLocks(other->GetLocks());
    m_link = other->m_link;
    return this;
}

// The file is checked before the mode, so a null file gives des99::kResultNoFile even with an
// unknown mode. Modes other than 0, 1 and 2 return 0 without touching the file.
template <bool TitleBlock>
int32_t TextEntity<TitleBlock>::ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending)
{
    if (!file)
        return des99::kResultNoFile;
    if (mode != 0 && mode != 1 && mode != 2)
        return 0;
    return CBdd::ReadWriteDes(file, mode, end, pending);
}

// Each tag written here needs a case in ReadOwnTag that reads a value of the same size. The
// measured width is not among them, so a text with a face name that was just read in must be
// measured before it can be picked or bounded.
template <bool TitleBlock>
int32_t TextEntity<TitleBlock>::WriteOwnTags(CFile& file)
{
    RecordWriter out(file);
    out.WriteTagF32(des99::kTagTextSlant, m_slant);
    out.WriteTagU8(des99::kTagTextOrigin, m_labelOrigin);
    if constexpr (TitleBlock)
        out.WriteTagI32(des99::kTagTextLinkNumber, m_link);
    out.WriteTagText(des99::kTagText, m_text);
    out.WriteTagText(des99::kTagTextFont, m_faceName);
    out.WriteTagI32(des99::kTagTextUnderline, m_underline);
    out.WriteTagI32(des99::kTagTextWeight, m_weight);
    return 0;
}

// The return value says whether the tag belongs to this kind of text, and result says how the read
// went: a short read of a known tag returns true with des99::kResultShortRead. When it returns
// false, neither result nor the file position has changed, so the payload is still there for the
// caller to pass over.
template <bool TitleBlock>
bool TextEntity<TitleBlock>::ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& /*pending*/,
                                        int32_t& result)
{
    switch (tag)
    {
    case des99::kTagTextSlant:
        result = ReadInto(in, m_slant);
        return true;
    case des99::kTagTextOrigin:
        result = ReadInto(in, m_labelOrigin);
        return true;
    case des99::kTagText:
        result = ReadInto(in, m_text);
        return true;
    case des99::kTagTextFont:
        result = ReadInto(in, m_faceName);
        return true;
    case des99::kTagTextUnderline:
        result = ReadInto(in, m_underline);
        return true;
    case des99::kTagTextWeight:
        result = ReadInto(in, m_weight);
        return true;
    case des99::kTagTextLinkNumber:
        // A text passes over the link number of a title-block text's record.
        if (!TitleBlock)
            return false;
        result = ReadInto(in, m_link);
        return true;
    default:
        return false;
    }
}

// The member bodies are in this source file, so both kinds must be instantiated here for other
// source files to link against them.
template class TextEntity<false>;
template class TextEntity<true>;
