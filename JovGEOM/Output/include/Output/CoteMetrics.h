#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CDC;
class CEG;

// The sizes every dimension draws with, derived from the kernel's default text height by
// InitCoteMetrics (the defaults are those of the start-up height 10). Main thread only.
struct CoteMetrics
{
    float textHeight = 10.0f;
    float charWidth = 9.0f;       // text height x 27 / 30: the stroke font's advance
    float arrowBarbLength = 7.5f; // pixels, on the screen
    float textSize = 10.0f;       // pixels, for placing the text
    float constant = 2.0f;
    int32_t textSizeCode = 0; // passed to the text routine; never positive after InitCoteMetrics
};

CoteMetrics& GetCoteMetrics();
void InitCoteMetrics();

// A shaft from (x, y) along angleDeg over length and two barbs at 15 degrees at its far end.
// Off the screen the barbs are "Traceur" / "texte" long; on the screen the metrics' barb length
// in whole pixels, so they follow the zoom. An arrow shorter than 1.25 barbs opens its barbs
// beyond the tip. The plain forms draw on the active output device, the Screen forms on the
// device context only; the Head forms leave the shaft out. A null engine draws nothing.
void DrawArrow(CDC* dc, const CEG* engine, float x, float y, float angleDeg, float length);
void DrawArrowHead(CDC* dc, const CEG* engine, float x, float y, float angleDeg, float length);
void DrawArrowScreen(CDC* dc, const CEG* engine, float x, float y, float angleDeg, float length);
void DrawArrowHeadScreen(CDC* dc, const CEG* engine, float x, float y, float angleDeg, float length);

// The display text of a measured value: divided by scale (0 counts as 1; a negative scale leaves
// the value as it is) and by 25.4 more when "Preferences" / "conv_unit" is 1 (inches), rounded to
// decimals (0 to 3; other counts leave it unrounded), shown with as many decimals (at most three)
// less the trailing zeros, the whole value however long. Returns the value as shown: scaled, converted and
// rounded. The decimal separator is always ".", whatever the locale.
float FormatCoteValue(float value, float scale, int32_t decimals, std::string& text);
// The same, with "+" before a positive result.
void FormatCoteTolerance(float value, float scale, int32_t decimals, std::string& text);
// The world width of a dimension text: the value and the texts around it side by side, the two
// tolerances stacked (only the longer counts).
float MeasureCoteText(const CEG* engine, std::string_view part1, std::string_view part2, std::string_view tolerance1,
                      std::string_view tolerance2, std::string_view part5);
// Drops the trailing "0" of a number text that holds a "." or ","; others stay as they are.
void StripTrailingZeros(std::string& text);
