#pragma once

class CBdd;
class CDC;
class CEG;
class CSuperBase;

// Turns the first character of a text (type 34) or title-block text (type 35) into segments and
// Bezier chains that follow its glyph outline in the text's face, weight and slant, at its height
// in device pixels at the engine's zoom (at least one pixel), turned by its angle about its
// reference point and placed there. Coordinates are whole pixels of the view, so the outline's
// precision is one pixel at the moment of the call. Every contour is closed; quadratic pieces
// become the exactly equal cubic pieces. The new entities take the text's layer, line type and
// group, without associations, and are added to database without being drawn; the text stays.
// The font is selected into dc for the call and the previous one selected again.
//
// false, adding nothing, when an argument is null, the source is of another type or placed or
// turned by values that are not finite, or the font engine fails (no Qt GUI application, no
// font); true otherwise, also when nothing was made (an empty text, a text in the stroke font, a
// character without outline).
bool TextToOutlines(CDC* dc, CEG* engine, CBdd* source, CSuperBase* database);
