#include <Production/ProfileStructure.h>
#include <Production/SemiAutoProfiles.h>

#include "InputLoopFixture.h"
#include "PickSettingsScope.h"
#include "ProfileTestEntities.h"

#include <Database/CBddArc.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/CCurrentSelect.h>
#include <Des99Format/Des99Format.h>
#include <Database/ModeFlags.h>
#include <Compound/CUndoRedo.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using profile_test::Segment;

// The numbers of the questions asked, in turn (-1 for any other text).
std::vector<int32_t> Asked(const TestSupport::MessageRecorder& questions)
{
    std::vector<int32_t> numbers;
    for (const std::string& text : questions.Texts())
    {
        int32_t number = -1;
        for (int32_t n : {59397, 59398, 217, 118, 59396})
            if (text == LanguageLibrary::GetText(n))
                number = n;
        numbers.push_back(number);
    }
    return numbers;
}

struct FixedCriterion : SemiAutoProfileDialogs
{
    explicit FixedCriterion(int32_t c) : criterion(c) { SetSemiAutoProfileDialogs(this); }
    ~FixedCriterion() override { SetSemiAutoProfileDialogs(nullptr); }
    bool RunSettings(CWnd*, int32_t& out) override
    {
        ++runs;
        out = criterion;
        return criterion != 0;
    }
    int32_t criterion;
    int runs = 0;
};

// A closed square of cut segments from (100, 100) to (200, 200), bottom, right, top, left, with
// a lone cut segment away from it, on a view of 400 x 300 pixels, one to a unit.
class SemiAutoProfileTest : public ::testing::Test, public InputLoopFixture
{
protected:
    SemiAutoProfileTest()
    {
        for (CBdd* side :
             {Segment({100, 100}, {200, 100}), Segment({200, 100}, {200, 200}), Segment({200, 200}, {100, 200}),
              Segment({100, 200}, {100, 100}), Segment({300, 250}, {350, 250})})
        {
            base.AddEntity(side);
            sides.push_back(side);
        }
    }
    // The profiles of the drawing.
    std::vector<CBdd*> Profiles()
    {
        std::vector<CBdd*> found;
        for (int32_t key = 1; key <= base.GetCount(); ++key)
            if (base.GetEntityAt(key)->GetType() == des99::kTypeProfile)
                found.push_back(base.GetEntityAt(key));
        return found;
    }
    int Marked()
    {
        int marked = 0;
        for (CBdd* side : sides)
            marked += side->IsMarked() != 0;
        return marked;
    }
    int32_t SemiAuto(const std::vector<WorldPoint>& clicks)
    {
        return Drive(clicks, [&] { return CreateSemiAutoProfile(view.get(), &engine, &base, 1, 1, 0); });
    }

    // The square as a profile, made through the semi-automatic command.
    CBdd* SquareProfile()
    {
        FixedCriterion dialog(SemiAutoCriterion::LineType);
        TestSupport::MessageRecorder questions({IDNO, IDYES}, IDNO);
        if (SemiAuto({{150, 100}, {200, 150}, {380, 20}}) != 1)
            return nullptr;
        return Profiles().at(0);
    }

    CSuperBase base;
    PickSettingsScope scope{&base};
    std::vector<CBdd*> sides;
};
} // namespace

TEST_F(SemiAutoProfileTest, ClosedOutlineIsFollowedAfterOneChoiceOfDirection)
{
    FixedCriterion dialog(SemiAutoCriterion::LineType);
    // Start on the bottom, choose the right side at the start's two-way end; top and left follow
    // by themselves. The left side's far end meets only the start, so the user is asked to pick:
    // an empty click and No to going on lead to the profile question.
    TestSupport::MessageRecorder questions({IDNO, IDYES}, IDNO);
    EXPECT_EQ(SemiAuto({{150, 100}, {200, 150}, {380, 20}}), 1);
    EXPECT_EQ(Asked(questions), (std::vector<int32_t>{59397, 59398}));
    const std::vector<CBdd*> profiles = Profiles();
    ASSERT_EQ(profiles.size(), 1u);
    const std::vector<CBdd*> members = ProfileMembers(profiles[0]);
    EXPECT_EQ(members, (std::vector<CBdd*>{sides[0], sides[1], sides[2], sides[3]}));
    EXPECT_EQ(Marked(), 0);
    EXPECT_EQ(dialog.runs, 1);
}

