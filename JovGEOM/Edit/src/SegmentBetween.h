#pragma once

class CBdd;
class CBddSeg;
class CListAsso;

// A new shown segment from (x1, y1) to (x2, y2), given as its midpoint, direction and half
// length, with the layer, line type and group of like and the two trailing fields at -1; the
// caller owns it.
CBddSeg* NewSegmentBetween(float x1, float y1, float x2, float y2, const CListAsso& associations, const CBdd& like);
