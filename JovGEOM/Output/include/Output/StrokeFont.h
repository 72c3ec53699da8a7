#pragma once

#include <Output/StrokeFontFile.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

// The program's stroke fonts: one static table that lives as long as the program. Only font 1
// is ever used.

// Loads font 1 from the file that section "POLICES", key key of the profile file at profilePath
// names (default: "Police.jov" in Pathes::GetFontDirectory()). 1 when loaded; 0 for any other
// font number (nothing read) or when ReadStrokeFontFile fails, the count of loaded fonts then
// unchanged. The key (UTF-8) is kept as the font's name in Windows-1252, cut to 33 characters.
int32_t LoadStrokeFont(int32_t font, const std::filesystem::path& profilePath, std::string_view key);

// The glyph of code (0..255) in font 1: 1 with count and points (into the static table); 0 with
// count 0 and points null for another font number or code. A font never loaded answers every
// code with count 0.
int32_t GetStrokeGlyph(int32_t font, int32_t code, int32_t& count, const StrokePoint*& points);

// The table is static and never freed: both return 1 and do nothing else.
int32_t ReleaseStrokeFont(int32_t font);
int32_t ReleaseStrokeFonts();

// The record of font 1 and the number of fonts loaded, for the text drawing and for tests.
const StrokeFontRecord& GetStrokeFontRecord();
int32_t GetLoadedStrokeFontCount();
// The key a text's font is loaded under at start-up.
constexpr const char* DefaultStrokeFontKey = "Default";
