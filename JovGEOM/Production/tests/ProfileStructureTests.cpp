#include <Production/ProfileStructure.h>

#include <Compound/CBddHachure.h>
#include <Compound/CBddProfil.h>
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Compound/CVertex.h>
#include <Output/LineType.h>
#include <Database/CListe.h>
#include <Database/Associations.h>
#include <Database/CurrentBase.h>
#include <Compound/SingularPoints.h>
#include <Services/StatusMessage.h>

#include "ProfileTestEntities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using profile_test::P;
using profile_test::Segment;

struct Ends
{
    float x1, y1, x2, y2;
};

Ends EndsOf(CBdd* e)
{
    Ends r{};
    GestBddGetEntityEnds(e, &r.x1, &r.y1, &r.x2, &r.y2);
    return r;
}

// Where a member enters and leaves the chain, by its direction.
P Entry(CBdd* e, CBdd* profile)
{
    const Ends r = EndsOf(e);
    return ProfileMemberDirection(e, profile) > 0 ? P{r.x1, r.y1} : P{r.x2, r.y2};
}
P Exit(CBdd* e, CBdd* profile)
{
    const Ends r = EndsOf(e);
    return ProfileMemberDirection(e, profile) > 0 ? P{r.x2, r.y2} : P{r.x1, r.y1};
}

bool Near(P a, P b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }

struct StatusRecorder : StatusBarTarget
{
    void SetPaneText(const std::string& text, int) override { texts.push_back(text); }
    void SetProgress(int, int) override {}
    std::vector<std::string> texts;
};

class ProfileStructureTest : public ::testing::Test
{
protected:
    ProfileStructureTest() { GestBddAttachBase(&db); }
    ~ProfileStructureTest() override
    {
        SetStatusBarTarget(nullptr);
        GestBddDetachBase();
    }

    CBddProfil* NewProfile(int32_t number = 1)
    {
        auto* profile = new CBddProfil(number, 0, 0, 0, 100, 0, CListAsso(), 1, LineTypes::Cut, 0);
        db.AddEntity(profile);
        return profile;
    }

    // The members become the profile's, linked both ways in the order given.
    void Link(CBddProfil* profile, const std::vector<CBdd*>& members, uint8_t backKind = ASSO_PROFIL)
    {
        for (CBdd* m : members)
        {
            if (!m->GetOwner())
                db.AddEntity(m);
            GestBddAddAssociation(profile, backKind, m);
            GestBddAddAssociation(m, ASSO_ENT, profile);
        }
    }

    CSuperBase db;
};
} // namespace

