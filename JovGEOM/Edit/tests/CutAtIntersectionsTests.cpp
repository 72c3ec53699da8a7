// Cutting segments, arcs and Bezier chains where they cross: the pieces of each kind, what is never
// cut, the hand-over of associations, a random drawing against every pair tried, and the command
// on picks and on the selection; seeded sheets cut through the segments' cell grid against the
// former search of every pair whose boxes meet.
#include "InputLoopFixture.h"
#include "PickSettingsScope.h"

#include <Edit/CutAtIntersections.h>

#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Database/CBezierCurve.h>
#include <Geometry/MathFunctions.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <Database/CurrentBase.h>
#include <TestSupport/MixedSheet.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace
{
CBddSeg* Seg(float x1, float y1, float x2, float y2, LineType type = LineTypes::Cut)
{
    auto* s = new CBddSeg(0, 0, 0, 1, 0, CListAsso(), 0, type, 0, 0, 0);
    s->SetFromEnds(x1, y1, x2, y2);
    return s;
}
CBddArc* Arc(float cx, float cy, float r, float start, float sweep)
{
    return new CBddArc(cx, cy, start, r, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0, sweep);
}

// The input list owns nothing: the entities and pieces are held here.
struct CutRun
{
    std::vector<std::unique_ptr<CBdd>> entities;
    std::vector<std::unique_ptr<CBdd>> pieces;
    int32_t result = 0;

    CBdd* Add(CBdd* e)
    {
        entities.emplace_back(e);
        return e;
    }
    void Cut(CutPairSearch search = CutPairSearch::Passes)
    {
        CListe input, output;
        for (auto& e : entities)
            input.AddReference(e.get());
        result = CutEntitiesAtIntersections(&input, &output, nullptr, search);
        for (int32_t k = 1; k <= output.GetCount(); ++k)
            pieces.emplace_back(output.GetEntityAt(k));
        output.RemoveAll();
        input.RemoveAll();
    }
    std::vector<CBdd*> PiecesOf(EntityTypeCode type) const
    {
        std::vector<CBdd*> out;
        for (auto& p : pieces)
            if (p->GetType() == type)
                out.push_back(p.get());
        return out;
    }
};

bool Retired(const CBdd* e) { return e->IsErased() && e->IsHidden(); }

std::vector<float> SortedLengths(const std::vector<CBdd*>& segments)
{
    std::vector<float> lengths;
    for (const CBdd* s : segments)
        lengths.push_back(2 * s->GetRadius());
    std::sort(lengths.begin(), lengths.end());
    return lengths;
}

std::vector<float> SortedSweeps(const std::vector<CBdd*>& arcs)
{
    std::vector<float> sweeps;
    for (const CBdd* a : arcs)
        sweeps.push_back(static_cast<const CBddArc*>(a)->GetSweepAngle());
    std::sort(sweeps.begin(), sweeps.end());
    return sweeps;
}

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want, float tolerance)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tolerance) << i;
}
} // namespace

