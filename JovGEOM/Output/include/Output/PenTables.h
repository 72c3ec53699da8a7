#pragma once

#include <Framework/CPen.h>
#include <Output/PENDATA.h>

#include <array>
#include <cstdint>
#include <string>

namespace Profile
{
class CProfile;
}

// The program-wide pen tables: pen n (1 to 16) draws line type n, once for the screen and once
// for the black-and-white printer; each table has beside it a 16-entry table of named colours
// and, per pen, a line pen (the pen's style) and a solid pen built from it. Entries 0 and 17 of
// the pen tables are not used.
//
// The tables live in the profile section "PARAMETRES": "NBSTYLOS" the pen count, "STYLO%-2d"
// (screen) and "NB STYLO%-2d" (printer) per pen, valued "style,width,colour index,aux,colour,
// name"; "Ratio Largeur" how many times wider printer pens are than their table width.
//
// Pen numbers outside 1 .. the pen count are refused by every operation. The pen count is the
// profile's "NBSTYLOS" at each call, at most 16 (16 after LoadParamPen).

namespace PenTables
{
constexpr int32_t kTableSize = 18;
constexpr int32_t kPenCount = 16;
constexpr int32_t kColourCount = 16;
constexpr int32_t kDefaultWidthRatio = 5;

struct NamedColour
{
    int32_t colour; // 0x00BBGGRR
    std::string name;
};

// The pen's value as the profile stores it.
std::string FormatPenValue(const PENDATA& pen);
// The profile key of a screen or printer pen ("STYLO1 ", "NB STYLO12").
std::string PenKey(int32_t pen, int32_t printer);
} // namespace PenTables

// At start-up: the default perforation pattern from "PERFO" ("Saut", "Coupe"), then "Ratio
// Largeur", "NBSTYLOS" set to 16 in the profile, the screen and printer pens from the profile
// (a missing or empty value takes the built-in default of the pen; a value that cannot be read
// whole takes the default's fields from the first one that cannot), the names of pens 1 to 13
// from the language texts, and the pen objects.
void LoadParamPen();
// The default perforation pattern belongs to the database above the pens; it installs its
// loader (Database/src/CPerfo.cpp), which LoadParamPen runs first with the program's profile.
void SetPerforationLoader(void (*loader)(Profile::CProfile& profile));
// Writes both tables to the profile (traces "Dans StockParamPen").
void StockParamPen();
// The pen's width or colour from the printer (printer non-zero) or screen table; -1 for a pen
// number outside 1 .. the pen count.
int32_t GetPenWidth(int32_t pen, int32_t printer);
int32_t GetPenColour(int32_t pen, int32_t printer);
// Change the pen in the chosen table and rebuild its line and solid pens; ignored for a pen
// number outside 1 .. the pen count.
void SetPenWidth(int32_t pen, int32_t width, int32_t printer);
void SetPenColour(int32_t pen, int32_t colour, int32_t printer);
// The pen of the table (0 .. 17); std::out_of_range for another number.
PENDATA& GetPenData(int32_t pen, int32_t printer);
// The named colours of the screen or printer table.
const std::array<PenTables::NamedColour, PenTables::kColourCount>& GetColourTable(int32_t printer);
// The pen objects of pen 1 .. 16 for the screen or the printer; a black one-pixel solid pen for
// other numbers.
const CPen& GetLinePen(int32_t pen, int32_t printer);
const CPen& GetSolidPen(int32_t pen, int32_t printer);
int32_t GetPenWidthRatio();
// The pen table dialog's change of one pen of one table: width and colour, then the pen's pens
// rebuilt with ratio, which becomes the printer width ratio. A styled printer pen is then ratio
// wide, a solid one ratio times its width; screen pens as SetPenWidth builds them. Ignored for a
// pen number outside 1 .. the pen count.
void SetEditedPen(int32_t pen, int32_t printer, int32_t width, int32_t colour, int32_t ratio);
