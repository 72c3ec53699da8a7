/*
 * Writes drawings in two PostScript forms: Illustrator 5 records (the Ai functions) and plain EPS
 * (the Ps functions). Coordinates come in millimetres and are turned into points as each record is
 * written. The header has to come first: for Illustrator it loads the layer names and colours that
 * the styles use, and for EPS it defines the short operators that the records rely on. Paths and
 * texts follow, then the trailer. Line widths and the current pen come from the shared output
 * settings.
 */
#include <Output/PostScriptWriter.h>

#include <Output/OutputFile.h>
#include <Output/PlotSetup.h>
#include <Services/Pathes.h>

#include <Output/OutputProfile.h>
#include "OutputText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

using OutputText::PostScriptString;
using OutputText::TruncToInt;

namespace
{
// Millimetres to points (72 / 25.4 as a float).
constexpr float kPoints = 2.8346457f;

double Pt(float mm) { return static_cast<double>(mm * kPoints); }

void Move(float x, float y) { OutputPrintf("%4.2f  %4.2f m\n", Pt(x), Pt(y)); }
void LineTo(float x, float y) { OutputPrintf("%4.2f  %4.2f l\n", Pt(x), Pt(y)); }
// Only for the Illustrator records: PsWriteHeader defines no L, and PostScript names are
// case-sensitive.
void LastLineTo(float x, float y) { OutputPrintf("%4.2f  %4.2f L\n", Pt(x), Pt(y)); }
void Curve(float c1x, float c1y, float c2x, float c2y, float ex, float ey)
{
    OutputPrintf("%4.2f  %4.2f  %4.2f  %4.2f  %4.2f  %4.2f c\n", Pt(c1x), Pt(c1y), Pt(c2x), Pt(c2y), Pt(ex), Pt(ey));
}

// layer is an unchecked index, so the AiLayers constants have to follow the order of kKeys in
// AiReadNames, and the -1 used in the style and layer tables must not come here.
const std::string& AiName(int32_t layer) { return GetOutputSettings().aiNames[static_cast<std::size_t>(layer)]; }

void CustomColour(int32_t layer)
{
    const OutputSettings& s = GetOutputSettings();
    OutputPrintf("%s (%s) 0 X\n", OutputText::OneLine(s.aiColours[static_cast<std::size_t>(layer)]).c_str(),
                 PostScriptString(AiName(layer)).c_str());
}

// Colour, join and cap, and width of a line type in the Illustrator files; halved widths (at
// least 1) for the thin paths.
void AiStyle(int32_t pen, bool halved)
{
    using namespace AiLayers;
    const OutputSettings& s = GetOutputSettings();
    float thick = s.epsThickWidth;
    float thin = s.epsThinWidth;
    if (halved)
    {
        thick = std::max(thick / 2.0f, 1.0f);
        thin = std::max(thin / 2.0f, 1.0f);
    }
    struct Style
    {
        int32_t colour; // -1: the construction colour
        bool round;
        bool thickWidth;
    };
    static const Style kStyles[14] = {
        {Annotation, true, false}, {Cut, true, true},
        {Cut, false, false},       {-1, false, false},
        {Crease, false, false},    {HalfCut, true, false},
        {Crease, true, false},     {Axis, false, false},
        {Annotation, true, false}, {ReversedCrease, true, false},
        {AntiCut, true, false},    {Stripping, true, false},
        {Text, true, false},       {Area, true, false},
    };
    // Type 8 and numbers outside 1 to 13 take row 0 and half the thin width, but at least 1. With
    // halved set, the thin width is halved twice for them: 5 gives 2.5, then 1.25.
    const bool known = pen >= 1 && pen <= 13 && pen != 8;
    const Style& style = kStyles[known ? pen : 0];
    if (style.colour < 0)
        OutputPrintf("0 0.5 1 0 K\n");
    else
        CustomColour(style.colour);
    OutputPrintf(style.round ? "1 j\n1 J\n" : "0 j\n0 J\n");
    const float width = known ? (style.thickWidth ? thick : thin) : std::max(thin / 2.0f, 1.0f);
    OutputPrintf("%5.2f w\n", width);
}

// k stands for setrgbcolor in this form, so the three numbers are red, green and blue, and pen 1
// is red. Pens 2, 4 and 7 are dashed, and numbers outside 1 to 8 take row 0.
void PsStyle(int32_t pen)
{
    struct Style
    {
        const char* colour;
        const char* dash;
    };
    static const Style kStyles[9] = {
        {"0 0.7 0 k\n", "[] 0 d\n"}, {"1 0 0 k\n", "[] 0 d\n"},           {"0 0 1 k\n", "[10 5] 0 d\n"},
        {"1 0 1 k\n", "[] 0 d\n"},   {"1 0 0 k\n", "[10 5] 0 d\n"},       {"0 1 1 k\n", "[] 0 d\n"},
        {"0 0 1 k\n", "[] 0 d\n"},   {"1 0.5 0 k\n", "[10 5 3 5] 0 d\n"}, {"0 0.7 0 k\n", "[] 0 d\n"},
    };
    const Style& style = kStyles[pen >= 1 && pen <= 8 ? pen : 0];
    const float width = GetOutputSettings().epsThickWidth;
    OutputPrintf("%s", style.colour);
    if (pen == 1)
    {
        OutputPrintf("%5.2f w\n", width);
        OutputPrintf("%s", style.dash);
    }
    else
    {
        OutputPrintf("%s", style.dash);
        OutputPrintf("%5.2f w\n", width);
    }
}

void AiReadNames()
{
    static const char* const kKeys[10] = {"Annotation",      "Cut",      "Crease",    "HalfCut", "Area", "Axis",
                                          "Reverted-Crease", "Anti-Cut", "Stripping", "Text"};
    static const char* const kColours[10] = {"1 0 1 0",   "0 1 1 0",     "1 1 0 0",   "1 0 0 0",   "0 0 0 1",
                                             "0 0 0 0.5", "0.5 0.5 0 0", "1 0.5 0 0", "0 0.5 1 0", "0 1 0 0"};
    OutputSettings& s = GetOutputSettings();
    // Each key is its own fallback name. Without entries in the profile, Cut gets the name "Cut",
    // and its colour, looked up under "Color_Cut", is "0 1 1 0".
    for (std::size_t i = 0; i < 10; ++i)
    {
        s.aiNames[i] = OutputProfile::Text("AI_Layer_ColName", kKeys[i], kKeys[i]);
        s.aiColours[i] = OutputProfile::Text("AI_Layer_ColName", std::string("Color_") + kKeys[i], kColours[i]);
    }
}

std::filesystem::path PrologPath()
{
    const std::string configured = OutputProfile::Text("Preferences", "AiPrologFile", "");
    if (!configured.empty())
        return configured;
    const std::string shipped = Pathes::FindDataFile("Resource_AI5.txt");
    // Not found anywhere: the name alone, so that the failure message says which file is missing.
    return std::filesystem::path(shipped.empty() ? "Resource_AI5.txt" : shipped);
}
} // namespace

