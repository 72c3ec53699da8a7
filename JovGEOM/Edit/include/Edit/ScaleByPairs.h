#pragma once

#include <cstdint>

class CEG;
class CListe;
class CSuperBase;
class CUndoRedo;
class CWnd;

// Maps every entity of list by the similarity p -> factor * (p turned by angle about the origin)
// + (tx, ty), each kind by its own rule: NURBS control points (weights kept), Bezier chains and
// hatch boundaries point by point, sub-drawings with their contents; any other kind by its
// reference point, its angle (an elliptic arc's start angle too) and its radius (infinite lines
// stay infinite). Pictures, which stay parallel to the axes, are left as they are. Nonzero when
// an entity was mapped; 0 for a null list or argument.
int32_t ScaleRotateEntities(CListe* list, float* angle, float* factor, float* tx, float* ty);

// The view command: in passes of crossing windows until one finds nothing, the user enters a
// first pair of points, then second pairs again and again; each second pair places a fresh copy
// of the window's entities mapped by the similarity that carries the first pair onto it, and
// saves an undo state in undo (when given). The sources stay or go (question 41515). Pictures
// are neither copied nor erased. Nonzero when the drawing changed.
int32_t GHomothetie(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB, CUndoRedo* undo);
