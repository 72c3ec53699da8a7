#pragma once

#include <cstdint>

class CDC;
class CEG;
class CSuperBase;
class CWnd;

// Copying a drawing laid on the digitiser tablet: the tablet area (0, 0)-(width, height) in world
// units is shown over the whole view, and the points the tablet's cursor enters (tablet counts
// times the scale factors) become a chain of cut segments on layer 1, group 1, with a three-point
// arc on request. Tablet buttons: 0 a point; 1 a point that starts an arc (the next two points
// finish it); 2 the nearest entity extremity; 3 lifts the pen (the next point starts a new
// chain). Esc ends the digitizing; Esc during the
// third point of an arc only drops the arc.
//
// 1 when a segment or an arc was created; 0 without them, for a null argument (traced), a table
// width or height of 0 (traced), a view that takes no input, or a tablet that cannot be opened.
int32_t GTableDigit(CWnd* view, CEG* engine, CSuperBase* database, float tableWidth, float tableHeight, float xScale,
                    float yScale);

// The callbacks the digitizing installs on its input loop, for the running digitizing.
// Track: the mode in status pane 0, "SEGMENT CONTINU" or "ARC 3 POINTS".
void ShowTabletMode(float x, float y);
// Message callback (Home key, tablet button 1): the next points make an arc.
void ArcModeCallback(float x, float y);
// Rotation callback, called by the tablet buttons: step 5 (button 3) lifts the pen, step 91
// (button 2) follows an extremity.
void ChangeMode(int32_t on, float step, float ax, float ay, float x, float y, CEG* engine, CDC* dc);
// Preview of the third arc point: the arc through the two stored points and the cursor.
void TabletArcPreview(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
