/*
 * Writes a plot as HPGL commands in two forms: one with whole-number coordinates and pens set up
 * from the profile, and a plain one with decimal coordinates and bare pen numbers. One of the two
 * header functions must run first, because it sets the scale that coordinates go through;
 * HpglWriteHeader also loads the pens, widths and dash lengths that the pen functions read.
 * Drawing functions send their commands straight away, and a trailer puts the pen back at the end.
 */
#include <Output/HpglWriter.h>

#include <Output/OutputFile.h>
#include <Output/PlotSetup.h>

#include <Output/OutputProfile.h>
#include "OutputText.h"

#include <cmath>

using OutputText::TruncToInt;

namespace
{
constexpr const char* kSection = "Traceur";

// Plotter units of a world coordinate.
double Scaled(float v) { return static_cast<double>(v) * GetOutputSettings().hpglScale * 40.0; }
// There are 40 plotter units to a millimetre, so 12.5 at scale 1 becomes 500.
int32_t Units(float v) { return OutputText::RoundToInt(Scaled(v)); }

void WritePenAndWidth(int32_t lineType)
{
    const OutputSettings& s = GetOutputSettings();
    // Only types 1 to 8 have entries in the tables; any other type gets pen 1 and no width
    // command.
    if (lineType >= 1 && lineType <= 8)
    {
        OutputPrintf("PU;\nSP%1d;\n", s.lineCodes[lineType]);
        OutputPrintf("PW%f;\n", s.lineWidths[lineType]);
    }
    else
        OutputPrintf("SP1;\n");
}

} // namespace

// Row n - 1 belongs to line type n: the profile key of its pen, the default pen and the key of its
// width. Keys are looked up exactly as spelled, double spaces included, so changing one loses the
// setting stored under it.
const PlotterPenSetting PlotterPenSettings[8] = {
    {"coupant", 1, "Ep coupant"},
    {"perfo  rainant", 4, "Ep perfo  rainant"},
    {"construction", 6, "Ep construction"},
    {"perfo", 1, "Ep perfo"},
    {"mi chair", 7, "Ep mi chair"},
    {"rainant", 4, "Ep rainant"},
    {"axe", 1, "Ep axe"},
    {"cotation", 3, "Ep cotation"},
};

void HpglSelectPen(int32_t lineType)
{
    WritePenAndWidth(lineType);
    const OutputSettings& s = GetOutputSettings();
    if (lineType == 2 || lineType == 4)
    {
        // A negative patternLength means that no relative length is known; the final 1 in the
        // other form makes the length absolute, in millimetres.
        if (s.patternLength >= 0)
            OutputPrintf("LT2,%f;\n", s.patternLength);
        else
            OutputPrintf("LT2,%d,1;\n", s.dashLength);
    }
    else if (lineType == 7)
    {
        // Type 7 uses pattern 4 at twice the length of the dashed types.
        if (s.patternLength >= 0)
            OutputPrintf("LT4,%f;\n", 2.0 * s.patternLength);
        else
            OutputPrintf("LT4,%d,1;\n", 2 * s.dashLength);
    }
    else
        OutputPrintf("LT;\n");
}

void HpglSelectTextPen(int32_t lineType)
{
    WritePenAndWidth(lineType);
    // A bare LT returns to solid lines, so text does not inherit the dashes of an earlier pen.
    OutputPrintf("LT;\n");
}

void HpglSelectPenPlain(int32_t pen) { OutputPrintf("PU;\nSP%1d;\n", pen); }

void HpglLine(float x1, float y1, float x2, float y2, int32_t plain)
{
    if (plain)
        OutputPrintf("PU;\nPA%f,%f;\nPD;\nPA%f,%f;\n", Scaled(x1), Scaled(y1), Scaled(x2), Scaled(y2));
    else
        OutputPrintf("PUPA%d,%d;PD%d,%d;\n", Units(x1), Units(y1), Units(x2), Units(y2));
}

// Sends no pen command, so it draws only if the pen is already down, as HpglLine leaves it.
void HpglLineTo(float x, float y, int32_t plain)
{
    if (plain)
        OutputPrintf("PA%f,%f;\n", Scaled(x), Scaled(y));
    else
        OutputPrintf("PA%d,%d;\n", Units(x), Units(y));
}

