#include <Production/ProfileOffset.h>
#include <Production/ProfileStructure.h>

#include <Compound/CBddProfil.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/CListe.h>
#include <Database/Associations.h>
#include <Database/CurrentBase.h>
#include <Compound/SingularPoints.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace
{
struct OffsetP
{
    float x;
    float y;
};

CBdd* OffsetSegment(OffsetP a, OffsetP b, LineType lineType = LineTypes::Cut)
{
    const float angle = std::atan2(b.y - a.y, b.x - a.x) * 180.0f / static_cast<float>(M_PI);
    return new CBddSeg((a.x + b.x) / 2, (a.y + b.y) / 2, angle, std::hypot(b.x - a.x, b.y - a.y) / 2.0f, 0, CListAsso(),
                       1, lineType, 0, -1, -1);
}

CBdd* OffsetArc(OffsetP centre, float start, float radius, float sweep)
{
    return new CBddArc(centre.x, centre.y, start, radius, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1, sweep);
}

// What the pieces of an offset cover: their ends' box, their total length, and whether each piece
// ends where another starts (a closed outline) or all but the chain's two ends do (open).
struct Outline
{
    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    double length = 0.0;
    int32_t loose = 0; // ends that meet no other piece's end
    int32_t arcs = 0;
};

Outline Measure(CListe& pieces)
{
    Outline o;
    std::vector<OffsetP> ends;
    for (int32_t key = 1; key <= pieces.GetCount(); ++key)
    {
        CBdd* e = pieces.GetEntityAt(key);
        float x1, y1, x2, y2;
        EXPECT_EQ(GestBddGetEntityEnds(e, &x1, &y1, &x2, &y2), 1);
        ends.push_back({x1, y1});
        ends.push_back({x2, y2});
        for (const OffsetP& p : {OffsetP{x1, y1}, OffsetP{x2, y2}})
        {
            o.box[0] = std::min(o.box[0], p.x);
            o.box[1] = std::min(o.box[1], p.y);
            o.box[2] = std::max(o.box[2], p.x);
            o.box[3] = std::max(o.box[3], p.y);
        }
        if (e->GetType() == 5)
        {
            ++o.arcs;
            o.length += e->GetRadius() * std::fabs(static_cast<CBddArc*>(e)->GetSweepAngle()) * M_PI / 180.0;
        }
        else
            o.length += 2.0 * e->GetRadius();
    }
    for (size_t i = 0; i < ends.size(); ++i)
    {
        int32_t met = 0;
        for (size_t j = 0; j < ends.size(); ++j)
            if (j / 2 != i / 2 && std::fabs(ends[i].x - ends[j].x) < 1e-3f && std::fabs(ends[i].y - ends[j].y) < 1e-3f)
                ++met;
        if (met == 0)
            ++o.loose;
    }
    return o;
}

class ProfileOffsetTest : public ::testing::Test
{
protected:
    ProfileOffsetTest() { GestBddAttachBase(&db); }
    ~ProfileOffsetTest() override
    {
        for (CListe* list : {&plus, &minus})
        {
            for (int32_t key = 1; key <= list->GetCount(); ++key)
                delete list->GetEntityAt(key);
            list->RemoveAll();
        }
        GestBddDetachBase();
    }

    CBddProfil* Profile(const std::vector<CBdd*>& members)
    {
        auto* profile = new CBddProfil(1, 0, 0, 0, 100, 0, CListAsso(), 1, LineTypes::Cut, 0);
        db.AddEntity(profile);
        for (CBdd* m : members)
        {
            db.AddEntity(m);
            GestBddAddAssociation(profile, ASSO_PROFIL, m);
            GestBddAddAssociation(m, ASSO_ENT, profile);
        }
        CListAsso list;
        list = profile->GetAssoList();
        EXPECT_EQ(OrderProfileMembers(list, profile), 1);
        profile->SetAssoList(list);
        return profile;
    }

    CSuperBase db;
    CListe plus;
    CListe minus;
};
} // namespace

