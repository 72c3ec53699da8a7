/*
 * Draws texts of one or more lines on the screen or in the format that OutputDeviceCode selects,
 * as outline-font text, as text records or as strokes. DrawTextLines splits the text, places the
 * lines and picks the route; lines it does not send as records go to DrawStrokeText, where
 * SendTextRecord may still take them before WalkStrokes breaks them into segments. The frame and
 * caret functions use similar line geometry but draw only with a device context. The record
 * writers get their pen from currentPen, which SelectTextPen sets, so the pen has to be chosen
 * before the text is drawn.
 */
#include <Output/TextDrawing.h>

#include <Geometry/MathFunctions.h>
#include <Output/CEG.h>
#include <Output/CuttingTableWriters.h>
#include <Output/DrawPrimitives.h>
#include <Output/DxfWriter.h>
#include <Output/HpglWriter.h>
#include <Output/KernelState.h>
#include <Output/OutputDeviceCode.h>
#include <Output/PenTables.h>
#include <Output/PlotSetup.h>
#include <Output/PostScriptWriter.h>
#include <Output/SaturatingInt.h>
#include <Output/StrokeFont.h>

#include <Output/OutputProfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr float kDegToRad = 0.01745329251f;
constexpr float kRadToDeg = 57.2957795131f;
// Outline-font texts sent as strokes keep the cap height of the outline face.
constexpr float kOutlineStrokeRatio = 0.5555556f;

// The two codes part later: SendTextRecord writes a label for code 1 and leaves code 11 to the
// strokes.
bool IsHpgl() { return OutputDeviceCode == 1 || OutputDeviceCode == 11; }

// Without a profile entry this falls back to 8, where PlotterTextHeight falls back to 10. LayoutOf
// and StrokeHeight pick this one for HPGL before ResolveTextHeight is asked.
int32_t HpglTextHeight() { return OutputProfile::Int("traceur", "texte", 8); }

float PlotterTextHeight() { return static_cast<float>(OutputProfile::Number("Traceur", "texte", "10")); }

// The stroke functions carry a direction as cosine and sine, while the records want degrees; the
// result lies between -180 and 180.
float AngleOf(float co, float si) { return std::atan2(si, co) * kRadToDeg; }

// Sizes shared by the lines of one text. Width and pitch derive from stroke, not from height, so
// they shrink together with the strokes while the records keep the full height.
struct Layout
{
    float height; // the resolved height of the records
    float stroke; // the height of the strokes
    float width;  // the character width
    float pitch;  // the line pitch
};

Layout LayoutOf(const CEG* engine, float height, bool hasFace)
{
    Layout layout{};
    const int32_t exportStrokes = GetOutputSettings().textExport;
    layout.height =
        height <= 0.0f && IsHpgl() ? static_cast<float>(HpglTextHeight()) : ResolveTextHeight(engine, height);
    layout.stroke = layout.height;
    // A text with a face and height 18, exported as strokes, gets stroke 10, width 9 and pitch 18,
    // while height stays 18.
    if (hasFace && OutputDeviceCode != 0 && exportStrokes)
        layout.stroke = layout.height * kOutlineStrokeRatio;
    layout.width = layout.stroke / 30.0f * 27.0f;
    // Lines stand two character widths apart on the screen and in stroke exports, otherwise 1.2
    // widths: 18 against 10.8 for a stroke height of 10.
    layout.pitch = OutputDeviceCode == 0 || exportStrokes ? layout.width * 2.0f : layout.width * 1.2f;
    return layout;
}

// Where line k starts, shifted back by its justification.
void LineStart(float x, float y, float co, float si, int32_t k, float pitch, float shift, float& xk, float& yk)
{
    // World y points up, so at angle 0 line k starts at y - k * pitch and at angle 90 at x + k *
    // pitch. The shift runs back along the writing direction.
    xk = x + static_cast<float>(k) * pitch * si - shift * co;
    yk = y - static_cast<float>(k) * pitch * co - shift * si;
}

