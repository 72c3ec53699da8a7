#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Small operations the readers of the import pipeline share.

// Replaces the layer bit mask (bits 0 to 14 for layers 1 to 15) by the number of its lowest set
// bit among them, 1 to 15; 1 when none of them is set.
void LowestSetBitNumber(int32_t& mask);

// The program's profile table: entry 0 holds the number n of values, entries 1 to n the values.
constexpr int32_t kProfileTableSize = 6000;
using ProfileTable = std::array<int16_t, kProfileTableSize>;
ProfileTable& GetProfileTable();

// Reads the ".PRF" companion of a V8 drawing (V8CompanionPath: beside the drawing, its name's case
// ignored; path keeps the companion's name) into the profile table: an int16 count n, then n int16 values,
// little-endian. 1 when read; 0, with n = 0 and a trace line, when the file cannot be opened, its
// count is negative or above 5999, or it holds fewer values than its count.
int32_t FicV8ReadProfileTable(std::string& path);
// The same reader over bytes already in memory (the file's whole content).
int32_t ReadProfileTableBytes(std::string_view bytes, ProfileTable& table);

// Gives every plain text (type 34) of the current database, erased or not, a font face after a
// DXF import: the face named by a leading DXF font code ("\f" face "|" options ";" text), the
// text then losing the code, or defaultFace.
void NormaliseTextFonts(const std::string& defaultFace);
