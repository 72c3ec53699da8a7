// The connection of near ends against the test of every pair in list order it replaced, kept here
// as the oracle: on seeded drawings dense with ends that meet, miss and overlap, and on chains of
// pieces each starting where the last one ended, both give the same drawing, the same answer and
// the same marks and redraws on the view, bit for bit.
#include "DrawingCommandFixture.h"

#include <Input/FilletCommands.h>
#include <Input/FilletKernels.h>

#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CDC.h>
#include <Geometry/MathFunctions.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Services/ProgramProfile.h>
#include <TestSupport/RecordingDC.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{
namespace oracle
{
bool IsSegmentOrArc(const CBdd* entity)
{
    return entity != nullptr && (entity->GetType() == des99::kTypeSegment || entity->GetType() == des99::kTypeArc);
}

void MarkMovedEnd(CDC* dc, CEG* engine, float x, float y)
{
    if (dc == nullptr)
        return;
    const int32_t white = GetProgramProfile().GetProfileInt("Preferences", "Fond Ecran", 0);
    const int32_t previous = dc->SetROP2(white != 0 ? R2_BLACK : R2_WHITE);
    DrawSquareMark(dc, engine, x, y, 3);
    dc->SetROP2(previous);
}

struct Ends
{
    float x1, y1, x2, y2;
};

Ends EndsOf(const CBdd* e)
{
    const float r = e->GetRadius();
    const float a = e->GetAngle();
    const float x = e->GetX();
    const float y = e->GetY();
    if (e->GetType() == des99::kTypeArc)
    {
        const float b = a + static_cast<const CBddArc*>(e)->GetSweepAngle();
        return {x + r * CosDegF(a), y + r * SinDegF(a), x + r * CosDegF(b), y + r * SinDegF(b)};
    }
    return {x + r * CosDegF(a), y + r * SinDegF(a), x - r * CosDegF(a), y - r * SinDegF(a)};
}

float Distance(float x1, float y1, float x2, float y2) { return std::hypot(x1 - x2, y1 - y2); }
double Square(float x1, float y1, float x2, float y2)
{
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    return dx * dx + dy * dy;
}

// Every pair in list order, as the connection was made before its grid.
int32_t ConnectNearEnds(CDC* dc, CEG* engine, const std::vector<CBdd*>& entities, float tolerance)
{
    const auto draw = [&](CBdd* e, int32_t mode) {
        if (dc != nullptr)
            e->Draw(dc, engine, mode, nullptr);
    };
    const size_t n = entities.size();
    std::vector<Ends> ends(n);
    std::vector<char> live(n);
    const auto refresh = [&](size_t k) {
        live[k] = IsSegmentOrArc(entities[k]) && entities[k]->IsErased() == 0;
        if (live[k])
            ends[k] = EndsOf(entities[k]);
    };
    for (size_t k = 0; k < n; ++k)
        refresh(k);
    const double reach = static_cast<double>(tolerance) * tolerance * 1.0001 + 1e-12;
    int32_t result = 0;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n && live[i]; ++j)
        {
            if (!live[j])
                continue;
            const Ends& p = ends[i];
            const Ends& q = ends[j];
            if (Square(p.x1, p.y1, q.x1, q.y1) > reach && Square(p.x1, p.y1, q.x2, q.y2) > reach &&
                Square(p.x2, p.y2, q.x1, q.y1) > reach && Square(p.x2, p.y2, q.x2, q.y2) > reach)
                continue;
            const float dn = Distance(p.x1, p.y1, q.x1, q.y1);
            const float dp = Distance(p.x1, p.y1, q.x2, q.y2);
            const float dr = Distance(p.x2, p.y2, q.x1, q.y1);
            const float ds = Distance(p.x2, p.y2, q.x2, q.y2);
            if (dn > tolerance && dp > tolerance && dr > tolerance && ds > tolerance)
                continue;
            CBdd* a = entities[i];
            CBdd* b = entities[j];
            draw(a, 3);
            draw(b, 3);
            if (CalcConnexion(engine, a, b, 0, 0, 0) != 0)
            {
                const auto moved = [&](float d) { return d > 0.01f && d <= tolerance; };
                if (moved(dn) || moved(dp))
                    MarkMovedEnd(dc, engine, p.x1, p.y1);
                if (moved(dr) || moved(ds))
                    MarkMovedEnd(dc, engine, p.x2, p.y2);
                result = 1;
            }
            if (b->IsErased() == 0)
                draw(b, 0);
            if (a->IsErased() == 0)
                draw(a, 0);
            refresh(i);
            refresh(j);
        }
    return result;
}
} // namespace oracle

