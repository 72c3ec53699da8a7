#pragma once

#include <cstdint>
#include <string_view>

// Records of the die-making formats CF2 (device code 3), DDES2 (code 13) and the "]" format
// (code 6). Coordinates are world millimetres; pen is the line type; count and width are the
// element's bridges (0 and 0 without bridges). Texts lose their line breaks (and "]" in the "]"
// format), which would end the record early.

void Cf2Line(float x1, float y1, float x2, float y2, int32_t pen, int32_t bridgeCount, float bridgeWidth);
void Cf2Arc(float cx, float cy, float x1, float y1, float x2, float y2, float sweep, int32_t pen, int32_t bridgeCount,
            float bridgeWidth);
void Cf2Text(float x, float y, float height, float angle, std::string_view text, int32_t pen);

void Ddes2Line(float x1, float y1, float x2, float y2, int32_t pen, int32_t bridgeCount, float bridgeWidth);
// signedRadius is negative for a clockwise arc.
void Ddes2Arc(float cx, float cy, float x1, float y1, float x2, float y2, float signedRadius, int32_t pen,
              int32_t bridgeCount, float bridgeWidth);
void Ddes2Text(float x, float y, float height, float angle, std::string_view text);

// Each "]" record takes the next record number.
void NFormatLine(float x1, float y1, float x2, float y2, int32_t pen, int32_t bridgeCount, float bridgeWidth);
void NFormatArc(float cx, float cy, float x1, float y1, float x2, float y2, float sweep, int32_t pen,
                int32_t bridgeCount, float bridgeWidth);
void NFormatText(float x, float y, float height, float angle, std::string_view text, int32_t pen);

// Set-ups (reading the pointage and line-code tables), headers and trailers, called by the plot
// set-up. box is (xmin, ymin, xmax, ymax).
void Cf2WriteHeader(const float box[4]);
void Cf2WriteTrailer();
void Ddes2WriteHeader();
void Ddes2WriteTrailer();
void NFormatWriteHeader(const float box[4]);
// Writes the trailer and the record count into the header (at most 99999, the width of its
// field).
void NFormatWriteTrailer();