// A square of side 20 offset by +2 and -2 gives squares of side 24 and 16 with their corners
// joined exactly.
TEST_F(ProfileOffsetTest, SquareToBothSides)
{
    CBddProfil* square = Profile({OffsetSegment({0, 0}, {20, 0}), OffsetSegment({20, 20}, {20, 0}),
                                  OffsetSegment({20, 20}, {0, 20}), OffsetSegment({0, 0}, {0, 20})});
    ASSERT_EQ(OffsetProfileMembers(square, 2.0f, &plus, 4, 0, LineTypes::Crease), 1);
    ASSERT_EQ(OffsetProfileMembers(square, -2.0f, &minus, 4, 0, LineTypes::Crease), 1);
    ASSERT_EQ(plus.GetCount(), 4);
    ASSERT_EQ(minus.GetCount(), 4);
    Outline a = Measure(plus), b = Measure(minus);
    if (a.length < b.length)
        std::swap(a, b);
    EXPECT_NEAR(a.length, 96.0, 1e-3);
    EXPECT_NEAR(b.length, 64.0, 1e-3);
    EXPECT_NEAR(a.box[0], -2.0f, 1e-4);
    EXPECT_NEAR(a.box[3], 22.0f, 1e-4);
    EXPECT_NEAR(b.box[0], 2.0f, 1e-4);
    EXPECT_NEAR(b.box[2], 18.0f, 1e-4);
    EXPECT_EQ(a.loose + b.loose, 0);
    // The pieces are new entities of the drawing's kind, in no profile, with the given group and
    // line type.
    for (int32_t key = 1; key <= plus.GetCount(); ++key)
    {
        CBdd* piece = plus.GetEntityAt(key);
        EXPECT_EQ(piece->GetGroup(), 4);
        EXPECT_EQ(piece->GetLineType(), LineTypes::Crease);
        EXPECT_EQ(piece->GetAssoList().GetCount(), 0);
        EXPECT_EQ(piece->GetOwner(), nullptr);
    }
}

// A rectangle with corner arcs of radius 1: inset by 2 the arcs vanish and the sides meet
// directly; outset by 2 the arcs grow to radius 3 between the sides.
TEST_F(ProfileOffsetTest, RoundedRectangle)
{
    CBddProfil* rectangle =
        Profile({OffsetSegment({1, 0}, {39, 0}), OffsetArc({39, 1}, 270, 1, 90), OffsetSegment({40, 1}, {40, 19}),
                 OffsetArc({39, 19}, 0, 1, 90), OffsetSegment({39, 20}, {1, 20}), OffsetArc({1, 19}, 90, 1, 90),
                 OffsetSegment({0, 19}, {0, 1}), OffsetArc({1, 1}, 180, 1, 90)});
    // Which side is outside follows the way the chain runs: the longer outline is the outer one.
    ASSERT_EQ(OffsetProfileMembers(rectangle, 2.0f, &plus, 0, 1, LineTypes::Crease), 1);
    ASSERT_EQ(OffsetProfileMembers(rectangle, -2.0f, &minus, 0, 1, LineTypes::Crease), 1);
    Outline out = Measure(plus), in = Measure(minus);
    CListe* outer = &plus;
    if (out.length < in.length)
    {
        std::swap(out, in);
        outer = &minus;
    }
    EXPECT_EQ(in.arcs, 0);
    EXPECT_EQ(minus.GetCount() + plus.GetCount(), 4 + 8);
    EXPECT_NEAR(in.length, 2.0 * (36 + 16), 1e-3);
    EXPECT_NEAR(in.box[0], 2.0f, 1e-4);
    EXPECT_NEAR(in.box[3], 18.0f, 1e-4);
    EXPECT_EQ(out.arcs, 4);
    EXPECT_NEAR(out.length, 2.0 * (38 + 18) + 2.0 * M_PI * 3.0, 1e-2);
    EXPECT_NEAR(out.box[2], 42.0f, 1e-3);
    EXPECT_EQ(in.loose + out.loose, 0);
    // Keep line type: every piece keeps its member's.
    for (int32_t key = 1; key <= outer->GetCount(); ++key)
        EXPECT_EQ(outer->GetEntityAt(key)->GetLineType(), LineTypes::Cut);
}

