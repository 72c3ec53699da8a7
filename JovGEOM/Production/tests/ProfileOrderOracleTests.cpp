// The order of a profile's members against the walk over every end it replaced, kept here as the
// oracle: on seeded profiles (shuffled, reversed, jittered, with ties and far gaps) both give the
// same chain, the same directions and the same answer.
#include <Production/ProfileStructure.h>

#include <Compound/CBddProfil.h>
#include <Database/Associations.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/CurrentBase.h>
#include <Compound/SingularPoints.h>
#include <Geometry/MathFunctions.h>
#include <Output/LineType.h>

#include "ProfileTestEntities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
using profile_test::P;
using profile_test::Segment;

namespace oracle
{
// Nearest free end first, every end measured at each step, as the order was made before its grid.
int32_t OrderProfileMembers(CListAsso& list, CBdd* profile)
{
    std::vector<CBdd*> members;
    {
        CListAsso copy;
        copy = list;
        for (int32_t k = 1; k <= copy.GetCount(); ++k)
            if (copy.GetKindAt(k) == ASSO_ENT)
                members.push_back(copy.GetTargetAt(k));
    }
    const auto count = static_cast<int32_t>(members.size());
    if (count == 0)
        return 0;
    std::vector<float> vx(2 * static_cast<size_t>(count) + 1), vy(vx.size());
    for (int32_t m = 1; m <= count; ++m)
    {
        if (!members[m - 1] ||
            GestBddGetEntityEnds(members[m - 1], &vx[2 * m - 1], &vy[2 * m - 1], &vx[2 * m], &vy[2 * m]) == 0)
            return 0;
    }
    const int32_t s = 2 * count;
    auto distance = [&](int32_t i, int32_t j) { return Distance2D(vx[i], vy[i], vx[j], vy[j]); };
    auto nearest = [&](int32_t i) {
        float best = 0.0f;
        bool any = false;
        for (int32_t k = 1; k <= s; ++k)
            if (k != i && (!any || distance(i, k) < best))
            {
                best = distance(i, k);
                any = true;
            }
        return any ? best : 0.0f;
    };
    std::vector<char> visited(static_cast<size_t>(count) + 1, 0);
    int32_t p = s >= 2 && nearest(2) > nearest(1) ? 2 : 1;
    CListAsso ordered;
    for (int32_t placed = 0; placed < count;)
    {
        const bool atEnd = p % 2 == 0;
        const int32_t m = atEnd ? p / 2 : (p + 1) / 2;
        const int32_t entry = p;
        p = atEnd ? p - 1 : p + 1;
        CBdd* member = members[m - 1];
        if (!member || visited[m])
            return 0;
        visited[m] = 1;
        if (!ProfileSetMemberDirection(member, atEnd ? ASSO_PROFIL_INVSENS : ASSO_PROFIL, profile))
            return 0;
        ordered.Add(ASSO_ENT, member);
        if (++placed == count)
            break;
        int32_t next = 0;
        float best = 0.0f;
        for (int32_t k = 1; k <= s; ++k)
        {
            if (k == p || k == entry || visited[(k + 1) / 2])
                continue;
            const float d = distance(p, k);
            if (next == 0 || d < best)
            {
                next = k;
                best = d;
                if (best <= 0.001f)
                    break;
            }
        }
        if (next == 0)
            return 0;
        p = next;
    }
    list = ordered;
    return 1;
}
} // namespace oracle

// A seeded profile: loops of regular polygons (radius, centre) with every side listed in shuffled
// order and a random direction, each end moved by up to jitter; with star, every side also gets
// a spoke from the first loop's centre, so that many ends tie.
struct Shape
{
    std::vector<float> radii;
    float offset;
    int32_t sides;
    float jitter;
    bool star;
};

std::vector<CBdd*> Sides(const Shape& shape, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> off(-shape.jitter, shape.jitter);
    std::vector<CBdd*> sides;
    for (size_t loop = 0; loop < shape.radii.size(); ++loop)
    {
        const float r = shape.radii[loop];
        const float cx = shape.offset + 3.0f * r * static_cast<float>(loop);
        const float cy = shape.offset;
        for (int32_t i = 0; i < shape.sides; ++i)
        {
            const double a = 2.0 * M_PI * i / shape.sides, b = 2.0 * M_PI * (i + 1) / shape.sides;
            P p{cx + r * static_cast<float>(std::cos(a)) + off(random), cy + r * static_cast<float>(std::sin(a))};
            P q{cx + r * static_cast<float>(std::cos(b)), cy + r * static_cast<float>(std::sin(b)) + off(random)};
            if (random() % 2)
                std::swap(p, q);
            sides.push_back(Segment(p, q));
            if (shape.star && loop == 0)
                sides.push_back(Segment({cx, cy}, p));
        }
    }
    std::shuffle(sides.begin(), sides.end(), random);
    return sides;
}