void AiLine(float x1, float y1, float x2, float y2, int32_t pen)
{
    AiStyle(pen, false);
    Move(x1, y1);
    LastLineTo(x2, y2);
    OutputPrintf("S\n");
}

// The end point comes before the control points here, while Curve wants the control points first.
void AiBezier(float sx, float sy, float ex, float ey, float c1x, float c1y, float c2x, float c2y, int32_t pen)
{
    AiStyle(pen, false);
    Move(sx, sy);
    Curve(c1x, c1y, c2x, c2y, ex, ey);
    OutputPrintf("S\n");
}

// One long path is built over several calls. endFlag 0 opens it with the style and the first
// segment, 1 adds a segment, and 2 adds the last one and strokes the path. pen and thinFlag count
// only in the opening call, because the style is written nowhere else.
void AiStrokePath(float x1, float y1, float x2, float y2, int32_t pen, int32_t startFlag, int32_t endFlag,
                  int32_t thinFlag)
{
    if (endFlag == 0)
    {
        AiStyle(pen, thinFlag != 0);
        Move(x1, y1);
        LineTo(x2, y2);
        return;
    }
    // A break in the path: what has been drawn so far is stroked, and a new path starts in the
    // same style.
    if (startFlag == 1)
        OutputPrintf("S\n%4.2f  %4.2f m\n", Pt(x1), Pt(y1));
    LineTo(x2, y2);
    if (endFlag == 2)
    {
        LastLineTo(x2, y2);
        OutputPrintf("S\n");
    }
}

void AiText(float, float, float, float, std::string_view, int32_t pen) { AiStyle(pen, false); }

