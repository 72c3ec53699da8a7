// The turns about an entered centre: turning in place or as one copy, and the circular repeat,
// driven through the input loop with scripted clicks, values and answers.
#include "InputLoopFixture.h"

#include <Edit/CopyCountCheck.h>
#include <Edit/RotateAboutCentre.h>

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Geometry/MathFunctions.h>
#include <Database/CCurrentSelect.h>
#include <Database/CurrentBase.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

namespace
{
constexpr float CentreX = 100.0f;
constexpr float CentreY = 100.0f;

// A view one pixel to a unit over an attached base holding a horizontal segment of middle
// (150, 100), 50 right of the centre the tests turn about, and a segment far from it.
class RotateAboutCentre : public ::testing::Test, public InputLoopFixture
{
protected:
    RotateAboutCentre()
    {
        CurSel.Clear();
        Reset();
    }
    ~RotateAboutCentre() override { CurSel.Clear(); }
    void Reset()
    {
        base.RemoveAll();
        segment = Add(new CBddSeg(150, 100, 0, 10, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0));
        Add(new CBddSeg(350, 250, 90, 10, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0));
    }
    CBdd* Add(CBdd* entity)
    {
        base.AddEntity(entity);
        return entity;
    }
    // The window round the segment, then the centre.
    static std::vector<WorldPoint> WindowAndCentre() { return {{130, 90}, {170, 110}, {CentreX, CentreY}}; }
    // Whether e is the segment turned by angle about the centre.
    static ::testing::AssertionResult TurnedBy(const CBdd* e, float angle)
    {
        const double a = angle * M_PI / 180.0;
        const float x = static_cast<float>(CentreX + 50 * std::cos(a));
        const float y = static_cast<float>(CentreY + 50 * std::sin(a));
        const float ea = NormalizeAngle360(angle);
        const float da = std::fabs(NormalizeAngle360(e->GetAngle()) - ea);
        if (std::fabs(e->GetX() - x) < 0.01f && std::fabs(e->GetY() - y) < 0.01f && e->GetRadius() == 10.0f &&
            (da < 0.01f || da > 359.99f))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "at (" << e->GetX() << ", " << e->GetY() << ") angle " << e->GetAngle()
                                             << ", expected (" << x << ", " << y << ") angle " << ea;
    }