struct Outcome
{
    int32_t result = 0;
    std::vector<int32_t> chain; // the members' places in the listing, with their directions
};

// What is wrong with a profile: nothing, a side listed twice, a side that has lost its link to
// the profile (the walk stops at it, the directions given until then staying).
enum class Fault
{
    None,
    ListedTwice,
    Unlinked
};

Outcome Order(const Shape& shape, uint32_t seed, bool useOracle, Fault fault = Fault::None)
{
    CSuperBase db;
    GestBddAttachBase(&db);
    auto* profile = new CBddProfil(1, 0, 0, 0, 100, 0, CListAsso(), 1, LineTypes::Cut, 0);
    db.AddEntity(profile);
    const std::vector<CBdd*> sides = Sides(shape, seed);
    for (CBdd* side : sides)
    {
        db.AddEntity(side);
        GestBddAddAssociation(profile, ASSO_PROFIL, side);
        GestBddAddAssociation(side, ASSO_ENT, profile);
    }
    CListAsso list;
    list = profile->GetAssoList();
    if (fault == Fault::ListedTwice)
        list.Add(ASSO_ENT, sides[sides.size() / 2]);
    if (fault == Fault::Unlinked)
        sides[sides.size() / 3]->SetAssoList(CListAsso());
    Outcome out;
    out.result = useOracle ? oracle::OrderProfileMembers(list, profile) : OrderProfileMembers(list, profile);
    for (int32_t k = 1; k <= list.GetCount(); ++k)
    {
        const auto at = std::find(sides.begin(), sides.end(), list.GetTargetAt(k));
        out.chain.push_back(static_cast<int32_t>(at - sides.begin()));
        out.chain.push_back(list.GetKindAt(k));
    }
    for (CBdd* side : sides)
        out.chain.push_back(ProfileMemberDirection(side, profile));
    GestBddDetachBase();
    return out;
}
} // namespace

TEST(ProfileOrderOracle, SeededProfilesChainAsByMeasuringEveryEnd)
{
    const struct
    {
        const char* name;
        Shape shape;
    } cases[] = {
        // First, so that the ones after it are ordered in the arrays a larger profile left.
        {"thousands of jittered sides in three loops", {{800.0f, 30.0f, 300.0f}, 0.0f, 2500, 0.004f, false}},
        {"closed polygon", {{1000.0f}, 0.0f, 700, 0.0f, false}},
        {"ends apart by more than the chaining distance", {{1000.0f}, 0.0f, 500, 0.05f, false}},
        {"three loops far apart", {{50.0f, 2000.0f, 3.0f}, -300.0f, 150, 0.002f, false}},
        {"a star: spokes tie at the centre", {{100.0f}, 0.0f, 120, 0.0f, true}},
        {"a tiny polygon", {{0.002f}, 0.0f, 200, 0.0f, false}},
        {"far from the origin", {{10.0f}, 3e6f, 300, 0.01f, false}},
        {"ends enough to be sorted by digits", {{1000.0f}, 0.0f, 3000, 0.0f, false}},
        {"ends by the thousand, jittered, in two loops", {{500.0f, 40.0f}, 0.0f, 1300, 0.01f, false}},
    };
    for (const auto& c : cases)
        for (const uint32_t seed : {1u, 2u})
        {
            SCOPED_TRACE(::testing::Message() << c.name << ", seed " << seed);
            const Outcome ours = Order(c.shape, seed, false);
            const Outcome theirs = Order(c.shape, seed, true);
            EXPECT_EQ(ours.result, theirs.result);
            EXPECT_EQ(ours.chain, theirs.chain);
            EXPECT_EQ(theirs.result, 1);
        }
}

// The directions are given after the walk: where it stops early, and for a side listed twice, the
// sides keep the directions the walk over every end gave them.
TEST(ProfileOrderOracle, FaultyProfilesKeepTheDirectionsGivenUntilTheWalkStops)
{
    const Shape polygon{{1000.0f}, 0.0f, 400, 0.0f, false};
    for (const Fault fault : {Fault::ListedTwice, Fault::Unlinked})
        for (const uint32_t seed : {1u, 2u, 3u})
        {
            SCOPED_TRACE(::testing::Message() << "fault " << static_cast<int>(fault) << ", seed " << seed);
            const Outcome ours = Order(polygon, seed, false, fault);
            const Outcome theirs = Order(polygon, seed, true, fault);
            EXPECT_EQ(ours.result, theirs.result);
            EXPECT_EQ(ours.chain, theirs.chain);
            if (fault == Fault::Unlinked)
            {
                EXPECT_EQ(theirs.result, 0);
            }
        }
}