int32_t Count(std::string_view line) { return static_cast<int32_t>(line.size()); }

// Walks the strokes of a line: segment(x1, y1, x2, y2, first piece of its character or after a
// move, ends at the last point of the last character). Stops at a glyph the font lacks.
template <typename Segment>
void WalkStrokes(float co, float si, float q, float slant, float x, float y, int32_t font, std::string_view line,
                 Segment&& segment, float& penX, float& penY)
{
    // Glyph points count in thirtieths of the text height, and a character cell is 27 of them
    // wide: at height 10 one unit is 0.333 and each character moves on by 9. LayoutOf and the
    // caret repeat this 27/30 ratio and must change with it.
    const float advance = q * 27.0f / 30.0f;
    const float unit = q / 30.0f;
    const float shear = slant != 0.0f ? TanDegF(slant) : 0.0f;
    // Font 0 stands for font 1. A negative number goes through unchanged, GetStrokeGlyph refuses
    // it, and nothing is drawn.
    const int32_t fontNumber = font == 0 ? 1 : font;
    penX = x;
    penY = y;
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        // The detour through unsigned char keeps codes above 127 positive where char is signed;
        // GetStrokeGlyph would refuse a negative index.
        const int32_t code = static_cast<unsigned char>(line[i]);
        int32_t count = 0;
        const StrokePoint* points = nullptr;
        if (!GetStrokeGlyph(fontNumber, code, count, points))
            return;
        const float ox = x + static_cast<float>(i) * advance * co;
        const float oy = y + static_cast<float>(i) * advance * si;
        bool startPiece = true;
        for (int32_t p = 0; p < count; ++p)
        {
            const float gx = static_cast<float>(points[p].x) * unit;
            const float gy = static_cast<float>(points[p].y) * unit;
            // The slant is applied in glyph space before the rotation, so it moves a point in
            // proportion to its height above the baseline and leaves the baseline itself in place.
            const float vx = gx - shear * gy;
            const float vy = gy;
            const float px = ox + vx * co - vy * si;
            const float py = oy + vx * si + vy * co;
            // Code '1' moves the pen without drawing; any other code draws from the previous point
            // to this one.
            if (points[p].code == '1')
                startPiece = true;
            else
            {
                const bool last = i + 1 == line.size() && p + 1 == count;
                segment(penX, penY, px, py, startPiece, last);
                startPiece = false;
            }
            // The pen position outlives the glyph, so a glyph that does not begin with a move is
            // joined to the end of the one before it. After the walk the caller finds the last
            // point reached in penX and penY.
            penX = px;
            penY = py;
        }
    }
}

// As StrokePath passes them, endFlag is 0 on the piece that opens the text's path, 1 on the
// following pieces and 2 on the one that ends it; startFlag is 1 where a new character or a move
// breaks the line.
void SendPathPiece(float x1, float y1, float x2, float y2, int32_t startFlag, int32_t endFlag)
{
    const int32_t pen = GetOutputSettings().currentPen;
    if (OutputDeviceCode == 10)
        AiStrokePath(x1, y1, x2, y2, pen, startFlag, endFlag, 1);
    else
        PsStrokePath(x1, y1, x2, y2, pen, startFlag, endFlag);
}

// The strokes as one PostScript or Illustrator path per text. A text whose only stroke ends it
// still opens its path first, then closes it with a zero-length piece.
void StrokePath(float co, float si, float q, float slant, float x, float y, int32_t font, std::string_view line)
{
    bool opened = false;
    bool closed = false;
    float penX = 0.0f;
    float penY = 0.0f;
    WalkStrokes(
        co, si, q, slant, x, y, font, line,
        [&](float x1, float y1, float x2, float y2, bool start, bool last) {
            if (!opened)
            {
                SendPathPiece(x1, y1, x2, y2, 1, 0);
                opened = true;
                return;
            }
            SendPathPiece(x1, y1, x2, y2, start ? 1 : 0, last ? 2 : 1);
            closed = last;
        },
        penX, penY);
    // A text that ends in a glyph without points, on a move or at a glyph the font lacks never
    // reports a last segment either, so its path is also ended here, at the final pen position.
    if (opened && !closed)
        SendPathPiece(penX, penY, penX, penY, 1, 2);
}

