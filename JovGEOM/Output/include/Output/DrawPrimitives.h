#pragma once

#include <Framework/CDC.h>

#include <cstdint>
#include <string_view>
#include <vector>

class CEG;
class CJovPoint;

// The primitives every entity, tool and view decoration draws through. Coordinates are world
// millimetres (y upward), angles degrees counter-clockwise. The target follows OutputDeviceCode:
// 0 the device context through the engine; 7 the device context in world units (x truncated,
// y measured down from the device y factor); every other code the writer of its file format,
// with world coordinates unchanged. The dispatching primitives accept a null context while the
// code is not 0; a null engine stops every primitive. Results only tell whether something was
// drawn. Main thread only.

// Makes pen (at least 1) current: on the screen the line pen of the screen or, while the kernel
// prints, the printer table; on HP-GL the pen change when the number differs.
int32_t SelectPen(CDC* dc, int32_t pen);

int32_t DrawLineScreen(CDC* dc, const CEG* engine, float x1, float y1, float x2, float y2);
// Code 8 (DXF polylines) writes nothing for a plain segment.
int32_t DrawSegment(CDC* dc, const CEG* engine, float x1, float y1, float x2, float y2);
// The die-making formats record the bridges; the screen culls by the kernel's clip.
int32_t DrawSegmentBridged(CDC* dc, const CEG* engine, float x1, float y1, float x2, float y2, int32_t bridgeCount,
                           float bridgeWidth);
// False when both points lie on one outer side of rect (right and bottom inside).
bool SegmentMayCrossRect(DevicePoint a, DevicePoint b, const DeviceRect& rect);
// (x1, y1) and (x2, y2) are the arc's start and end points; a negative sweep runs clockwise.
int32_t DrawArc(CDC* dc, const CEG* engine, float x1, float y1, float x2, float y2, float cx, float cy, float radius,
                float start, float sweep, int32_t bridgeCount, float bridgeWidth);
// Screen only: rubber bands and previews, no culling, no closing pixel.
int32_t DrawArcPolyline(CDC* dc, const CEG* engine, float x1, float y1, float x2, float y2, float cx, float cy,
                        float radius, float start, float sweep);
// ratio is minor / major; start is in the drawing's frame.
int32_t DrawEllipseArc(CDC* dc, const CEG* engine, float cx, float cy, float rotation, float major, float sweep,
                       float start, float ratio);
int32_t DrawEllipseArcScreen(CDC* dc, const CEG* engine, float cx, float cy, float rotation, float major, float sweep,
                             float start, float ratio);
// One writer call per chord of points, for the formats that receive curves as chords; with
// polylineVertices, code 8 writes polyline vertices (Bezier chains), otherwise nothing.
int32_t OutputChords(const std::vector<CJovPoint>& points, bool polylineVertices);
// PostScript (4) and Illustrator (10) only: one exact cubic from a to b in the current pen; 0
// for the other devices.
int32_t OutputBezierCubic(const CJovPoint& a, const CJovPoint& b, const CJovPoint& c1, const CJovPoint& c2);
// PostScript and Illustrator only, and only four control points: one exact cubic.
int32_t OutputNurbsAsBezier(CDC* dc, const CEG* engine, const CJovPoint* controlPoints, int32_t count);
// kind 1: the segment with that middle through DrawSegmentBridged; other kinds draw nothing.
int32_t DrawSegmentFromMiddle(CDC* dc, const CEG* engine, int32_t kind, float cx, float cy, float angle,
                              float halfLength);
int32_t DrawDirectionArrow(CDC* dc, const CEG* engine, float x, float y, float angle, float length);
int32_t DrawSquareMark(CDC* dc, const CEG* engine, float x, float y, int32_t halfSize);
// radius in pixels, or with inWorldUnits in world units mapped on each axis.
int32_t DrawCircleScreen(CDC* dc, const CEG* engine, float cx, float cy, int32_t radius, int32_t inWorldUnits);
// The two differ only by the raster operation and pen their callers set.
int32_t EraseSegmentEndMarks(CDC* dc, const CEG* engine, float cx, float cy, float halfLength, float angle);
int32_t HighlightSegmentEndMarks(CDC* dc, const CEG* engine, float cx, float cy, float halfLength, float angle);
// Ends, and the centre unless the kernel's end-mark switch is on.
int32_t EraseArcMarks(CDC* dc, const CEG* engine, float cx, float cy, float radius, float start, float sweep);
int32_t HighlightArcMarks(CDC* dc, const CEG* engine, float cx, float cy, float radius, float start, float sweep);
// Full-height and full-width lines of the engine's grid, every fifth thick (pen 15).
int32_t DrawGridLines(CDC* dc, const CEG* engine);
int32_t DrawOriginAxes(CDC* dc, const CEG* engine);
int32_t DrawReferenceMark(CDC* dc, const CEG* engine, float x, float y);
// n centred on its baseline at the point, transparent background.
int32_t DrawNumberAt(CDC* dc, const CEG* engine, int32_t n, float x, float y);
// The text at the point in plain pixel mapping, the context's own alignment.
int32_t DrawLabelAt(CDC* dc, const CEG* engine, std::string_view text, float x, float y);

// The chord counts of the curves (pixel radius from CEG::WorldToDeviceLength).
namespace ChordCount
{
// DrawArc on the screen: one chord per 10 pixels, at least 10, at most 1.4 per degree.
int32_t ScreenArc(int32_t pixelRadius, float sweep);
// DrawArc on the metafile target: the cap is applied after the floor of 10.
int32_t MetafileArc(int32_t pixelRadius, float sweep);
// Previews and the arcs' window tests: 3 to 80 by the size of the sweep.
int32_t PreviewArc(int32_t pixelRadius, float sweep);
// DrawEllipseArc: chords within 0.1 mm of the curve, 2 to 200.
int32_t EllipseArc(float major, float sweep);
int32_t EllipseArcScreen(float sweep);
} // namespace ChordCount