// A square given in any order and with its sides in any direction comes out as one chain: every
// member enters where the previous one left, the last closes on the first, each once.
TEST_F(ProfileStructureTest, OrderingChainsAShuffledSquare)
{
    const P c[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    struct Case
    {
        int order[4];
        bool reversed[4];
    };
    const Case cases[] = {
        {{0, 1, 2, 3}, {false, false, false, false}},
        {{2, 0, 3, 1}, {true, false, true, false}},
        {{3, 2, 1, 0}, {true, true, true, true}},
        {{1, 3, 0, 2}, {false, true, true, false}},
    };
    for (const Case& k : cases)
    {
        db.RemoveAll();
        CBddProfil* profile = NewProfile();
        std::vector<CBdd*> sides;
        for (int i = 0; i < 4; ++i)
        {
            const int s = k.order[i];
            const P a = c[s], b = c[(s + 1) % 4];
            sides.push_back(k.reversed[i] ? Segment(b, a) : Segment(a, b));
        }
        Link(profile, sides);
        // A link of another kind in the list is dropped from the ordered list.
        auto* hatch = new CBddHachure();
        db.AddEntity(hatch);
        ASSERT_EQ(LinkHatchToProfile(profile, hatch), 1);

        CListAsso list;
        list = profile->GetAssoList();
        ASSERT_EQ(OrderProfileMembers(list, profile), 1);
        ASSERT_EQ(list.GetCount(), 4);
        profile->SetAssoList(list);
        const std::vector<CBdd*> chain = ProfileMembers(profile);
        for (CBdd* side : sides)
            EXPECT_EQ(std::count(chain.begin(), chain.end(), side), 1);
        for (size_t i = 0; i < chain.size(); ++i)
            EXPECT_TRUE(Near(Exit(chain[i], profile), Entry(chain[(i + 1) % 4], profile))) << k.order[0] << " " << i;
    }
}

// An open chain starts at its free end, whichever end of its first member that is.
TEST_F(ProfileStructureTest, OpenChainStartsAtItsFreeEnd)
{
    for (const bool firstReversed : {false, true})
    {
        db.RemoveAll();
        CBddProfil* profile = NewProfile();
        // Listed first: the member at the chain's free end (0, 0).
        CBdd* first = firstReversed ? Segment({10, 0}, {0, 0}) : Segment({0, 0}, {10, 0});
        Link(profile, {first, Segment({20, 5}, {10, 0}), Segment({20, 5}, {30, 5})});
        CListAsso list;
        list = profile->GetAssoList();
        ASSERT_EQ(OrderProfileMembers(list, profile), 1);
        profile->SetAssoList(list);
        const std::vector<CBdd*> chain = ProfileMembers(profile);
        ASSERT_EQ(chain.size(), 3u);
        EXPECT_EQ(chain[0], first);
        EXPECT_TRUE(Near(Entry(chain[0], profile), {0, 0})) << firstReversed;
        EXPECT_TRUE(Near(Exit(chain[2], profile), {30, 5})) << firstReversed;
    }
}

TEST_F(ProfileStructureTest, OrderingRefusesWhatItCannotChain)
{
    CBddProfil* profile = NewProfile();
    CListAsso empty;
    EXPECT_EQ(OrderProfileMembers(empty, profile), 0);
    // A member without its link back: nothing to rewrite, the list stays as it was.
    CBdd* side = Segment({0, 0}, {1, 0});
    db.AddEntity(side);
    GestBddAddAssociation(side, ASSO_ENT, profile);
    CListAsso list;
    list = profile->GetAssoList();
    EXPECT_EQ(OrderProfileMembers(list, profile), 0);
    EXPECT_EQ(list, profile->GetAssoList());
}

// Orientation from a start point: segments lose their direction, clockwise arcs turn
// counter-clockwise, and a gap opens the chain without stopping the walk.
TEST_F(ProfileStructureTest, OrientationFromTheStartPoint)
{
    CBddProfil* profile = NewProfile();
    CBdd* down = Segment({0, 10}, {0, 0});  // angle 270
    CBdd* right = Segment({10, 0}, {0, 0}); // entered at its end
    Link(profile, {down, right});
    int32_t closed = -1;
    ASSERT_EQ(ProfileOrientMembers(profile, &closed, 0, 10), 1);
    EXPECT_FLOAT_EQ(down->GetAngle(), 90.0f);
    EXPECT_EQ(ProfileMemberDirection(down, profile), -1);
    EXPECT_EQ(ProfileMemberDirection(right, profile), 1);
    EXPECT_EQ(closed, 0);

    // A square whose last side stops 0.2 short of the start.
    db.RemoveAll();
    profile = NewProfile();
    const std::vector<CBdd*> sides = {Segment({0, 0}, {20, 0}), Segment({20, 0}, {20, 20}), Segment({20, 20}, {0, 20}),
                                      Segment({0, 20}, {0, 0.2f})};
    Link(profile, sides, ASSO_PROFIL_INVSENS);
    ASSERT_EQ(ProfileOrientMembers(profile, &closed, 0, 0), 1);
    EXPECT_EQ(closed, 0);
    for (CBdd* side : sides)
        EXPECT_NE(ProfileMemberDirection(side, profile), 0);
    EXPECT_TRUE(Near(Entry(sides[2], profile), {20, 20}));
    static_cast<CBddSeg*>(sides[3])->SetRadius(10.0f); // now it reaches (0, 0)
    sides[3]->SetY(10.0f);
    ASSERT_EQ(ProfileOrientMembers(profile, &closed, 0, 0), 1);
    EXPECT_EQ(closed, 1);

    db.RemoveAll();
    profile = NewProfile();
    auto* arc = new CBddArc(0, 0, 350, 10, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1, -20);
    Link(profile, {arc});
    // Started where the arc began (350 degrees), which is now its end.
    ASSERT_EQ(ProfileOrientMembers(profile, &closed, 9.8481f, -1.7365f), 1);
    EXPECT_FLOAT_EQ(arc->GetAngle(), 330.0f);
    EXPECT_FLOAT_EQ(arc->GetSweepAngle(), 20.0f);
    EXPECT_EQ(ProfileMemberDirection(arc, profile), -1);
}

// The walking operations: start point, next and last member, direction rewriting.
TEST_F(ProfileStructureTest, WalkingTheMembers)
{
    CBddProfil* profile = NewProfile();
    CBdd* a = Segment({0, 0}, {10, 0});
    CBdd* b = Segment({20, 0}, {10, 0});
    Link(profile, {a});
    float x = -1, y = -1;
    EXPECT_EQ(ProfileStartPoint(profile, &x, &y), 0); // a single member has no start point
    Link(profile, {b});
    ASSERT_EQ(ProfileStartPoint(profile, &x, &y), 1);
    // a's end meets b's end: the chain starts at a's start.
    EXPECT_TRUE(Near({x, y}, {0, 0}));
    ASSERT_EQ(ProfileSetMemberDirection(b, ASSO_PROFIL_INVSENS, profile), 1);
    EXPECT_EQ(ProfileMemberDirection(b, profile), -1);
    EXPECT_EQ(ProfileSetMemberDirection(b, 3, profile), 0);
    EXPECT_EQ(ProfileSetMemberDirection(b, ASSO_PROFIL, nullptr), 0);

    // A member whose link back is missing is no member, but the index still moves past it.
    CBdd* stray = Segment({20, 0}, {30, 0});
    db.AddEntity(stray);
    GestBddAddAssociation(stray, ASSO_ENT, profile);
    int32_t index = 0, direction = 0;
    EXPECT_EQ(ProfileNextMember(&index, &direction, profile), a);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(direction, 1);
    EXPECT_EQ(ProfileNextMember(&index, &direction, profile), b);
    EXPECT_EQ(direction, -1);
    EXPECT_EQ(ProfileNextMember(&index, &direction, profile), nullptr);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(direction, 0);
    EXPECT_EQ(ProfileNextMember(&index, &direction, profile), nullptr);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(ProfileLastMember(&direction, profile), nullptr);

    EXPECT_EQ(EntitiesTouch(a, b), 1);
    EXPECT_EQ(EntitiesTouch(a, stray), 0);
    EXPECT_EQ(IsEven(4) + IsEven(-2) + IsEven(3), 2);
}

// Profile numbers are never given twice, even after an erase; numbers are found as 16 bits.
TEST_F(ProfileStructureTest, NumbersAndLookUps)
{
    EXPECT_EQ(NextProfileNumber(), 0);
    NewProfile(4);
    CBddProfil* erased = NewProfile(7);
    erased->SetErased(1, 1, 0);
    EXPECT_EQ(NextProfileNumber(), 7);

    CBdd* seg = Segment({0, 0}, {1, 0});
    db.AddEntity(seg);
    seg->SetNumber(70000); // 4464 as 16 bits
    erased->SetNumber(12);
    EXPECT_EQ(FindEntityByNumber(4464, nullptr), seg);
    EXPECT_EQ(FindEntityByNumber(12, nullptr), erased);
    EXPECT_EQ(FindEntityByNumber(13, nullptr), nullptr);
    CListe list;
    list.AddReference(seg);
    EXPECT_EQ(FindEntityByNumber(70000, &list), seg);
    EXPECT_EQ(FindEntityByNumber(12, &list), nullptr);
}

TEST_F(ProfileStructureTest, HatchLinksBothWays)
{
    CBddProfil* profile = NewProfile();
    Link(profile, {Segment({0, 0}, {10, 0}), Segment({10, 0}, {10, 10}), Segment({10, 10}, {0, 0})});
    auto* hatch = new CBddHachure(1, 5, 45, 0, 0, 0, 100, 0, CListAsso(), 1, LineTypes::Dimension, 0);
    db.AddEntity(hatch);
    EXPECT_EQ(LinkHatchToProfile(nullptr, hatch), 0);
    EXPECT_EQ(hatch->GetAssoList().GetCount(), 0);
    ASSERT_EQ(LinkHatchToProfile(profile, hatch), 1);
    CListAsso& onProfile = profile->GetAssoList();
    EXPECT_EQ(onProfile.GetKindAt(onProfile.GetCount()), ASSO_HACHURE);
    EXPECT_EQ(onProfile.GetTargetAt(onProfile.GetCount()), hatch);
    EXPECT_EQ(hatch->GetAssoList().GetKindAt(1), ASSO_ENT);
    EXPECT_EQ(hatch->GetAssoList().GetTargetAt(1), profile);
    // The hatch took the profile's outline as its boundary.
    EXPECT_EQ(hatch->GetBoundary().GetCount(), 3);
}

// Following a contour from a point: the whole square, or what there is up to a gap, told in the
// status bar.
TEST_F(ProfileStructureTest, ContourAroundAPoint)
{
    StatusRecorder bar;
    SetStatusBarTarget(&bar);
    std::vector<CBdd*> sides = {Segment({0, 0}, {20, 0}), Segment({20, 20}, {20, 0}), Segment({20, 20}, {0, 20}),
                                Segment({0, 20}, {0, 0})};
    CVertex vertices;
    for (CBdd* s : sides)
    {
        db.AddEntity(s);
        vertices.AddEntityEnds(s);
    }
    CListe found;
    int32_t index = 0;
    // From (0, 0) along the first side to (20, 0).
    found.AddReference(sides[0]);
    ASSERT_EQ(WalkContourAroundPoint(&vertices, 0, 0, &index, 20, 0, &found, 0.1f), 1);
    EXPECT_EQ(found.GetCount(), 4);
    EXPECT_EQ(index, 4);
    EXPECT_TRUE(bar.texts.empty());

    CVertex open;
    for (int i = 0; i < 3; ++i)
        open.AddEntityEnds(sides[i]);
    CListe part;
    part.AddReference(sides[0]);
    ASSERT_EQ(WalkContourAroundPoint(&open, 0, 0, &index, 20, 0, &part, 0.1f), 1);
    EXPECT_EQ(part.GetCount(), 3);
    EXPECT_EQ(bar.texts.size(), 1u);
    EXPECT_EQ(WalkContourAroundPoint(nullptr, 0, 0, &index, 20, 0, &part, 0.1f), 0);
}
