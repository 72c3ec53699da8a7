#pragma once

#include <Database/CBezierCurve.h>

#include <cstdint>

class CDC;
class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

constexpr int32_t BezierCreationCommandId = 33400;

// Draws a new Bezier chain through clicked points: the first click fixes the start, each further
// click adds a node whose handles follow the line from the node before to the one after
// ("Courbure" percent of it), and ending the input makes the entity with the engine's current
// layer, line type and group, adds, draws and counts it. The chain under construction is the
// edit preview's (Input/BezierEditPreview.h). 1 when a curve was made; the three last arguments
// are not read.
int32_t SaisieCourbeBezier(CWnd* window, CEG* engine, CSuperBase* database, int32_t = 0, int32_t = 0, int32_t = 0);

// The status callback: the cursor position (41446) and the click hint.
void StatusBezierCreate(float x, float y, CEG* engine, CDC* dc);
// The band: the line from the anchor with no segment yet, else the chain with the cursor as its
// next node; the chain itself is not changed.
void RubberBandBezierCreate(float anchorX, float anchorY, float x, float y, CEG* engine, CDC* dc);

// The view's command: mode-flag entry 172 for the run and an undo state labelled 33400 when a
// curve was made.
int32_t RunViewBezierCreationCommand(CWnd* window, CEG* engine, CSuperBase* database, CUndoRedo* undo);

// The run-long Bezier curve under construction, empty at start-up (the tools above build theirs in
// the edit preview).
CBezierCurve& BezierCurveUnderConstruction();