TEST(CutEntitiesAtIntersections, SegmentsConstructionLinesAndJunctions)
{
    {
        CutRun run;
        CBdd* a = run.Add(Seg(0, 0, 10, 0));
        CBdd* b = run.Add(Seg(4, -3, 4, 7));
        run.Cut();
        EXPECT_EQ(run.result, 1);
        EXPECT_TRUE(Retired(a) && Retired(b));
        ExpectNear(SortedLengths(run.PiecesOf(des99::kTypeSegment)), {3, 4, 6, 7}, 1e-3f);
    }
    {
        // A construction line cuts and stays whole.
        CutRun run;
        CBdd* a = run.Add(Seg(0, 0, 10, 0));
        auto* line = static_cast<CBddSeg*>(run.Add(Seg(3, -1, 3, 1, LineTypes::Construction)));
        line->SetRadius(std::numeric_limits<float>::max());
        run.Cut();
        EXPECT_TRUE(Retired(a));
        EXPECT_FALSE(line->IsErased());
        ExpectNear(SortedLengths(run.PiecesOf(des99::kTypeSegment)), {3, 7}, 1e-3f);
    }
    {
        // T junction: only the crossed segment is cut; ends touching give nothing.
        CutRun run;
        CBdd* bar = run.Add(Seg(0, 0, 10, 0));
        CBdd* stem = run.Add(Seg(5, 0, 5, 8));
        run.Cut();
        EXPECT_TRUE(Retired(bar));
        EXPECT_FALSE(stem->IsErased());
        ExpectNear(SortedLengths(run.PiecesOf(des99::kTypeSegment)), {5, 5}, 1e-3f);
    }
    {
        CutRun run;
        run.Add(Seg(0, 0, 10, 0));
        run.Add(Seg(10, 0, 20, 5));
        run.Add(Seg(0, 1, 10, 1));
        run.Cut();
        EXPECT_EQ(run.result, 0);
        EXPECT_TRUE(run.pieces.empty());
    }
    {
        // Three segments crossing each other: each is cut at both crossings.
        CutRun run;
        run.Add(Seg(0, 0, 12, 0));
        run.Add(Seg(2, -2, 8, 10));
        run.Add(Seg(10, -2, 4, 10));
        run.Cut();
        EXPECT_EQ(run.PiecesOf(des99::kTypeSegment).size(), 9u);
    }
    {
        // An erase-locked entity is never cut, yet cuts the other.
        CutRun run;
        CBdd* a = run.Add(Seg(0, 0, 10, 0));
        a->SetLocks(des99::kLockErase);
        run.Add(Seg(4, -3, 4, 7));
        run.Cut();
        EXPECT_FALSE(a->IsErased() || a->IsHidden());
        EXPECT_EQ(run.PiecesOf(des99::kTypeSegment).size(), 2u);
    }
}

TEST(CutEntitiesAtIntersections, ArcsAndCircles)
{
    {
        CutRun run;
        CBdd* circle = run.Add(Arc(0, 0, 10, 0, 360));
        run.Add(Seg(-20, 0, 20, 0));
        run.Cut();
        EXPECT_TRUE(Retired(circle));
        ExpectNear(SortedSweeps(run.PiecesOf(des99::kTypeArc)), {180, 180}, 0.2f);
        EXPECT_EQ(run.PiecesOf(des99::kTypeSegment).size(), 3u);
    }
    {
        // Two lines across a circle: it is cut at all four crossings.
        CutRun run;
        run.Add(Arc(0, 0, 10, 0, 360));
        run.Add(Seg(-20, 0, 20, 0));
        run.Add(Seg(0, -20, 0, 20));
        run.Cut();
        ExpectNear(SortedSweeps(run.PiecesOf(des99::kTypeArc)), {90, 90, 90, 90}, 0.2f);
    }
    {
        // An arc from 0 to 90 crossed at 45 by a line through the centre.
        CutRun run;
        run.Add(Arc(0, 0, 10, 0, 90));
        run.Add(Seg(0, 0, 20, 20));
        run.Cut();
        const std::vector<CBdd*> arcs = run.PiecesOf(des99::kTypeArc);
        ExpectNear(SortedSweeps(arcs), {45, 45}, 0.2f);
        std::vector<float> starts;
        for (CBdd* a : arcs)
            starts.push_back(a->GetAngle());
        std::sort(starts.begin(), starts.end());
        ExpectNear(starts, {0, 45}, 0.2f);
    }
    {
        // E is cut where F's circle crosses it just beyond F's end (within a twentieth of F's
        // sweep); F itself is not cut there.
        CutRun run;
        CBdd* e = run.Add(Arc(0, 0, 10, 0, 180));
        // The circles of radius 10 about (0, 0) and (10, 0) meet at 60 degrees on E, 120 on F;
        // F runs from 122 to 172.
        CBdd* f = run.Add(Arc(10, 0, 10, 122.0f, 50.0f));
        run.Cut();
        EXPECT_TRUE(Retired(e));
        EXPECT_FALSE(f->IsErased());
        ExpectNear(SortedSweeps(run.PiecesOf(des99::kTypeArc)), {60, 120}, 0.2f);
    }
}

