/*
 * Writes lines, arcs and texts as records of three text formats: comma-separated CF2,
 * space-separated DDES2, and a third whose fields end in "]". Each format runs as header, records,
 * trailer. The CF2 and DDES2 headers fill the width and code tables in the shared output settings,
 * and the record functions look their pen up there, so a header must come before its records. The
 * third format uses a fixed code table and numbers its records from a shared counter, whose final
 * value the trailer writes back into a gap left by the header.
 */
#include <Output/CuttingTableWriters.h>

#include <Output/OutputFile.h>
#include <Output/PlotSetup.h>

#include <Output/OutputProfile.h>
#include "OutputText.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
// Fallback codes for the profile, stored from index 0 while pens count from 1: pen 2 gets 42.
const int32_t kCf2Codes[13] = {1, 42, 43, 3, 4, 2, 43, 46, 2, 1, 46, 46, 46};
const int32_t kDdes2Codes[13] = {100, 400, 800, 300, 300, 200, 800, 800, 200, 100, 800, 800, 800};
// DDES2 rule widths are millimetres: a point of rule is 0.3556 mm.
constexpr float kMillimetresPerPoint = 0.3556f;
constexpr int32_t kOtherCode = 43;

// Guards the indexing of the settings arrays; ReadTables fills slots 1 to 13 and leaves slot 0
// alone.
bool InTable(int32_t pen) { return pen >= 1 && pen <= 13; }

// The rule thickness of the pen; a line type without an entry takes the settings' default 1.
float Pointage(int32_t pen, float unit) { return InTable(pen) ? GetOutputSettings().lineWidths[pen] : unit; }

int32_t Cf2Code(int32_t pen) { return InTable(pen) ? GetOutputSettings().lineCodes[pen] : kOtherCode; }

// Line types 9 to 13 carry the codes the settings give them, as 1 to 8 do.
int32_t Ddes2Code(int32_t pen) { return InTable(pen) ? GetOutputSettings().lineCodes[pen] : kOtherCode; }

int32_t NFormatCode(int32_t pen)
{
    // Entry 0 only pads the table so that the pen is the index: pen 3 gives 23, while pen 0 or 9
    // gives 15.
    static const int32_t kCodes[9] = {0, 1, 4, 23, 3, 5, 2, 13, 16};
    return pen >= 1 && pen <= 8 ? kCodes[pen] : 15;
}

int32_t Direction(float sweep) { return sweep < 0.0f ? -1 : 1; }

// Lines, arcs and texts share this counter, so a call takes exactly one number and the last one is
// the record count.
int32_t NextRecord() { return ++GetOutputSettings().recordCounter; }

void ReadTables(const char* codeSection, const int32_t* codes, float widthUnit)
{
    OutputSettings& s = GetOutputSettings();
    for (int32_t n = 1; n <= 13; ++n)
    {
        const std::string key = "Stylo" + std::to_string(n);
        // The profile holds whole points; with the DDES2 unit, an entry of 2 is stored as 0.7112
        // mm.
        s.lineWidths[n] = static_cast<float>(OutputProfile::Int("POINTAGES", key, 1)) * widthUnit;
        s.lineCodes[n] = OutputProfile::Int(codeSection, OutputProfile::kLineTypeKeys[n - 1], codes[n - 1]);
    }
}
} // namespace

void Cf2Line(float x1, float y1, float x2, float y2, int32_t pen, int32_t bridgeCount, float bridgeWidth)
{
    // The width field is an integer number of points, unlike the three decimals of DDES2.
    OutputPrintf("L,%d,%d,0,%4.2f,%4.2f,%4.2f,%4.2f,%d,%.1f\n", OutputText::TruncToInt(Pointage(pen, 1.0f)),
                 Cf2Code(pen), x1, y1, x2, y2, bridgeCount, bridgeWidth);
}

void Cf2Arc(float cx, float cy, float x1, float y1, float x2, float y2, float sweep, int32_t pen, int32_t bridgeCount,
            float bridgeWidth)
{
    // The record puts both ends before the centre, although the parameters start with the centre.
    OutputPrintf("A,%d,%d,0,%4.2f,%4.2f,%4.2f,%4.2f,%4.2f,%4.2f,%d,%d,%.1f\n",
                 OutputText::TruncToInt(Pointage(pen, 1.0f)), Cf2Code(pen), x1, y1, x2, y2, cx, cy, Direction(sweep),
                 bridgeCount, bridgeWidth);
}

void Cf2Text(float x, float y, float height, float angle, std::string_view text, int32_t pen)
{
    // Texts know two codes: 46 if the pen has it, otherwise 43. The character width is nine tenths
    // of the height, so 10 gives 9.00.
    OutputPrintf("T,%d,%d,0,%4.2f,%4.2f,%4.2f,%4.2f,%4.2f\n", OutputText::TruncToInt(Pointage(pen, 1.0f)),
                 Cf2Code(pen) == 46 ? 46 : 43, x, y, angle, height, height * 27.0f / 30.0f);
    OutputPrintf("%s\n", OutputText::OneLine(text).c_str());
}

void Ddes2Line(float x1, float y1, float x2, float y2, int32_t pen, int32_t bridgeCount, float bridgeWidth)
{
    OutputPrintf("LINE %4.2f %4.2f %4.2f %4.2f %d %.3f %d %.1f\n", x1, y1, x2, y2, Ddes2Code(pen),
                 Pointage(pen, kMillimetresPerPoint), bridgeCount, bridgeWidth);
}

