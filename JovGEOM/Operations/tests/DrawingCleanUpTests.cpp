#include <Edit/DrawingCleanUp.h>

#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Database/CBezierCurve.h>
#include <Geometry/MathFunctions.h>

#include <Database/JovGroup.h>

#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
CBddSeg* Seg(CSuperBase& db, float x1, float y1, float x2, float y2, LineType type)
{
    auto* s = new CBddSeg(0, 0, 0, 1, 0, CListAsso(), 0, type, 0, 0, 0);
    s->SetFromEnds(x1, y1, x2, y2);
    db.AddEntity(s);
    return s;
}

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
Ends EndsOf(const CBdd* s)
{
    Ends e{};
    SegmentEndsFromMiddle(s->GetX(), s->GetY(), s->GetAngle(), s->GetRadius(), &e.x1, &e.y1, &e.x2, &e.y2);
    if (e.x1 > e.x2 || (e.x1 == e.x2 && e.y1 > e.y2))
        e = {e.x2, e.y2, e.x1, e.y1};
    return e;
}

bool Gone(const CBdd* e) { return e->IsErased() && e->IsHidden(); }

using CleanUp = ProgramProfileTest;

// The tolerance (0.03 by default), the absurd limits and the arc length decide what goes.
TEST_F(CleanUp, DeletesDegenerateAndAbsurdGeometryOnly)
{
    CSuperBase db;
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
    auto* infinite =
        new CBddSeg(5, 5, 30, std::numeric_limits<float>::max(), 0, CListAsso(), 0, LineTypes::Construction, 0, 0, 0);
    db.AddEntity(infinite);
    auto* locked = Seg(db, 0, 0, 0.01f, 0, LineTypes::Cut);
    locked->SetLocks(des99::kLockErase);

    EXPECT_EQ(GestBddCleanUp(nullptr, nullptr, &db), 1);
    for (const Case& c : cases)
        EXPECT_EQ(Gone(c.entity), c.gone) << c.entity->GetRadius();
    EXPECT_FALSE(infinite->IsErased());
    EXPECT_FALSE(locked->IsErased() || locked->IsHidden()); // never hidden while it stays
    EXPECT_EQ(GestBddCleanUp(nullptr, nullptr, &db), 0);    // nothing left to do
}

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
    for (int32_t g = 0; g < db.GetGroupCount(); ++g)
        ids.push_back(db.GetGroupAt(g)->GetId());
    EXPECT_EQ(ids, std::vector<int>{1});
    EXPECT_EQ(GestBddCleanUp(nullptr, nullptr, nullptr), 0);
}

using FusionDoubles = ProgramProfileTest;

TEST_F(FusionDoubles, SegmentCases)
{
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
