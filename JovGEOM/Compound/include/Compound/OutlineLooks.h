#pragma once

#include <Database/CBdd.h>
#include <Framework/CDC.h>
#include <Output/DrawPrimitives.h>

#include <cstdint>

// What an outline is drawn for in the looks of the compound entities.
enum class OutlineLook
{
    Normal, // mode 0 (and 5 for an entity that is not marked), with its own pen
    Marked, // mode 2 (and 4 for an entity that is not marked), in the contrast colour
    Erase,  // mode 3, in the background colour
};

// The drawing modes 0, 2, 3, 4 and 5 shared by the compound entities that draw an outline:
// 0 copy-pen with normalPen, 5 copy-pen with the line type and nothing more for a marked entity
// (else as 0), 2 the contrast colour of the screen background (white: black, black: white), 4
// nothing for a marked entity (else as 2), 3 the background colour, the previous raster operation
// restored after. draw(OutlineLook) draws the outline. False for any other mode, with nothing drawn.
template <class DrawOutline>
bool DrawOutlineLook(CDC* dc, const CBdd& entity, int32_t mode, int32_t normalPen, bool whiteBackground,
                     DrawOutline&& draw)
{
    const auto setOp = [dc](int32_t op) { return dc ? dc->SetROP2(op) : 0; };
    switch (mode)
    {
    case 5:
        setOp(R2_COPYPEN);
        SelectPen(dc, entity.GetLineType());
        if (entity.IsMarked())
            return true;
        [[fallthrough]];
    case 0:
        setOp(R2_COPYPEN);
        SelectPen(dc, normalPen);
        draw(OutlineLook::Normal);
        return true;
    case 4:
        if (entity.IsMarked())
            return true;
        [[fallthrough]];
    case 2:
        setOp(whiteBackground ? R2_BLACK : R2_WHITE);
        draw(OutlineLook::Marked);
        return true;
    case 3:
    {
        const int32_t previous = setOp(whiteBackground ? R2_WHITE : R2_BLACK);
        draw(OutlineLook::Erase);
        if (dc)
            dc->SetROP2(previous);
        return true;
    }
    default:
        return false;
    }
}