TEST(CutEntitiesAtIntersections, BezierChainsSplitAtTheirCrossings)
{
    CutRun run;
    auto* chain = static_cast<CBddBezier*>(run.Add(
        new CBddBezier(CBezierCurve(CBezier(0, 0, 20, 0, 5, 10, 15, 10)), 0, CListAsso(), 0, LineTypes::Cut, 0)));
    run.Add(Seg(10, -5, 10, 20));
    run.Cut();
    EXPECT_TRUE(Retired(chain));
    const std::vector<CBdd*> pieces = run.PiecesOf(des99::kTypeBezier);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(run.PiecesOf(des99::kTypeSegment).size(), 2u);
    const CBezierCurve& left = static_cast<CBddBezier*>(pieces[0])->GetCurve();
    EXPECT_NEAR(left.GetAt(0).GetStart().GetX(), 0, 1e-3);
    EXPECT_NEAR(left.GetAt(left.GetCount() - 1).GetEnd().GetX(), 10, 0.05);
}

// The pieces carry the source's associations; a partner linked by kind 2 or 4 gains a link to
// each piece, and the retired source's link to it becomes kind 0.
TEST(CutEntitiesAtIntersections, AssociationsHandedToThePieces)
{
    CutRun run;
    CBdd* cut = run.Add(Seg(0, 0, 10, 0));
    run.Add(Seg(5, -5, 5, 5, LineTypes::Construction))->SetRadius(std::numeric_limits<float>::max());
    CBdd* partner = run.Add(Seg(20, 20, 30, 20));
    CBdd* dead = run.Add(Seg(20, 30, 30, 30));
    dead->SetErased(1, 0);
    CListAsso links;
    links.Add(2, partner);
    links.Add(4, dead);
    cut->SetAssoList(links);
    run.Cut();
    ASSERT_EQ(run.pieces.size(), 2u);
    for (auto& piece : run.pieces)
        EXPECT_TRUE(piece->GetAssoList() == links);
    CListAsso& gained = partner->GetAssoList();
    ASSERT_EQ(gained.GetCount(), 2);
    for (int32_t k = 1; k <= 2; ++k)
    {
        EXPECT_EQ(gained.GetKindAt(k), 1);
        EXPECT_EQ(gained.GetTargetAt(k), run.pieces[static_cast<std::size_t>(k - 1)].get());
    }
    EXPECT_EQ(dead->GetAssoList().GetCount(), 0);
    EXPECT_EQ(cut->GetAssoList().GetKindAt(1), 0);
    EXPECT_EQ(cut->GetAssoList().GetKindAt(2), 4); // the erased partner's link is left
}

