// Stand-in for the dimension metrics, arrows and value texts until they land in Output/: the
// same rules, kept small; removed when the real ones are merged.
#include "CoteSupport.h"

#include <Geometry/MathFunctions.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/KernelState.h>
#include <Output/OutputDeviceCode.h>

#include "OutputProfile.h"

#include <algorithm>
#include <cstdio>

namespace
{
CoteMetricsValues g_metrics;
int32_t g_marker = 0;

// screenRule keeps the pixel size even while a device code is active. The length is cut to whole
// pixels before the conversion, so 7.5 counts as 7; without an engine the screen barb is 0.
float BarbLength(const CEG* engine, bool screenRule)
{
    if (!screenRule && OutputDeviceCode != 0)
        return static_cast<float>(OutputProfile::Number("Traceur", "texte", "10"));
    return engine ? engine->DeviceToWorldLength(static_cast<float>(static_cast<int32_t>(g_metrics.arrowLength))) : 0.0f;
}

void Arrow(CDC* dc, const CEG* engine, float x, float y, float angle, float length, bool shaft, bool screen)
{
    // Refreshing here lets a changed default text height act on the next arrow; it also resets a
    // positive marker to 0.
    InitCoteMetrics();
    const float tx = x + CosDegF(angle) * length;
    const float ty = y + SinDegF(angle) * length;
    const auto line = [&](float x1, float y1, float x2, float y2) {
        if (screen)
            DrawLineScreen(dc, engine, x1, y1, x2, y2);
        else
            DrawSegment(dc, engine, x1, y1, x2, y2);
    };
    if (shaft)
        line(x, y, tx, ty);
    float b = BarbLength(engine, screen);
    // Barbs too long for the arrow open beyond its tip: with b = 10, a length of 12 flips them
    // (12.5 > 12) and 13 does not.
    if (1.25f * b > length)
        b = -b;
    line(tx, ty, tx - CosDegF(angle - 15.0f) * b, ty - SinDegF(angle - 15.0f) * b);
    line(tx, ty, tx - CosDegF(angle + 15.0f) * b, ty - SinDegF(angle + 15.0f) * b);
}
} // namespace

void InitCoteMetrics()
{
    const float h = static_cast<float>(GetKernelState().defaultTextHeight);
    // The values follow the member order of CoteMetricsValues: a height of 20 gives 20, 18, 15 and
    // 20.
    g_metrics = {h, h * 27.0f / 30.0f, h * 0.75f, h};
    // Zero and negative markers are kept.
    if (g_marker > 0)
        g_marker = 0;
}

const CoteMetricsValues& GetCoteMetrics() { return g_metrics; }
int32_t& CoteTextMarker() { return g_marker; }

void DrawArrow(CDC* dc, const CEG* engine, float x, float y, float angle, float length)
{
    Arrow(dc, engine, x, y, angle, length, true, false);
}
void DrawArrowHead(CDC* dc, const CEG* engine, float x, float y, float angle, float length)
{
    Arrow(dc, engine, x, y, angle, length, false, false);
}
void DrawArrowScreen(CDC* dc, const CEG* engine, float x, float y, float angle, float length)
{
    Arrow(dc, engine, x, y, angle, length, true, true);
}
void DrawArrowHeadScreen(CDC* dc, const CEG* engine, float x, float y, float angle, float length)
{
    Arrow(dc, engine, x, y, angle, length, false, true);
}

float FormatCoteValue(float value, float scale, int32_t decimals, std::string& text)
{
    float d = scale == 0.0f ? 1.0f : scale;
    if (OutputProfile::Int("Preferences", "conv_unit", 0) == 1)
        d *= 25.4f;
    float v = d > 0.0f ? value / d : value;
    v = RoundToDecimals(-decimals, v);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(v));
    // The length is measured in the buffer because snprintf returns the uncut length, and a very
    // large float needs more than 32 characters. At most nine are kept.
    std::string s(buffer, std::min<std::size_t>(std::char_traits<char>::length(buffer), 9));
    std::size_t cut = s.find(".000");
    // The separator follows the C locale, so a comma is tried too.
    if (cut == std::string::npos)
        cut = s.find(",000");
    if (cut != std::string::npos)
        s.resize(cut);
    // Only zeros of a fraction go: "12.500" becomes "12.5", while "100", its ".000" already cut,
    // stays whole.
    if (s.find_first_of(".,") != std::string::npos)
        while (!s.empty() && s.back() == '0')
            s.pop_back();
    text = s;
    return v;
}

void FormatCoteTolerance(float value, float scale, int32_t decimals, std::string& text)
{
    // A value that rounds to 0 gets no plus sign.
    if (FormatCoteValue(value, scale, decimals, text) > 0.0f)
        text.insert(0, "+");
}

float MeasureCoteText(const CEG* engine, const std::string& main, const std::string& value, const std::string& lower,
                      const std::string& upper, const std::string& suffix)
{
    const float n =
        static_cast<float>(main.size() + value.size() + std::max(lower.size(), upper.size()) + suffix.size());
    // Output needs neither engine nor metrics: 8 characters at height 10 give 8 * 10 * 27 / 30 =
    // 72. The screen branch below refreshes the metrics and cuts the total, not each character, to
    // whole pixels.
    if (OutputDeviceCode != 0)
        return n * static_cast<float>(OutputProfile::Number("Traceur", "texte", "10")) * 27.0f / 30.0f;
    InitCoteMetrics();
    return engine ? engine->DeviceToWorldLength(static_cast<float>(static_cast<int32_t>(n * g_metrics.charWidth)))
                  : 0.0f;
}
