#pragma once

#include <cstdint>

class CDC;
class CEG;
class CListNoeud;
class CSelect;

// Chains of named 3D nodes (segments from node k to node k + 1, and from node 1 to node n when
// closed) projected through the engine's view matrix and drawn or tested with the 2D
// primitives on the projected x and y. The tests project through the criterion's engine and
// stop at the first segment that decides; an empty chain is never drawn, picked or selected.

int32_t DrawPolyline3D(CDC* dc, CEG* engine, CListNoeud* nodes, int32_t closed);
int32_t DrawPolyline3DScreen(CDC* dc, CEG* engine, CListNoeud* nodes, int32_t closed);
int32_t DrawVertexMarks3D(CDC* dc, CEG* engine, CListNoeud* nodes);
// As DrawVertexMarks3D in R2_NOTXORPEN, so that drawing twice removes the marks.
int32_t DrawVertexMarks3DXor(CDC* dc, CEG* engine, CListNoeud* nodes);
// Open: the smallest distance of the segments within the aperture. Closed: a hit when the pick
// point lies in the chain's box no farther from the nodes' centroid than node 1 is.
int32_t HitTestPolyline3D(CSelect* sel, CListNoeud* nodes, int32_t closed, int32_t* distance);
int32_t PolylineCrossesWindow3D(CSelect* sel, CListNoeud* nodes, int32_t closed);
int32_t PolylineInsideWindow3D(CSelect* sel, CListNoeud* nodes, int32_t closed);
int32_t PolylineBelowLine3D(CSelect* sel, CListNoeud* nodes, int32_t closed);
int32_t PolylineAboveLine3D(CSelect* sel, CListNoeud* nodes, int32_t closed);
int32_t PolylineLeftOfLine3D(CSelect* sel, CListNoeud* nodes, int32_t closed);
int32_t PolylineRightOfLine3D(CSelect* sel, CListNoeud* nodes, int32_t closed);
int32_t DrawOriginMark3D(CDC* dc, CEG* engine, float x, float y, float z);
// The three axes, fifty pixels long, from fifty pixels inside the window's lower left corner,
// with their letters on the screen.
int32_t DrawAxisTrihedron(CDC* dc, CEG* engine);