TEST_F(SemiAutoProfileTest, RefusedProfileOrEscapeLeavesTheDrawingAsItWas)
{
    FixedCriterion dialog(SemiAutoCriterion::LineType);
    const int32_t before = base.GetCount();
    {
        // No to the profile: nothing added, members unmarked, the next pick starts again.
        TestSupport::MessageRecorder questions({IDNO, IDNO}, IDNO);
        EXPECT_EQ(SemiAuto({{150, 100}, {200, 150}, {380, 20}}), 0);
        EXPECT_EQ(Asked(questions), (std::vector<int32_t>{59397, 59398}));
    }
    {
        // The lone segment matches but lies away from the chain's end: question 217, taken as a
        // new start; then Escape ends the command without the profile question.
        TestSupport::MessageRecorder questions({IDYES}, IDNO);
        EXPECT_EQ(SemiAuto({{150, 100}, {325, 250}}), 0);
        EXPECT_EQ(Asked(questions), (std::vector<int32_t>{217}));
    }
    EXPECT_EQ(base.GetCount(), before);
    EXPECT_EQ(Marked(), 0);
}

TEST_F(SemiAutoProfileTest, NothingIsAskedWithoutDialogOrAttributeToShare)
{
    TestSupport::MessageRecorder questions({IDYES, IDYES}, IDNO);
    {
        // No dialog installed: cancelled.
        EXPECT_EQ(SemiAuto({{150, 100}}), 0);
    }
    {
        FixedCriterion dialog(SemiAutoCriterion::Layer);
        // Only the start has layer 9: no other end to follow.
        sides[0]->SetLayer(9);
        EXPECT_EQ(SemiAuto({{150, 100}, {200, 150}}), 0);
        // Groups above 11 are outside what the end collection takes.
        FixedCriterion groups(SemiAutoCriterion::Group);
        for (CBdd* side : sides)
            side->SetGroup(12);
        EXPECT_EQ(SemiAuto({{150, 100}, {200, 150}}), 0);
    }
    EXPECT_TRUE(Asked(questions).empty());
    EXPECT_TRUE(Profiles().empty());
    EXPECT_EQ(Marked(), 0);
    EXPECT_EQ(CreateSemiAutoProfile(nullptr, &engine, &base, 0, 0, 0), 0);
    CSuperBase empty;
    FixedCriterion dialog(SemiAutoCriterion::LineType);
    EXPECT_EQ(CreateSemiAutoProfile(view.get(), &engine, &empty, 0, 0, 0), 0);
    EXPECT_EQ(dialog.runs, 0);
}

TEST_F(SemiAutoProfileTest, PickedCurvesMakeAProfileWhenTheUserStops)
{
    {
        TestSupport::MessageRecorder questions({IDNO, IDYES}, IDNO);
        EXPECT_EQ(Drive({{150, 100}, {200, 150}, {380, 20}},
                        [&] { return CreateProfileFromPicks(view.get(), &engine, &base, 1, 1, 0); }),
                  1);
        EXPECT_EQ(Asked(questions), (std::vector<int32_t>{59397, 59398}));
    }
    ASSERT_EQ(Profiles().size(), 1u);
    EXPECT_EQ(ProfileMembers(Profiles()[0]), (std::vector<CBdd*>{sides[0], sides[1]}));
    {
        // Escape ends without a question and without a profile.
        TestSupport::MessageRecorder questions({IDYES}, IDNO);
        EXPECT_EQ(Drive({{150, 200}}, [&] { return CreateProfileFromPicks(view.get(), &engine, &base, 1, 1, 0); }), 0);
        EXPECT_TRUE(Asked(questions).empty());
    }
    EXPECT_EQ(Profiles().size(), 1u);
    EXPECT_EQ(Marked(), 0);
}

