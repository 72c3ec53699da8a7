/*
 * Checks that a profile's chained members turn into one Bezier curve, first by calling
 * BuildProfileCurve on hand-made profiles and then through the command as a user runs it. The
 * fixture puts the members and their profile into a drawing, linked both ways, and the tests
 * compare the nodes and handles of the resulting curve with known points. The command test feeds
 * clicks through Drive and answers the question with a MessageRecorder, then looks at what was
 * added, erased and saved for undo. The Bezier settings are shared state, so the fixture copies
 * them on construction and puts them back at the end.
 */
#include <Production/ProfileStructure.h>
#include <Production/ProfileToBezier.h>

#include "InputLoopFixture.h"
#include "PickSettingsScope.h"
#include "ProfileTestEntities.h"

#include <Compound/CBddHachure.h>
#include <Compound/CBddProfil.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CSuperBase.h>
#include <Database/CBezierCurve.h>
#include <Database/CBezierConfig.h>
#include <Database/Associations.h>
#include <Compound/CUndoRedo.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using profile_test::P;
using profile_test::Segment;

// Cross product of (a - o) and (b - c): 0 when the two directions are parallel.
float Cross(CJovPoint o, CJovPoint a, CJovPoint c, CJovPoint b)
{
    // The points go in as two from-to pairs, o to a and c to b. The result is not normalised: it
    // grows with both lengths, so a fixed tolerance is stricter on the angle for long handles and
    // chords.
    return (a.GetX() - o.GetX()) * (b.GetY() - c.GetY()) - (a.GetY() - o.GetY()) * (b.GetX() - c.GetX());
}

// A view of 400 x 300 pixels, one to a unit, over an attached drawing.
class ProfileToBezierTest : public ::testing::Test, public InputLoopFixture
{
protected:
    // GetBezierConfig() gives the live settings, not a copy. Without this a switch set in one test
    // would carry over into the next.
    ~ProfileToBezierTest() override { GetBezierConfig() = savedConfig; }

    // The members are listed in the order given and are not sorted, so a caller must pass them
    // already chained, each with the kind that tells its direction.
    CBddProfil* Profile(const std::vector<std::pair<CBdd*, uint8_t>>& members)
    {
        auto* profile = new CBddProfil(1, 0, 0, 0, 100, 0, CListAsso(), 1, LineTypes::Cut, 0);
        base.AddEntity(profile);
        for (const auto& [m, kind] : members)
        {
            base.AddEntity(m);
            // Kind 0 leaves out the member's link back while the profile still lists the member,
            // which makes the half-linked case that BuildProfileCurve has to skip.
            if (kind != 0)
                GestBddAddAssociation(profile, kind, m);
            GestBddAddAssociation(m, ASSO_ENT, profile);
        }
        return profile;
    }
    CBddProfil* Square()
    {
        // The third side is drawn from (100, 200) to (200, 200), against the walk, hence its
        // INVSENS kind; the chain then runs (100, 100), (200, 100), (200, 200), (100, 200) and
        // back.
        return Profile({{Segment({100, 100}, {200, 100}), ASSO_PROFIL},
                        {Segment({200, 100}, {200, 200}), ASSO_PROFIL},
                        {Segment({100, 200}, {200, 200}), ASSO_PROFIL_INVSENS},
                        {Segment({100, 200}, {100, 100}), ASSO_PROFIL}});
    }

    CSuperBase base;
    // Declared after base, whose address it takes, so that it is destroyed while the drawing still
    // exists.
    PickSettingsScope scope{&base};
    CBezierConfig savedConfig = GetBezierConfig();
    CUndoRedo undo;
};

bool Near(CJovPoint p, P q) { return std::fabs(p.GetX() - q.x) < 1e-3f && std::fabs(p.GetY() - q.y) < 1e-3f; }
} // namespace

