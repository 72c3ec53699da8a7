/*
 * Provides the sizes, arrows and value texts of dimensions. InitCoteMetrics derives the shared
 * pixel sizes from the kernel's default text height; the arrows and MeasureCoteText only read
 * them, so it has to run first, and again when that height changes. Screen sizes go from whole
 * pixels through the engine to world units, while plotted output, recognised by a non-zero
 * OutputDeviceCode, uses the profile's text height instead.
 */
#include <Output/CoteMetrics.h>

#include <Services/ProgramProfile.h>
#include <Geometry/MathFunctions.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/KernelState.h>
#include <Output/OutputDeviceCode.h>
#include <Profile/CProfile.h>
#include <Services/ProgramContextReset.h>

#include <algorithm>
#include <utility>

namespace
{
using LineFunction = int32_t (*)(CDC*, const CEG*, float, float, float, float);

// Off the screen a size in pixels means nothing: plotted output takes its text height instead.
float PlotTextHeight() { return static_cast<float>(GetProgramProfileReal("Traceur", "texte", "10")); }

float ScreenBarbLength(const CEG& engine)
{
    // Cut to whole pixels before the conversion: a default text height of 10 gives 7.5, hence 7
    // pixels, or 1.75 world units at 4 pixels per unit.
    return engine.DeviceToWorldLength(static_cast<float>(static_cast<int32_t>(GetCoteMetrics().arrowBarbLength)));
}

void Arrow(CDC* dc, const CEG* engine, float x, float y, float angleDeg, float length, bool shaft, bool screenOnly)
{
    if (!engine)
        return;
    const LineFunction line = screenOnly ? DrawLineScreen : DrawSegment;
    const float tipX = x + CosDegF(angleDeg) * length;
    const float tipY = y + SinDegF(angleDeg) * length;
    if (shaft)
        line(dc, engine, x, y, tipX, tipY);
    // A screen-only arrow keeps the pixel size even while a device code is active. In the test
    // below, a barb of 10 turns round at length 12 (12.5 > 12) but not at 13.
    float barb = !screenOnly && OutputDeviceCode != 0 ? PlotTextHeight() : ScreenBarbLength(*engine);
    // Too short an arrow for its barbs: they open beyond the tip instead of hiding the shaft.
    if (1.25f * barb > length)
        barb = -barb;
    for (const float side : {angleDeg - 15.0f, angleDeg + 15.0f})
        line(dc, engine, tipX, tipY, tipX - CosDegF(side) * barb, tipY - SinDegF(side) * barb);
}
} // namespace

CoteMetrics& GetCoteMetrics() { return ProgramContextPart<GetCoteMetrics>(); }

void InitCoteMetrics()
{
    const int32_t h = GetKernelState().defaultTextHeight;
    CoteMetrics& m = GetCoteMetrics();
    m.textHeight = static_cast<float>(h);
    m.charWidth = m.textHeight * 27.0f / 30.0f;
    m.constant = 2.0f;
    m.textSize = static_cast<float>(h);
    m.arrowBarbLength = static_cast<float>(h * 0.75);
    // Positive codes go back to 0; negative ones survive.
    if (m.textSizeCode > 0)
        m.textSizeCode = 0;
}

void DrawArrow(CDC* dc, const CEG* engine, float x, float y, float angleDeg, float length)
{
    Arrow(dc, engine, x, y, angleDeg, length, true, false);
}

void DrawArrowHead(CDC* dc, const CEG* engine, float x, float y, float angleDeg, float length)
{
    Arrow(dc, engine, x, y, angleDeg, length, false, false);
}

void DrawArrowScreen(CDC* dc, const CEG* engine, float x, float y, float angleDeg, float length)
{
    Arrow(dc, engine, x, y, angleDeg, length, true, true);
}

void DrawArrowHeadScreen(CDC* dc, const CEG* engine, float x, float y, float angleDeg, float length)
{
    Arrow(dc, engine, x, y, angleDeg, length, false, true);
}

float FormatCoteValue(float value, float scale, int32_t decimals, std::string& text)
{
    const int32_t conversion = GetProgramProfile().GetProfileInt("Preferences", "conv_unit", 0);
    // A scale of 0 counts as 1, and a negative divisor leaves the value unscaled. With the inch
    // conversion on, 50.8 at scale 1 shows as 2.
    float divisor = scale == 0.0f ? 1.0f : scale;
    if (conversion == 1)
        divisor = static_cast<float>(divisor * 25.4);
    float shown = divisor > 0.0f ? value / divisor : value;
    shown = RoundToDecimals(-decimals, shown);

    // The text grows with the value: a dimension read from a file may hold any number. Only the
    // decimals asked for are written: beyond them a large float shows noise (40000.1 as 40000.102).
    std::string formatted = FormatFixed(shown, decimals >= 0 && decimals < 3 ? decimals : 3);
    // With 2 decimals, "2.00" becomes "2." here and "2" after the next step.
    StripTrailingZeros(formatted);
    if (!formatted.empty() && formatted.back() == '.')
        formatted.pop_back();
    text = std::move(formatted);
    return shown;
}

void FormatCoteTolerance(float value, float scale, int32_t decimals, std::string& text)
{
    // The test uses the rounded value, so a tolerance that rounds to 0 gets no sign.
    if (FormatCoteValue(value, scale, decimals, text) > 0.0f)
        text.insert(text.begin(), '+');
}

float MeasureCoteText(const CEG* engine, std::string_view part1, std::string_view part2, std::string_view tolerance1,
                      std::string_view tolerance2, std::string_view part5)
{
    // Only the longer tolerance counts, as both share one width. Five characters at a plot height
    // of 10 give 5 * 10 * 27 / 30 = 45.
    const std::size_t n = part1.size() + part2.size() + std::max(tolerance1.size(), tolerance2.size()) + part5.size();
    if (OutputDeviceCode != 0)
        return static_cast<float>(static_cast<double>(n) * PlotTextHeight() * 27.0 / 30.0);
    if (!engine)
        return 0.0f;
    const float pixels = static_cast<float>(n) * GetCoteMetrics().charWidth;
    return engine->DeviceToWorldLength(static_cast<float>(static_cast<int32_t>(pixels)));
}

void StripTrailingZeros(std::string& text)
{
    // Without a separator the zeros are whole digits: "100" must not become "1".
    if (text.find_first_of(".,") == std::string::npos)
        return;
    const std::size_t last = text.find_last_not_of('0');
    text.erase(last == std::string::npos ? 0 : last + 1);
}