// A seeded drawing on a lattice of 10-unit nodes: segments between neighbouring nodes and quarter
// arcs about a node, every end moved off its node by up to jitter, with some segments doubled
// (collinear overlaps that merge), a few erased, an ellipse (not joined), two segments far out of
// the drawing and, when asked, one whose place is no number (it passes every test).
std::vector<CBdd*> SeededDrawing(CSuperBase& drawing, uint32_t seed, int32_t count, float jitter, bool withNoNumber)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> node(0, 7);
    std::uniform_real_distribution<float> off(-jitter, jitter);
    std::vector<CBdd*> entities;
    const auto add = [&](CBdd* e) {
        drawing.AddEntity(e);
        entities.push_back(e);
    };
    for (int32_t k = 0; k < count; ++k)
    {
        const float nx = 10.0f * static_cast<float>(node(random));
        const float ny = 10.0f * static_cast<float>(node(random));
        switch (random() % 7)
        {
        case 0:
        case 1:
        {
            const float start = 90.0f * static_cast<float>(random() % 4) + off(random);
            add(new CBddArc(nx + off(random), ny + off(random), start, 10.0f + off(random), 0, CListAsso(), 1, 1, 0, 0,
                            0, (random() % 2 != 0 ? 90.0f : -90.0f) + off(random)));
            break;
        }
        case 2:
            if (!entities.empty() && entities.back()->GetType() == des99::kTypeSegment)
            {
                // Half of the last segment again, on it.
                const CBdd* last = entities.back();
                add(new CBddSeg(last->GetX(), last->GetY(), last->GetAngle(), last->GetRadius() / 2.0f, 0, CListAsso(),
                                1, 1, 0, 0, 0));
                break;
            }
            [[fallthrough]];
        default:
        {
            const bool horizontal = random() % 2 != 0;
            const float x1 = nx + off(random), y1 = ny + off(random);
            const float x2 = nx + (horizontal ? 10.0f : 0.0f) + off(random);
            const float y2 = ny + (horizontal ? 0.0f : 10.0f) + off(random);
            float angle = 0.0f, length = 0.0f;
            GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
            add(new CBddSeg((x1 + x2) / 2.0f, (y1 + y2) / 2.0f, angle, length / 2.0f, 0, CListAsso(), 1, 1, 0, 0, 0));
        }
        }
        if (random() % 40 == 0)
            entities.back()->SetErased(1);
        if (k == count / 2)
        {
            add(new CBddEllipse(360.0f, 0.0f, 0.5f, 20.0f, 20.0f, 0.0f, 10.0f, 0, CListAsso(), 1, 1, 0));
            add(new CBddSeg(3e15f, 3e15f, 0.0f, 5.0f, 0, CListAsso(), 1, 1, 0, 0, 0));
            add(new CBddSeg(3e15f, 3e15f, 90.0f, 5.0f, 0, CListAsso(), 1, 1, 0, 0, 0));
            if (withNoNumber)
                add(new CBddSeg(NAN, 5.0f, 0.0f, 5.0f, 0, CListAsso(), 1, 1, 0, 0, 0));
        }
    }
    return entities;
}

// The segment from (x1, y1) to (x2, y2), added to the drawing and to the list.
void AddSegment(CSuperBase& drawing, std::vector<CBdd*>& entities, float x1, float y1, float x2, float y2)
{
    float angle = 0.0f, length = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
    auto* segment =
        new CBddSeg((x1 + x2) / 2.0f, (y1 + y2) / 2.0f, angle, length / 2.0f, 0, CListAsso(), 1, 1, 0, 0, 0);
    drawing.AddEntity(segment);
    entities.push_back(segment);
}

// A seeded drawing of chains as a flattened curve gives them: each piece starts where the last
// one ended (or within jitter of it), turning a little or not at all (collinear pieces merge),
// some chains crossing back over others, with a few erased pieces.
std::vector<CBdd*> ChainedDrawing(CSuperBase& drawing, uint32_t seed, int32_t count, float jitter)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> place(0.0f, 60.0f);
    std::uniform_real_distribution<float> step(0.05f, 3.0f);
    std::uniform_real_distribution<float> off(-jitter, jitter);
    std::vector<CBdd*> entities;
    float x = 0.0f, y = 0.0f, heading = 0.0f;
    for (int32_t k = 0; k < count; ++k)
    {
        if (k % 40 == 0)
        {
            x = place(random);
            y = place(random);
            heading = static_cast<float>(random() % 360);
        }
        else if (random() % 3 != 0)
            heading += static_cast<float>(static_cast<int32_t>(random() % 31) - 15);
        const float length = step(random);
        const float x2 = x + length * CosDegF(heading), y2 = y + length * SinDegF(heading);
        const float x1 = random() % 4 == 0 ? x + off(random) : x;
        const float y1 = random() % 4 == 0 ? y + off(random) : y;
        AddSegment(drawing, entities, x1, y1, x2, y2);
        if (random() % 50 == 0)
            entities.back()->SetErased(1);
        x = x2;
        y = y2;
    }
    return entities;
}

