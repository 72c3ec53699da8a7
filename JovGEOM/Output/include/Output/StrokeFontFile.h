#pragma once

#include <cstdint>
#include <filesystem>

// One stroke font in memory, laid out byte for byte as the program always kept it.
constexpr int32_t StrokeGlyphCount = 256;
constexpr int32_t StrokeGlyphMaxPoints = 40;
// A font file must hold at least this many glyph headers to be read.
constexpr int32_t StrokeFontMinGlyphs = 250;
// The key name the font was loaded under: at most 33 characters and a terminating zero.
constexpr int32_t StrokeFontNameSize = 34;

// x and y in thirtieths of the text height from the character's origin; code '1' moves the pen
// there without drawing, any other code draws to it.
struct StrokePoint
{
    int8_t x;
    int8_t y;
    char code;
};

struct StrokeGlyph
{
    uint8_t count; // 0 .. StrokeGlyphMaxPoints: only the first count points count
    StrokePoint points[StrokeGlyphMaxPoints];
};

struct StrokeFontRecord
{
    char name[StrokeFontNameSize]; // Windows-1252, zero-terminated
    StrokeGlyph glyphs[StrokeGlyphCount];
};

static_assert(sizeof(StrokePoint) == 3);
static_assert(sizeof(StrokeGlyph) == 121);
static_assert(sizeof(StrokeFontRecord) == 34 + 256 * 121);

// Reads a stroke-font text file into font: for glyph 0, 1, ... in file order, a header line
// "<unused> <count>" and then count point lines "<x> <y> <code>", each value kept in one byte.
// 1 when the file was read whole or ended after at least StrokeFontMinGlyphs headers (glyphs
// past its end keep what font held); 0 when it cannot be opened or ends earlier, the glyphs read
// before the end staying in font. The name is not touched.
//
// A glyph of more than StrokeGlyphMaxPoints points keeps its first StrokeGlyphMaxPoints; its
// further point lines are read past, so the glyphs after it stay in step. A negative or
// unreadable count gives a glyph of no point. Both are traced. A field of a point line that
// cannot be read keeps the value of the point before, as does a point line missing at the end
// of the file.
int32_t ReadStrokeFontFile(const std::filesystem::path& path, StrokeFontRecord& font);