TEST_F(SemiAutoProfileTest, ProfilesErasedThenRestoredKeepTheirMembers)
{
    FixedCriterion dialog(SemiAutoCriterion::LineType);
    TestSupport::MessageRecorder questions({IDNO, IDYES}, IDNO);
    ASSERT_EQ(SemiAuto({{150, 100}, {200, 150}, {380, 20}}), 1);
    CBdd* profile = Profiles().at(0);

    EXPECT_EQ(ToggleProfilesErased(view.get(), &base), 1);
    EXPECT_TRUE(profile->IsErased());
    EXPECT_NE(ProfileMemberDirection(sides[2], profile), 0);
    EXPECT_EQ(ToggleProfilesErased(view.get(), &base), 1);
    EXPECT_FALSE(profile->IsErased());
    EXPECT_FALSE(profile->IsHidden());
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(ProfileMemberDirection(sides[static_cast<size_t>(i)], profile), 0) << i;

    // Without a view nothing changes; a drawing without profile gives 0.
    EXPECT_EQ(ToggleProfilesErased(nullptr, &base), 1);
    EXPECT_FALSE(profile->IsErased());
    CSuperBase none;
    EXPECT_EQ(ToggleProfilesErased(view.get(), &none), 0);
}

TEST_F(SemiAutoProfileTest, OffsetsAreOfferedOnBothSides)
{
    CBdd* square = SquareProfile();
    ASSERT_NE(square, nullptr);
    const int32_t before = base.GetCount();
    {
        // 5 for the picked square: the outer side kept, the inner one refused.
        prompts.values = {"5"};
        TestSupport::MessageRecorder questions({IDYES, IDNO}, IDNO);
        EXPECT_EQ(Drive({{150, 100}}, [&] { return OffsetProfile(view.get(), &engine, &base, 0); }), 1);
        EXPECT_EQ(Asked(questions), (std::vector<int32_t>{118, 118}));
    }
    EXPECT_EQ(base.GetCount(), before + 4);
    {
        // A distance too small to offset asks nothing.
        prompts.values = {"0.00005"};
        TestSupport::MessageRecorder questions({IDYES}, IDNO);
        EXPECT_EQ(Drive({{150, 100}}, [&] { return OffsetProfile(view.get(), &engine, &base, 0); }), 0);
        EXPECT_TRUE(Asked(questions).empty());
    }
    EXPECT_EQ(base.GetCount(), before + 4);
    EXPECT_EQ(OffsetProfile(nullptr, &engine, &base, 0), 0);
}

TEST_F(SemiAutoProfileTest, SelectionBecomesAProfileOnlyWhenKept)
{
    for (int i = 0; i < 4; ++i)
        CurSel.Toggle(sides[static_cast<size_t>(i)], 1);
    {
        TestSupport::MessageRecorder questions({IDNO}, IDNO);
        EXPECT_EQ(CreateProfileFromSelection(view.get(), &engine, &base, 1, 1, 0), 0);
        EXPECT_EQ(CurSel.GetCount(), 4);
        EXPECT_TRUE(Profiles().empty());
    }
    {
        TestSupport::MessageRecorder questions({IDYES}, IDNO);
        EXPECT_EQ(CreateProfileFromSelection(view.get(), &engine, &base, 1, 1, 0), 1);
        EXPECT_EQ(CurSel.GetCount(), 0);
        ASSERT_EQ(Profiles().size(), 1u);
        EXPECT_EQ(ProfileMembers(Profiles()[0]).size(), 4u);
    }
}