void Strokes(CDC* dc, const CEG* engine, float co, float si, float q, float slant, float x, float y, int32_t font,
             std::string_view line, bool screenOnly)
{
    float penX = 0.0f;
    float penY = 0.0f;
    WalkStrokes(
        co, si, q, slant, x, y, font, line,
        [&](float x1, float y1, float x2, float y2, bool, bool) {
            // The caret and DrawStrokeTextScreen ask for the screen directly; the other strokes go
            // through DrawSegment.
            if (screenOnly)
                DrawLineScreen(dc, engine, x1, y1, x2, y2);
            else
                DrawSegment(dc, engine, x1, y1, x2, y2);
        },
        penX, penY);
}

// The record of one line on the formats that carry texts; false when the code takes strokes.
bool SendTextRecord(CDC* dc, float co, float si, float q, float slant, float x, float y, std::string_view line)
{
    const OutputSettings& settings = GetOutputSettings();
    const int32_t pen = settings.currentPen;
    const float angle = AngleOf(co, si);
    switch (OutputDeviceCode)
    {
    case 1:
        HpglLabel(x, y, q * settings.plotScale, angle, slant, line);
        return true;
    case 3:
        Cf2Text(x, y, q, angle, line, pen);
        return true;
    case 4:
        PsText(x, y, q, angle, line, pen);
        return true;
    case 5:
    case 9:
    case 12:
        DxfStrokeText(x, y, q, angle, line, pen);
        return true;
    case 6:
        NFormatText(x, y, q, angle, line, pen);
        return true;
    case 13:
        Ddes2Text(x, y, q, angle, line);
        return true;
    case 7:
        if (dc)
        {
            TextFont courier;
            courier.face = "Courier New";
            // Both truncations count: a q of 7.9 becomes 7 and gives a font height of 14, not 15.
            courier.height = OutputText::TruncToInt(2.0 * OutputText::TruncToInt(q));
            const TextFont previous = dc->SelectFont(courier);
            // The line stands on its point.
            const int32_t align = dc->SetTextAlign(TA_BASELINE);
            const int32_t background = dc->SetBkMode(TRANSPARENT);
            // Device y runs downwards, so y is taken from plotScale. Without a device context
            // nothing is written, yet the line still counts as handled and does not fall back to
            // strokes.
            dc->TextOut(OutputText::TruncToInt(x), OutputText::TruncToInt(settings.plotScale - y), line);
            dc->SetBkMode(background);
            dc->SetTextAlign(align);
            dc->SelectFont(previous);
        }
        return true;
    case 10:
    // Code 10 does have a text record, but DrawTextLines sends it itself through AiText; a line
    // that arrives here becomes a path in StrokePath.
    case 11:
        return false;
    default:
        // Codes without a case count as handled, so their lines are not drawn as strokes.
        return true;
    }
}

// A label of the main text on the screen, beside its point.
void ScreenLabel(CDC& dc, const CEG& engine, float co, int32_t font, float x, float y, std::string_view line)
{
    // The limit of 0.7 lies just past 45 degrees: at 45 the cosine is 0.707 and the label stays
    // level, 4 pixels above its point; at 46 it is 0.695 and the label is turned by 90 degrees, 4
    // pixels to the left.
    const bool steep = std::fabs(co) <= 0.7f;
    const int32_t dx = steep ? -4 : 0;
    const int32_t dy = steep ? 0 : -4;
    // Only font -1 takes the colour of the current pen; other negative fonts keep the text colour
    // already set in the device context.
    if (font == -1)
        dc.SetTextColor(GetSolidPen(GetOutputSettings().currentPen, 0).GetColour());
    TextFont label;
    label.face = "Arial";
    label.escapement = steep ? 900 : 0;
    const TextFont previous = dc.SelectFont(label);
    const int32_t align = dc.SetTextAlign(TA_CENTER | TA_BASELINE);
    const int32_t background = dc.SetBkMode(TRANSPARENT);
    dc.TextOut(DeviceOffset(engine.WorldToDeviceX(x), dx), DeviceOffset(engine.WorldToDeviceY(y), dy), line);
    dc.SetBkMode(background);
    dc.SetTextAlign(align);
    dc.SelectFont(previous);
}

