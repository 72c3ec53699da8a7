/*
 * Shows an area value as a small cross with an "S=" label at one anchor point, and carries that
 * value through copying, reading and writing. The constructors all end in InitialiseValues, which
 * hands position, angle and radius to their setters and keeps the area in m_area. The label, the
 * copy and the record tag all work from that field, so a changed area shows at the next Draw. One
 * mode number makes Draw display, highlight, wipe or pick the marker.
 */
#include <Database/CBddSurface.h>

#include "EntityCopy.h"
#include "SegmentSelection.h"

#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Database/NotFiniteRecord.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CDC.h>
#include <Geometry/MathFunctions.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/KernelState.h>
#include <Output/TextDrawing.h>
#include <Output/WhiteBackgroundFlag.h>
#include <Services/TextFormat.h>

namespace
{
// Half size of the square mark of the highlighted and selected looks, pixels.
constexpr int32_t kMarkHalfSize = 20;
constexpr int32_t kLabelCentred = 2;
constexpr int32_t kStrokeFont = 1;
} // namespace

CBddSurface::CBddSurface() : CBdd(des99::kTypeSurface) { InitialiseValues(0.0f, 0.0f, 0.0f, 0.0f, 0.0f); }

CBddSurface::CBddSurface(float x, float y, float angle, float radius, float area, int32_t hidden,
                         const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeSurface, hidden, associations, layer, lineType, group)
{
    InitialiseValues(x, y, angle, radius, area);
}

CBddSurface::CBddSurface(float x, float y, float angle, float radius, float area, int32_t hidden,
                         const CAsso& association, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeSurface, hidden, association, layer, lineType, group)
{
    InitialiseValues(x, y, angle, radius, area);
}

CBddSurface::CBddSurface(float x, float y, float angle, float radius, float area, int32_t hidden, uint8_t kind,
                         CBdd* target, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeSurface, hidden, kind, target, layer, lineType, group)
{
    InitialiseValues(x, y, angle, radius, area);
}

CBddSurface::~CBddSurface() = default;

// Common tail of the constructors, so the default one also leaves m_area set, to zero.
// SetFinite(0) matches ReadWriteDes, which uses the not-finite record form.
void CBddSurface::InitialiseValues(float x, float y, float angle, float radius, float area)
{
    SetX(x);
    SetY(y);
    SetAngle(angle);
    SetRadius(radius);
    m_area = area;
    SetFinite(0);
}

std::string CBddSurface::GetLabel() const { return "S=" + FixedText(m_area, 7, 2); }

// The box shrinks to the anchor point: cross, square and label are sized in device units, so their
// world size changes with the zoom and is left out. An anchor at (10, 5) gives 10, 5, 10, 5.
void CBddSurface::UpdateExtents(CEG* /*engine*/, float box[4])
{
    box[0] = box[2] = GetX();
    box[1] = box[3] = GetY();
}

// Returns this in every case. A null source or the entity itself changes nothing; otherwise the
// area and the locks are assigned after the values handled by CopyEntityValues.
CBddSurface* CBddSurface::CopyFrom(CBddSurface* other)
{
    if (!other || other == this)
        return this;
    CopyEntityValues(*this, *other);
    m_area = other->m_area;
    SetLocks(other->GetLocks());
    return this;
}

int32_t CBddSurface::ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending)
{
    return ReadWriteDesNotFinite(*this, file, mode, end, pending);
}

int32_t CBddSurface::WriteOwnTags(CFile& file)
{
    RecordWriter(file).WriteTagF32(des99::kTagSurfaceArea, m_area);
    return 0;
}

// The return value says whether the tag belongs to this class, not whether reading worked: a short
// read still returns true and reports the failure in result. For a foreign tag result stays
// untouched.
bool CBddSurface::ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& /*pending*/, int32_t& result)
{
    if (tag != des99::kTagSurfaceArea)
        return false;
    result = in.ReadF32(m_area) ? 0 : des99::kResultShortRead;
    return true;
}

