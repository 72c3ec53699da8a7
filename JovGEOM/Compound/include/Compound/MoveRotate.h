#pragma once

#include <Database/CBdd.h>
#include <Database/CListe.h>

#include <cstdint>

class CBdd;

// The process-wide state of the move tools, shared by the interactive moves and by every caller
// of MoveRotateEntity. Nothing resets it between commands: each field keeps what the last
// operation that wrote it left.
struct MoveState
{
    // The entities being moved; MoveRotateEntity reads its count (the lone-dimension rule).
    CListe moveList;
    float refX = 0.0f;
    float refY = 0.0f;
    // Degrees: the turn the rotation keys set during a drag.
    float currentAngle = 0.0f;
    // 1: DeplaceListEntite places copies.
    int32_t copyMode = 0;
    int32_t copyToggleAllowed = 0;
    // Every second Ctrl key-down toggles the copy mode.
    int32_t ctrlLatch = 0;
    // 1 while the contents of a sub-drawing move: no lone-dimension rule.
    int32_t insideSubDrawing = 0;
    // 1: a pose moves as a rigid placed copy; 0: it moves together with the model it shows.
    int32_t rigidPose = 0;
    float poseX = 0.0f;
    float poseY = 0.0f;
    // 0 free, 1 the target keeps the reference x, 2 the reference y.
    int32_t axisLock = 0;
    // The caller's flag: 1 turns the moved entities by 180 degrees.
    int32_t* flipFlag = nullptr;
    // Entities the axis-locked move draws in place during its drag.
    CListe extraList;
};

// The one record of the process.
MoveState& MoveContext();

// Moves e so that (x0, y0) lands on (x1, y1) and turns it about (x1, y1) by angle (degrees), by
// its kind's own rule. A lone dimension (the move list holds one entity, outside sub-drawing
// contents) is not moved: its dimension line is aimed at the target instead. Null e: nothing.
void MoveRotateEntity(float x0, float y0, float x1, float y1, float angle, CBdd* e);

// The turn part of MoveRotateEntity without the lone-dimension rule, with the cosine and sine of
// the turn given: (x0, y0) lands on (x1, y1) and e turns about it by angle.
void PlaceTurnedEntity(float x0, float y0, float x1, float y1, float cs, float sn, float angle, CBdd* e);

// True when a turn by angle swaps horizontal and vertical: 90 or 270 modulo 360.
bool IsOddQuarterTurn(float angle);

// A structure-analysis entity (nodes without a position of their own) takes the plane map
// x' = a11 x + a12 y + tx, y' = a21 x + a22 y + ty on its nodes: true. Any other entity: false,
// nothing changes.
bool MapStructureEntity(CBdd* e, double a11, double a12, double a21, double a22, double tx, double ty);

class CBddSousDessin;

// Calls fn with every title-block text (type 35) that a kind-1 association of the target of one
// of the sub-drawing's kind-5 associations reaches.
template <class Fn>
void ForEachLinkedTitleBlockText(CBdd* subDrawing, Fn fn);

// MoveRotateEntity on the contents of a sub-drawing, as sub-drawing content (no lone-dimension
// rule, rigid poses), down to levels levels of nested sub-drawings (the deepest allowed nesting
// at most); with skipUseful the useful surfaces (type 91) of the first level stay.
void MoveSubDrawingContents(CBddSousDessin* subDrawing, float x0, float y0, float x1, float y1, float angle,
                            bool skipUseful, int32_t levels);

#include <Database/CBdd.h>
#include <Database/CListAsso.h>

template <class Fn>
void ForEachLinkedTitleBlockText(CBdd* subDrawing, Fn fn)
{
    CListAsso& links = subDrawing->GetAssoList();
    for (int32_t i = 1; i <= links.GetCount(); ++i)
    {
        CBdd* target = links.GetKindAt(i) == 5 ? links.GetTargetAt(i) : nullptr;
        if (!target)
            continue;
        CListAsso& inner = target->GetAssoList();
        for (int32_t k = 1; k <= inner.GetCount(); ++k)
        {
            CBdd* text = inner.GetKindAt(k) == 1 ? inner.GetTargetAt(k) : nullptr;
            if (text && text->GetType() == 35)
                fn(text);
        }
    }
}
