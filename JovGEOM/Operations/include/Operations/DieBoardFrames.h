#pragma once

#include <Output/LineType.h>

#include <cstdint>

class CEG;
class CSuperBase;
class CWnd;

// Every die-board format of the base (type 67, not erased) that the user accepts (question 3072,
// asked for each) replaced by its notched frame of cut segments (layer 255, the engine's current
// group, the format's line type); the format is erased and hidden. 1 when at least one format was
// replaced; 0 when none was, or the view, the engine or the base is missing.
int32_t GestBddBoisVersCoupes(CWnd* pCWnd, CEG* pEG, CSuperBase* base);
// The same for every format, without questions, in group 1.
int32_t GestBddBoisVersCoupesAuto(CSuperBase* base);
// Adds to the base the segments of the die-board frame whose bottom side has its middle at
// (cx, y) (DieBoardOutline).
void GestBddCadreBois(CSuperBase* base, float cx, float y, float width, float height, uint8_t layer, uint8_t group,
                      LineType lineType);
// Adds one segment (not hidden, no associations) of middle (x, y), direction angle degrees and
// half length halfLength to the base.
void GestBddAjouteSegment(CSuperBase* base, uint8_t layer, uint8_t group, LineType lineType, int32_t unused, float x,
                          float y, float angle, float halfLength);