// Pairs of segments end to end but for a gap, each pair all but parallel: the connection takes
// them to where their lines cross, far out of the drawing, so that joined ends leave what the
// grid covers, for the pair's first entity and for its second.
void AddFarCrossings(CSuperBase& drawing, std::vector<CBdd*>& entities, uint32_t seed, int32_t pairs)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> place(0.0f, 60.0f);
    std::uniform_real_distribution<float> tilt(0.0005f, 0.002f);
    for (int32_t k = 0; k < pairs; ++k)
    {
        const float x = place(random), y = place(random);
        const float t = random() % 2 != 0 ? tilt(random) : -tilt(random);
        AddSegment(drawing, entities, x, y, x + 10.0f, y);
        AddSegment(drawing, entities, x + 10.05f, y + 0.05f, x + 20.0f, y + 0.05f + 10.0f * t);
    }
}

uint32_t Bits(float v)
{
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

struct Outcome
{
    int32_t result = 0;
    std::vector<uint32_t> entities;
    std::vector<int32_t> lines;
};

void Record(Outcome& out, const CSuperBase& drawing, const TestSupport::RecordingDC& dc)
{
    for (int32_t key = 1; key <= drawing.GetCount(); ++key)
    {
        const CBdd* e = const_cast<CSuperBase&>(drawing).GetEntityAt(key);
        out.entities.insert(
            out.entities.end(),
            {static_cast<uint32_t>(e->GetType()), static_cast<uint32_t>(e->IsErased()), Bits(e->GetX()),
             Bits(e->GetY()), Bits(e->GetAngle()), Bits(e->GetRadius()),
             e->GetType() == des99::kTypeArc ? Bits(static_cast<const CBddArc*>(e)->GetSweepAngle()) : 0u});
    }
    for (const auto& line : dc.Lines())
        out.lines.insert(out.lines.end(), {line.x1, line.y1, line.x2, line.y2, line.rasterOp});
}

using ConnectNearEndsOracle = DrawingViewTest;
} // namespace

TEST_F(ConnectNearEndsOracle, SeededDrawingsAreJoinedAsByEveryPairInListOrder)
{
    const struct
    {
        uint32_t seed;
        int32_t count;
        float jitter;
        float tolerance;
        bool chained;
        int32_t farCrossings;
        bool withNoNumber = false;
    } cases[] = {
        {1, 400, 0.15f, 0.2f, false, 0},
        {2, 400, 0.05f, 0.1f, false, 0},
        {3, 700, 0.3f, 0.2f, false, 0},
        {4, 300, 0.15f, 0.0f, false, 0},
        {5, 300, 0.15f, 25.0f, false, 0},
        {6, 2000, 0.1f, 0.2f, true, 0},
        {7, 2000, 0.3f, 0.2f, true, 0},
        {8, 2000, 0.1f, 0.2f, true, 60},
        {9, 400, 0.15f, 0.2f, false, 60},
        // Ends piled up by the hundred at each node, on several threads.
        {10, 3000, 0.15f, 0.2f, false, 30},
        // A tolerance and a place that are no number.
        {11, 300, 0.15f, NAN, false, 0},
        {12, 600, 0.15f, 0.2f, false, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "seed " << c.seed << ", tolerance " << c.tolerance);
        Outcome outcomes[2];
        for (int run = 0; run < 2; ++run)
        {
            CSuperBase own;
            std::vector<CBdd*> entities = c.chained ? ChainedDrawing(own, c.seed, c.count, c.jitter)
                                                    : SeededDrawing(own, c.seed, c.count, c.jitter, c.withNoNumber);
            AddFarCrossings(own, entities, c.seed, c.farCrossings);
            TestSupport::RecordingDC dc;
            outcomes[run].result = run == 0 ? ConnectNearEnds(&dc, &engine, entities, c.tolerance)
                                            : oracle::ConnectNearEnds(&dc, &engine, entities, c.tolerance);
            Record(outcomes[run], own, dc);
        }
        EXPECT_EQ(outcomes[0].result, outcomes[1].result);
        EXPECT_EQ(outcomes[0].entities, outcomes[1].entities);
        EXPECT_EQ(outcomes[0].lines, outcomes[1].lines);
        // Something is joined, if only the far pair whose ends meet exactly.
        EXPECT_EQ(outcomes[1].result, 1);
    }
}