TEST_F(SemiAutoProfileTest, PickedProfilesAreHatched)
{
    CBdd* square = SquareProfile();
    ASSERT_NE(square, nullptr);
    const int32_t before = base.GetCount();
    EXPECT_EQ(Drive({{150, 100}}, [&] { return HatchProfiles(view.get(), &engine, &base, 0, 0); }), 1);
    ASSERT_EQ(base.GetCount(), before + 1);
    bool linked = false;
    CListAsso& links = square->GetAssoList();
    for (int32_t i = 1; i <= links.GetCount(); ++i)
        linked |= links.GetKindAt(i) == ASSO_HACHURE && links.PeekTargetAt(i) == base.GetEntityAt(base.GetCount());
    EXPECT_TRUE(linked);
    EXPECT_EQ(Drive({}, [&] { return HatchProfiles(view.get(), &engine, &base, 0, 0); }), 0);
    EXPECT_EQ(base.GetCount(), before + 1);
}

TEST_F(SemiAutoProfileTest, ContourAroundAPointIsOfferedAlsoWhenItBreaksOff)
{
    {
        TestSupport::MessageRecorder questions({IDYES}, IDNO);
        EXPECT_EQ(Drive({{150, 140}}, [&] { return CreateProfileAroundPoint(view.get(), &engine, &base, 0, 0.03f); }),
                  1);
        EXPECT_EQ(Asked(questions), (std::vector<int32_t>{59398}));
    }
    ASSERT_EQ(Profiles().size(), 1u);
    EXPECT_EQ(ProfileMembers(Profiles()[0]).size(), 4u);
    EXPECT_EQ(Profiles()[0]->GetLineType(), LineTypes::Cut);

    // With the left side gone the walk stops at the gap; what it found is still offered.
    sides[3]->SetErased(1);
    {
        TestSupport::MessageRecorder questions({IDNO}, IDNO);
        EXPECT_EQ(Drive({{150, 140}}, [&] { return CreateProfileAroundPoint(view.get(), &engine, &base, 0, 0.03f); }),
                  0);
        EXPECT_EQ(Asked(questions), (std::vector<int32_t>{59398}));
    }
    EXPECT_EQ(Profiles().size(), 1u);
    EXPECT_EQ(CreateProfileAroundPoint(nullptr, &engine, &base, 0, 0.03f), 0);
}

TEST_F(SemiAutoProfileTest, ViewCommandSavesAnUndoStateOnlyForAChange)
{
    FixedCriterion dialog(SemiAutoCriterion::LineType);
    CUndoRedo undo;
    const int32_t states = undo.GetStateCount();
    {
        TestSupport::MessageRecorder questions({IDNO, IDNO}, IDNO);
        EXPECT_EQ(Drive({{150, 100}, {200, 150}, {380, 20}},
                        [&] { return RunProfileViewCommand(33448, view.get(), &engine, &base, &undo); }),
                  0);
    }
    EXPECT_EQ(undo.GetStateCount(), states);
    {
        TestSupport::MessageRecorder questions({IDNO, IDYES}, IDNO);
        EXPECT_EQ(Drive({{150, 100}, {200, 150}, {380, 20}},
                        [&] { return RunProfileViewCommand(33448, view.get(), &engine, &base, &undo); }),
                  1);
    }
    ASSERT_EQ(undo.GetStateCount(), states + 1);
    EXPECT_EQ(undo.GetLabelId(undo.GetStateCount() - 1), 33448);
    EXPECT_NE(IsModeFlagClear(183), 0);
    EXPECT_EQ(RunProfileViewCommand(33406, view.get(), &engine, &base, &undo), -1);
}