TEST_F(ProfileToBezierTest, ClosedSquareGivesFourSpansWithASmoothClosingNode)
{
    CBddProfil* square = Square();
    CBezierCurve smooth;
    GetBezierConfig().ControlesSymetriques = true;
    ASSERT_TRUE(BuildProfileCurve(square, smooth));
    ASSERT_EQ(smooth.GetCount(), 4);
    // Four spans have five nodes: on a closed outline the last repeats the first.
    const std::vector<CJovPoint> nodes = smooth.GetNodes();
    const P corners[] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Near(nodes[static_cast<size_t>(i)], corners[i])) << i;
    // An inner node's handles lie along the chord of its neighbours; the closing node's too.
    const CBezier& s0 = smooth.GetAt(0);
    const CBezier& s1 = smooth.GetAt(1);
    const CBezier& s3 = smooth.GetAt(3);
    // At the node (200, 100) the neighbours are (100, 100) and (200, 200), so the handle must run
    // along (100, 100).
    EXPECT_NEAR(Cross(s1.GetStart(), s1.GetControl1(), s0.GetStart(), s1.GetEnd()), 0.0f, 1e-2f);
    // The closing node (100, 100) lies between (100, 200) and (200, 100). Both its handles, the
    // one leaving in the first span and the one arriving in the last, must follow the direction
    // (100, -100).
    EXPECT_NEAR(Cross(s0.GetStart(), s0.GetControl1(), s3.GetStart(), s0.GetEnd()), 0.0f, 1e-2f);
    EXPECT_NEAR(Cross(s0.GetStart(), s3.GetControl2(), s3.GetStart(), s0.GetEnd()), 0.0f, 1e-2f);
    // A handle of no length would also give a cross product of 0, so the checks above count only
    // if the handle really leaves its node.
    EXPECT_FALSE(Near(s0.GetControl1(), {100, 100}));

    GetBezierConfig().ControlesSymetriques = false;
    CBezierCurve plain;
    ASSERT_TRUE(BuildProfileCurve(square, plain));
    // Without the switch the closing node keeps the handle of the chain's first append, along
    // the first side only.
    EXPECT_NEAR(plain.GetAt(0).GetControl1().GetY(), 100.0f, 1e-4f);
    // The symmetric handle slopes along the diagonal, so its height must differ clearly from the
    // 100 of the plain one; this shows that the switch has an effect.
    EXPECT_GT(std::fabs(s0.GetControl1().GetY() - 100.0f), 0.5f);
}

