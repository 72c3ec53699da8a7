/*
 * Exercises the two clean-up operations on small drawings built in memory: GestBddCleanUp, which
 * deletes degenerate or absurd geometry and emptied groups, and GestBddFusionDoubles, which
 * removes or shortens segments, arcs and Bezier chains that lie over one another. The helpers at
 * the top put entities into a base and read them back. The entities are inspected through the same
 * pointers after the call, since erasing marks an entity and leaves it readable. Hand-picked cases
 * come first, then a random check of covered length, then a comparison with a plain second
 * implementation of the segment merge. That comparison needs both sides built from the same seed
 * and listeners attached before either merge runs.
 */
#include <Edit/DrawingCleanUp.h>

#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CListe.h>
#include <Database/CSuperBase.h>
#include <Database/CSuperBaseListener.h>
#include <Des99Format/Des99Format.h>
#include <Database/CBezierCurve.h>
#include <Geometry/MathFunctions.h>

#include <Database/JovGroup.h>

#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace
{
CBddSeg* Seg(CSuperBase& db, float x1, float y1, float x2, float y2, LineType type)
{
    // The placeholder position and half length are overwritten at once by SetFromEnds, so callers
    // can think in end points while the entity holds a middle, an angle and a half length.
    auto* s = new CBddSeg(0, 0, 0, 1, 0, CListAsso(), 0, type, 0, 0, 0);
    s->SetFromEnds(x1, y1, x2, y2);
    db.AddEntity(s);
    return s;
}

// Takes the start angle and the sweep in degrees; a sweep of 360 makes a full circle, and start
// plus sweep may pass 360.
CBddArc* Arc(CSuperBase& db, float cx, float cy, float r, float start, float sweep, LineType type = LineTypes::Cut)
{
    auto* a = new CBddArc(cx, cy, start, r, 0, CListAsso(), 0, type, 0, 0, 0, sweep);
    db.AddEntity(a);
    return a;
}

struct Ends
{
    float x1, y1, x2, y2;
};
// Puts the end with the smaller x first, or the smaller y when the x are equal, so a segment drawn
// from 10 to 0 compares equal to one drawn from 0 to 10.
Ends EndsOf(const CBdd* s)
{
    Ends e{};
    SegmentEndsFromMiddle(s->GetX(), s->GetY(), s->GetAngle(), s->GetRadius(), &e.x1, &e.y1, &e.x2, &e.y2);
    if (e.x1 > e.x2 || (e.x1 == e.x2 && e.y1 > e.y2))
        e = {e.x2, e.y2, e.x1, e.y1};
    return e;
}

// Needs both flags, so an entity that was only hidden or only erased does not pass for deleted.
bool Gone(const CBdd* e) { return e->IsErased() && e->IsHidden(); }

using CleanUp = ProgramProfileTest;

// The tolerance (0.03 by default), the absurd limits and the arc length decide what goes.
TEST_F(CleanUp, DeletesDegenerateAndAbsurdGeometryOnly)
{
    CSuperBase db;
    // The first two segments lie either side of the tolerance by half length: 0.05 long gives
    // 0.025, under 0.03, and 0.07 gives 0.035. For the arcs the length along the curve counts:
    // radius 10 over 0.1 degree is about 0.017, over 1 degree about 0.17.
    struct Case
    {
        CBdd* entity;
        bool gone;
    } cases[] = {
        {Seg(db, 0, 0, 0.05f, 0, LineTypes::Cut), true},
        {Seg(db, 0, 0, 0.07f, 0, LineTypes::Cut), false},
        {Arc(db, 0, 0, 10, 0, 0.1f), true},
        {Arc(db, 0, 0, 10, 0, 1.0f), false},
        {Seg(db, 0, 0, 300000, 0, LineTypes::Crease), true},   // half length above 100000
        {Seg(db, 200000, 0, 200010, 0, LineTypes::Cut), true}, // x beyond the limit
    };
    // A construction line with the largest float as half length stands for an endless line. It is
    // far above the 100000 limit that removes the long crease, yet it has to stay.
    auto* infinite =
        new CBddSeg(5, 5, 30, std::numeric_limits<float>::max(), 0, CListAsso(), 0, LineTypes::Construction, 0, 0, 0);
    db.AddEntity(infinite);
    // Short enough to be deleted, so the erase lock alone keeps it.
    auto* locked = Seg(db, 0, 0, 0.01f, 0, LineTypes::Cut);
    locked->SetLocks(des99::kLockErase);

    EXPECT_EQ(GestBddCleanUp(nullptr, nullptr, &db), 1);
    for (const Case& c : cases)
        EXPECT_EQ(Gone(c.entity), c.gone) << c.entity->GetRadius();
    EXPECT_FALSE(infinite->IsErased());
    EXPECT_FALSE(locked->IsErased() || locked->IsHidden()); // never hidden while it stays
    EXPECT_EQ(GestBddCleanUp(nullptr, nullptr, &db), 0);    // nothing left to do
}

// Group 1 has a live entity, group 2 only an erased one and group 3 none at all, so just group 1
// may remain.
TEST_F(CleanUp, RemovesGroupsWhoseEntitiesAreAllErased)
{
    CSuperBase db;
    CBddSeg* kept = Seg(db, 0, 0, 10, 0, LineTypes::Cut);
    kept->SetGroup(1);
    CBddSeg* erased = Seg(db, 0, 0, 10, 0, LineTypes::Cut);
    erased->SetGroup(2);
    erased->SetErased(1);
    db.FindOrCreateGroup(1);
    db.FindOrCreateGroup(2);
    db.FindOrCreateGroup(3);
    GestBddCleanUp(nullptr, nullptr, &db);
    std::vector<int> ids;
    // Groups are read from index 0, unlike entities, whose keys start at 1.
    for (int32_t g = 0; g < db.GetGroupCount(); ++g)
        ids.push_back(db.GetGroupAt(g)->GetId());
    EXPECT_EQ(ids, std::vector<int>{1});
    EXPECT_EQ(GestBddCleanUp(nullptr, nullptr, nullptr), 0);
}

using FusionDoubles = ProgramProfileTest;

TEST_F(FusionDoubles, SegmentCases)
{
    // One pair of segments in the order they enter the base. The order matters: of two doubles the
    // later one goes, unless it is a cut and the earlier one is not.
    struct Case
    {
        const char* name;
        Ends first;
        LineType firstType;
        Ends second;
        LineType secondType;
        bool firstGone, secondGone;
        Ends secondAfter; // when it stays
    } cases[] = {
        {"two cuts", {0, 0, 10, 0}, LineTypes::Cut, {0, 0, 10, 0}, LineTypes::Cut, false, true, {}},
        {"crease then cut",
         {0, 0, 10, 0},
         LineTypes::Crease,
         {10, 0, 0, 0},
         LineTypes::Cut,
         true,
         false,
         {0, 0, 10, 0}},
        {"cut then crease", {0, 0, 10, 0}, LineTypes::Cut, {0.01f, 0, 10, 0}, LineTypes::Crease, false, true, {}},
        {"cut on a longer axis",
         {-5, 0, 20, 0},
         LineTypes::Axis,
         {0, 0, 10, 0},
         LineTypes::Cut,
         false,
         false,
         {0, 0, 10, 0}},
        {"inside", {-5, 0, 20, 0}, LineTypes::Crease, {0, 0, 10, 0}, LineTypes::Crease, false, true, {}},
        {"overlap", {0, 0, 10, 0}, LineTypes::Crease, {5, 0, 15, 0}, LineTypes::Crease, false, false, {10, 0, 15, 0}},
        {"overlap listed the other way",
         {5, 0, 15, 0},
         LineTypes::Crease,
         {0, 0, 10, 0},
         LineTypes::Crease,
         false,
         false,
         {0, 0, 10, 0}},
        {"slanted overlap",
         {0, 0, 10, 10},
         LineTypes::Cut,
         {5, 5, 20, 20},
         LineTypes::Cut,
         false,
         false,
         {10, 10, 20, 20}},
        {"parallel lines apart",
         {0, 0, 10, 0},
         LineTypes::Cut,
         {0, 1, 10, 1},
         LineTypes::Cut,
         false,
         false,
         {0, 1, 10, 1}},
        {"touching ends", {0, 0, 10, 0}, LineTypes::Cut, {10, 0, 20, 0}, LineTypes::Cut, false, false, {10, 0, 20, 0}},
        {"construction lines take no part",
         {0, 0, 10, 0},
         LineTypes::Cut,
         {0, 0, 10, 0},
         LineTypes::Construction,
         false,
         false,
         {0, 0, 10, 0}},
    };
    for (const Case& c : cases)
    {
        CSuperBase db;
        CBddSeg* a = Seg(db, c.first.x1, c.first.y1, c.first.x2, c.first.y2, c.firstType);
        CBddSeg* b = Seg(db, c.second.x1, c.second.y1, c.second.x2, c.second.y2, c.secondType);
        if (c.secondType == LineTypes::Construction)
            b->SetRadius(5.0f);
        GestBddFusionDoubles(&db, nullptr, nullptr, 0.03f);
        EXPECT_EQ(Gone(a), c.firstGone) << c.name;
        EXPECT_EQ(Gone(b), c.secondGone) << c.name;
        // Ends are compared only when both segments stay; where one was deleted, the two flags
        // above are the whole check.
        if (!c.secondGone && !c.firstGone && c.secondType != LineTypes::Construction)
        {
            // The survivor the case names has the expected ends.
            const Ends e = EndsOf(b);
            EXPECT_NEAR(e.x1, c.secondAfter.x1, 1e-3) << c.name;
            EXPECT_NEAR(e.y1, c.secondAfter.y1, 1e-3) << c.name;
            EXPECT_NEAR(e.x2, c.secondAfter.x2, 1e-3) << c.name;
            EXPECT_NEAR(e.y2, c.secondAfter.y2, 1e-3) << c.name;
            EXPECT_FALSE(b->IsMarked()) << c.name; // flags cleared without a view
        }
    }
}

TEST_F(FusionDoubles, DirectionsApartBeyondTheToleranceAreNotCompared)
{
    CSuperBase db;
    CBddSeg* a = Seg(db, 0, 0, 10, 0, LineTypes::Cut);
    // Same middle and half length as the first segment, so only the direction differs: 0.05 degree
    // against 0.03. The tolerance that bounds distances also bounds the angle, in degrees.
    auto* b = new CBddSeg(5, 0, 0.05f, 5, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0);
    db.AddEntity(b);
    EXPECT_EQ(GestBddFusionDoubles(&db, nullptr, nullptr, 0.03f), 0);
    EXPECT_FALSE(a->IsErased() || b->IsErased());
}

TEST_F(FusionDoubles, ArcCases)
{
    {
        CSuperBase db;
        CBddArc* circle = Arc(db, 0, 0, 10, 0, 360);
        // Centre and radius are each off by 0.01, within the tolerance, so this arc counts as
        // lying on the circle and is covered by it.
        CBddArc* arc = Arc(db, 0.01f, 0, 10.01f, 30, 40);
        CBddArc* twin = Arc(db, 0, 0, 10, 90, 360);
        EXPECT_EQ(GestBddFusionDoubles(&db, nullptr, nullptr, 0.03f), 1);
        EXPECT_FALSE(circle->IsErased());
        EXPECT_TRUE(Gone(arc));
        EXPECT_TRUE(Gone(twin));
    }
    {
        // Overlapping ranges, one across 360: nothing is covered twice afterwards.
        CSuperBase db;
        CBddArc* a = Arc(db, 0, 0, 10, 0, 90);
        CBddArc* b = Arc(db, 0, 0, 10, 45, 90);    // trimmed to 90..135
        CBddArc* c = Arc(db, 0, 0, 10, 100, 20);   // inside b: gone
        // Running from 300 to 380, it covers 0 to 20 of the first arc. It stays whole and the
        // first arc gives way, starting at 20 with a sweep of 70 instead of 0 with 90.
        CBddArc* d = Arc(db, 0, 0, 10, 300, 80);   // to 380: reaches 20 past the start
        CBddArc* other = Arc(db, 0, 0, 20, 0, 90); // another circle
        EXPECT_EQ(GestBddFusionDoubles(&db, nullptr, nullptr, 0.03f), 1);
        EXPECT_FALSE(b->IsErased());
        EXPECT_NEAR(b->GetAngle(), 90, 1e-3);
        EXPECT_NEAR(b->GetSweepAngle(), 45, 1e-3);
        EXPECT_TRUE(Gone(c));
        EXPECT_FALSE(d->IsErased());
        EXPECT_NEAR(a->GetAngle(), 20, 1e-3);
        EXPECT_NEAR(a->GetSweepAngle(), 70, 1e-3);
        EXPECT_FALSE(other->IsErased());
        EXPECT_NEAR(other->GetSweepAngle(), 90, 1e-6);
    }
    {
        // Nearly straight arcs, as three points almost in line make them: a centre and a radius
        // thousands of millions of units out.
        CSuperBase db;
        // At this size neighbouring floats are 512 apart, so the tolerance of 0.03 is far below
        // what the coordinates can express; the identical twin must still be recognised.
        CBddArc* arc = Arc(db, 0, 5e9f, 5e9f, 268, 4);
        CBddArc* twin = Arc(db, 0, 5e9f, 5e9f, 268, 4);
        EXPECT_EQ(GestBddFusionDoubles(&db, nullptr, nullptr, 0.03f), 1);
        EXPECT_FALSE(arc->IsErased());
        EXPECT_TRUE(Gone(twin));
    }
}

TEST_F(FusionDoubles, LaterOfTwoEqualBezierChainsGoes)
{
    CSuperBase db;
    const CBezierCurve curve(CBezier(0, 0, 10, 0, 3, 5, 7, 5));
    auto* first = new CBddBezier(curve, 0, CListAsso(), 0, LineTypes::Cut, 0);
    // Differs from the first curve in one control point only, y 6 instead of 5, with the same
    // ends: matching ends alone do not make two chains doubles.
    auto* moved = new CBddBezier(CBezierCurve(CBezier(0, 0, 10, 0, 3, 6, 7, 5)), 0, CListAsso(), 0, LineTypes::Cut, 0);
    auto* second = new CBddBezier(curve, 0, CListAsso(), 0, LineTypes::Crease, 0);
    db.AddEntity(first);
    db.AddEntity(moved);
    db.AddEntity(second);
    EXPECT_EQ(GestBddFusionDoubles(&db, nullptr, nullptr, 0.03f), 1);
    EXPECT_FALSE(first->IsErased());
    EXPECT_FALSE(moved->IsErased());
    EXPECT_TRUE(Gone(second));
}

// Random collinear pieces of several lines: the merge keeps the covered length of each line and
// leaves no two live pieces overlapping.
TEST_F(FusionDoubles, CoveredLengthKeptAndNoOverlapLeft)
{
    // The seed fixes the generator, but the standard leaves the distributions' algorithm to the
    // library, so the pieces may differ between platforms. The checks therefore rest on
    // properties, not on fixed results.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(0.0f, 200.0f), length(1.0f, 30.0f);
    CSuperBase db;
    std::vector<CBddSeg*> all;
    for (int i = 0; i < 300; ++i)
    {
        const float y = static_cast<float>(i % 3) * 10.0f;
        const float a = at(random);
        all.push_back(Seg(db, a, y, a + length(random), y, LineTypes::Crease));
    }
    // Sweeps the live pieces of one line from left to right, with reach as the furthest end so
    // far. Pieces 0 to 10 and 5 to 15 give a total of 10 + 5 = 15 and an overlap of 5. The sort is
    // needed because reach only makes sense with starts in rising order.
    const auto covered = [&](float y) {
        std::vector<std::pair<float, float>> spans;
        for (CBddSeg* s : all)
            if (!s->IsErased() && std::fabs(s->GetY() - y) < 1e-3f)
                spans.push_back({EndsOf(s).x1, EndsOf(s).x2});
        std::sort(spans.begin(), spans.end());
        double total = 0, overlap = 0, reach = -1e9;
        for (auto [a, b] : spans)
        {
            overlap += std::max(0.0, std::min<double>(reach, b) - a);
            total += std::max(0.0, b - std::max<double>(a, reach));
            reach = std::max<double>(reach, b);
        }
        return std::make_pair(total, overlap);
    };
    std::vector<double> before;
    // Taken before the merge, when the pieces still overlap; only the total is kept, as it alone
    // must survive the merge.
    for (float y : {0.0f, 10.0f, 20.0f})
        before.push_back(covered(y).first);
    EXPECT_EQ(GestBddFusionDoubles(&db, nullptr, nullptr, 0.03f), 1);
    int k = 0;
    for (float y : {0.0f, 10.0f, 20.0f})
    {
        const auto [total, overlap] = covered(y);
        EXPECT_NEAR(total, before[static_cast<std::size_t>(k++)], 0.05) << y;
        EXPECT_LT(overlap, 0.05) << y;
    }
}
} // namespace

