/*
 * Holds what dimension entities have in common: their fields, record tags, value, and the handling
 * of display and selection modes. DrawCote takes a CoteValues snapshot from Values, replaces the
 * variables in its text, and passes it to DrawFull, DrawOutline, TestSegment or Pick according to
 * the mode. The entity's own text is therefore not changed by drawing. DrawFull and DrawOutline
 * are empty here, and the stored fields go through WriteOwnTags and ReadOwnTag, which have to
 * agree on the width of each value.
 */
#include <Compound/CBddCote.h>

#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CDC.h>
#include <Framework/CFile.h>
#include <Geometry/MathFunctions.h>
#include <Database/CSelect.h>
#include <Output/CoteMetrics.h>
#include <Output/CEG.h>
#include <Database/DimensionDrawing.h>
#include <Output/DrawPrimitives.h>
#include <Database/PickTests.h>
#include <Compound/TextVariables.h>
#include <Output/WhiteBackgroundFlag.h>

#include <algorithm>
#include <cmath>

namespace
{
// These raster operations ignore the pen colour: black on a white background and white on a black
// one, so lines show whatever their line type.
int32_t ContrastOp() { return WhiteBackgroundFlag ? R2_BLACK : R2_WHITE; }

// The opposite of ContrastOp: strokes take the background's colour and vanish into it.
int32_t BackgroundOp() { return WhiteBackgroundFlag ? R2_WHITE : R2_BLACK; }

// Turns a failed read into the result code that ReadOwnTag hands on; 0 means the field was read.
int32_t ReadIntoI32(RecordReader& in, int32_t& field) { return in.ReadI32(field) ? 0 : des99::kResultShortRead; }

int32_t ReadIntoF32(RecordReader& in, float& field) { return in.ReadF32(field) ? 0 : des99::kResultShortRead; }
} // namespace

CBddCote::CBddCote(EntityTypeCode type) : CBdd(type) {}

CBddCote::CBddCote(EntityTypeCode type, float x, float y, float angle, float radius, int32_t hidden,
                   const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group, float offset,
                   float scale, float floatOption1, float floatOption2, int32_t option1, int32_t option2,
                   int32_t option3, int32_t textMode, int16_t decimals, const std::string& text, uint8_t direction)
    : CBdd(type, hidden, associations, layer, lineType, group), m_x(x), m_y(y), m_angle(angle), m_radius(radius),
      m_offset(offset), m_scale(scale), m_floatOption1(floatOption1), m_floatOption2(floatOption2), m_option1(option1),
      m_option2(option2), m_option3(option3), m_textMode(textMode), m_decimals(decimals), m_text(text),
      m_direction(direction)
{
    // ReadWriteDes clears the same flag after reading, so built and loaded dimensions agree.
    SetFinite(0);
}

CBddCote::~CBddCote() = default;

bool CBddCote::IsHorizontal() const
{
    return m_direction == 0 || std::fabs(std::fabs(CosDegF(m_angle)) - 1.0f) < 0.001f;
}

// This tolerance is much tighter than the horizontal one: 89.95 degrees passes (cosine about
// 0.0009), 89.9 does not (about 0.0017). The two tests do not exclude each other: direction 1 with
// angle 0 is true for both.
bool CBddCote::IsVertical() const { return m_direction == 1 || std::fabs(CosDegF(m_angle)) < 0.001f; }

int32_t CBddCote::Draw(CDC* /*dc*/, CEG* /*engine*/, int32_t /*mode*/, CSelect* /*selection*/) { return 0; }

// Widens box, ordered as minimum x, minimum y, maximum x, maximum y, and never shrinks it, so the
// caller must start it with usable values. The dimension's text is not counted.
void CBddCote::UpdateExtents(CEG* /*engine*/, float box[4])
{
    float x1, y1, x2, y2;
    SegmentEndsFromMiddle(m_x, m_y, m_angle, m_radius, &x1, &y1, &x2, &y2);
    box[0] = std::min({box[0], x1, x2});
    box[1] = std::min({box[1], y1, y2});
    box[2] = std::max({box[2], x1, x2});
    box[3] = std::max({box[3], y1, y2});
}

