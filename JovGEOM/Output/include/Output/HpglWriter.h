#pragma once

#include <cstdint>
#include <string_view>

// HP-GL/2 (device code 1) and plain HP-GL (code 11) records. x and y are world millimetres;
// written coordinates are plotter units (times the HP-GL coordinate scale times 40), truncated
// integers for HP-GL/2 and decimals for plain HP-GL (plain flag set).

// The plotter pen and line thickness of line types 1 to 8 in section "Traceur": the pen number
// (from 1) under penKey, the thickness in hundredths of a millimetre under widthKey.
struct PlotterPenSetting
{
    const char* penKey;
    int32_t defaultPen;
    const char* widthKey;
};
constexpr int32_t kDefaultPlotterWidth = 35;
extern const PlotterPenSetting PlotterPenSettings[8];

// Pen, width and dash pattern of line type n (pens and widths only for line types 1 to 8).
void HpglSelectPen(int32_t lineType);
// As HpglSelectPen, always with a solid line.
void HpglSelectTextPen(int32_t lineType);
void HpglSelectPenPlain(int32_t pen);
void HpglLine(float x1, float y1, float x2, float y2, int32_t plain);
// Continues the line HpglLine started.
void HpglLineTo(float x, float y, int32_t plain);
// An arc from (x1, y1) by sweep degrees around (cx, cy), or the full circle.
void HpglArc(float cx, float cy, float x1, float y1, float x2, float y2, float sweep, int32_t plain);
// A stroked label; height in millimetres, angle in degrees; the slant is not written.
void HpglLabel(float x, float y, float height, float angle, float slant, std::string_view text);

// Header and trailer, called by the plot set-up.
void HpglWriteHeader();
void HpglWritePlainHeader();
void HpglWriteTrailer();
void HpglWritePlainTrailer();
