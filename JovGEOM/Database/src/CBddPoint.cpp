/*
 * Draws and selects a point entity, shown as a cross of two perpendicular strokes through its
 * position. The radius is the length of each arm and the angle turns the cross; a radius near zero
 * calls for a default cross sized from the view. Draw works out both strokes before it looks at
 * the mode, so display and selection share the same geometry.
 */
#include <Database/CBddPoint.h>

#include "EntityCopy.h"
#include "OutlineDrawing.h"
#include "SegmentSelection.h"

#include <Des99Format/Des99Format.h>
#include <Framework/CDC.h>
#include <Geometry/MathFunctions.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/DxfWriter.h>
#include <Output/KernelState.h>
#include <Output/OutputDeviceCode.h>

#include <algorithm>
#include <cmath>

namespace
{
// Draw compares this with OutputDeviceCode to send a real point instead of two strokes.
constexpr uint16_t kDeviceDxfLayers = 5;
} // namespace

// The base's defaults are what InitialisePosition(0, 0, 0, 0) would set.
CBddPoint::CBddPoint() : CBdd(des99::kTypePoint) {}

CBddPoint::CBddPoint(float x, float y, float angle, float radius, int32_t hidden, const CListAsso& associations,
                     uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypePoint, hidden, associations, layer, lineType, group)
{
    InitialisePosition(x, y, angle, radius);
}

CBddPoint::CBddPoint(float x, float y, float angle, float radius, int32_t hidden, const CAsso& association,
                     uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypePoint, hidden, association, layer, lineType, group)
{
    InitialisePosition(x, y, angle, radius);
}

CBddPoint::CBddPoint(float x, float y, float angle, float radius, int32_t hidden, uint8_t kind, CBdd* target,
                     uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypePoint, hidden, kind, target, layer, lineType, group)
{
    InitialisePosition(x, y, angle, radius);
}

CBddPoint::~CBddPoint() = default;

void CBddPoint::InitialisePosition(float x, float y, float angle, float radius)
{
    SetX(x);
    SetY(y);
    SetAngle(angle);
    SetRadius(radius);
}

// Only the position counts, not the arms, whose default length depends on the view. The box is
// widened in place, so the caller must hand it over already initialised.
void CBddPoint::UpdateExtents(CEG* /*engine*/, float box[4])
{
    box[0] = std::min(box[0], GetX());
    box[1] = std::min(box[1], GetY());
    box[2] = std::max(box[2], GetX());
    box[3] = std::max(box[3], GetY());
}

// The class adds no values of its own to copy, so beyond the common ones only the locks are taken
// over.
CBddPoint* CBddPoint::CopyFrom(CBddPoint* other)
{
    if (!other || other == this)
        return this;
    CopyEntityValues(*this, *other);
    SetLocks(other->GetLocks());
    return this;
}

int32_t CBddPoint::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    const float x = GetX();
    const float y = GetY();
    float a = GetAngle();
    float r = GetRadius();
    // The replacement values live in locals, so the stored angle and radius stay as they are.
    // Without an engine there is no scale to convert with, and the strokes shrink to the point
    // itself.
    if (std::fabs(r) < 0.001f)
    {
        a = 90.0f;
        r = engine ? engine->DeviceToWorldLength(static_cast<float>(GetKernelState().defaultTextHeight / 2)) : 0.0f;
    }
    float s[4];
    float t[4];
    // The position is the middle of both strokes and r reaches to either side. At (10, 20) with
    // angle 90 and r 4, one stroke spans y from 16 to 24 and the other x from 6 to 14.
    SegmentEndsFromMiddle(x, y, a, r, &s[0], &s[1], &s[2], &s[3]);
    SegmentEndsFromMiddle(x, y, a + 90.0f, r, &t[0], &t[1], &t[2], &t[3]);
    auto strokes = [&] {
        DrawSegmentBridged(dc, engine, s[0], s[1], s[2], s[3], 0, 0.0f);
        DrawSegmentBridged(dc, engine, t[0], t[1], t[2], t[3], 0, 0.0f);
    };
    // This comes ahead of the display modes because the point record replaces the whole cross, and
    // returning at once also leaves out any marks.
    if (mode == 0 && OutputDeviceCode == kDeviceDxfLayers)
    {
        SelectPen(dc, GetLineType());
        DxfPoint(x, y, GetLineType());
        return 1;
    }
    // The fixed false means that the setting to always show controls has no effect on points;
    // their marks depend on IsMarked alone. Both mark callbacks draw the same square.
    const int32_t drawn = OutlineDrawing::DrawDisplayMode(
        dc, mode, GetLineType(), false, IsMarked(), IsMarked(),
        [&] {
            SelectPen(dc, GetLineType());
            strokes();
        },
        strokes, [&] { DrawSquareMark(dc, engine, x, y, 3); }, [&] { DrawSquareMark(dc, engine, x, y, 3); },
        [&] {
            DrawLineScreen(dc, engine, s[0], s[1], s[2], s[3]);
            DrawLineScreen(dc, engine, t[0], t[1], t[2], t[3]);
        });
    if (drawn >= 0)
        return drawn;
    // Selection is decided on the first stroke, the one along the entity's angle; the second is
    // for display only.
    if (mode >= 10 && mode <= 18)
        return SelectBySegment(*this, selection, mode, s);
    return 1;
}