int32_t CBddCote::ApplyMatrix(const double* /*matrix*/) { return 0; }

CListe* CBddCote::Explode(int32_t /*perforation*/, int32_t /*bridgedOnly*/) { return nullptr; }

// Converts a drawn length to the displayed one. Scale 0 counts as no scale, which also avoids a
// division by zero; a raw 250 at scale 0.5 gives 500. The number of decimals is passed negated, 2
// as -2.
float CBddCote::ScaledValue(float raw) const
{
    if (m_scale != 0.0f && m_scale != 1.0f)
        raw /= m_scale;
    return RoundToDecimals(-m_decimals, raw);
}

float CBddCote::GetValue() const { return ScaledValue(m_radius); }

// Copies state as well as geometry: a copy of an erased, selected or marked dimension is so too.
// Null or the object itself changes nothing. A field added to the class needs a line here, and in
// Values and the two tag methods if it is drawn or stored.
CBddCote* CBddCote::CopyFrom(const CBddCote* source)
{
    if (!source || source == this)
        return this;
    SetType(source->GetType());
    SetHidden(source->IsHidden());
    SetLayer(source->GetLayer());
    SetLineType(source->GetLineType());
    SetGroup(source->GetGroup());
    SetAssoList(source->GetAssoList());
    SetAttribute1(source->GetAttribute1());
    SetAttribute2(source->GetAttribute2());
    SetX(source->GetX());
    SetY(source->GetY());
    SetZ(source->GetZ());
    SetAngle(source->GetAngle());
    SetRadius(source->GetRadius());
    SetErased(source->IsErased(), 1, 0);
    SetMarked(source->IsMarked());
    SetSelected(source->IsSelected());
    SetInvisible(source->IsInvisible());
    m_offset = source->m_offset;
    m_option3 = source->m_option3;
    m_scale = source->m_scale;
    m_floatOption1 = source->m_floatOption1;
    m_floatOption2 = source->m_floatOption2;
    m_option1 = source->m_option1;
    m_option2 = source->m_option2;
    m_textMode = source->m_textMode;
    m_decimals = source->m_decimals;
    m_text = source->m_text;
    m_direction = source->m_direction;
    SetLocks(source->GetLocks());
    return this;
}

// A null file gives kResultNoFile, and a mode other than 0, 1 or 2 returns 0 before the file is
// touched.
int32_t CBddCote::ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending)
{
    if (!file)
        return des99::kResultNoFile;
    if (mode != 0 && mode != 1 && mode != 2)
        return 0;
    const int32_t result = CBdd::ReadWriteDes(file, mode, end, pending);
    // Done in modes 0 and 2 even when the base class reports a short read, since fields may
    // already have been replaced by then.
    if (mode != 1 && result != des99::kResultNoFile)
        SetFinite(0);
    return result;
}

// Each value follows its own tag byte, and ReadOwnTag recognises fields by tag, so it does not
// depend on this order. The width written must match the one read for the same tag, or the
// following tags are read from the wrong place.
int32_t CBddCote::WriteOwnTags(CFile& file)
{
    RecordWriter out(file);
    out.WriteTagI32(des99::kTagCoteTextMode, m_textMode);
    out.WriteTagI32(des99::kTagCoteOption2, m_option2);
    out.WriteTagI32(des99::kTagCoteOption3, m_option3);
    out.WriteTagF32(des99::kTagCoteOffset, m_offset);
    out.WriteTagF32(des99::kTagCoteFloatOption2, m_floatOption2);
    out.WriteTagF32(des99::kTagCoteFloatOption1, m_floatOption1);
    out.WriteTagU8(des99::kTagCoteDirection, m_direction);
    out.WriteTagI32(des99::kTagCoteOption1, m_option1);
    out.WriteU8(des99::kTagCoteDecimals);
    // Stored as 16 bits, low byte first: 300 (0x012C) becomes 2C 01 and -1 becomes FF FF. The
    // unsigned copy makes the shift independent of the sign.
    const uint16_t decimals = static_cast<uint16_t>(m_decimals);
    const uint8_t bytes[2] = {static_cast<uint8_t>(decimals & 0xFF), static_cast<uint8_t>(decimals >> 8)};
    file.Write(bytes, 2);
    out.WriteTagF32(des99::kTagCoteScale, m_scale);
    out.WriteTagText(des99::kTagCoteText, m_text);
    return 0;
}

