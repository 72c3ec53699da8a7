#pragma once

#include <cstdint>

class CDC;
class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

// Reshapes entities by dragging one of their points, one pick after the other until a pick is
// cancelled: a segment's end (the other end stays), an arc's end or start point or a full
// circle's radius (the centre stays), a Bezier chain's node, handle or curve point, a NURBS
// curve's control point. The entity's angle, radius and sweep locks restrict the drag; the
// engine's imposed dimension (with its direction) places a segment's end or a circle's radius
// without a point being asked. Each applied change is drawn and saved as one undo state
// labelled 33268 on pUndo (when given). 1 when at least one entity was changed.
int32_t ModifEntites(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB, CUndoRedo* pUndo);

// The rubber bands of the drags, as the input loop calls them with the anchor and the cursor.
void ModifSegmentRubberBand(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
void ModifCircleRubberBand(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
void ModifArcEndRubberBand(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
void ModifArcStartRubberBand(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
// The status callback while an entity is picked: message 3025.
void ModifPickPrompt(float x, float y, CEG* engine, CDC* dc);