TEST_F(ProfileToBezierTest, MembersContributeByKindAndDirection)
{
    CBezierCurve own;
    own.AddSegment(0, 0, 10, 0, 3, 4, 7, 4);
    const struct
    {
        const char* name;
        std::vector<std::pair<CBdd*, uint8_t>> members;
        std::vector<P> nodes;
    } cases[] = {
        // Quarter arc of radius 10 about (0, 0) from (10, 0) to (0, 10), run backwards first.
        {"arc backwards first",
         {{new CBddArc(0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1, 90), ASSO_PROFIL_INVSENS}},
         {{0, 10}, {7.0710678f, 7.0710678f}, {10, 0}}},
        {"arc forwards after a segment",
         {{Segment({20, 0}, {10, 0}), ASSO_PROFIL},
          {new CBddArc(0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1, 90), ASSO_PROFIL}},
         {{20, 0}, {10, 0}, {7.0710678f, 7.0710678f}, {0, 10}}},
        {"Bezier first, then a segment",
         {{new CBddBezier(own, 0, CListAsso(), 1, LineTypes::Cut, 0), ASSO_PROFIL},
          {Segment({10, 0}, {10, 5}), ASSO_PROFIL}},
         {{0, 0}, {10, 0}, {10, 5}}},
        {"Bezier reversed",
         {{new CBddBezier(own, 0, CListAsso(), 1, LineTypes::Cut, 0), ASSO_PROFIL_INVSENS}},
         {{10, 0}, {0, 0}}},
        {"a member without its link is left out",
         {{Segment({50, 50}, {60, 50}), 0}, {Segment({0, 0}, {5, 0}), ASSO_PROFIL}},
         {{0, 0}, {5, 0}}},
        {"no usable member", {{Segment({0, 0}, {5, 0}), 0}}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBezierCurve curve;
        const bool built = BuildProfileCurve(Profile(c.members), curve);
        // The build must fail exactly when no member contributes a node. A quarter arc contributes
        // its middle too: 10 * cos(45 degrees) = 7.0710678 on both axes.
        EXPECT_EQ(built, !c.nodes.empty());
        const std::vector<CJovPoint> nodes = curve.GetNodes();
        ASSERT_EQ(nodes.size(), c.nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i)
            EXPECT_TRUE(Near(nodes[i], c.nodes[i])) << i;
    }
    // A leading Bezier member keeps its own first span, handles and all.
    CBezierCurve curve;
    BuildProfileCurve(Profile({{new CBddBezier(own, 0, CListAsso(), 1, LineTypes::Cut, 0), ASSO_PROFIL}}), curve);
    ASSERT_EQ(curve.GetCount(), 1);
    EXPECT_TRUE(curve.GetAt(0) == own.GetAt(0));
}

TEST_F(ProfileToBezierTest, CommandReplacesTheProfileOrLeavesBothOutlines)
{
    for (const int32_t answer : {IDNO, IDYES})
    {
        SCOPED_TRACE(answer);
        CBddProfil* square = Square();
        auto* hatch = new CBddHachure(1, 5, 45, 0, 0, 0, 100, 0, CListAsso(), 1, LineTypes::Cut, 0);
        base.AddEntity(hatch);
        LinkHatchToProfile(square, hatch);
        const std::vector<CBdd*> members = ProfileMembers(square);
        // Counted after the hatch is added, so that the curve alone accounts for the difference.
        // Erased entities still count, which is why the same total holds for both answers.
        const int32_t before = base.GetCount();
        TestSupport::MessageRecorder box(answer);
        // A click on the square's lower side picks the profile; Escape ends the command.
        const int32_t states = undo.GetStateCount();
        const int32_t result =
            Drive({{150, 100}}, [&] { return RunProfileToBezierViewCommand(view.get(), &engine, &base, &undo); });
        // One state is saved whichever answer is given, since the curve is added in both cases.
        EXPECT_EQ(undo.GetStateCount(), states + 1);
        EXPECT_EQ(undo.GetLabelId(undo.GetStateCount() - 1), 33406);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(box.Count(), 1);
        ASSERT_EQ(base.GetCount(), before + 1);
        // Entities are numbered from 1, so the count itself is the key of the newest one; the undo
        // labels above are numbered from 0.
        auto* curve = dynamic_cast<CBddBezier*>(base.GetEntityAt(base.GetCount()));
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->GetCurve().GetCount(), 4);
        EXPECT_EQ(curve->IsErased(), 0);
        for (CBdd* m : members)
            EXPECT_EQ(m->IsErased(), answer == IDYES ? 1 : 0);
        EXPECT_EQ(square->IsErased(), answer == IDYES ? 1 : 0);
        // The ordering stored into the profile keeps its hatch link.
        int32_t hatchLinks = 0;
        CListAsso links;
        links = square->GetAssoList();
        for (int32_t i = 1; i <= links.GetCount(); ++i)
            hatchLinks += links.GetKindAt(i) == ASSO_HACHURE && links.GetTargetAt(i) == hatch ? 1 : 0;
        // Exactly one, so that both a lost link and a doubled one are caught.
        EXPECT_EQ(hatchLinks, 1);
        // After No the members are still there. They are erased because the next round lays a new
        // square on the same place and clicks the same point.
        if (answer == IDNO)
            for (CBdd* m : members)
                m->SetErased(1, 0);
        square->SetErased(1, 0);
        hatch->SetErased(1, 0);
    }
    // Nothing picked: nothing added and nothing asked.
    TestSupport::MessageRecorder box(IDYES);
    const int32_t before = base.GetCount();
    EXPECT_EQ(Drive({}, [&] { return ConvertProfileToBezier(view.get(), &engine, &base, 0, 0, 0); }), 0);
    EXPECT_EQ(base.GetCount(), before);
    EXPECT_EQ(box.Count(), 0);
    // Called outside Drive, with no clicks supplied: a null view has to end the call before it
    // waits for input.
    EXPECT_EQ(ConvertProfileToBezier(nullptr, &engine, &base, 0, 0, 0), 0);
}