// Random segments: the pieces found through the grid are those every pair would give, one more
// per segment than its crossings. Segments that meet another near an end (where the tolerance
// decides) are left out of the drawing.
TEST(CutEntitiesAtIntersections, RandomDrawingMatchesEveryPairTried)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> at(0.0f, 500.0f), length(5.0f, 60.0f), turn(0.0f, 360.0f);
    struct S
    {
        double x1, y1, x2, y2;
    };
    std::vector<std::unique_ptr<CBdd>> made;
    std::vector<S> ends;
    for (int i = 0; i < 400; ++i)
    {
        const float x = at(random), y = at(random), l = length(random), a = turn(random);
        made.emplace_back(Seg(x, y, x + l * CosDegF(a), y + l * SinDegF(a)));
        const CBdd* s = made.back().get();
        float ax, ay, bx, by;
        SegmentEndsFromMiddle(s->GetX(), s->GetY(), s->GetAngle(), s->GetRadius(), &ax, &ay, &bx, &by);
        ends.push_back({ax, ay, bx, by});
    }
    // 1 crossing well inside both (at along on p), 0 none, -1 near an end of either.
    const auto meet = [&](const S& p, const S& q, double* along = nullptr) {
        const double d = (p.x2 - p.x1) * (q.y2 - q.y1) - (p.y2 - p.y1) * (q.x2 - q.x1);
        if (std::fabs(d) < 1e-6)
            return 0;
        const double t = ((q.x1 - p.x1) * (q.y2 - q.y1) - (q.y1 - p.y1) * (q.x2 - q.x1)) / d;
        const double u = ((q.x1 - p.x1) * (p.y2 - p.y1) - (q.y1 - p.y1) * (p.x2 - p.x1)) / d;
        const double lp = std::hypot(p.x2 - p.x1, p.y2 - p.y1), lq = std::hypot(q.x2 - q.x1, q.y2 - q.y1);
        const double margin = std::min({t * lp, (1 - t) * lp, u * lq, (1 - u) * lq});
        if (along)
            *along = t * lp;
        return margin > 0.3 ? 1 : margin > -0.3 ? -1 : 0;
    };
    std::vector<char> kept(ends.size(), 1);
    for (std::size_t i = 0; i < ends.size(); ++i)
        for (std::size_t j = i + 1; j < ends.size(); ++j)
            if (kept[i] && kept[j] && meet(ends[i], ends[j]) < 0)
                kept[j] = 0;
    CutRun run;
    std::size_t expected = 0;
    for (std::size_t i = 0; i < ends.size(); ++i)
    {
        if (!kept[i])
            continue;
        run.Add(made[i].release());
        // Crossings closer than the tolerance along the segment cut it once.
        std::vector<double> at;
        double along = 0;
        for (std::size_t j = 0; j < ends.size(); ++j)
            if (j != i && kept[j] && meet(ends[i], ends[j], &along) > 0)
                at.push_back(along);
        std::sort(at.begin(), at.end());
        std::size_t crossings = 0;
        for (std::size_t k = 0; k < at.size(); ++k)
            crossings += k == 0 || at[k] - at[k - 1] > 0.1 ? 1 : 0;
        expected += crossings ? crossings + 1 : 0;
    }
    run.Cut();
    ASSERT_GT(expected, 100u);
    EXPECT_EQ(run.pieces.size(), expected);
}