int32_t CBddSurface::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    const float x = GetX();
    const float y = GetY();
    // The marker keeps its screen size: everything is measured in device units of the text height.
    const int32_t h = GetKernelState().defaultTextHeight;
    // h / 3 is an integer division made before the conversion: a text height of 20 gives 6 device
    // units, not 6.67. Without an engine the arm is zero.
    const float arm = engine ? engine->DeviceToWorldLength(static_cast<float>(h / 3)) : 0.0f;
    float vertical[4];
    float horizontal[4];
    SegmentEndsFromMiddle(x, y, 90.0f, arm, &vertical[0], &vertical[1], &vertical[2], &vertical[3]);
    SegmentEndsFromMiddle(x, y, 180.0f, arm, &horizontal[0], &horizontal[1], &horizontal[2], &horizontal[3]);
    auto strokes = [&] {
        DrawSegmentBridged(dc, engine, vertical[0], vertical[1], vertical[2], vertical[3], 0, 0.0f);
        DrawSegmentBridged(dc, engine, horizontal[0], horizontal[1], horizontal[2], horizontal[3], 0, 0.0f);
    };
    auto square = [&] { DrawSquareMark(dc, engine, x, y, kMarkHalfSize); };
    auto setOp = [&](int32_t op) { return dc ? dc->SetROP2(op) : 0; };
    // R2_BLACK and R2_WHITE ignore what is already on the screen, so the square that modes 4 and 2
    // draw twice in a row does not cancel itself.
    const int32_t contrast = WhiteBackgroundFlag ? R2_BLACK : R2_WHITE;

    // Modes 4 and 5 draw the square and, unless the entity is marked, change mode and go round
    // once more: 4 continues as 2, and 5 as 0. The other modes return on their first pass.
    for (;;)
    {
        switch (mode)
        {
        case 0:
        {
            setOp(R2_COPYPEN);
            SelectPen(dc, GetLineType());
            strokes();
            SelectTextPen(dc, GetLineType(), 0);
            // The text is placed one text height above the anchor and is 1.2 times as tall: if h
            // converts to 5 world units, it stands at y + 5 with height 6.
            const float unit = engine ? engine->DeviceToWorldLength(static_cast<float>(h)) : 0.0f;
            const auto height = static_cast<float>(1.2 * static_cast<double>(unit));
            DrawTextLines(dc, engine, GetLabel(), x, y + unit, height, 0.0f, 0.0f, kLabelCentred, kStrokeFont, "Arial",
                          0, 0);
            return 1;
        }
        case 2:
            setOp(contrast);
            strokes();
            square();
            return 1;
        case 3:
        {
            // The label stays: only the cross and the mark are wiped.
            const int32_t previous = setOp(WhiteBackgroundFlag ? R2_WHITE : R2_BLACK);
            // Wiping paints in the background colour, so the former raster operation is put back
            // afterwards; otherwise the next drawing on this context would come out in that colour
            // too.
            strokes();
            square();
            if (dc)
                dc->SetROP2(previous);
            return 1;
        }
        case 4:
            setOp(contrast);
            square();
            if (IsMarked())
                return 1;
            mode = 2;
            break;
        case 5:
            setOp(R2_COPYPEN);
            SelectPen(dc, GetLineType());
            square();
            if (IsMarked())
                return 1;
            mode = 0;
            break;
        case 6:
            DrawLineScreen(dc, engine, vertical[0], vertical[1], vertical[2], vertical[3]);
            DrawLineScreen(dc, engine, horizontal[0], horizontal[1], horizontal[2], horizontal[3]);
            square();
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
            // The vertical stroke stands for the marker in the pick test, and the answer of
            // SelectBySegment becomes the result of Draw.
            return SelectBySegment(*this, selection, mode, vertical);
        default:
            return 1;
        }
    }
}