// The return value says whether the tag belongs to this class, while result tells whether its
// value was read. For a foreign tag, false comes back and result is untouched.
bool CBddCote::ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& /*pending*/, int32_t& result)
{
    switch (tag)
    {
    case des99::kTagCoteTextMode:
        result = ReadIntoI32(in, m_textMode);
        return true;
    case des99::kTagCoteOption2:
        result = ReadIntoI32(in, m_option2);
        return true;
    case des99::kTagCoteOption3:
        result = ReadIntoI32(in, m_option3);
        return true;
    case des99::kTagCoteOption1:
        result = ReadIntoI32(in, m_option1);
        return true;
    case des99::kTagCoteOffset:
        result = ReadIntoF32(in, m_offset);
        return true;
    case des99::kTagCoteFloatOption2:
        result = ReadIntoF32(in, m_floatOption2);
        return true;
    case des99::kTagCoteFloatOption1:
        result = ReadIntoF32(in, m_floatOption1);
        return true;
    case des99::kTagCoteScale:
        result = ReadIntoF32(in, m_scale);
        return true;
    case des99::kTagCoteDecimals:
    {
        uint8_t low = 0, high = 0;
        // Both bytes are needed before the field is set, so a short read keeps the old number of
        // decimals.
        if (!in.ReadU8(low) || !in.ReadU8(high))
        {
            result = des99::kResultShortRead;
            return true;
        }
        // Going through the unsigned 16-bit type restores the sign: FF FF gives 65535, then -1.
        m_decimals = static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
        result = 0;
        return true;
    }
    case des99::kTagCoteDirection:
        result = in.ReadU8(m_direction) ? 0 : des99::kResultShortRead;
        return true;
    case des99::kTagCoteText:
        // The stored length is bounded by the record: a text reaching past it is damage.
        result = in.ReadText(m_text) ? 0 : des99::kResultShortRead;
        return true;
    default:
        return false;
    }
}

// A copy independent of the entity, so a caller can alter the text or a position for one drawing
// without touching the stored fields.
CoteValues CBddCote::Values() const
{
    CoteValues v;
    v.x = m_x;
    v.y = m_y;
    v.angle = m_angle;
    v.radius = m_radius;
    v.offset = m_offset;
    v.scale = m_scale;
    v.floatOption1 = m_floatOption1;
    v.floatOption2 = m_floatOption2;
    v.option1 = m_option1;
    v.option2 = m_option2;
    v.option3 = m_option3;
    v.textMode = m_textMode;
    v.decimals = m_decimals;
    v.direction = m_direction;
    v.text = m_text;
    return v;
}

// The segment that Pick and the selection modes of DrawCote test against, computed from the
// snapshot rather than the fields.
void CBddCote::TestSegment(const CoteValues& v, float& x1, float& y1, float& x2, float& y2) const
{
    SegmentEndsFromMiddle(v.x, v.y, v.angle, v.radius, &x1, &y1, &x2, &y2);
}

void CBddCote::DrawFull(CDC* /*dc*/, CEG* /*engine*/, const CoteValues& /*v*/) const {}

void CBddCote::DrawOutline(CDC* /*dc*/, CEG* /*engine*/, const CoteValues& /*v*/) const {}

// Nonzero on a hit; the distance is passed on to rank the entity in the selection.
int32_t CBddCote::Pick(CSelect* selection, CEG* /*engine*/, const CoteValues& v, int32_t* distance) const
{
    float x1, y1, x2, y2;
    TestSegment(v, x1, y1, x2, y2);
    return HitTestSegment(selection, x1, y1, x2, y2, distance);
}

// Measures the stored text with its variables not replaced. The formatted value counts in text
// mode 0 alone; in other modes it stays empty and adds no number to the width.
float CBddCote::StoredTextWidth(CEG* engine, float measure) const
{
    std::string text = m_text;
    std::string main, suffix, lower, upper, value;
    SplitCoteText(text, main, suffix, lower, upper);
    if (m_textMode == 0)
        FormatCoteValue(measure, m_scale, m_decimals, value);
    return MeasureCoteText(engine, main, value, lower, upper, suffix);
}

