#pragma once

#include <cstdint>

class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

// The view commands that place points and texts one after the other. Each runs the input loop
// on the view (an input view) until the user stops it; entities made before stay. The view marks
// the document modified and saves an undo step when the command answers 1.

// Point entities at the points entered (angle and radius the engine's imposed direction and
// dimension; layer, group and line type 0 take the engine's current ones): 1 when at least one
// was made; 0 for a view that takes no input, a missing engine or base (traced).
int32_t GestBddPlacePoints(CWnd* pCWnd, CEG* pEG, CSuperBase* base, int32_t layer, int32_t group, int32_t lineType);

// Opens the modeless text dialog (template 227) on view with the engine, the base and the undo
// stack, through the installed entity dialogs: 1.
int32_t GestBddOpenTextDialog(CWnd* view, CEG* pEG, CSuperBase* base, CUndoRedo* undo);

// Texts typed at the keyboard with the text dialog's settings (TextSettings): free at the point
// entered, or, when the settings ask for it, parallel to a picked segment at the settings'
// distance on its upper side (the left of a vertical one), turned to read upright. A click that
// finds no segment asks again; an empty text makes nothing. Each text placed joins the recent
// texts. 1 when at least one was placed; 0, untraced, for a missing view, engine or base.
int32_t GestBddPlaceTexts(CWnd* pCWnd, CEG* pEG, CSuperBase* base);

// Where a text parallel to the segment of direction segmentAngle goes from the foot (x, y) on
// the segment: the text's angle, and (x, y) moved by |distance| to the segment's upper side.
void ParallelTextPlacement(float segmentAngle, float distance, float& x, float& y, float& textAngle);

// The segment under (x, y) of base: true with (x, y) moved to the foot of the perpendicular on
// its line and its angle, the selection the search made emptied; false when none lies there.
bool FootOnSegmentAt(CWnd* view, CEG* engine, CSuperBase* base, float& x, float& y, float& segmentAngle);

// Status callbacks of the input loop: text 41455 (pick an entity), text 3076 (the text's
// position) in status pane 0.
void ShowSelectPrompt();
void ShowTextPositionPrompt();