void PsLine(float x1, float y1, float x2, float y2, int32_t pen)
{
    OutputPrintf("n\n");
    PsStyle(pen);
    Move(x1, y1);
    LineTo(x2, y2);
    OutputPrintf("s\n");
}

void PsBezier(float sx, float sy, float ex, float ey, float c1x, float c1y, float c2x, float c2y, int32_t pen)
{
    OutputPrintf("n\n");
    PsStyle(pen);
    Move(sx, sy);
    Curve(c1x, c1y, c2x, c2y, ex, ey);
    OutputPrintf("s\n");
}

// Works in the same steps as AiStrokePath, but a break only moves the current point: the pieces
// stay one path, and the single s at the end strokes them together. Other endFlag values write
// nothing.
void PsStrokePath(float x1, float y1, float x2, float y2, int32_t pen, int32_t startFlag, int32_t endFlag)
{
    if (endFlag == 0)
    {
        OutputPrintf("n\n");
        PsStyle(pen);
        Move(x1, y1);
        LineTo(x2, y2);
        return;
    }
    if (endFlag != 1 && endFlag != 2)
        return;
    if (startFlag == 1)
        Move(x1, y1);
    LineTo(x2, y2);
    if (endFlag == 2)
        OutputPrintf("s\n");
}

void PsText(float x, float y, float height, float, std::string_view text, int32_t pen)
{
    PsStyle(pen);
    Move(x, y);
    OutputPrintf("/(Arial) f\n");
    // The height in millimetres becomes the font size in points: 10 gives 28.35. The font has to
    // be scaled before p makes it current, and be current before t shows the text.
    OutputPrintf("%4.2f x\n", Pt(height));
    OutputPrintf("p\n");
    OutputPrintf("(%s) t\n", PostScriptString(text).c_str());
}

void OutputEllipseArcBezier(float cx, float cy, float rotation, float majorRadius, float sweep, float startAngle,
                            float axisRatio, int32_t aiFlag)
{
    // The piece count follows the size of the sweep, whatever its sense: a clockwise circle
    // is four pieces as a counter-clockwise one.
    const int32_t n = std::max(1, TruncToInt(std::ceil(std::fabs(static_cast<double>(sweep)) / 91.0)));
    // step keeps the sign of the sweep. Dividing by 91 instead of 90 leaves room for rounding: 360
    // gives 4 pieces of 90 degrees, -360 gives 4 of -90, and 90.5 still gives one. A sweep of 0
    // also gives one piece, so n is never 0 here.
    const double step = static_cast<double>(sweep) / n;
    const double r = majorRadius;
    const double minor = r * axisRatio;
    const double tanHalf = std::tan(step * OutputText::kDegree / 2.0);
    // Length of the control arms as a fraction of the tangents: about 0.5486 for a piece of 90
    // degrees. It is negative for a clockwise piece, which turns the arms to the direction of
    // travel.
    const double k = std::sin(step * OutputText::kDegree) * (std::sqrt(4.0 + 3.0 * tanHalf * tanHalf) - 1.0) / 3.0;
    const double cr = std::cos(rotation * OutputText::kDegree);
    const double sr = std::sin(rotation * OutputText::kDegree);
    const auto place = [&](double px, double py, float& ox, float& oy) {
        ox = static_cast<float>(cx + px * cr - py * sr);
        oy = static_cast<float>(cy + px * sr + py * cr);
    };
    const int32_t pen = GetOutputSettings().currentPen;
    for (int32_t i = 0; i < n; ++i)
    {
        const double a = startAngle + i * step;
        // startAngle is measured in the drawing, so the rotation comes off here and place puts it
        // back: with rotation 30, an arc from 30 starts at the end of the major axis.
        const double u = (a - rotation) * OutputText::kDegree;
        const double v = (a + step - rotation) * OutputText::kDegree;
        const double p0x = r * std::cos(u), p0y = minor * std::sin(u);
        const double p3x = r * std::cos(v), p3y = minor * std::sin(v);
        // The t values are the derivatives of the end points by the angle, so neighbouring pieces
        // share a tangent where they meet.
        const double t0x = -r * std::sin(u), t0y = minor * std::cos(u);
        const double t3x = -r * std::sin(v), t3y = minor * std::cos(v);
        float sx, sy, ex, ey, c1x, c1y, c2x, c2y;
        place(p0x, p0y, sx, sy);
        place(p3x, p3y, ex, ey);
        // For a circle of radius 10 around the origin, from 0 to 90 degrees: start (10, 0),
        // controls (10, 5.486) and (5.486, 10), end (0, 10).
        place(p0x + k * t0x, p0y + k * t0y, c1x, c1y);
        place(p3x - k * t3x, p3y - k * t3y, c2x, c2y);
        if (aiFlag)
            AiBezier(sx, sy, ex, ey, c1x, c1y, c2x, c2y, pen);
        else
            PsBezier(sx, sy, ex, ey, c1x, c1y, c2x, c2y, pen);
    }
}

