#pragma once

#include <cstdint>

class CEG;
class CSuperBase;
class CWnd;

// The turns about a centre the user enters. Both commands work in passes until a selection is
// cancelled: the first pass takes the current selection when it holds entities, every other one
// a crossing window; each pass asks the centre and the angle (the engine's imposed direction
// when it has one). Angles are degrees, counter-clockwise. Every turn goes through
// RotateBaseTwoPoints, sub-drawing contents included; a turn it refuses changes nothing.

// Turns the entities of each pass, or places one turned copy of them (question 45537), by the
// imposed direction, a typed angle or, for a typed 0, the angle between two directions entered
// as points. 1 when at least one turn or copy was made.
int32_t GTournerEntites(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB);

// Circular repeat: n turned copies of the entities of each pass, at angle, 2 angle ... n angle
// (one copy for a negative n). The current selection is emptied after each pass. 1 when at
// least one copy was added.
int32_t GRotCentraleD2A(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB);
