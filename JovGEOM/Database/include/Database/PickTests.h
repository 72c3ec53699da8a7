#pragma once

#include <cstdint>

class CBdd;
class CJovPoint;
class CEG;
class CSelect;
class CSuperBase;

// The tests an entity's select-mode draw asks whether its shape meets the criterion: 1 yes, 0 no.
// A point pick works in device pixels of the criterion's engine (world criteria are mapped), the
// window and line tests in world units; a missing criterion or engine answers no. Distances are
// whole pixels; a window flag tells which end lies beyond a crossed side (1 inside, 2 the first
// end, 3 the second, 4 both). Bounding boxes are rejected before any root or chord is computed.

int32_t HitTestSegment(CSelect* sel, float x1, float y1, float x2, float y2, int32_t* distance);
int32_t HitTestArc(CSelect* sel, float cx, float cy, float radius, float start, float sweep, int32_t* distance);
// Strictly inside the device rectangle from (x, y) to (x + width, y - height); the distance is
// the aperture.
int32_t HitTestPicture(CSelect* sel, float x, float y, float width, float height, int32_t* distance);

int32_t SegmentCrossesWindow(CSelect* sel, float x1, float y1, float x2, float y2, int32_t* flag);
int32_t BoxInsideWindow(CSelect* sel, float x1, float y1, float x2, float y2, int32_t* flag);
int32_t SegmentAboveLine(CSelect* sel, float x1, float y1, float x2, float y2);
int32_t SegmentBelowLine(CSelect* sel, float x1, float y1, float x2, float y2);
int32_t SegmentLeftOfLine(CSelect* sel, float x1, float y1, float x2, float y2);
int32_t SegmentRightOfLine(CSelect* sel, float x1, float y1, float x2, float y2);
// The window and line modes (11 to 18) of an entity that is tested as the segment from (x1, y1)
// to (x2, y2): entity goes into the criterion's result when the mode's test holds (modes 13 and
// 14 report the other end beyond the window); 1 then, else 0 (also for another mode).
int32_t SelectSegmentInMode(CBdd* entity, int32_t mode, CSelect* sel, float x1, float y1, float x2, float y2);

// The window and line modes (11 to 18) of an entity tested as the polyline of its count points:
// 11 some edge inside the window or across its border, 12 every edge so, 13 some edge wholly
// outside, 14 every edge so, 15 to 18 some edge on the line's side. entity goes into the
// criterion's result with 0 when the mode's test holds; 1 then, else 0 (also for another mode or
// fewer than two points).
int32_t SelectPolylineInMode(CBdd* entity, int32_t mode, CSelect* sel, const CJovPoint* points, int32_t count);

// Arcs by centre, start and end points, radius, start angle and sweep, followed as the chords
// of a preview arc (the size of the sweep decides their count, whatever its direction).
int32_t ArcCrossesWindow(CSelect* sel, float cx, float cy, float x1, float y1, float x2, float y2, float radius,
                         float start, float sweep);
int32_t ArcInsideWindow(CSelect* sel, float cx, float cy, float x1, float y1, float x2, float y2, float radius,
                        float start, float sweep);
int32_t ArcAboveLine(CSelect* sel, float cx, float cy, float x1, float y1, float x2, float y2, float radius,
                     float start, float sweep);
int32_t ArcBelowLine(CSelect* sel, float cx, float cy, float x1, float y1, float x2, float y2, float radius,
                     float start, float sweep);
int32_t ArcLeftOfLine(CSelect* sel, float cx, float cy, float x1, float y1, float x2, float y2, float radius,
                      float start, float sweep);
int32_t ArcRightOfLine(CSelect* sel, float cx, float cy, float x1, float y1, float x2, float y2, float radius,
                       float start, float sweep);

// A stroke-font text by its baseline (StrokeTextBaseline: height resolved with the criterion's
// engine, count the characters of its first line). The point pick doubles the criterion's
// aperture for its test; the others test the baseline as it is.
int32_t HitTestStrokeText(CSelect* sel, float x, float y, float height, float angle, int32_t count,
                          int32_t justification, int32_t* distance);
int32_t StrokeTextCrossesWindow(CSelect* sel, float x, float y, float height, float angle, int32_t count,
                                int32_t justification);
int32_t StrokeTextInsideWindow(CSelect* sel, float x, float y, float height, float angle, int32_t count,
                               int32_t justification);
int32_t StrokeTextAboveLine(CSelect* sel, float x, float y, float height, float angle, int32_t count,
                            int32_t justification);
int32_t StrokeTextBelowLine(CSelect* sel, float x, float y, float height, float angle, int32_t count,
                            int32_t justification);
int32_t StrokeTextLeftOfLine(CSelect* sel, float x, float y, float height, float angle, int32_t count,
                             int32_t justification);
int32_t StrokeTextRightOfLine(CSelect* sel, float x, float y, float height, float angle, int32_t count,
                              int32_t justification);

// A text measured on the screen, by its baseline of width pixels from (x, y) along angle
// (justification 2 centred on the point, 3 ending at it, any other starting at it), tested with
// the criterion's aperture doubled.
int32_t HitTestTrueTypeText(CSelect* sel, float x, float y, float angle, int32_t width, int32_t justification,
                            int32_t* distance);
int32_t TrueTypeTextCrossesWindow(CSelect* sel, float x, float y, float angle, int32_t width, int32_t justification);
int32_t TrueTypeTextInsideWindow(CSelect* sel, float x, float y, float angle, int32_t width, int32_t justification);
int32_t TrueTypeTextAboveLine(CSelect* sel, float x, float y, float angle, int32_t width, int32_t justification);
int32_t TrueTypeTextBelowLine(CSelect* sel, float x, float y, float angle, int32_t width, int32_t justification);
int32_t TrueTypeTextLeftOfLine(CSelect* sel, float x, float y, float angle, int32_t width, int32_t justification);
int32_t TrueTypeTextRightOfLine(CSelect* sel, float x, float y, float angle, int32_t width, int32_t justification);

// A sub-drawing by its content: the content draws once in select mode with a copy of the
// criterion (the touching test in mode 11); yes when the copy found something. Inside a window
// when something of the content is wholly inside and nothing is not.
int32_t HitTestSousDessin(CEG* engine, CSelect* sel, CSuperBase* content);
int32_t SousDessinCrossesWindow(CEG* engine, CSelect* sel, CSuperBase* content);
int32_t SousDessinInsideWindow(CEG* engine, CSelect* sel, CSuperBase* content);
int32_t SousDessinAboveLine(CEG* engine, CSelect* sel, CSuperBase* content);
int32_t SousDessinBelowLine(CEG* engine, CSelect* sel, CSuperBase* content);
int32_t SousDessinLeftOfLine(CEG* engine, CSelect* sel, CSuperBase* content);
int32_t SousDessinRightOfLine(CEG* engine, CSelect* sel, CSuperBase* content);
