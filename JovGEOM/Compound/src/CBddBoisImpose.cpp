/*
 * Draws and picks an imposed format as a die-board outline built from strokes. Draw first offers
 * the mode to DrawOutlineLook, then handles the thin look, and leaves the remaining modes to a
 * pick on the plain rectangle of the corners.
 */
#include <Compound/CBddBoisImpose.h>

#include <Compound/DieBoardOutline.h>
#include <Compound/OutlineLooks.h>
#include <Des99Format/Des99Format.h>
#include <Output/DrawPrimitives.h>
#include <Output/WhiteBackgroundFlag.h>

#include <cmath>

namespace
{
constexpr int32_t kSegmentFromMiddle = 1;
} // namespace

CBddBoisImpose::~CBddBoisImpose() = default;

// A null source leaves the format unchanged; the result is this object either way.
CBddBoisImpose* CBddBoisImpose::CopyFrom(CBddBoisImpose* other)
{
    if (other)
        CopyFormat(*other);
    return this;
}

void CBddBoisImpose::DrawDieBoardOutline(CDC* dc, CEG* engine, float cx, float bottom, float width, float height)
{
    // The sign of a half length is dropped: a segment laid out from its middle covers the same
    // points either way.
    for (const DieBoardStroke& s : DieBoardOutline(cx, bottom, width, height))
        DrawSegmentFromMiddle(dc, engine, kSegmentFromMiddle, s.cx, s.cy, s.angle, std::fabs(s.halfLength));
}

int32_t CBddBoisImpose::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    const RectangleCorners c = GetCorners();
    // The outline is centred on the scaled bottom side but keeps the format's own size.
    const auto outline = [&](OutlineLook) {
        // Corners at x = 100 and x = 500 put the centre at 300.
        DrawDieBoardOutline(dc, engine, (c.x[0] + c.x[1]) / 2.0f, c.y[0], GetSizeX(), GetSizeY());
    };
    if (DrawOutlineLook(dc, *this, mode, GetLineType(), WhiteBackgroundFlag != 0, outline))
        return 1;
    if (mode == 6)
    {
        DrawThinLook(dc, engine, 3);
        return 1;
    }
    return PickRectangle(*this, selection, mode, c);
}