void HpglArc(float cx, float cy, float x1, float y1, float, float, float sweep, int32_t plain)
{
    // The radius is measured from the centre to the first point; the three unnamed arguments are
    // not used.
    const double radius = std::hypot(static_cast<double>(x1) - cx, static_cast<double>(y1) - cy);
    const double scaledRadius = radius * GetOutputSettings().hpglScale * 40.0;
    if (plain)
    {
        if (sweep > 359.0f)
        {
            // CI draws around the current position, so the raised pen goes to the centre first; AA
            // instead starts from the current position and needs the first point of the arc.
            OutputPrintf("PU;\nPA%f,%f;\n", Scaled(cx), Scaled(cy));
            OutputPrintf("PD;\nCI%f;\n", scaledRadius);
        }
        else
        {
            OutputPrintf("PU;\nPA%f,%f;\n", Scaled(x1), Scaled(y1));
            OutputPrintf("PD;\nAA%f,%f,%f,1;\n", Scaled(cx), Scaled(cy), static_cast<double>(sweep));
        }
        return;
    }
    // Truncation keeps 359.9 an arc here, while the plain form already turns to a circle just
    // above 359.
    if (TruncToInt(sweep) < 360)
    {
        OutputPrintf("PUPA%d,%d;\n", Units(x1), Units(y1));
        OutputPrintf("PDAA%d,%d,%.3f,1;\n", Units(cx), Units(cy), static_cast<double>(sweep));
    }
    else
    {
        OutputPrintf("PUPA%d,%d;\n", Units(cx), Units(cy));
        OutputPrintf("PDCI%d;\n", OutputText::RoundToInt(scaledRadius));
    }
}

void HpglLabel(float x, float y, float height, float angle, float, std::string_view text)
{
    OutputPrintf("PU;\nPA%d,%d;\n", Units(x), Units(y));
    // SI takes centimetres, hence the division by 10, and the width is 0.6 of the height: height 5
    // gives SI0.30,0.50.
    const double h = height / 10.0;
    OutputPrintf("SI%4.2f,%4.2f;\n", 0.6 * h, h);
    if (angle == 0.0f)
        OutputPrintf("DI;\n");
    else
        OutputPrintf("DI%4.2f,%4.2f;\n", std::cos(angle * OutputText::kDegree), std::sin(angle * OutputText::kDegree));
    // The label ends at the first ETX: one inside the text would let the rest run as commands.
    OutputPrintf("LB%s%c\n", OutputText::Without(text, "\x03").c_str(), 3);
}

void HpglWriteHeader()
{
    OutputSettings& s = GetOutputSettings();
    OutputPrintf("IN;\n");
    s.hpglScale = s.plotScale;
    if (OutputProfile::Int(kSection, "Format Papier", 0) == 10)
    {
        // The page length is cut to whole millimetres and then converted to plotter units: 297.6
        // gives PS11880.
        const long height = TruncToInt(OutputProfile::Number(kSection, "haut", "0"));
        OutputPrintf("PS%lu;\n", static_cast<unsigned long>(height * 40));
    }
    OutputPrintf("SP1;LT;\n");
    static const char* const kRotations[4] = {"RO;\n", "RO90;\n", "RO180;\n", "RO270;\n"};
    const int32_t orientation = OutputProfile::Int(kSection, "orientation", 0);
    if (orientation >= 0 && orientation <= 3)
        OutputPrintf("%s", kRotations[orientation]);
    for (int32_t n = 1; n <= 8; ++n)
    {
        const PlotterPenSetting& pen = PlotterPenSettings[n - 1];
        s.lineCodes[n] = OutputProfile::Int(kSection, pen.penKey, pen.defaultPen);
        // Widths are held in the profile as hundredths, so 35 is later sent as PW0.350000.
        s.lineWidths[n] = static_cast<float>(OutputProfile::Int(kSection, pen.widthKey, kDefaultPlotterWidth)) / 100.0f;
    }
    OutputPrintf("LA1,4;\nLA2,6;\n");
    s.dashLength = OutputProfile::Int(kSection, "LongueurTiret", 5);
    // The negative value selects the absolute dash form, and it stays when "Entete HPGL2" is 1 or
    // more.
    s.patternLength = -1.0f;
    if (OutputProfile::Int(kSection, "Entete HPGL2", 0) < 1)
    {
        const double left = OutputProfile::Number(kSection, "gauche", "0");
        const double bottom = OutputProfile::Number(kSection, "bas", "0");
        const double right = OutputProfile::Number(kSection, "droit", "0");
        const double top = OutputProfile::Number(kSection, "haut", "0");
        const double diagonal = std::sqrt((right - left) * (right - left) + (top - bottom) * (top - bottom));
        // This is the dash length in percent of the page diagonal: 5 on an area of 300 by 400
        // gives 500 / 500 = 1.
        const double pattern = s.dashLength * 100.0 / diagonal;
        // Without margins there is no diagonal to be relative to: the absolute form then.
        if (diagonal > 0.0 && std::isfinite(pattern))
            s.patternLength = static_cast<float>(pattern);
    }
}

// Sets only the scale; the pen and dash settings keep what they held before.
void HpglWritePlainHeader()
{
    OutputPrintf("IN;\n");
    GetOutputSettings().hpglScale = 1.0f;
}

// SP0 puts the pen away and PG advances the page, which the plain trailer leaves out.
void HpglWriteTrailer() { OutputPrintf("SP0;PG;\n"); }

void HpglWritePlainTrailer() { OutputPrintf("SP0;\n"); }