// Gives the height strokes are drawn at. On HPGL zero and negative heights, size codes included,
// take the profile's height; elsewhere ResolveTextHeight interprets them.
float StrokeHeight(const CEG* engine, float height)
{
    if (height > 0.0f)
        return height;
    if (IsHpgl())
        return static_cast<float>(HpglTextHeight());
    return ResolveTextHeight(engine, height);
}

void DrawOneStrokeLine(CDC* dc, const CEG* engine, float co, float si, float q, float slant, float x, float y,
                       int32_t font, std::string_view line)
{
    if (line.empty())
        return;
    const int32_t code = OutputDeviceCode;
    // The record is tried first, and only a false from SendTextRecord lets the line go on to
    // strokes. With textExport set, or on the screen, the record is skipped altogether.
    if (code != 0 && !GetOutputSettings().textExport && SendTextRecord(dc, co, si, q, slant, x, y, line))
        return;
    // Negative fonts have no strokes: their line appears only as a label, and only when both a
    // device context and an engine are present.
    if (font < 0)
    {
        if (dc && engine)
            ScreenLabel(*dc, *engine, co, font, x, y, line);
        return;
    }
    // These two formats want the whole line as one connected path, so they need the start and end
    // flags that Strokes ignores.
    if (code == 4 || code == 10)
        StrokePath(co, si, q, slant, x, y, font, line);
    else
        Strokes(dc, engine, co, si, q, slant, x, y, font, line, false);
}

bool TrueTypeOnScreen(std::string_view faceName) { return OutputDeviceCode == 0 && !faceName.empty(); }

// The outline font of a text: its height in pixels from the given height (a size code resolved
// first), at least 1.
TextFont OutlineFont(const CEG& engine, float height, float angle, float slant, std::string_view faceName,
                     int32_t weight, int32_t underline, bool turned)
{
    TextFont font;
    font.face = std::string(faceName);
    const float given = height > 0.0f ? height : ResolveTextHeight(&engine, height);
    // The floor of 1 matters at small zooms, where the height in pixels can round down to 0, a
    // value that Windows fonts read as a request for the default size.
    font.height = std::max(engine.WorldToDeviceLength(given), 1);
    // Escapement counts tenths of a degree, so 30 degrees becomes 300. DrawTextFrame asks for an
    // unturned font because it measures the text level and rotates the box itself.
    font.escapement = turned ? OutputText::TruncToInt(10.0f * angle) : 0;
    font.weight = weight;
    font.italic = slant != 0.0f ? 1 : 0;
    font.underline = underline;
    return font;
}