// Wraps DrawFull with the shared text size code, which must be set before the call because it is
// not among the arguments.
void CBddCote::DrawFullMarked(CDC* dc, CEG* engine, const CoteValues& v, int32_t mode) const
{
    // Construction dimensions show their text as a screen label, in the look of the mode.
    if (UsesConstructionMarker() && GetLineType() == LineTypes::Construction)
    {
        GetCoteMetrics().textSizeCode = mode == 0 ? -1 : -2;
        // Text output does not follow the raster operation, so the covering look has to give the
        // text the background colour itself: white on white, black on black.
        if (mode == 3 && dc)
            dc->SetTextColor(WhiteBackgroundFlag ? 0xFFFFFF : 0);
    }
    DrawFull(dc, engine, v);
    // The metrics are shared, so the code goes back to 1 before another dimension is drawn, also
    // when the line type was not construction.
    if (UsesConstructionMarker())
        GetCoteMetrics().textSizeCode = 1;
}

// Returns 1 once a drawing mode is done, also for modes it does not know; mode 10 returns 0
// without a selection or a hit.
int32_t CBddCote::DrawCote(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    CoteValues v = Values();
    // Variables are replaced when option 2 and a text mode are set and the engine does not ask for
    // raw text; otherwise the markers are drawn as stored.
    if (engine && m_option2 && m_textMode && !engine->IsRawTextMode())
    {
        // Works on a copy of the general context, so this dimension's value does not reach the
        // texts drawn after it.
        TextVariableContext context = GetTextVariableContext();
        context.hasValue = 1;
        context.value = GetValue();
        SubstituteTextVariables(v.text, context);
    }
    float x1, y1, x2, y2;
    TestSegment(v, x1, y1, x2, y2);

    // Modes 4 and 5 change the mode and go round once more, as 2 and 0; the other modes return in
    // the first pass, so there are at most two.
    for (;;)
    {
        switch (mode)
        {
        case 0:
            if (dc)
                dc->SetROP2(R2_COPYPEN);
            SelectPen(dc, GetLineType());
            DrawFullMarked(dc, engine, v, 0);
            return 1;
        case 2:
            if (dc)
                dc->SetROP2(ContrastOp());
            DrawFullMarked(dc, engine, v, 2);
            return 1;
        case 3:
        {
            int32_t previous = R2_COPYPEN;
            // SetROP2 returns the operation it replaces, which is put back after the covering
            // drawing; without a device context both steps are skipped.
            if (dc)
                previous = dc->SetROP2(BackgroundOp());
            DrawFullMarked(dc, engine, v, 3);
            if (dc)
                dc->SetROP2(previous);
            return 1;
        }
        case 4:
            if (dc)
                dc->SetROP2(ContrastOp());
            // The end marks go first; a dimension still flagged as marked stops there, any other
            // is then redrawn in the contrast look of mode 2.
            EraseSegmentEndMarks(dc, engine, v.x, v.y, v.radius, v.angle);
            if (IsMarked())
                return 1;
            mode = 2;
            break;
        case 5:
            if (dc)
                dc->SetROP2(R2_COPYPEN);
            SelectPen(dc, GetLineType());
            // The counterpart of mode 4: the end marks are highlighted, and a dimension that is
            // not marked is then drawn normally as in mode 0.
            HighlightSegmentEndMarks(dc, engine, v.x, v.y, v.radius, v.angle);
            if (IsMarked())
                return 1;
            mode = 0;
            break;
        case 6:
            DrawOutline(dc, engine, v);
            return 1;
        case 10:
        {
            int32_t distance = 0;
            // The distance is meaningful after a hit alone, and a miss leaves the selection as it
            // was.
            if (!selection || !Pick(selection, engine, v, &distance))
                return 0;
            selection->AddEntity(this, distance);
            return 1;
        }
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
            // These modes use the segment computed before the loop instead of calling Pick.
            return SelectSegmentInMode(this, mode, selection, x1, y1, x2, y2);
        default:
            return 1;
        }
    }
}
