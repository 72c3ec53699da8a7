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
}  // namespace

CBddBoisImpose::CBddBoisImpose() : CBddImposedFormat(des99::kTypeDieBoardFormat, des99::kTagDieBoardFormatFirst)
{
}

CBddBoisImpose::CBddBoisImpose(float x, float y, float sizeX, float sizeY, float contentX, float contentY,
                               float value5, float value6, float value7, int32_t hidden,
                               const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group)
    : CBddImposedFormat(des99::kTypeDieBoardFormat, des99::kTagDieBoardFormatFirst, x, y,
                        MakeValues(sizeX, sizeY, contentX, contentY, value5, value6, value7), hidden, associations,
                        layer, lineType, group)
{
}

CBddBoisImpose::CBddBoisImpose(float x, float y, float sizeX, float sizeY, float contentX, float contentY,
                               float value5, float value6, float value7, int32_t hidden, const CAsso& association,
                               uint8_t layer, LineType lineType, uint8_t group)
    : CBddImposedFormat(des99::kTypeDieBoardFormat, des99::kTagDieBoardFormatFirst, x, y,
                        MakeValues(sizeX, sizeY, contentX, contentY, value5, value6, value7), hidden, association,
                        layer, lineType, group)
{
}

CBddBoisImpose::CBddBoisImpose(float x, float y, float sizeX, float sizeY, float contentX, float contentY,
                               float value5, float value6, float value7, int32_t hidden, uint8_t kind, CBdd* target,
                               uint8_t layer, LineType lineType, uint8_t group)
    : CBddImposedFormat(des99::kTypeDieBoardFormat, des99::kTagDieBoardFormatFirst, x, y,
                        MakeValues(sizeX, sizeY, contentX, contentY, value5, value6, value7), hidden, kind, target,
                        layer, lineType, group)
{
}

CBddBoisImpose::~CBddBoisImpose() = default;

CBddBoisImpose* CBddBoisImpose::CopyFrom(CBddBoisImpose* other)
{
    if (other)
        CopyFormat(*other);
    return this;
}

void CBddBoisImpose::DrawDieBoardOutline(CDC* dc, CEG* engine, float cx, float bottom, float width, float height)
{
    for (const DieBoardStroke& s : DieBoardOutline(cx, bottom, width, height))
        DrawSegmentFromMiddle(dc, engine, kSegmentFromMiddle, s.cx, s.cy, s.angle, std::fabs(s.halfLength));
}

int32_t CBddBoisImpose::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    const RectangleCorners c = GetCorners();
    // The outline is centred on the scaled bottom side but keeps the format's own size.
    const auto outline = [&](OutlineLook) {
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
