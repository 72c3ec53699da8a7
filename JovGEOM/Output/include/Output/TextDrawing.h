#pragma once

#include <Framework/CDC.h>

#include <cstdint>
#include <string_view>
#include <vector>

class CEG;

// Texts of the 2D program: the stroke font (an empty face name), drawn as strokes every target
// takes, or sent as a text record to the formats that carry one; a face name draws an outline
// font on the screen. Coordinates are world millimetres, angles degrees. Main thread only.

// The height of a stored text height in world units: above 0 unchanged; 0 on a device (code not
// 0) the profile number "Traceur"/"texte"; otherwise the default text height, scaled by the size
// codes -999 .. -993, truncated and converted by the engine (pixels, untruncated, without one).
// A result of 0 or less becomes 10.
float ResolveTextHeight(const CEG* engine, float height);

// How far a line of count characters of that width starts before its insertion point:
// justification 2 centres it, 3 ends it there, any other value starts it there.
float GetJustifyOffset(int32_t justification, int32_t count, float width);

// The lines of a text: cut at each carriage return, the line feed after it dropped.
std::vector<std::string_view> SplitTextLines(std::string_view text);

// The baseline of a stroke-font text whose first line has count characters: the height resolved
// by ResolveTextHeight, each character 0.9 of it, the line shifted back by GetJustifyOffset.
void StrokeTextBaseline(const CEG* engine, float x, float y, float height, float angle, int32_t count,
                        int32_t justification, float& x1, float& y1, float& x2, float& y2);

// Makes pen the text pen: on HP-GL/2 the text pen change (the current pen then reads 100 x pen,
// so that the next line pen is written again), on plain HP-GL pen 8; on the screen the solid pen
// of that number, only as the text colour when colourOnly is set.
void SelectTextPen(CDC* dc, int32_t pen, int32_t colourOnly);

// A text of one or more lines (cut at each carriage return, the line feed after it dropped),
// (x, y) the baseline start of the first line before the justification shift.
void DrawTextLines(CDC* dc, const CEG* engine, std::string_view text, float x, float y, float height, float angle,
                   float slant, int32_t justification, int32_t font, std::string_view faceName, int32_t weight,
                   int32_t underline);

// One line of the stroke font at (x, y) along (co, si): a text record on the files that carry
// one, a screen label for a negative font number, else the glyphs' strokes. A carriage return in
// line starts the rest on the next line below, twice the character width further.
void DrawStrokeText(CDC* dc, const CEG* engine, float co, float si, float height, float slant, float x, float y,
                    int32_t font, std::string_view line);

// The strokes of DrawStrokeText on the device context only, whatever the device code.
void DrawStrokeTextScreen(CDC* dc, const CEG* engine, float co, float si, float height, float slant, float x, float y,
                          int32_t font, std::string_view line);

// Screen preview while a text is placed: its rotated frame (frame set and a face name) or the
// text itself.
void DrawTextFrame(CDC* dc, const CEG* engine, std::string_view text, float x, float y, float height, float angle,
                   float slant, int32_t justification, int32_t font, std::string_view faceName, int32_t weight,
                   int32_t underline, int32_t frame);

// While a text is typed: the stroke font's bar after the last character of its line.
void DrawTextCaret(CDC* dc, const CEG* engine, std::string_view text, float x, float y, float height, float angle,
                   float slant, int32_t justification, int32_t font, std::string_view faceName, int32_t weight,
                   int32_t underline);
// The glyph '|' after the line's last character, (x, y) the line's start.
void DrawStrokeCaret(CDC* dc, const CEG* engine, float co, float si, float height, float slant, float x, float y,
                     int32_t font, std::string_view line);