// Opens a layer and a group inside it and closes neither. Line types outside 1 to 13 take row 0.
void AiBeginLayer(int32_t lineType)
{
    using namespace AiLayers;
    struct Layer
    {
        const char* record;
        int32_t name; // an Illustrator name, or -1 for the fixed name
        const char* fixedName;
    };
    static const Layer kLayers[14] = {
        {"1 1 1 1 0 0 -1 0 180 0 Lb\n", Annotation, nullptr},
        {"1 1 1 1 0 0 -1 255 0 0 Lb\n", Cut, nullptr},
        {"1 1 1 1 0 0 -1 0 0 255 Lb\n", -1, "(Perfo-Crease) Ln\n"},
        {"1 1 1 1 0 0 -1 255 0 255 Lb\n", -1, "(Construction) Ln\n"},
        {"1 1 1 1 0 0 -1 255 0 0 Lb\n", -1, "(Perfo) Ln\n"},
        {"1 1 1 1 0 0 -1 0 125 255 Lb\n", HalfCut, nullptr},
        {"1 1 1 1 0 0 -1 0 0 255 Lb\n", Crease, nullptr},
        {"1 1 1 1 0 0 -1 180 180 0 Lb\n", Axis, nullptr},
        {"1 1 1 1 0 0 -1 0 180 0 Lb\n", -1, "(Cotation) Ln\n"},
        {"1 1 1 1 0 0 -1 150 20 150 Lb\n", ReversedCrease, nullptr},
        {"1 1 1 1 0 0 -1 30 30 180 Lb\n", AntiCut, nullptr},
        {"1 1 1 1 0 0 -1 180 30 30 Lb\n", Stripping, nullptr},
        {"1 1 1 1 0 0 -1 30 180 30 Lb\n", Text, nullptr},
        {"1 1 1 1 0 0 -1 0 180 0 Lb\n", Area, nullptr},
    };
    const Layer& layer = kLayers[lineType >= 1 && lineType <= 13 ? lineType : 0];
    OutputPrintf("%%AI5_BeginLayer\n");
    OutputPrintf("%s", layer.record);
    // A fixed name already holds its whole Ln record, while a configured one has to be escaped
    // first, or a name such as "A)B" would end the string early.
    if (layer.name < 0)
        OutputPrintf("%s", layer.fixedName);
    else
        OutputPrintf("(%s) Ln\n", PostScriptString(AiName(layer.name)).c_str());
    OutputPrintf("0 A\n");
    OutputPrintf("0 R\n");
    OutputPrintf("u\n");
}

// The setting is read at both the opening and the closing call, so it must not change in between,
// or the layer records would not pair up.
void WriteAiTopLayer(int32_t closing)
{
    if (OutputProfile::Int("Preferences", "AiTopLayer", 0) != 1)
        return;
    if (closing)
    {
        OutputPrintf("LB\n");
        OutputPrintf("%%AI5_EndLayer--\n");
        return;
    }
    OutputPrintf("%%AI5_BeginLayer\n");
    OutputPrintf("1 1 1 1 0 0 1 0 79 128 255 0 50 0 Lb\n");
    OutputPrintf("(DIECUT) Ln\n");
}

// OutputFail marks the export as failed, so the records that follow are refused and closing
// discards the file. AiWriteHeader can therefore ignore the result.
bool InsertAiProlog()
{
    // Read whole, but only from a file: a device or a pipe named there would never end. A file
    // without its procedures would not run in any reader, so a prolog that cannot be read fails
    // the export.
    const std::filesystem::path path = PrologPath();
    const auto fail = [&] {
        OutputFail("The PostScript prolog " + path.string() + " could not be read: the EPS file was not written.");
        return false;
    };
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return fail();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fail();
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad() || bytes.str().empty())
        return fail();
    OutputWriteRaw(bytes.str());
    // Puts the next record on a line of its own even when the prolog does not end with a line
    // break.
    OutputWriteRaw("\n");
    return true;
}

