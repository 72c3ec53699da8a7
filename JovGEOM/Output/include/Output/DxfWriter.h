#pragma once

#include <cstdint>
#include <string_view>

// ASCII DXF records in four layer variants: named layers per line type (device code 5), profile
// polylines (8), letter layers A to M per drawing layer (9) and the layers COUPE, PLI and NORMAL
// (12). Coordinates are world millimetres; pen is the line type. Texts and layer names lose
// their line breaks, which would split a group's value.

void DxfLine(float x1, float y1, float x2, float y2, int32_t pen);
// A LINE with z values; no primitive draws one yet.
void DxfLine3D(float x1, float y1, float z1, float x2, float y2, float z2, int32_t pen);
void DxfPoint(float x, float y, int32_t pen);
// An arc from (x1, y1) by sweep degrees around (cx, cy); a CIRCLE from 359.5 degrees on.
void DxfArc(float cx, float cy, float x1, float y1, float x2, float y2, float sweep, int32_t pen);
// Texts (nothing for codes 9 and 12); angle in degrees, justification 1 to 3.
void DxfStrokeText(float x, float y, float height, float angle, std::string_view text, int32_t pen);
void DxfText(float x, float y, float height, float angle, std::string_view text, int32_t pen, int32_t justification);

// A closed polyline of a profile: its elements arrive in order, each in either direction, and
// are chained into vertices.
void DxfPolylineBegin(int32_t pen);
void DxfPolylineVertex(float x1, float y1, float x2, float y2, int32_t pen);
void DxfPolylineArc(float cx, float cy, float x1, float y1, float x2, float y2, float radius, float startAngle,
                    float sweep, int32_t pen);
// Writes an element still held back (a polyline of one element), then the end of the polyline.
void DxfPolylineEnd(int32_t pen);

// The drawing layer whose entities follow, for the letter-layer variant (code 9).
void SetDxfLayerLetter(int32_t index);

// Header and trailer, called by the plot set-up; the header reads the layer names.
void DxfWriteHeader(const float box[4], uint16_t code);
void DxfWriteTrailer();
