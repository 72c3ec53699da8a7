#pragma once

class CCurrentSelect;

// Adds up the lengths of the selected segments, arcs, elliptic arcs, Bezier chains and NURBS
// curves (other kinds add nothing) and shows the total in a message box, text 32845 followed by
// the total with five decimals. Nothing is shown for an empty or missing selection; the drawing
// does not change.
void MeasureSelectionLength(CCurrentSelect* selection);