// An outline-font text on the screen: each line at its mapped point with the alignment of its
// justification, each further line one font height further along angle - 90.
void DrawOutlineLines(CDC& dc, const CEG& engine, const std::vector<std::string_view>& lines, float x, float y,
                      float height, float angle, float slant, int32_t justification, std::string_view faceName,
                      int32_t weight, int32_t underline)
{
    const int32_t align = justification == 2   ? TA_CENTER | TA_BASELINE
                          : justification == 3 ? TA_RIGHT | TA_BASELINE
                                               : TA_LEFT | TA_BASELINE;
    const TextFont previousFont =
        dc.SelectFont(OutlineFont(engine, height, angle, slant, faceName, weight, underline, true));
    const int32_t previousAlign = dc.SetTextAlign(align);
    const int32_t background = dc.SetBkMode(TRANSPARENT);
    // The empty string serves only to read the ascent and descent of the selected font, so the
    // font must be selected before this call. Their sum, taken back to world units, is the line
    // spacing.
    const TextExtent extent = dc.MeasureText("");
    const float advance = engine.DeviceToWorldLength(static_cast<float>(extent.ascent + extent.descent));
    const float down = (angle - 90.0f) * kDegToRad;
    for (std::size_t k = 0; k < lines.size(); ++k)
    {
        const float xk = x + static_cast<float>(k) * advance * std::cos(down);
        const float yk = y + static_cast<float>(k) * advance * std::sin(down);
        dc.TextOut(engine.WorldToDeviceX(xk), engine.WorldToDeviceY(yk), lines[k]);
    }
    dc.SetBkMode(background);
    dc.SetTextAlign(previousAlign);
    dc.SelectFont(previousFont);
}
} // namespace

// Turns a given height into a usable one. Positive heights pass unchanged, 0 on an output device
// takes the profile's height, and the rest starts from the default text height in pixels, scaled
// by the size code.
float ResolveTextHeight(const CEG* engine, float height)
{
    if (height > 0.0f)
        return height;
    if (height == 0.0f && OutputDeviceCode != 0)
        return PlotterTextHeight();
    const float base = static_cast<float>(GetKernelState().defaultTextHeight);
    float pixels = base;
    // The codes are -999 to -990; a height read from a file may lie far beyond what an int holds.
    if (height <= -990.0f && height > -1000.0f)
    {
        // The cast drops the fraction, so -999.5 counts as -999. Codes without a case, such as
        // -996, keep the default height. With a default of 12, -997 gives 8 and -995 gives 48.
        switch (static_cast<int32_t>(height))
        {
        case -999:
            pixels = base / 2.0f;
            break;
        case -998:
            pixels = base * 1.2f;
            break;
        case -997:
            pixels = base * 2.0f / 3.0f;
            break;
        case -995:
            pixels = base * 4.0f;
            break;
        case -994:
            pixels = base * 1.75f;
            break;
        case -993:
            pixels = base * 0.85f;
            break;
        default:
            break;
        }
    }
    // With an engine the pixels are cut to a whole number before the conversion, so 10.2 is
    // converted as 10; without one the pixel value itself is returned. A result of zero or less is
    // replaced by 10, which keeps later sizes from collapsing.
    const float result =
        engine ? engine->DeviceToWorldLength(static_cast<float>(static_cast<int32_t>(pixels))) : pixels;
    return result <= 0.0f ? 10.0f : result;
}

// Distance from the text's point back to the start of a line: 2 centres, 3 aligns right, anything
// else aligns left. Ten characters of width 9 give 45, 90 and 0.
float GetJustifyOffset(int32_t justification, int32_t count, float width)
{
    if (justification == 2)
        return static_cast<float>(count) * width * 0.5f;
    if (justification == 3)
        return static_cast<float>(count) * width;
    return 0.0f;
}

// Splits at each carriage return and swallows one line feed directly after it; a line feed alone
// does not split. "A\r\nB\r" gives "A", "B" and an empty line. The result holds at least one line,
// which the caret and frame code rely on, and its views point into text, so the caller must keep
// that alive.
std::vector<std::string_view> SplitTextLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (;;)
    {
        const std::size_t cr = text.find('\r');
        if (cr == std::string_view::npos)
        {
            lines.push_back(text);
            return lines;
        }
        lines.push_back(text.substr(0, cr));
        text.remove_prefix(cr + 1);
        if (!text.empty() && text[0] == '\n')
            text.remove_prefix(1);
    }
}