// An open U: the first piece starts at the offset of the free start, the last ends at its own
// offset end; the inner corners are joined.
TEST_F(ProfileOffsetTest, OpenChain)
{
    CBddProfil* u =
        Profile({OffsetSegment({0, 10}, {0, 0}), OffsetSegment({0, 0}, {20, 0}), OffsetSegment({20, 0}, {20, 10})});
    ASSERT_EQ(OffsetProfileMembers(u, 2.0f, &plus, 0, 0, LineTypes::Cut), 1);
    ASSERT_EQ(plus.GetCount(), 3);
    const Outline o = Measure(plus);
    EXPECT_EQ(o.loose, 2);
    // Which side is right depends on the way the chain runs; either way the pieces are 12 + 24
    // + 12 long or 8 + 16 + 8.
    const bool outside = o.box[1] < 0.0f;
    EXPECT_NEAR(o.length, outside ? 48.0 : 32.0, 1e-3);
    EXPECT_NEAR(o.box[3], 10.0f, 1e-4);
    EXPECT_NEAR(o.box[0], outside ? -2.0f : 2.0f, 1e-4);
}

TEST_F(ProfileOffsetTest, NothingToOffset)
{
    CBddProfil* single = Profile({OffsetSegment({0, 0}, {10, 0})});
    EXPECT_EQ(OffsetProfileMembers(single, 2.0f, &plus, 0, 0, LineTypes::Cut), 0); // no start point
    EXPECT_EQ(OffsetProfileMembers(nullptr, 2.0f, &plus, 0, 0, LineTypes::Cut), 0);
    EXPECT_EQ(OffsetProfileMembers(single, 2.0f, nullptr, 0, 0, LineTypes::Cut), 0);
    EXPECT_EQ(plus.GetCount(), 0);
}

// A Bezier member: its offset runs with the chain (reversed where the member runs backwards)
// and starts where the previous piece ended; at the end of an open chain it keeps its own offset
// end rather than moving to where its end chord meets the first member's offset.
TEST_F(ProfileOffsetTest, BezierMember)
{
    for (const bool reversed : {false, true})
    {
        CBezierCurve curve;
        if (reversed)
            curve.AddSegment(150, 50, 100, 0, 150, 20, 130, 0);
        else
            curve.AddSegment(100, 0, 150, 50, 130, 0, 150, 20);
        auto* bezier = new CBddBezier(curve, 0, CListAsso(), 1, LineTypes::Cut, 0);
        CBddProfil* hook = Profile({OffsetSegment({0, 0}, {100, 0}), bezier});
        CListe pieces;
        ASSERT_EQ(OffsetProfileMembers(hook, 2.0f, &pieces, 0, 0, LineTypes::Cut), 1);
        ASSERT_EQ(pieces.GetCount(), 2);
        CBdd* first = pieces.GetEntityAt(1);
        CBdd* second = pieces.GetEntityAt(2);
        const bool segmentFirst = first->GetType() == 1;
        CBdd* line = segmentFirst ? first : second;
        auto* chain = static_cast<CBddBezier*>(segmentFirst ? second : first);
        // Running from the segment's free end, the right side is below the segment.
        const float side = ProfileMembers(hook)[0]->GetType() == 1 ? -2.0f : 2.0f;
        EXPECT_NEAR(line->GetY(), side, 1e-3) << reversed;
        const CBezierCurve& offset = chain->GetCurve();
        ASSERT_EQ(offset.GetCount(), 1);
        const CJovPoint start = offset.GetAt(0).GetStart();
        const CJovPoint end = offset.GetAt(0).GetEnd();
        float x1, y1, x2, y2;
        ASSERT_EQ(GestBddGetEntityEnds(line, &x1, &y1, &x2, &y2), 1);
        if (segmentFirst)
        {
            // The chain starts where the segment's piece ends and ends at its own offset end,
            // 2 from (150, 50).
            EXPECT_TRUE((std::fabs(start.GetX() - x1) < 1e-3f && std::fabs(start.GetY() - y1) < 1e-3f) ||
                        (std::fabs(start.GetX() - x2) < 1e-3f && std::fabs(start.GetY() - y2) < 1e-3f))
                << reversed;
            EXPECT_NEAR(std::hypot(end.GetX() - 150.0f, end.GetY() - 50.0f), 2.0f, 1e-2) << reversed;
        }
        for (int32_t key = 1; key <= pieces.GetCount(); ++key)
            delete pieces.GetEntityAt(key);
        pieces.RemoveAll();
        db.RemoveAll();
    }
}
