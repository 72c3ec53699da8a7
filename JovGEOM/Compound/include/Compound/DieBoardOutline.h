#pragma once

#include <vector>

// One straight piece of a die-board outline, by its middle, direction (degrees) and half length,
// as a segment entity stores it.
struct DieBoardStroke
{
    float cx;
    float cy;
    float angle;
    float halfLength;
};

// The outline of a die board whose bottom side has its middle at (a, b), of width w and height h:
// each side, walked counter-clockwise from its first corner (bottom, right, top, left), is cut at
// a quarter, a half and three quarters of its length over 1.25 either side of the notch centre,
// and the two ends of each gap go 1.0 into the board (strokes of half length 0.59634, 0.5 inside
// the side, 0.925 either side of the notch centre), open at their inner ends: 10 strokes a side,
// 40 in all. A side shorter than 10 has no room for its notches between the pieces: it is one
// straight piece instead. The drawing of the die-board format and its conversion into cut
// segments both take the frame from here.
std::vector<DieBoardStroke> DieBoardOutline(float a, float b, float w, float h);