namespace
{
namespace fusion_oracle
{
// The segment merge as it was first written, kept as the oracle: the directions and the lines
// across them grouped through ordered sets, every reading taken from the entity when its group
// comes.
bool Locked(const CBdd& e) { return (e.GetLocks() & des99::kLockErase) != 0; }
// Answers false and changes nothing on an erase-locked entity, so it is never hidden while it
// stays, and MergeLine can tell whether the piece really went.
bool Remove(CBdd& e)
{
    if (Locked(e))
        return false;
    e.SetErased(1, 1, 0);
    e.SetHidden(1);
    return true;
}
// Brings an angle above about zero by whole turns before folding it. The two readings part only at
// exactly 0.01: the plain one leaves it, the reference one adds 360, which can round differently
// once folded.
float Direction(float angle, bool reference)
{
    // Without this return, a NaN in the reference reading or minus infinity in either would keep
    // the loop below running for ever.
    if (!std::isfinite(angle))
        return angle;
    while (reference ? !(angle > 0.01f) : angle < 0.01f)
        angle += 360.0f;
    return NormalizeAngle180(angle);
}
// A segment seen in its group's turned frame: a and b are its start and end along the line, y its
// distance across, and order its place in the list, which settles which of two doubles is the
// later.
struct Piece
{
    CBdd* entity;
    double a, b, y;
    int32_t order;
};
// Removes from the set every entry within e of centre and returns their ids in list order. Taking
// them out means an id joins one group only. INT32_MIN makes the lower bound include all ids at
// the limit key itself.
template <class Key>
std::vector<int32_t> Take(std::set<std::pair<Key, int32_t>>& left, double centre, double e)
{
    std::vector<int32_t> ids;
    for (auto it = left.lower_bound({static_cast<Key>(centre - e), INT32_MIN});
         it != left.end() && it->first <= centre + e;)
    {
        ids.push_back(it->second);
        it = left.erase(it);
    }
    // The set yields ids by key; sorting restores the list order on which the choice of each next
    // group leader depends.
    std::sort(ids.begin(), ids.end());
    return ids;
}
// Walks the pieces by rising start and compares each with the one that reaches furthest so far. k
// and m are the cosine and sine of the group's direction, used to turn a shortened piece back into
// drawing coordinates.
void MergeLine(std::vector<Piece>& line, double e, double k, double m)
{
    std::sort(line.begin(), line.end(), [](const Piece& l, const Piece& r) {
        // At equal starts the longer piece comes first, so a shorter one is met as lying inside
        // it; list order settles full ties.
        return l.a != r.a ? l.a < r.a : l.b != r.b ? l.b > r.b : l.order < r.order;
    });
    const auto cut = [](const CBdd& x) { return x.GetLineType() == LineTypes::Cut; };
    const auto axis = [](const CBdd& x) { return x.GetLineType() == LineTypes::Axis; };
    Piece* reach = nullptr;
    for (Piece& s : line)
    {
        // Touching ends are no overlap, so pieces 0 to 10 and 10 to 20 both stay. The inner test
        // keeps a zero-length piece sitting on the end from taking over as the furthest.
        if (!reach || s.a >= reach->b)
        {
            if (!reach || s.b > reach->b)
                reach = &s;
            continue;
        }
        CBdd& r = *reach->entity;
        CBdd& c = *s.entity;
        // Both ends agree within e, so these are doubles. This has to come before the inside test,
        // which would always drop the current piece and ignore list order and the preference for
        // cuts.
        if (std::fabs(s.a - reach->a) <= e && std::fabs(s.b - reach->b) <= e)
        {
            CBdd& later = s.order > reach->order ? c : r;
            CBdd& earlier = s.order > reach->order ? r : c;
            CBdd& loser = cut(later) && !cut(earlier) ? earlier : later;
            // If the furthest piece itself was deleted, the current one takes its place; if a lock
            // refused the deletion, the furthest stays as it was.
            if (Remove(loser) && &loser == &r)
                reach = &s;
            continue;
        }
        if (s.b <= reach->b)
        {
            // A cut over an axis is left whole, since the two line types are meant to coexist; the
            // same exception holds for the partial overlap below.
            if (!(cut(c) && axis(r)))
                Remove(c);
            continue;
        }
        if (!(cut(c) && axis(r)) && !Locked(c))
        {
            // With the furthest piece at 0 to 10 and this one at 5 to 15, the start moves to 10,
            // the middle to 12.5 and the half length to 2.5. The angle is left alone.
            s.a = reach->b;
            const double mid = (s.a + s.b) / 2.0;
            const uint8_t locks = c.GetLocks();
            // Erase-locked pieces were ruled out above; other locks, such as the one on the
            // radius, are lifted for the three setters and then put back.
            c.SetLocks(0);
            c.SetX(static_cast<float>(mid * k - s.y * m));
            c.SetY(static_cast<float>(mid * m + s.y * k));
            c.SetRadius(static_cast<float>((s.b - s.a) / 2.0));
            c.SetLocks(locks);
        }
        // This piece ends further out whether or not it was shortened, so the next ones are
        // measured against it.
        reach = &s;
    }
}
void MergeSegments(CSuperBase& db, double e)
{
    std::vector<CBdd*> segments;
    for (int32_t key = 1; key <= db.GetCount(); ++key)
        if (CBdd* s = db.GetEntityAt(key);
            s->GetType() == des99::kTypeSegment && !s->IsErased() && s->GetLineType() != LineTypes::Construction)
            segments.push_back(s);
    // Holds the segments not yet in a group, by direction. Non-finite ones are left out: a NaN key
    // would break the ordering of the set.
    std::set<std::pair<float, int32_t>> left;
    for (std::size_t i = 0; i < segments.size(); ++i)
    {
        const CBdd* s = segments[i];
        const float d = Direction(s->GetAngle(), false);
        if (std::isfinite(d) && std::isfinite(s->GetRadius()) && std::isfinite(s->GetX()) && std::isfinite(s->GetY()))
            left.insert({d, static_cast<int32_t>(i)});
    }
    for (std::size_t i = 0; i < segments.size(); ++i)
    {
        const float d = Direction(segments[i]->GetAngle(), false);
        if (left.erase({d, static_cast<int32_t>(i)}) == 0)
            continue;
        std::vector<int32_t> group = Take(left, Direction(segments[i]->GetAngle(), true), e);
        // Every lower index has already been taken, so the leader is the smallest and the group
        // stays in list order.
        group.insert(group.begin(), static_cast<int32_t>(i));
        // The leader's angle sets the frame for the whole group, though the others may be turned
        // from it by up to e degrees.
        const double k = CosDegF(segments[i]->GetAngle()), m = SinDegF(segments[i]->GetAngle());
        std::vector<Piece> pieces;
        std::set<std::pair<double, int32_t>> across;
        for (std::size_t g = 0; g < group.size(); ++g)
        {
            CBdd* s = segments[static_cast<std::size_t>(group[g])];
            const double x = s->GetX(), y = s->GetY(), h = s->GetRadius();
            // Turns the middle into the group's frame. At 45 degrees, the segment from (0, 0) to
            // (10, 10) runs from 0 to 14.14 along the line and the one from (5, 5) to (20, 20)
            // from 7.07 to 28.28, both at distance 0 across.
            const double along = x * k + y * m;
            pieces.push_back({s, along - h, along + h, -x * m + y * k, group[g]});
            across.insert({pieces.back().y, static_cast<int32_t>(g)});
        }
        for (std::size_t g = 0; g < group.size(); ++g)
        {
            if (across.erase({pieces[g].y, static_cast<int32_t>(g)}) == 0)
                continue;
            std::vector<Piece> line{pieces[g]};
            // Lines are gathered around their first piece as groups are around their leader. The
            // erased test matters when an entity is listed twice, as an earlier merge may have
            // removed it since.
            for (const int32_t j : Take(across, pieces[g].y, e))
                if (!pieces[static_cast<std::size_t>(j)].entity->IsErased())
                    line.push_back(pieces[static_cast<std::size_t>(j)]);
            if (line.size() >= 2)
                MergeLine(line, e, k, m);
        }
    }
}

// A seeded sheet of segments on a few lines in a few directions: doubles, near doubles, pieces
// inside and overlapping others, of all line types, some erase-locked or geometry-locked.
void Sheet(CSuperBase& db, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> at(0.0f, 100.0f), length(0.5f, 20.0f), jitter(-0.02f, 0.02f),
        turn(-0.05f, 0.05f);
    const LineType types[] = {LineTypes::Cut, LineTypes::Crease, LineTypes::Axis, LineTypes::Construction};
    // 0.01 is the value on which the two readings in Direction part; 179.99 and 180 lie close to
    // the fold.
    const float angles[] = {0.0f, 0.01f, 45.0f, 90.0f, 179.99f, 180.0f, 30.0f};
    for (int i = 0; i < 3000; ++i)
    {
        // Turned by about the tolerance: which group a segment joins depends on the group's first.
        const float angle = angles[random() % 7] + (random() % 2 == 0 ? turn(random) : 0.0f);
        const float across = static_cast<float>(random() % 5) + (random() % 3 == 0 ? jitter(random) : 0.0f);
        const float from = at(random), to = from + length(random);
        const float c = CosDegF(angle), s = SinDegF(angle);
        CBddSeg* seg = Seg(db, from * c - across * s, from * s + across * c, to * c - across * s, to * s + across * c,
                           types[random() % 4]);
        if (random() % 20 == 0)
            seg->SetLocks(des99::kLockErase);
        else if (random() % 20 == 0)
            seg->SetLocks(des99::kLockRadius);
    }
}

// Compares floats by their bits, so 0 and -0 count as different and a NaN equals itself. Erased
// entities are recorded too, with their last geometry.
std::vector<std::vector<uint32_t>> Record(CSuperBase& db)
{
    const auto bits = [](float v) {
        uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    std::vector<std::vector<uint32_t>> out;
    for (int32_t key = 1; key <= db.GetCount(); ++key)
    {
        const CBdd* e = db.GetEntityAt(key);
        out.push_back({bits(e->GetX()), bits(e->GetY()), bits(e->GetAngle()), bits(e->GetRadius()),
                       static_cast<uint32_t>(e->IsErased()), static_cast<uint32_t>(e->IsHidden())});
    }
    return out;
}
} // namespace fusion_oracle
} // namespace

// Seeded sheets merged by the kernel and by the oracle: the same entities kept, deleted and
// shortened, bit for bit, in the same order of erasure; also through a list that holds some
// segments twice (a segment shortened in one group is read as shortened in a later one).
TEST_F(FusionDoubles, SegmentsMergedAsTheOracleMergesThem)
{
    class Heard : public CSuperBaseListener
    {
    public:
        // Notes the number and not the pointer, as the two bases hold separate entities that can
        // only be matched by key.
        void OnEntityRemoved(CBdd* entity) override { order.push_back(entity->GetNumber()); }
        std::vector<int32_t> order;
    };
    for (const bool twice : {false, true})
        for (const uint32_t seed : {1u, 2u, 3u})
            for (const float tolerance : {0.0f, 0.03f, 0.5f})
            {
                SCOPED_TRACE(::testing::Message()
                             << "seed " << seed << ", tolerance " << tolerance << ", twice " << twice);
                CSuperBase kernel, oracle;
                CListe lists[2];
                Heard heard[2];
                int side = 0;
                for (CSuperBase* db : {&kernel, &oracle})
                {
                    fusion_oracle::Sheet(*db, seed);
                    CListe& list = lists[side];
                    for (int32_t key = 1; key <= db->GetCount(); ++key)
                    {
                        db->GetEntityAt(key)->SetNumber(key);
                        list.AddReference(db->GetEntityAt(key));
                    }
                    // Every seventh entity is listed a second time, at the end of the list, so its
                    // second reading has a higher index than all first readings.
                    for (int32_t key = 1; twice && key <= db->GetCount(); key += 7)
                        list.AddReference(db->GetEntityAt(key));
                    // Attached once the sheet is complete, so only the merge is heard.
                    db->AddListener(&heard[side++]);
                }
                GestBddFusionDoubles(&lists[0], nullptr, nullptr, tolerance);
                fusion_oracle::MergeSegments(lists[1], tolerance);
                // The listeners are declared after the bases and so destroyed before them;
                // detaching them first leaves no base holding a pointer to a dead listener.
                kernel.RemoveListener(&heard[0]);
                oracle.RemoveListener(&heard[1]);
                lists[0].RemoveAll();
                lists[1].RemoveAll();
                // Two empty orders would compare equal, so this makes sure the sheet gave the
                // merge something to erase.
                EXPECT_FALSE(heard[1].order.empty());
                EXPECT_EQ(heard[0].order, heard[1].order);
                EXPECT_EQ(fusion_oracle::Record(kernel), fusion_oracle::Record(oracle));
            }
}
