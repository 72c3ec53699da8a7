/*
 * Gives the construction kernels one way to create result entities and to compute with lines in
 * degrees. A Candidates object fixes layer, group, line type and half length once, and its add
 * methods then put new entities into the caller's database, silently dropping unusable numbers.
 * Crossings go through NormalRow, which writes each line as one equation, and CrossNormalLines,
 * which solves the two together.
 */
#include "ConstructionCandidates.h"

#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Services/ProgramProfile.h>
#include <Geometry/MathFunctions.h>
#include <Input/ConstructionKernels.h>
#include <Output/CEG.h>
#include <Profile/CProfile.h>

#include <cfloat>
#include <cmath>

// The profile read defaults to 0, so construction lines are infinite unless the setting holds
// another value.
bool IsInfiniteNewLine(int32_t lineType)
{
    return lineType == LineTypes::Construction &&
           GetProgramProfile().GetProfileInt("Construction", "Segment droite", 0) == 0;
}

namespace ConstructionKernels
{
namespace
{
bool AllFinite(float a, float b, float c) { return std::isfinite(a) && std::isfinite(b) && std::isfinite(c); }
} // namespace

Candidates::Candidates(CEG* engine, CSuperBase* candidates, int32_t layerOverride, int32_t groupOverride,
                       int32_t lineTypeOverride)
    : base(candidates)
{
    layer = static_cast<uint8_t>(layerOverride != 0 ? layerOverride : engine->GetCurrentLayer());
    group = static_cast<uint8_t>(groupOverride != 0 ? groupOverride : engine->GetCurrentGroup());
    lineType = static_cast<LineType>(lineTypeOverride != 0 ? lineTypeOverride : engine->GetCurrentLineType());
    // For other lines the default half length of 500 stands.
    if (IsInfiniteNewLine(lineType))
        halfLength = FLT_MAX;
}

void Candidates::AddLine(float x, float y, float angle) const
{
    if (!AllFinite(x, y, angle))
        return;
    auto* line = new CBddSeg(x, y, 0.0f, halfLength, 0, CListAsso(), layer, lineType, group, -1, -1);
    line->SetAngle(angle);
    base->AddEntity(line);
}

void Candidates::AddCircle(float x, float y, float radius) const
{
    // The negated comparison drops zero and negative radii, so a kernel can pass a degenerate
    // result without testing it.
    if (!AllFinite(x, y, radius) || !(radius > 0.0f))
        return;
    base->AddEntity(new CBddArc(x, y, 0.0f, radius, 0, CListAsso(), layer, lineType, group, -1, -1, 360.0f));
}

float DirectionOr(float x1, float y1, float x2, float y2, float fallback)
{
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
    return length < 1e-4f ? fallback : angle;
}

bool IsSegment(const CBdd* entity) { return entity != nullptr && entity->GetType() == des99::kTypeSegment; }

bool IsArc(const CBdd* entity) { return entity != nullptr && entity->GetType() == des99::kTypeArc; }

float SignedDistance(float qx, float qy, float sx, float sy, float angle)
{
    return -(qx - sx) * SinDegF(angle) + (qy - sy) * CosDegF(angle);
}

void NormalRow(float x, float y, float angle, float* sinA, float* minusCosA, float* c)
{
    // For the point (2, 3) and angle 0 the row is (0, -1) with c = -3, which is Y = 3.
    const float s = SinDegF(angle);
    const float co = CosDegF(angle);
    *sinA = s;
    *minusCosA = -co;
    *c = s * x - co * y;
}

bool CrossNormalLines(float x1, float y1, float a1, float x2, float y2, float a2, float* x, float* y)
{
    float m[4];
    float c1 = 0.0f;
    float c2 = 0.0f;
    NormalRow(x1, y1, a1, &m[0], &m[1], &c1);
    NormalRow(x2, y2, a2, &m[2], &m[3], &c2);
    float inverse[4];
    // The determinant is sin(a2 - a1), so parallel lines end here and x and y stay unwritten.
    if (Inverse2x2(m, inverse) != 0)
        return false;
    MulMat2x2Vec(inverse, c1, c2, x, y);
    return true;
}
} // namespace ConstructionKernels
