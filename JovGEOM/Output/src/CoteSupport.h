#pragma once

#include <cstdint>
#include <string>

class CDC;
class CEG;

// What the dimension drawing needs of the dimension metrics, arrows and value texts. The
// definitions in CoteSupportStandIn.cpp serve until the dimension metrics land in Output/;
// they then replace that file, with these same signatures.
struct CoteMetricsValues
{
    float textHeight = 10.0f; // pixels
    float charWidth = 9.0f;   // pixels
    float arrowLength = 7.5f; // pixels
    float textSize = 10.0f;   // pixels
};

void InitCoteMetrics();
const CoteMetricsValues& GetCoteMetrics();
// The dimension text-style marker: the font number the dimension texts are drawn with.
int32_t& CoteTextMarker();
void DrawArrow(CDC* dc, const CEG* engine, float x, float y, float angle, float length);
void DrawArrowHead(CDC* dc, const CEG* engine, float x, float y, float angle, float length);
void DrawArrowScreen(CDC* dc, const CEG* engine, float x, float y, float angle, float length);
void DrawArrowHeadScreen(CDC* dc, const CEG* engine, float x, float y, float angle, float length);
float FormatCoteValue(float value, float scale, int32_t decimals, std::string& text);
void FormatCoteTolerance(float value, float scale, int32_t decimals, std::string& text);
float MeasureCoteText(const CEG* engine, const std::string& main, const std::string& value, const std::string& lower,
                      const std::string& upper, const std::string& suffix);