// Computes the two ends of the baseline of a single line of count characters. At height 10 and
// angle 0, four right-justified characters have a shift and a length of 36, so the line runs from
// x - 36 to x.
void StrokeTextBaseline(const CEG* engine, float x, float y, float height, float angle, int32_t count,
                        int32_t justification, float& x1, float& y1, float& x2, float& y2)
{
    const float h = ResolveTextHeight(engine, height);
    const float advance = h / 30.0f * 27.0f;
    const float shift = GetJustifyOffset(justification, count, advance);
    const float co = CosDegF(angle);
    const float si = SinDegF(angle);
    const float length = static_cast<float>(count) * advance;
    x1 = x - shift * co;
    y1 = y - shift * si;
    x2 = x1 + length * co;
    y2 = y1 + length * si;
}

void SelectTextPen(CDC* dc, int32_t pen, int32_t colourOnly)
{
    OutputSettings& settings = GetOutputSettings();
    switch (OutputDeviceCode)
    {
    case 1:
        // For this code currentPen holds 100 times the pen, so pen 3 is kept as 300; the select
        // command goes out only when that value changes.
        if (settings.currentPen != 100 * pen)
            HpglSelectTextPen(pen);
        settings.currentPen = 100 * pen;
        return;
    case 11:
        if (settings.currentPen != pen)
            HpglSelectPenPlain(8);
        settings.currentPen = 8;
        return;
    case 0:
        break;
    default:
        // Nothing is sent here: the pen is only remembered, at least 1, and reaches the output
        // later as an argument of the text writers.
        settings.currentPen = pen < 1 ? 1 : pen;
        return;
    }
    const int32_t number = pen < 1 ? 1 : pen;
    settings.currentPen = number;
    KernelState& kernel = GetKernelState();
    // The pen number is already stored at this point, so a call without a device context still
    // changes the pen for what follows.
    if (!dc)
        return;
    dc->SetMapMode(MM_TEXT);
    dc->SetBkMode(TRANSPARENT);
    const CPen& solid = GetSolidPen(number, kernel.printing ? 1 : 0);
    if (colourOnly)
        dc->SetTextColor(solid.GetColour());
    else
        dc->SelectPen(solid);
    kernel.currentColour = solid.GetColour();
}

void DrawTextLines(CDC* dc, const CEG* engine, std::string_view text, float x, float y, float height, float angle,
                   float slant, int32_t justification, int32_t font, std::string_view faceName, int32_t weight,
                   int32_t underline)
{
    const int32_t code = OutputDeviceCode;
    // The engine is needed for every code, the device context only for the screen; from here on dc
    // may be null when the output goes to a device.
    if (!engine || (code == 0 && !dc))
        return;
    const bool hasFace = !faceName.empty();
    const Layout layout = LayoutOf(engine, height, hasFace);
    const float co = CosDegF(angle);
    const float si = SinDegF(angle);
    const std::vector<std::string_view> lines = SplitTextLines(text);
    const int32_t exportStrokes = GetOutputSettings().textExport;
    if (TrueTypeOnScreen(faceName))
    {
        DrawOutlineLines(*dc, *engine, lines, x, y, height, angle, slant, justification, faceName, weight, underline);
        return;
    }
    // The cutting tables' record of an outline text takes its cap height.
    const float recordHeight = code == 3 && hasFace ? layout.height * 0.5f : layout.height;
    const int32_t pen = GetOutputSettings().currentPen;
    const KernelState& kernel = GetKernelState();
    for (std::size_t index = 0; index < lines.size(); ++index)
    {
        const std::string_view line = lines[index];
        const int32_t k = static_cast<int32_t>(index);
        float xk = 0.0f;
        float yk = 0.0f;
        // DxfText receives the justification as an argument, so this start stays unshifted; a
        // shift here as well would apply it twice.
        if (code == 5)
            LineStart(x, y, co, si, k, layout.pitch, 0.0f, xk, yk);
        else
            LineStart(x, y, co, si, k, layout.pitch, GetJustifyOffset(justification, Count(line), layout.width), xk,
                      yk);
        // Codes 2, 6, 8, 14 and 15 end here whatever textExport says, and of these only 6 writes
        // something. Codes 3, 5, 10 and 13 write their record only without stroke export; the
        // others continue to DrawStrokeText.
        const bool records = code == 2 || code == 6 || code == 8 || code == 14 || code == 15 ||
                             (!exportStrokes && (code == 3 || code == 5 || code == 10 || code == 13));
        if (records)
        {
            switch (code)
            {
            case 3:
                Cf2Text(xk, yk, recordHeight, angle, line, pen);
                break;
            case 6:
                NFormatText(xk, yk, layout.height, angle, line, pen);
                break;
            case 10:
                AiText(xk, yk, layout.height, angle, line, pen);
                break;
            case 13:
                Ddes2Text(xk, yk, layout.height, angle, line);
                break;
            case 5:
                DxfText(xk, yk, layout.height, angle, line, pen, justification);
                break;
            default:
                break;
            }
            continue;
        }
        if (code == 0 && kernel.clipOn)
        {
            // Skips a line on the screen when its baseline, from its start over all its
            // characters, cannot cross the clip rectangle. With 10 characters of width 9 the
            // tested segment is 90 long.
            const float length = static_cast<float>(Count(line)) * layout.width;
            const DevicePoint a{engine->WorldToDeviceX(xk), engine->WorldToDeviceY(yk)};
            const DevicePoint b{engine->WorldToDeviceX(xk + length * co), engine->WorldToDeviceY(yk + length * si)};
            if (!SegmentMayCrossRect(a, b, kernel.clipRect))
                continue;
        }
        DrawStrokeText(dc, engine, co, si, layout.stroke, slant, xk, yk, font, line);
    }
}

