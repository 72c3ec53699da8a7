#pragma once

// What the construction kernels share: the candidates' attributes and creation, the guards of
// their common contract and the line geometry they compute with.

#include <Output/LineType.h>

#include <cstdint>

class CBdd;
class CEG;
class CSuperBase;

namespace ConstructionKernels
{
// The attributes of one kernel call's candidates, 0 overrides replaced by the engine's values.
struct Candidates
{
    CSuperBase* base = nullptr;
    uint8_t layer = 0;
    uint8_t group = 0;
    LineType lineType = 0;
    float halfLength = 500.0f;

    Candidates(CEG* engine, CSuperBase* candidates, int32_t layerOverride, int32_t groupOverride,
               int32_t lineTypeOverride);
    // A segment through (x, y) with the direction (raised into 0 to 360 when negative).
    void AddLine(float x, float y, float angle) const;
    void AddCircle(float x, float y, float radius) const;
};

// The direction from the first point to the second; fallback when they coincide (the line a
// kernel meant through them is then known another way).
float DirectionOr(float x1, float y1, float x2, float y2, float fallback);

bool IsSegment(const CBdd* entity);
bool IsArc(const CBdd* entity);

// (Q - S) . (-sin a, cos a) for the line through S with direction a: positive on its left.
float SignedDistance(float qx, float qy, float sx, float sy, float angle);

// The line through (x, y) with direction angle as a row of the normal form
// (sin a) X - (cos a) Y = c.
void NormalRow(float x, float y, float angle, float* sinA, float* minusCosA, float* c);
// The crossing of two lines in normal form; false when the system is singular.
bool CrossNormalLines(float x1, float y1, float a1, float x2, float y2, float a2, float* x, float* y);
} // namespace ConstructionKernels
