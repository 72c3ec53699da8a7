#include <Edit/ExplodeIntoSegments.h>

#include "SegmentBetween.h"

#include <Compound/CBddHachure.h>
#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Geometry/MathFunctions.h>
#include <Database/Associations.h>
#include <Compound/LineStatistics.h>
#include <Compound/PolygonModel.h>
#include <Services/TraceLog.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace
{
// Hatch lines are laid out as the screen shows them, but never more than this many per hatch.
constexpr int32_t kMaxHatchLines = 1000;

// The null-argument lines of the workers, the output tested first; false when one is missing.
bool CheckArguments(const char* worker, const CSuperBase* output, const CBdd* source)
{
    const char* missing = !output ? " pSB est nul " : !source ? " pEntite est nul " : nullptr;
    if (missing)
        TraceLog(std::string("Dans ") + worker + missing);
    return !missing;
}

// A sweep the chords can walk: not 0 and finite (a file may hold anything).
bool UsableSweep(float sweep) { return sweep != 0.0f && std::isfinite(sweep); }

// Appends the segment to output, which takes it; the caller links it afterwards.
CBddSeg* AddSegment(CSuperBase& output, std::unique_ptr<CBddSeg> segment)
{
    output.AddEntity(segment.get());
    return segment.release();
}

// The count chords from point 0 to point count of pointAt, each with a copy of the source's
// associations as they are now. With handOver the source's live partners (kinds 2 and 4) link
// every chord with kind 1, and the source's own ties are cut once all are made.
template <class PointAt>
int32_t AddChords(CBdd& source, CSuperBase& output, int32_t count, int32_t handOver, PointAt pointAt)
{
    CListAsso associations;
    associations = source.GetAssoList();
    std::vector<CBdd*> partners;
    for (int32_t k = 1; handOver && k <= associations.GetCount(); ++k)
    {
        const uint8_t kind = associations.GetKindAt(k);
        CBdd* target = associations.GetTargetAt(k);
        if ((kind == 2 || kind == 4) && target && !target->IsErased())
            partners.push_back(target);
    }
    try
    {
        float x0 = 0.0f;
        float y0 = 0.0f;
        pointAt(0, x0, y0);
        for (int32_t i = 1; i <= count; ++i)
        {
            float x1 = 0.0f;
            float y1 = 0.0f;
            pointAt(i, x1, y1);
            CBddSeg* chord =
                AddSegment(output, std::unique_ptr<CBddSeg>(NewSegmentBetween(x0, y0, x1, y1, associations, source)));
            for (CBdd* partner : partners)
                GestBddAddAssociation(chord, 1, partner);
            x0 = x1;
            y0 = y1;
        }
    }
    catch (const std::bad_alloc&)
    {
        return 0;
    }
    if (handOver)
        GestBddCutAssociations(&source, nullptr);
    return 1;
}
} // namespace

int32_t EclatEllipse(CBdd* source, CSuperBase* output, int32_t chords, int32_t handOver)
{
    if (!CheckArguments("EclatEllipse", output, source))
        return 0;
    auto* ellipse = dynamic_cast<CBddEllipse*>(source);
    if (!ellipse || chords < 1 || !UsableSweep(ellipse->GetSweepAngle()))
        return 0;
    // An elliptic arc too short for a whole chord of the turn's share still gets one.
    const int32_t m = WholeChordCount(static_cast<float>(chords) * std::fabs(ellipse->GetSweepAngle()) / 360.0f);
    return AddChords(*ellipse, *output, m, handOver,
                     [&](int32_t i, float& x, float& y) { ellipse->GetChordPoint(i, m, x, y); });
}

int32_t EclatCercle(CBdd* source, CSuperBase* output, int32_t chords, int32_t handOver)
{
    if (!CheckArguments("EclatCercle", output, source))
        return 0;
    auto* arc = dynamic_cast<CBddArc*>(source);
    if (!arc || chords < 1 || !UsableSweep(arc->GetSweepAngle()))
        return 0;
    const int32_t n = WholeChordCount(static_cast<float>(chords));
    const float cx = arc->GetX();
    const float cy = arc->GetY();
    const float r = arc->GetRadius();
    const float a0 = arc->GetAngle();
    const float step = arc->GetSweepAngle() / static_cast<float>(n);
    return AddChords(*arc, *output, n, handOver, [&](int32_t i, float& x, float& y) {
        const float a = a0 + static_cast<float>(i) * step;
        x = cx + r * CosDegF(a);
        y = cy + r * SinDegF(a);
    });
}

int32_t EclatHachure(CBdd* source, CSuperBase* output, float pixelSize, int32_t handOver)
{
    if (!CheckArguments("EclatHachure", output, source))
        return 0;
    auto* hatch = dynamic_cast<CBddHachure*>(source);
    if (!hatch)
        return 0;
    // The frame of the boundary as it is now, as the screen draws it; a line's crossings grow
    // as the boundary needs.
    const FrameEdges frame = TurnEdgesIntoFrame(hatch->GetBoundary(), hatch->GetSine(), hatch->GetCosine());
    const double step = 2.0 * static_cast<double>(hatch->GetSpacing()) * static_cast<double>(pixelSize);
    const int32_t style = hatch->GetAttribute1();
    struct Line
    {
        int32_t number;
        float x1, y1, x2, y2;
    };
    std::vector<Line> lines;
    const int32_t n = ScanFrameEdges(
        frame, step, style == 2 || style == 4, kMaxHatchLines, [&](int32_t number, double v, double ua, double ub) {
            lines.push_back(
                {number, static_cast<float>(v * frame.s + ua * frame.c), static_cast<float>(ua * frame.s - v * frame.c),
                 static_cast<float>(v * frame.s + ub * frame.c), static_cast<float>(ub * frame.s - v * frame.c)});
        });
    // Line n lies on the frame's edge: the sweep only meets the boundary there after moving it
    // off a corner, and the lines beyond lie outside.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [n](const Line& line) { return line.number >= n; }),
                lines.end());
    // A hatch that gives no line is not replaced by nothing.
    if (lines.empty())
        return 0;
    try
    {
        for (const Line& line : lines)
            AddSegment(*output, std::unique_ptr<CBddSeg>(
                                    NewSegmentBetween(line.x1, line.y1, line.x2, line.y2, CListAsso(), *hatch)));
    }
    catch (const std::bad_alloc&)
    {
        return 0;
    }
    if (handOver)
        GestBddCutAssociations(hatch, nullptr);
    return 1;
}