// box is changed in place from millimetres to points, with 10 mm added on each side: 0 to 100
// becomes -28.35 to 311.81. The names and colours read here have to be in place before a path or
// layer is written.
void AiWriteHeader(float box[4], uint16_t requestedCode)
{
    AiReadNames();
    OutputSettings& s = GetOutputSettings();
    s.textExport = 1;
    const float x0 = (box[0] - 10.0f) * kPoints;
    const float y0 = (box[1] - 10.0f) * kPoints;
    const float x1 = (box[2] + 10.0f) * kPoints;
    const float y1 = (box[3] + 10.0f) * kPoints;
    box[0] = x0;
    box[1] = y0;
    box[2] = x1;
    box[3] = y1;
    const float w = x1 - x0;
    const float h = y1 - y0;
    // One more point on each side, so that the change to whole numbers does not cut into the box.
    const int32_t bx0 = TruncToInt(x0 - 1.0f);
    const int32_t by0 = TruncToInt(y0 - 1.0f);
    const int32_t bx1 = TruncToInt(x1 + 1.0f);
    const int32_t by1 = TruncToInt(y1 + 1.0f);
    // The tests run in order and the last match wins: 500 by 3500 points passes through -2 and -1
    // and ends at -8.
    int32_t zoom = -4;
    if (w < 1200.0f || h < 1000.0f)
        zoom = -2;
    if (w < 600.0f || h < 500.0f)
        zoom = -1;
    if (w > 4400.0f || h > 3000.0f)
        zoom = -8;
    // Codes 4 and 14 carry the procedures inside the file; the others only name them, and the
    // reader has to supply them.
    const bool supplied = requestedCode == 4 || requestedCode == 14;

    // In these formats two percent signs write one, so four are needed for a "%%" structure
    // comment and two for a line that starts with a single "%".
    OutputPrintf("%%!PS-Adobe-3.0 EPSF-3.0\n");
    OutputPrintf("%%%%Creator: Jovalen (TM)\n");
    OutputPrintf("%%%%Title: (Jovalen Export)\n");
    OutputPrintf("%%%%CreationDate:(Unknown)\n");
    OutputPrintf("%%%%BoundingBox:%d %d %d %d\n", bx0, by0, bx1, by1);
    OutputPrintf("%%%%HiResBoundingBox:%4.2f %4.2f %4.2f %4.2f\n", x0, y0, x1, y1);
    if (supplied)
        OutputPrintf("%%%%DocumentSuppliedResources: procset Adobe_level2_AI5 1.2 0\n");
    else
        OutputPrintf("%%%%DocumentNeededResources: procset Adobe_level2_AI5 1.2 0\n");
    OutputPrintf("%%%%+ procset Adobe_blend_AI5 1.0 0\n");
    OutputPrintf("%%%%+ procset Adobe_Illustrator_AI5 1.0 1\n");
    OutputPrintf("%%AI5_FileFormat 1.1\n");
    OutputPrintf("%%AI3_ColorUsage: Color\n");

    OutputPrintf("%%DocumentCustomColors: (%s)\n", PostScriptString(s.aiNames[0]).c_str());
    for (std::size_t i = 1; i < 10; ++i)
        OutputPrintf("%%+ (%s)\n", PostScriptString(s.aiNames[i]).c_str());
    OutputPrintf("%%RGBCustomColor: %s (%s)\n", OutputText::OneLine(s.aiColours[0]).c_str(),
                 PostScriptString(s.aiNames[0]).c_str());
    for (std::size_t i = 1; i < 10; ++i)
        OutputPrintf("%%+ %s (%s)\n", OutputText::OneLine(s.aiColours[i]).c_str(),
                     PostScriptString(s.aiNames[i]).c_str());
    OutputPrintf("%%+ 1 1 1 1 ([Reference])\n");

    const int32_t cx = TruncToInt(w / 2.0f) + bx0;
    const int32_t cy = TruncToInt(h / 2.0f) + by0;
    OutputPrintf("%%AI3_TemplateBox:%d %d %d %d\n", cx, cy, cx, cy);
    OutputPrintf("%%AI5_ArtSize: %4.2f %4.2f\n", w, h);
    OutputPrintf("%%AI5_RulerUnits: 1\n");
    OutputPrintf(requestedCode == 14 ? "%%AI5_NumLayers: 3\n" : "%%AI5_NumLayers: 8\n");
    OutputPrintf("%%AI3_DocumentPreview: None\n");
    OutputPrintf("%%AI5_OpenToView: %4.2f %4.2f %d 1242 702 26 1 0 19 79 0 0\n", x0 - w / 5.0f, y1 + h / 5.0f, zoom);
    OutputPrintf(requestedCode == 14 ? "%%AI5_OpenViewLayers: 222\n" : "%%AI5_OpenViewLayers: 2222\n");

    OutputPrintf("%%%%EndComments\n");
    OutputPrintf("%%%%BeginProlog\n");
    if (supplied)
        InsertAiProlog();
    else
    {
        OutputPrintf("%%%%IncludeResource: procset Adobe_level2_AI5 1.2 0\n");
        OutputPrintf("%%%%IncludeResource: procset Adobe_blend_AI5 1.0 0\n");
        OutputPrintf("%%%%IncludeResource: procset Adobe_Illustrator_AI5 1.0 0\n");
    }
    OutputPrintf("%%%%EndProlog\n");

    OutputPrintf("%%%%BeginSetup\n");
    OutputPrintf("Adobe_level2_AI5 /initialize get exec\n");
    OutputPrintf("Adobe_Illustrator_AI5_vars Adobe_Illustrator_AI5 Adobe_blend_AI5 /initialize get exec\n");
    OutputPrintf("Adobe_Illustrator_AI5 /initialize get exec\n");
    OutputPrintf("%%AI5_Begin_NonPrinting\n");
    OutputPrintf("Np\n");
    OutputPrintf("%%AI5_End_NonPrinting--\n");
    OutputPrintf("%%%%EndSetup\n");
}

