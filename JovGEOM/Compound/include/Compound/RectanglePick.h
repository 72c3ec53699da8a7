#pragma once

#include <cstdint>

class CBdd;
class CDC;
class CEG;
class CSelect;

// The corners of an axis-parallel rectangle in side order: P1 (x, y), P2 (x + w, y),
// P3 (x + w, y + h), P4 (x, y + h); the sides are P1P2, P2P3, P3P4, P4P1.
struct RectangleCorners
{
    float x[4];
    float y[4];
};

RectangleCorners MakeRectangleCorners(float x, float y, float width, float height);

// The four sides in side order through DrawSegmentBridged without bridges (so they reach the
// active file writer too), or on the screen only through DrawLineScreen.
void DrawRectangleSides(CDC* dc, const CEG* engine, const RectangleCorners& corners);
void DrawRectangleSidesScreen(CDC* dc, const CEG* engine, const RectangleCorners& corners);

// The selection modes 10 to 18 of an entity that is tested as the four sides of a rectangle: a
// point pick adds it when a side hits (with the first hitting side's distance), mode 11 when a side
// touches the window, 12 when all four are inside, 13 when not all are, 14 when none touches, 15 to
// 18 when all four lie on the line's side; the others add it with 0. Not added, modes 10 to 13
// answer 0 and 14 to 18 answer 1; added, 1. Another mode answers 1 and adds nothing.
int32_t PickRectangle(CBdd& entity, CSelect* selection, int32_t mode, const RectangleCorners& corners);