namespace
{
uint32_t Bits(float v)
{
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// What a cut may set on an entity, bit for bit: kind, geometry, flags, attributes, associations.
std::vector<uint32_t> State(const CBdd& e)
{
    std::vector<uint32_t> out{static_cast<uint32_t>(e.GetType()),
                              Bits(e.GetX()),
                              Bits(e.GetY()),
                              Bits(e.GetAngle()),
                              Bits(e.GetRadius()),
                              static_cast<uint32_t>(e.IsErased()),
                              static_cast<uint32_t>(e.IsHidden()),
                              static_cast<uint32_t>(e.GetLocks()),
                              static_cast<uint32_t>(e.GetLineType()),
                              static_cast<uint32_t>(e.GetLayer())};
    if (e.GetType() == des99::kTypeArc)
        out.push_back(Bits(static_cast<const CBddArc&>(e).GetSweepAngle()));
    if (e.GetType() == des99::kTypeBezier)
        for (int32_t i = 0; i < static_cast<const CBddBezier&>(e).GetCurve().GetCount(); ++i)
        {
            float p[8];
            static_cast<const CBddBezier&>(e).GetSegmentPoints(i, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6],
                                                               &p[7]);
            for (const float v : p)
                out.push_back(Bits(v));
        }
    CListAsso& links = const_cast<CBdd&>(e).GetAssoList();
    out.push_back(static_cast<uint32_t>(links.GetCount()));
    for (int32_t k = 1; k <= links.GetCount(); ++k)
        out.push_back(static_cast<uint32_t>(links.GetKindAt(k)));
    return out;
}

// A seeded sheet: a small mixed sheet's strokes (flattened curves, short and long lines at any
// angle), with arcs, full circles, Bezier chains, construction lines (one endless), strokes ending
// on others, erase-locked strokes, and a few associations.
void SeededSheet(CutRun& run, unsigned int seed, std::size_t entities)
{
    TestSupport::MixedSheetSize size;
    size.entities = entities;
    size.width = 900;
    size.height = 600;
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(0.0f, 900.0f), y(0.0f, 600.0f), turn(0.0f, 360.0f), radius(2.0f, 80.0f);
    for (const TestSupport::DieLineStroke& s : TestSupport::MixedSheet::Strokes(size, seed))
    {
        CBdd* e = run.Add(Seg(static_cast<float>(s.x1), static_cast<float>(s.y1), static_cast<float>(s.x2),
                              static_cast<float>(s.y2), random() % 40 == 0 ? LineTypes::Construction : LineTypes::Cut));
        if (random() % 50 == 0)
            e->SetLocks(des99::kLockErase);
    }
    const std::size_t strokes = run.entities.size();
    for (int i = 0; i < 60; ++i)
    {
        const float sweep = i % 6 == 0 ? 360.0f : i % 7 == 0 ? -90.0f : turn(random);
        run.Add(Arc(x(random), y(random), radius(random), turn(random), sweep));
    }
    for (int i = 0; i < 20; ++i)
    {
        const float ax = x(random), ay = y(random);
        run.Add(new CBddBezier(CBezierCurve(CBezier(ax, ay, ax + 60, ay + 10, ax + 15, ay + 50, ax + 45, ay - 40)), 0,
                               CListAsso(), 0, LineTypes::Cut, 0));
    }
    // Strokes from a point on another stroke (at its ends, or inside it), or stopping short of it
    // by less than the tolerance, where the tolerance decides the cut; and one endless
    // construction line.
    std::uniform_real_distribution<float> shortBy(0.0f, 0.12f);
    for (std::size_t i = 0; i < 3 * entities; ++i)
    {
        const CBdd& on = *run.entities[random() % strokes];
        float ax, ay, bx, by;
        SegmentEndsFromMiddle(on.GetX(), on.GetY(), on.GetAngle(), on.GetRadius(), &ax, &ay, &bx, &by);
        const float t = static_cast<float>(random() % 5) / 4.0f, a = turn(random), gap = i % 2 ? shortBy(random) : 0.0f;
        const float px = ax + t * (bx - ax) + gap * CosDegF(a), py = ay + t * (by - ay) + gap * SinDegF(a);
        run.Add(Seg(px, py, px + 30.0f * CosDegF(a), py + 30.0f * SinDegF(a)));
    }
    static_cast<CBddSeg*>(run.Add(Seg(450, 0, 460, 600, LineTypes::Construction)))
        ->SetRadius(std::numeric_limits<float>::max());
    for (int i = 0; i < 30; ++i)
    {
        CBdd& from = *run.entities[random() % run.entities.size()];
        CListAsso links = from.GetAssoList();
        links.Add(static_cast<uint8_t>(1 + random() % 4), run.entities[random() % run.entities.size()].get());
        from.SetAssoList(links);
    }
}
} // namespace