void DrawStrokeText(CDC* dc, const CEG* engine, float co, float si, float height, float slant, float x, float y,
                    int32_t font, std::string_view line)
{
    const float q = StrokeHeight(engine, height);
    // Only dimension parts still hold a carriage return here: the rest goes one line below.
    const float pitch = q * 27.0f / 30.0f * 2.0f;
    const std::vector<std::string_view> lines = SplitTextLines(line);
    for (std::size_t k = 0; k < lines.size(); ++k)
    {
        float xk = 0.0f;
        float yk = 0.0f;
        LineStart(x, y, co, si, static_cast<int32_t>(k), pitch, 0.0f, xk, yk);
        DrawOneStrokeLine(dc, engine, co, si, q, slant, xk, yk, font, lines[k]);
    }
}

// Draws one line on the screen whatever the output code is. Unlike DrawStrokeText it does not
// split at carriage returns and has no label for negative fonts, which draw nothing here.
void DrawStrokeTextScreen(CDC* dc, const CEG* engine, float co, float si, float height, float slant, float x, float y,
                          int32_t font, std::string_view line)
{
    if (!dc || !engine || line.empty())
        return;
    const float q = height > 0.0f ? height : ResolveTextHeight(engine, height);
    Strokes(dc, engine, co, si, q, slant, x, y, font, line, true);
}