TEST_F(SemiAutoProfileTest, TrimmedContourCopiesTheCurveUpToItsCrossing)
{
    // A line across the square, from x = 50 to 250 at y = 150.
    CBdd* across = Segment({50, 150}, {250, 150});
    base.AddEntity(across);
    const int32_t before = base.GetCount();
    {
        // From (60, 150) along the line to where it crosses the right side, then an empty click
        // and No: the piece stays.
        TestSupport::MessageRecorder questions({IDNO}, IDNO);
        EXPECT_EQ(Drive({{60, 150}, {130, 150}, {200, 120}, {380, 20}},
                        [&] { return TraceTrimmedContour(view.get(), &engine, &base, 0, 0, 0); }),
                  1);
        EXPECT_EQ(Asked(questions), (std::vector<int32_t>{59397}));
    }
    ASSERT_EQ(base.GetCount(), before + 1);
    const CBdd* piece = base.GetEntityAt(base.GetCount());
    EXPECT_NEAR(piece->GetX(), 130.0f, 1e-3f);
    EXPECT_NEAR(piece->GetY(), 150.0f, 1e-3f);
    EXPECT_NEAR(piece->GetRadius(), 70.0f, 1e-3f);
    EXPECT_NEAR(across->GetRadius(), 100.0f, 1e-3f);
    {
        // A second curve that does not cross the first adds nothing.
        TestSupport::MessageRecorder questions({IDNO}, IDNO);
        EXPECT_EQ(Drive({{60, 150}, {130, 150}, {325, 250}, {380, 20}},
                        [&] { return TraceTrimmedContour(view.get(), &engine, &base, 0, 0, 0); }),
                  0);
    }
    EXPECT_EQ(base.GetCount(), before + 1);
    {
        // Escape after a piece was made erases it.
        TestSupport::MessageRecorder questions({}, IDNO);
        Drive({{60, 150}, {130, 150}, {200, 120}},
              [&] { return TraceTrimmedContour(view.get(), &engine, &base, 0, 0, 0); });
        EXPECT_TRUE(Asked(questions).empty());
    }
    ASSERT_EQ(base.GetCount(), before + 2);
    EXPECT_TRUE(base.GetEntityAt(base.GetCount())->IsErased());
}

TEST_F(SemiAutoProfileTest, TrimmedArcTakesThePartTheUserAccepts)
{
    // Arcs about (300, 100) of radius 40, from (340, 100); a line up from the centre crosses them
    // at (300, 140), 90 degrees on.
    const struct
    {
        const char* name;
        float sweep;
        int32_t answer;
        bool copied;
        float start, copySweep;
    } cases[] = {
        {"quarter already", 90, IDYES, false, 0, 0},
        {"circle, first part", 360, IDYES, true, 0, 90},
        {"circle, the rest", 360, IDNO, true, 90, 270},
    };
    base.AddEntity(Segment({300, 100}, {300, 190}));
    for (const auto& c : cases)
    {
        auto* arc = new CBddArc(300, 100, 0, 40, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1, c.sweep);
        base.AddEntity(arc);
        const int32_t before = base.GetCount();
        TestSupport::MessageRecorder questions({c.answer, IDNO}, IDNO);
        EXPECT_EQ(Drive({{340, 100}, {328.28f, 128.28f}, {300, 170}, {380, 20}},
                        [&] { return TraceTrimmedContour(view.get(), &engine, &base, 0, 0, 0); }),
                  c.copied ? 1 : 0)
            << c.name;
        EXPECT_EQ(Asked(questions), (std::vector<int32_t>{59396, 59397})) << c.name;
        ASSERT_EQ(base.GetCount(), before + (c.copied ? 1 : 0)) << c.name;
        if (c.copied)
        {
            auto* copy = dynamic_cast<CBddArc*>(base.GetEntityAt(base.GetCount()));
            ASSERT_NE(copy, nullptr) << c.name;
            EXPECT_NEAR(copy->GetAngle(), c.start, 1e-2f) << c.name;
            EXPECT_NEAR(copy->GetSweepAngle(), c.copySweep, 1e-2f) << c.name;
        }
        // Out of reach of the next case's picks.
        for (int32_t key = before; key <= base.GetCount(); ++key)
            base.GetEntityAt(key)->SetHidden(1);
    }
}
