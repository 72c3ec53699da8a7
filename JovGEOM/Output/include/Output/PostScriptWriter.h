#pragma once

#include <cstdint>
#include <string_view>

// Records of the Illustrator-style EPS files (requested codes 4, 10, 14, drawn with device code
// 10) and of the plain EPS file (requested 15, drawn with code 4). Coordinates are world
// millimetres, written in points. Texts and names go into PostScript strings escaped.

void AiLine(float x1, float y1, float x2, float y2, int32_t pen);
void AiBezier(float sx, float sy, float ex, float ey, float c1x, float c1y, float c2x, float c2y, int32_t pen);
// One segment of a stroked path: endFlag 0 starts it (with the style), 1 continues it, 2 ends it.
void AiStrokePath(float x1, float y1, float x2, float y2, int32_t pen, int32_t startFlag, int32_t endFlag,
                  int32_t thinFlag);
// Only the style of the pen: Illustrator files carry no texts.
void AiText(float x, float y, float height, float angle, std::string_view text, int32_t pen);
void PsLine(float x1, float y1, float x2, float y2, int32_t pen);
void PsBezier(float sx, float sy, float ex, float ey, float c1x, float c1y, float c2x, float c2y, int32_t pen);
void PsStrokePath(float x1, float y1, float x2, float y2, int32_t pen, int32_t startFlag, int32_t endFlag);
void PsText(float x, float y, float height, float angle, std::string_view text, int32_t pen);
// An elliptic arc (angles in degrees, counter-clockwise for a positive sweep) as cubic pieces of
// at most 91 degrees with the kernel's current pen, through AiBezier (aiFlag set) or PsBezier.
void OutputEllipseArcBezier(float cx, float cy, float rotation, float majorRadius, float sweep, float startAngle,
                            float axisRatio, int32_t aiFlag);

// The layer records of a line type.
void AiBeginLayer(int32_t lineType);
// The "DIECUT" layer around the line-type layers, when "Preferences"/"AiTopLayer" is 1.
void WriteAiTopLayer(int32_t closing);
// Copies the prolog file ("Preferences"/"AiPrologFile", by default the shipped Resource_AI5.txt)
// whole, then a newline. A prolog that is missing, empty or unreadable fails the open output
// (OutputFail, with the reason) and gives false.
bool InsertAiProlog();

// Set-ups and trailers, called by the plot set-up. The Illustrator header replaces box (mm)
// with the enlarged box in points.
void AiWriteHeader(float box[4], uint16_t requestedCode);
void PsWriteHeader(const float box[4]);
void AiWriteTrailer();
void PsWriteTrailer();
