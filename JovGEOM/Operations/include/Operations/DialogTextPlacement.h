#pragma once

#include <Operations/TextNumbering.h>
#include <Input/TextSettings.h>

#include <cstdint>
#include <string>

class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

// What one OK of the text dialog places: the text as typed (lines separated by CR LF), the
// dialog's settings (its angle in orientation, its height in size), the title-block choice with
// its variable, and the numbering and repetition.
struct DialogTextRequest
{
    std::string text;
    CTextSettings settings;
    int32_t titleBlock = 0;
    std::string variable;
    int32_t secondMarker = 0;
    TextNumbering numbering;
};

// The title-block text's variable after the text: text|variable, then |P with the second marker;
// the text alone without a variable or for a plain text.
std::string TextWithVariable(const DialogTextRequest& request);

// A text along a segment of direction segmentAngle: the text's angle is that direction reduced
// to 0..180 (a half turn gives 0), and (x, y), the foot on the segment, moves by |distance| to the
// side of larger y (angle + 90 up to 90 degrees, angle - 90 above).
void SegmentTextPlacement(float segmentAngle, float distance, float& x, float& y, float& textAngle);

// Places the texts of the request one after the other on view (an input view), each created at
// (0, 0) and placed along a picked segment (settings.alignOnLine), at the end of a leader segment
// drawn for it (numbering.leaderLine; the text then runs away from the line) or moved freely.
// Each placed text gets the engine's current layer, group and line type, joins base, is drawn
// and saved as an undo state (text 32797) when undo is given. An abandoned placement deletes its
// text and ends the series. The text first joins the recent texts. An empty text without
// numbering places nothing. The number of texts placed; 0 for a missing argument.
int32_t PlaceDialogTexts(CWnd* view, CEG* engine, CSuperBase* base, CUndoRedo* undo, const DialogTextRequest& request);