void Ddes2Arc(float cx, float cy, float x1, float y1, float x2, float y2, float signedRadius, int32_t pen,
              int32_t bridgeCount, float bridgeWidth)
{
    // There is no direction field; the sign of the radius carries it, negative for a negative
    // sweep.
    OutputPrintf("ARC %4.2f %4.2f %4.2f %4.2f %4.2f %4.2f %4.2f %d %.3f %d %.1f\n", x1, y1, x2, y2, cx, cy,
                 signedRadius, Ddes2Code(pen), Pointage(pen, kMillimetresPerPoint), bridgeCount, bridgeWidth);
}

void Ddes2Text(float x, float y, float height, float angle, std::string_view text)
{
    OutputPrintf("TEXT %4.2f %4.2f %4.2f %4.2f %4.2f %d\n", x, y, height, height * 27.0f / 30.0f, angle, 800);
    OutputPrintf("%s\n", OutputText::OneLine(text).c_str());
}

void NFormatLine(float x1, float y1, float x2, float y2, int32_t pen, int32_t bridgeCount, float bridgeWidth)
{
    OutputPrintf("L]%d]%4.2f]%4.2f]%4.2f]%4.2f]%d]2]%d]%.1f]]\n", NextRecord(), x1, y1, x2, y2, NFormatCode(pen),
                 bridgeCount, bridgeWidth);
}

void NFormatArc(float cx, float cy, float x1, float y1, float x2, float y2, float sweep, int32_t pen,
                int32_t bridgeCount, float bridgeWidth)
{
    OutputPrintf("A]%d]%4.2f]%4.2f]%4.2f]%4.2f]%d]2]%d]%.1f]]]%4.2f]%4.2f]%d]\n", NextRecord(), x1, y1, x2, y2,
                 NFormatCode(pen), bridgeCount, bridgeWidth, cx, cy, Direction(sweep));
}

void NFormatText(float x, float y, float height, float angle, std::string_view text, int32_t)
{
    // "]" separates the fields, so a text keeps none.
    const std::string clean = OutputText::Without(text, "\r\n]");
    // The length field counts the cleaned text, because that is the string written on the next
    // line.
    OutputPrintf("T]%d]%4.2f]%4.2f]1]%d]17]%d]%4.2f]%4.2f]%4.2f]\n", NextRecord(), height, height / 1.5f,
                 OutputText::CharacterCount(clean), 16, x, y, angle);
    OutputPrintf("%s]\n", clean.c_str());
}

void Cf2WriteHeader(const float box[4])
{
    ReadTables("CFF2TYPELINE", kCf2Codes, 1.0f);
    OutputPrintf("$BOF\nV2\nORDER\n%%1 : JOVALEN 3.0\nEND\n");
    OutputPrintf("MAIN,JOVALEN\n");
    OutputPrintf("UM\n");
    OutputPrintf("LL,%4.2f,%4.2f\n", box[0], box[1]);
    OutputPrintf("UR,%4.2f,%4.2f\n", box[2], box[3]);
    OutputPrintf("SCALE,1,1\n");
}

void Cf2WriteTrailer() { OutputPrintf("$EOF\n"); }

void Ddes2WriteHeader()
{
    // Overwrites the same arrays as the CF2 header, now in millimetres, so the last header written
    // decides the unit.
    ReadTables("DDESTYPELINE", kDdes2Codes, kMillimetresPerPoint);
    OutputPrintf("DDES2\nM\n");
}

void Ddes2WriteTrailer()
{
    OutputPrintf("END\n");
    OutputPrintf("EOF\n");
}

void NFormatWriteHeader(const float box[4])
{
    OutputPrintf("D]960701]JOVALEN.N]\n");
    OutputPrintf("U]M]\n");
    OutputPrintf("F]%4.2f]%4.2f]%4.2f]%4.2f]\n", box[0], box[1], box[2], box[3]);
    OutputPrintf("S]1]]1]D1]1]1]%4.2f]%4.2f]%4.2f]%4.2f]\n", box[0], box[1], box[2], box[3]);
    OutputPrintf("I]1]]]]1]1]\n");
    OutputPrintf("S]1]]2]SL]");
    // The position must be taken between the two prints: it marks the first of the five blanks
    // that the trailer replaces.
    GetOutputSettings().recordCountPosition = OutputTell();
    OutputPrintf("     ]1]%4.2f]%4.2f]%4.2f]%4.2f]\n", box[0], box[1], box[2], box[3]);
    OutputPrintf("I]1]]]]1]1]\n");
}

void NFormatWriteTrailer()
{
    OutputSettings& s = GetOutputSettings();
    OutputPrintf("*]\n*]\n*]\n");
    // A negative position means that no gap is waiting to be filled.
    if (s.recordCountPosition >= 0)
    {
        // The field holds five characters; a larger count would overwrite its closing "]".
        char count[16];
        // Padded to the width of the gap: 12 becomes three blanks and "12", and 120000 is held to
        // 99999.
        std::snprintf(count, sizeof count, "%5d", std::clamp(s.recordCounter, 0, 99999));
        OutputWriteAt(s.recordCountPosition, count);
    }
    // Forgets the gap, so a later trailer without its own header cannot write there.
    s.recordCountPosition = -1;
}