void PsWriteHeader(const float box[4])
{
    const int32_t bx0 = TruncToInt(box[0] * kPoints - 1.0f);
    const int32_t by0 = TruncToInt(box[1] * kPoints - 1.0f);
    const int32_t bx1 = TruncToInt(box[2] * kPoints + 1.0f);
    const int32_t by1 = TruncToInt(box[3] * kPoints + 1.0f);
    // A margin of a twentieth on each side, in whole points: a width of 285 gives 14. Unlike in
    // AiWriteHeader, the caller's box stays in millimetres.
    const int32_t mx = (bx1 - bx0) / 20;
    const int32_t my = (by1 - by0) / 20;
    OutputPrintf("%%!PS-Adobe-3.0 EPSF-3.0\n");
    OutputPrintf("%%%%BoundingBox:%d %d %d %d\n", bx0 - mx, by0 - my, bx1 + mx, by1 + my);
    OutputPrintf("%%%%Title: (Jovalen Export)\n");
    OutputPrintf("%%%%Creator: PostScript EPSF exported from Jovalen 4.0\n");
    OutputPrintf("%%%%Pages: (atend)\n");
    OutputPrintf("%%%%EndComments\n");
    static const char* const kAbbreviations[] = {
        "/m /moveto load def\n",       "/c /curveto load def\n", "/l /lineto load def\n",
        "/s /stroke load def\n",       "/n /newpath load def\n", "/k /setrgbcolor load def\n",
        "/w /setlinewidth load def\n", "/a /arc load def\n",     "/f /findfont load def\n",
        "/t /show load def\n",         "/p /setfont load def\n", "/x /scalefont load def\n",
        "/d /setdash load def\n",
    };
    for (const char* line : kAbbreviations)
        OutputPrintf("%s", line);
}

void PsWriteTrailer()
{
    OutputPrintf("showpage\n");
    OutputPrintf("%%%%Trailer\n");
    OutputPrintf("%%%%EOF\n");
}

void AiWriteTrailer()
{
    OutputPrintf("%%%%PageTrailer\n");
    OutputPrintf("gsave annotatepage grestore showpage\n");
    OutputPrintf("%%%%Trailer\n");
    // The procedure sets are ended in the reverse of the order in which the header initialised
    // them.
    OutputPrintf("Adobe_Illustrator_AI5 /terminate get exec\n");
    OutputPrintf("Adobe_blend_AI5 /terminate get exec\n");
    OutputPrintf("Adobe_level2_AI5 /terminate get exec\n");
    OutputPrintf("%%%%EOF\n");
}
