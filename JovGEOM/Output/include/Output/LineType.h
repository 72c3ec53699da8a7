#pragma once

#include <cstdint>
#include <string>

// What an entity's line does on the cutting die; one byte in entities and records.
using LineType = uint8_t;

namespace LineTypes
{
constexpr LineType None = 0;
constexpr LineType Cut = 1;
constexpr LineType PerfoCrease = 2;
constexpr LineType Construction = 3;
constexpr LineType Perfo = 4;
constexpr LineType HalfCut = 5;
constexpr LineType Crease = 6;
constexpr LineType Axis = 7;
constexpr LineType Dimension = 8;
constexpr LineType ReversedCrease = 9;
constexpr LineType AntiCut = 10;
constexpr LineType Stripping = 11;
constexpr LineType Text = 12;
constexpr LineType Area = 13;
constexpr LineType Origin = 14;
constexpr LineType Grid = 15;
constexpr LineType Bridges = 16;
} // namespace LineTypes

// The code of a name as exchanged files write it ("CUT", "PERFO-CREASE", ...), compared
// exactly and case-sensitively; LineTypes::None for any other name.
LineType LineTypeFromName(const std::string& name);

// The user-interface text of a code; empty for codes without one (14 and above).
std::string LineTypeText(LineType code);