// With a face, frame chooses between the two: zero draws the text, any other value draws only the
// box around it. Without a face the flag is not looked at and the strokes are drawn.
void DrawTextFrame(CDC* dc, const CEG* engine, std::string_view text, float x, float y, float height, float angle,
                   float slant, int32_t justification, int32_t font, std::string_view faceName, int32_t weight,
                   int32_t underline, int32_t frame)
{
    if (!dc || !engine)
        return;
    const std::vector<std::string_view> lines = SplitTextLines(text);
    const float co = CosDegF(angle);
    const float si = SinDegF(angle);
    if (!faceName.empty())
    {
        if (!frame)
        {
            DrawOutlineLines(*dc, *engine, lines, x, y, height, angle, slant, justification, faceName, weight,
                             underline);
            return;
        }
        const TextFont previous =
            dc->SelectFont(OutlineFont(*engine, height, angle, slant, faceName, weight, underline, false));
        const TextExtent metrics = dc->MeasureText("");
        const float ascent = engine->DeviceToWorldLength(static_cast<float>(metrics.ascent));
        const float descent = engine->DeviceToWorldLength(static_cast<float>(metrics.descent));
        const float line = ascent + descent;
        int32_t widest = 0;
        for (std::string_view l : lines)
            widest = std::max(widest, dc->MeasureText(l).width);
        // The font is needed only for measuring, so it is put back before the box is drawn.
        dc->SelectFont(previous);
        const float width = engine->DeviceToWorldLength(static_cast<float>(widest));
        const float n = static_cast<float>(lines.size() - 1);
        const float shift = justification == 2 ? width / 2.0f : justification == 3 ? width : 0.0f;
        // p0 lies below the last baseline by the descent and p1 above the first by the ascent,
        // both at the left edge. With two lines, ascent 8, descent 2 and angle 0, they are at y -
        // 12 and y + 8, a box 20 high.
        const float p0x = x + (n * line + descent) * si - shift * co;
        const float p0y = y - (n * line + descent) * co - shift * si;
        const float p1x = x - ascent * si - shift * co;
        const float p1y = y + ascent * co - shift * si;
        const float wx = width * co;
        const float wy = width * si;
        DrawLineScreen(dc, engine, p0x, p0y, p1x, p1y);
        DrawLineScreen(dc, engine, p1x, p1y, p1x + wx, p1y + wy);
        DrawLineScreen(dc, engine, p1x + wx, p1y + wy, p0x + wx, p0y + wy);
        DrawLineScreen(dc, engine, p0x + wx, p0y + wy, p0x, p0y);
        return;
    }
    const float q = ResolveTextHeight(engine, height);
    const float width = q * 27.0f / 30.0f;
    for (std::size_t k = 0; k < lines.size(); ++k)
    {
        float xk = 0.0f;
        float yk = 0.0f;
        LineStart(x, y, co, si, static_cast<int32_t>(k), width * 2.0f,
                  GetJustifyOffset(justification, Count(lines[k]), width), xk, yk);
        DrawStrokeTextScreen(dc, engine, co, si, q, slant, xk, yk, font, lines[k]);
    }
}

// Places the caret after the last line with the stroke font's widths; the face, weight and
// underline are accepted but not used. A text that ends in a carriage return has an empty last
// line, so the caret moves to the start of the next line.
void DrawTextCaret(CDC* dc, const CEG* engine, std::string_view text, float x, float y, float height, float angle,
                   float slant, int32_t justification, int32_t font, std::string_view, int32_t, int32_t)
{
    if (!dc || !engine)
        return;
    const float q = ResolveTextHeight(engine, height);
    const float width = q * 27.0f / 30.0f;
    const float co = CosDegF(angle);
    const float si = SinDegF(angle);
    const std::vector<std::string_view> lines = SplitTextLines(text);
    const int32_t k = static_cast<int32_t>(lines.size() - 1);
    float xk = 0.0f;
    float yk = 0.0f;
    LineStart(x, y, co, si, k, width * 2.0f, GetJustifyOffset(justification, Count(lines.back()), width), xk, yk);
    DrawStrokeCaret(dc, engine, co, si, q, slant, xk, yk, font, lines.back());
}

void DrawStrokeCaret(CDC* dc, const CEG* engine, float co, float si, float height, float slant, float x, float y,
                     int32_t font, std::string_view line)
{
    if (!dc || !engine)
        return;
    const float q = height > 0.0f ? height : ResolveTextHeight(engine, height);
    // The caret is the font's own "|" glyph, drawn one cell width per character past the start:
    // after 5 characters at height 10 it stands 45 along the line.
    const float advance = static_cast<float>(Count(line)) * q * 27.0f / 30.0f;
    Strokes(dc, engine, co, si, q, slant, x + advance * co, y + advance * si, font, "|", true);
}