    CSuperBase base;
    SelectionSettingsGuard attached{&base};
    TestSupport::MessageRecorder questions{IDNO};
    CBdd* segment = nullptr;
};

// The circular repeat: copies at step, 2 step ... n step; the imposed direction replaces the
// asked angle; a negative count gives one copy; a zero or cancelled count adds nothing.
TEST_F(RotateAboutCentre, CircularRepeatPlacesCopiesAtMultiplesOfTheAngle)
{
    const struct
    {
        const char* name;
        float imposed;
        std::vector<std::string> values;
        std::vector<float> copies;
        int valuesAsked;
    } cases[] = {
        {"eleven copies of 30", 0, {"30", "11"}, {30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330}, 2},
        {"imposed direction asks no angle", 45, {"2"}, {45, 90}, 1},
        {"negative count gives one copy", 0, {"-20", "-3"}, {-20}, 2},
        {"zero count adds nothing", 0, {"30", "0"}, {}, 2},
        {"cancelled count adds nothing", 0, {"30"}, {}, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        engine.SetImposedDirection(c.imposed);
        prompts.values = c.values;
        prompts.valueAsked = 0;
        const int32_t result = Drive(WindowAndCentre(), [&] { return GRotCentraleD2A(view.get(), &engine, &base); });
        EXPECT_EQ(result, c.copies.empty() ? 0 : 1);
        EXPECT_EQ(prompts.valueAsked, c.valuesAsked);
        ASSERT_EQ(base.GetCount(), 2 + static_cast<int32_t>(c.copies.size()));
        EXPECT_TRUE(TurnedBy(segment, 0)) << "the source stays";
        EXPECT_EQ(segment->IsMarked(), 0);
        for (size_t i = 0; i < c.copies.size(); ++i)
        {
            EXPECT_TRUE(TurnedBy(base.GetEntityAt(3 + static_cast<int32_t>(i)), c.copies[i])) << "copy " << i;
            EXPECT_EQ(base.GetEntityAt(3 + static_cast<int32_t>(i))->IsMarked(), 0);
        }
    }
    engine.SetImposedDirection(0);
}

// The first pass takes the current selection, which the pass then empties; a count cancelled
// in a later pass keeps the earlier copies and still reports the change.
TEST_F(RotateAboutCentre, CircularRepeatKeepsEarlierPassesWhenALaterOneIsCancelled)
{
    CurSel.Toggle(segment, 1);
    prompts.values = {"90", "3", "45"};
    std::vector<WorldPoint> script{{CentreX, CentreY}};
    for (const WorldPoint& p : WindowAndCentre())
        script.push_back(p);
    EXPECT_EQ(Drive(script, [&] { return GRotCentraleD2A(view.get(), &engine, &base); }), 1);
    EXPECT_EQ(CurSel.GetCount(), 0);
    ASSERT_EQ(base.GetCount(), 5);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(TurnedBy(base.GetEntityAt(3 + i), 90.0f * static_cast<float>(i + 1)));
}

// A count that multiplies out beyond the large-copy bound is asked about; No adds nothing.
TEST_F(RotateAboutCentre, AHugeCountIsConfirmedFirst)
{
    prompts.values = {"1", std::to_string(static_cast<int64_t>(LargeCopyCount) + 1)};
    EXPECT_EQ(Drive(WindowAndCentre(), [&] { return GRotCentraleD2A(view.get(), &engine, &base); }), 0);
    EXPECT_EQ(questions.Texts().size(), 1u);
    EXPECT_EQ(base.GetCount(), 2);
    questions.boxes.clear();
    prompts.values = {"1", "2"};
    EXPECT_EQ(Drive(WindowAndCentre(), [&] { return GRotCentraleD2A(view.get(), &engine, &base); }), 1);
    EXPECT_TRUE(questions.Texts().empty());
}

// The single turn: Yes turns the entities themselves, No appends one turned copy; a typed 0
// asks two direction points, and two on one ray turn by 0; the imposed direction asks no angle.
TEST_F(RotateAboutCentre, TurnInPlaceOrAsACopy)
{
    const struct
    {
        const char* name;
        float imposed;
        std::vector<std::string> values;
        std::vector<WorldPoint> directions;
        bool itself;
        float turn;
    } cases[] = {
        {"typed angle, in place", 0, {"90"}, {}, true, 90},
        {"typed angle, as a copy", 0, {"-45"}, {}, false, -45},
        {"imposed direction", 30, {}, {}, true, 30},
        {"two directions", 0, {"0"}, {{200, 100}, {100, 150}}, false, 90},
        {"two points on one ray", 0, {"0"}, {{130, 100}, {180, 100}}, true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        engine.SetImposedDirection(c.imposed);
        prompts.values = c.values;
        questions.answers = {c.itself ? IDYES : IDNO};
        std::vector<WorldPoint> script = WindowAndCentre();
        script.insert(script.end(), c.directions.begin(), c.directions.end());
        EXPECT_EQ(Drive(script, [&] { return GTournerEntites(view.get(), &engine, &base); }), 1);
        ASSERT_EQ(base.GetCount(), c.itself ? 2 : 3);
        EXPECT_TRUE(TurnedBy(segment, c.itself ? c.turn : 0));
        if (!c.itself)
        {
            EXPECT_TRUE(TurnedBy(base.GetEntityAt(3), c.turn));
        }
    }
    engine.SetImposedDirection(0);
}

// A direction point on the centre is refused by the turn: nothing moves, no copy stays.
TEST_F(RotateAboutCentre, ARefusedTurnChangesNothing)
{
    for (const bool itself : {true, false})
    {
        SCOPED_TRACE(itself ? "in place" : "as a copy");
        Reset();
        prompts.values = {"0"};
        questions.answers = {itself ? IDYES : IDNO};
        std::vector<WorldPoint> script = WindowAndCentre();
        script.push_back({CentreX, CentreY});
        script.push_back({100, 150});
        EXPECT_EQ(Drive(script, [&] { return GTournerEntites(view.get(), &engine, &base); }), 0);
        EXPECT_EQ(base.GetCount(), 2);
        EXPECT_TRUE(TurnedBy(segment, 0));
    }
}

TEST_F(RotateAboutCentre, MissingArgumentsAreTraced)
{
    TestSupport::TraceFile trace;
    EXPECT_EQ(GTournerEntites(nullptr, nullptr, &base), 0);
    EXPECT_EQ(GRotCentraleD2A(nullptr, &engine, &base), 0);
    EXPECT_EQ(GRotCentraleD2A(view.get(), nullptr, &base), 0);
    EXPECT_EQ(GRotCentraleD2A(view.get(), &engine, nullptr), 0);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{
                                 "1: Dans GTournerEntites pCWnd est nul", "2: Dans GTournerEntites pEG est nul ",
                                 "3: Dans GRotCentraleD2A pCWnd est nul", "4: Dans  GRotCentraleD2A pEG est nul ",
                                 "5: Dans  GRotCentraleD2A pSB est nul "}));
}
} // namespace