// The cut through the cells the segments pass gives, entity by entity and bit for bit, what the
// search of every pair whose boxes meet gave: the same pieces in the same order, the same sources
// retired, the same associations. The largest sheet is found by the threads in several blocks.
TEST(CutEntitiesAtIntersections, SeededSheetsCutAsEveryPairWhoseBoxesMeet)
{
    const struct
    {
        unsigned int seed;
        std::size_t entities;
    } cases[] = {{3, 160}, {8, 160}, {21, 600}};
    for (const auto& [seed, entities] : cases)
    {
        CutRun grid, boxes;
        SeededSheet(grid, seed, entities);
        SeededSheet(boxes, seed, entities);
        grid.Cut(CutPairSearch::Passes);
        boxes.Cut(CutPairSearch::Boxes);
        EXPECT_EQ(grid.result, boxes.result) << seed;
        ASSERT_GT(boxes.pieces.size(), 500u) << seed;
        ASSERT_EQ(grid.pieces.size(), boxes.pieces.size()) << seed;
        for (std::size_t i = 0; i < boxes.pieces.size(); ++i)
            ASSERT_EQ(State(*grid.pieces[i]), State(*boxes.pieces[i])) << seed << " piece " << i;
        ASSERT_EQ(grid.entities.size(), boxes.entities.size());
        for (std::size_t i = 0; i < boxes.entities.size(); ++i)
            ASSERT_EQ(State(*grid.entities[i]), State(*boxes.entities[i])) << seed << " entity " << i;
    }
}

TEST(CutEntitiesAtIntersections, NothingToCut)
{
    CListe empty, output;
    EXPECT_EQ(CutEntitiesAtIntersections(nullptr, &output), 0);
    EXPECT_EQ(CutEntitiesAtIntersections(&empty, &output), 0);
    EXPECT_EQ(CutEntitiesAtIntersections(&empty, nullptr), 0);
}

namespace
{
class CutCommand : public ::testing::Test, public InputLoopFixture
{
protected:
    CutCommand()
    {
        CurSel.Clear();
        GestBddAttachBase(&base);
    }
    ~CutCommand() override
    {
        CurSel.Clear();
        GestBddDetachBase();
    }
    CBdd* Add(CBdd* e)
    {
        base.AddEntity(e);
        return e;
    }
    void ClickWorld(float x, float y) { Click(engine.WorldToDeviceX(x), engine.WorldToDeviceY(y)); }
    int32_t LivePieces(int32_t after)
    {
        int32_t n = 0;
        for (int32_t k = after + 1; k <= base.GetCount(); ++k)
            n += base.GetEntityAt(k)->IsErased() ? 0 : 1;
        return n;
    }
    CSuperBase base;
    PickSettingsScope pickSettings;
};
} // namespace

// Picked one after the other: a pair that does not cross keeps the first for the next pick.
TEST_F(CutCommand, PicksPairEntitiesUntilCancelled)
{
    CBdd* a = Add(Seg(50, 100, 150, 100));
    CBdd* apart = Add(Seg(50, 200, 150, 200));
    CBdd* b = Add(Seg(100, 50, 100, 150));
    ClickWorld(60, 100);
    ClickWorld(60, 200); // no crossing: a waits
    ClickWorld(100, 60);
    Key(Qt::Key_Escape);
    EXPECT_EQ(GCouperIntersections(view.get(), &engine, &base), 1);
    EXPECT_TRUE(Retired(a) && Retired(b));
    EXPECT_FALSE(apart->IsErased());
    EXPECT_EQ(LivePieces(3), 4);
}

TEST_F(CutCommand, CutsTheSelectionWhole)
{
    CBdd* a = Add(Seg(50, 100, 150, 100));
    CBdd* b = Add(Seg(100, 50, 100, 150));
    CBdd* c = Add(Seg(50, 50, 150, 150));
    CBdd* outside = Add(Seg(60, 140, 140, 60));
    for (CBdd* e : {a, b, c})
        CurSel.Toggle(e, 1);
    EXPECT_EQ(GCouperIntersections(view.get(), &engine, &base), 1);
    EXPECT_EQ(CurSel.GetCount(), 0);
    EXPECT_FALSE(outside->IsErased());
    // All three meet at (100, 100): each is cut once there.
    EXPECT_EQ(LivePieces(4), 6);
    EXPECT_EQ(GCouperIntersections(view.get(), &engine, nullptr), 0);
}
