// The animation player's frame arithmetic and notifications, and solid positions followed
// through an animation, linked ones included.
#include "SceneFixture.h"

#include <JovFactory/JovLinkage.h>
#include <JovFactory/JovStrategyAnimation.h>
#include <JovFactory/JovStrategyAnimationAssembly.h>
#include <JovFactory/JovStrategyAnimationListener.h>

#include <TestSupport/CapturingAppender.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace JovEntities;
using namespace SceneTests;

namespace
{
// An animation of four steps, F = 100 frames per step.
class FourSteps : public JovStrategyAnimation
{
public:
    enuType GetType() const override { return ANIMATION_FOLDABLE; }
    // Moves to frame pos through a tick, the way the player does.
    void MoveTo(int pos)
    {
        // Rewinding first makes the frame reached equal to the increment: MoveTo(150) goes from 0
        // to 150 in a single tick. Frame 0 is already reached by the rewind, so it gets no tick.
        ToPosMin();
        SetDirection(1);
        SetIncrementPos(pos);
        if (pos > 0)
            TimerTick();
    }

protected:
    // At 100 frames per step, four steps make 400 the last frame, the upper end that the tests
    // below run into.
    void ComputeMaxStep() const override { _maxStep = 4; }
};

// Writes each notification down as one string in order of arrival, so comparing the whole list
// also catches a doubled, missing or misplaced call.
class Heard : public JovStrategyAnimationListener
{
public:
    void OnPosChanged(const int& position) override { events.push_back("pos " + std::to_string(position)); }
    void OnStepChanged(const int& step) override { events.push_back("step " + std::to_string(step)); }
    void OnMaxStepChanged(const int& maxStep) override { events.push_back("max " + std::to_string(maxStep)); }
    void OnModeChanged() override { events.push_back("mode"); }
    std::vector<std::string> events;
};

JovPositionLink At(double x, double y, double z, double yawDegrees = 0.0, double foldStatus = 0.0)
{
    // The yaw is the third component of the rotation vector, a turn about z. The plain position
    // converts to a JovPositionLink on return; a test that needs a link sets it afterwards.
    return JovPosition(Point_3(x, y, z), Vector_3(0, 0, yawDegrees), JovPosition::VISIBLE, foldStatus);
}

void ExpectSamePlacement(const Aff_transformation_3& a, const Aff_transformation_3& b)
{
    // An affine map is fixed by four points that don't share a plane, so the origin and one point
    // on each axis compare rotation and translation together. The origin alone would miss a wrong
    // turn.
    for (const Point_3& p : {Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(0, 2, 0), Point_3(0, 0, 3)})
    {
        const Point_3 pa = a(p), pb = b(p);
        EXPECT_NEAR(pa.x(), pb.x(), 1e-6);
        EXPECT_NEAR(pa.y(), pb.y(), 1e-6);
        EXPECT_NEAR(pa.z(), pb.z(), 1e-6);
    }
}
} // namespace

TEST(AnimationPlayer, FrameAndStepTableWithFourStepsOfHundredFrames)
{
    FourSteps animation;
    const struct
    {
        // Steps outside 0 to 4 are clamped: 7 ends at frame 400 and -2 at frame 0, while step 2 is
        // frame 2 * 100.
        int step, pos;
    } steps[] = {{7, 400}, {-2, 0}, {2, 200}, {4, 400}};
    for (const auto& c : steps)
    {
        animation.SetCurrentStep(c.step);
        EXPECT_EQ(animation.GetPos(), c.pos) << "step " << c.step;
    }
    const struct
    {
        int pos;
        double time;
        // Frame 151 gives time 151 / 400 = 0.3775, floor step 1, nearest step 2 and player
        // position 151 * 255 / 400 = 96.3, cut to 96. Frame 150 lies exactly between two steps,
        // and the nearest is then the lower one.
        int floor, nearest, player;
    } frames[] = {{150, 0.375, 1, 1, 95}, {151, 0.3775, 1, 2, 96}, {399, 0.9975, 3, 4, 254},
                  {200, 0.5, 2, 2, 127},  {0, 0.0, 0, 0, 0},       {400, 1.0, 4, 4, 255}};
    for (const auto& c : frames)
    {
        SCOPED_TRACE(c.pos);
        animation.MoveTo(c.pos);
        ASSERT_EQ(animation.GetPos(), c.pos);
        EXPECT_DOUBLE_EQ(animation.GetTime(), c.time);
        EXPECT_EQ(animation.GetCurrentStepFloor(), c.floor);
        EXPECT_EQ(animation.GetCurrentStep(), c.nearest);
        EXPECT_EQ(animation.GetCurrentPos(), c.player);
    }
    // The time follows from the step passed in, 3 / 4, and not from the player, which still stands
    // at frame 400 after the last row.
    EXPECT_DOUBLE_EQ(animation.GetStepTime(3), 0.75);
}

TEST(AnimationPlayer, TicksTurnAtTheEndsAndModeZeroCompletes)
{
    FourSteps animation;
    animation.ToPosMax();
    animation.SetDirection(1);
    // In the starting mode the player is completed at the end it is heading for. A further tick
    // turns it round and moves it in the same call, here from 400 to 399.
    EXPECT_TRUE(animation.IsCompleted());
    animation.TimerTick();
    EXPECT_EQ(animation.GetDirection(), -1);
    EXPECT_EQ(animation.GetPos(), 399);
    EXPECT_FALSE(animation.IsCompleted());

    animation.ToPosMin();
    // The direction is still -1 from the turn above, so frame 0 is now the end the player is
    // heading for.
    EXPECT_TRUE(animation.IsCompleted());
    animation.TimerTick();
    EXPECT_EQ(animation.GetDirection(), 1);
    EXPECT_EQ(animation.GetPos(), 1);

    // An increment past the end stops at the end.
    animation.SetIncrementPos(1000);
    animation.TimerTick();
    EXPECT_EQ(animation.GetPos(), 400);

    // One switch leads from the starting mode to MODE_REPEAT, where neither end counts as
    // completed: checked at 400 going up and at 0 going down.
    animation.SwitchMode();
    EXPECT_EQ(animation.GetMode(), JovStrategyAnimation::MODE_REPEAT);
    EXPECT_FALSE(animation.IsCompleted());
    animation.ToPosMin();
    animation.SetDirection(-1);
    EXPECT_FALSE(animation.IsCompleted());
}

TEST(AnimationPlayer, ListenersHearChangesOfThePlayerPositionOnly)
{
    FourSteps animation;
    Heard heard;
    animation.AddListener(&heard);
    // Added twice on purpose: the lists expected below hold each event once, so the second
    // registration must have no effect.
    animation.AddListener(&heard);
    animation.SetIncrementPos(99);
    animation.TimerTick();
    // Frame 99 is player position 99 * 255 / 400 = 63.1, cut to 63. The step is sent along with it
    // although it is still 0, and it is the floor step, as the nearest one would be 1.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"pos 63", "step 0"}));
    // Frame 100 is step 1 but the same player position 63: nothing at all is sent.
    heard.events.clear();
    animation.SetIncrementPos(1);
    animation.TimerTick();
    EXPECT_EQ(animation.GetCurrentStepFloor(), 1);
    EXPECT_TRUE(heard.events.empty());
    // Frame 101 gives 64.4, cut to 64. Only now does step 1 reach the listener, one frame after
    // the player entered it.
    animation.TimerTick();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"pos 64", "step 1"}));
    heard.events.clear();
    animation.SetMode(JovStrategyAnimation::MODE_REPEAT);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"mode"}));
}

TEST(AssemblyAnimation, RefusesToRunUninitialisedAndFollowsTheAssembly)
{
    JovStrategyAnimationAssembly lone;
    // EXPECT_THROW looks only at the type, so the inner handler compares the text and throws
    // again. Without the rethrow the outer check would see no exception.
    EXPECT_THROW(
        {
            try
            {
                lone.ResetMaxStep();
            }
            catch (const std::exception& e)
            {
                EXPECT_STREQ(e.what(), "Using uninitialized JovStrategyAnimationAssembly!");
                throw;
            }
        },
        std::logic_error);

    JovFactory factory;
    BoxShape* box = AddBox(factory, "Box");
    JovAssembly* assembly = factory.CreateNewAssembly();
    JovSolid* solid = assembly->CreateNewSolid(box, "Box_0", Steps(3));
    JovStrategyAnimationAssembly animation(assembly);
    EXPECT_EQ(animation.GetType(), JovFoldingStrategy::ANIMATION_ASSEMBLY);
    // Three positions make steps 0 to 2 and so 200 frames. Time 0.75 is frame 150, halfway from
    // step 1 to step 2, which puts x at 15, between 10 and 20.
    EXPECT_EQ(animation.GetMaxStep(), 2);
    animation.SetTime(0.75);
    EXPECT_EQ(animation.GetPos(), 150);
    EXPECT_NEAR(animation.GetPosition(solid).Point().x(), 15.0, 1e-9);
    EXPECT_DOUBLE_EQ(animation.GetFoldStatus(solid), 0.75);
    animation.SetTime(1.0);
    EXPECT_NEAR(animation.GetPosition(solid).Point().x(), 20.0, 1e-9);
}

TEST(AnimatedSolids, SingleAndShortPositionListsStayInRange)
{
    JovFactory factory;
    BoxShape* box = AddBox(factory, "Box");
    JovAssembly* assembly = factory.CreateNewAssembly();
    // This solid alone sets the length of the animation, five positions giving max step 4. The
    // other two have fewer positions than there are steps.
    assembly->CreateNewSolid(box, "Steps", Steps(5));
    JovSolid* single = assembly->CreateNewSolid(box, "Single", {At(7, 8, 9, 0, 0.4)});
    JovSolid* shortList = assembly->CreateNewSolid(box, "Short", {At(0, 0, 0, 0, 0.0), At(10, 0, 0, 0, 0.5)});
    JovStrategyAnimationAssembly animation(assembly);
    ASSERT_EQ(animation.GetMaxStep(), 4);
    for (int step = 0; step <= 4; ++step)
        EXPECT_EQ(animation.GetPositionAtStep(step, single).Point(), Point_3(7, 8, 9)) << step;
    for (const double t : {0.0, 0.3, 0.6, 1.0})
    {
        animation.SetTime(t);
        EXPECT_EQ(animation.GetPosition(single).Point(), Point_3(7, 8, 9));
        EXPECT_DOUBLE_EQ(animation.GetFoldStatus(single), 0.4);
    }
    // Steps past the stored positions read the last one.
    EXPECT_EQ(animation.GetPositionAtStep(4, shortList).Point(), Point_3(10, 0, 0));
    // Time 0.6 is frame 240, between steps 2 and 3. Both lie past the list's last index, 1, so the
    // two ends of the blend are the same point.
    animation.SetTime(0.6);
    EXPECT_NEAR(animation.GetPosition(shortList).Point().x(), 10.0, 1e-9);
    animation.SetTime(1.0);
    EXPECT_DOUBLE_EQ(animation.GetFoldStatus(shortList), 0.5);
}

namespace
{
// A base solid that moves and turns from step 1 to step 2, and a solid attached to it at step 1
// whose own stored position at step 2 lies elsewhere.
struct LinkedSolids : ::testing::Test
{
    LinkedSolids()
    {
        box = AddBox(factory, "Box");
        assembly = factory.CreateNewAssembly();
        // The turn by 90 degrees matters: a follower that took over only the base's shift would
        // fail the placement checks.
        base = assembly->CreateNewSolid(box, "Base", {At(0, 0, 0), At(10, 0, 0), At(10, 20, 0, 90)});
        attached = assembly->CreateNewSolid(box, "Lid", {At(5, 5, 5), At(12, 3, 1), At(100, 100, 100)});
        // The link is set on a copy and takes effect only when the position is stored again.
        // SetPosition is also where a link that closes a cycle is dropped, so the link has to go
        // in that way.
        JovPositionLink linked = attached->GetPosition(1);
        linked.SetLink(static_cast<int>(attached->GetId()), static_cast<int>(base->GetId()), -1, -1);
        attached->SetPosition(1, linked);
    }
    JovFactory factory;
    BoxShape* box;
    JovAssembly* assembly;
    JovSolid* base;
    JovSolid* attached;
};
} // namespace

TEST_F(LinkedSolids, TheAttachedSolidKeepsItsPlacementOnTheBaseThroughTheAnimation)
{
    ASSERT_NE(attached->GetPosition(1).GetLink(), nullptr);
    JovStrategyAnimationAssembly animation(assembly);
    // The lid's placement as seen from the base at step 1. As long as the lid rides rigidly on the
    // base, the same product gives the same transformation at each later time.
    const Aff_transformation_3 relative =
        base->GetPosition(1).ToTransformation().inverse() * attached->GetPosition(1).ToTransformation();

    const JovPositionLink atTwo = animation.GetPositionAtStep(2, attached);
    ExpectSamePlacement(base->GetPosition(2).ToTransformation().inverse() * atTwo.ToTransformation(), relative);
    // The link is stored at step 1 only, yet the position worked out for step 2 still carries it.
    ASSERT_NE(atTwo.GetLink(), nullptr);
    EXPECT_EQ(atTwo.GetLink()->GetBaseSolidId(), static_cast<int>(base->GetId()));

    // With max step 2 the link's step is at time 0.5, so these times all fall after it, up to the
    // last frame.
    for (const double t : {0.55, 0.75, 0.9, 1.0})
    {
        SCOPED_TRACE(t);
        animation.SetTime(t);
        const Aff_transformation_3 baseNow = animation.GetPosition(base).ToTransformation();
        ExpectSamePlacement(baseNow.inverse() * animation.GetPosition(attached).ToTransformation(), relative);
    }
    // Before the link the solid moves on its own.
    animation.SetTime(0.25);
    // Time 0.25 is halfway from step 0 to step 1, so x is (5 + 12) / 2 = 8.5.
    EXPECT_NEAR(animation.GetPosition(attached).Point().x(), 8.5, 1e-9);
}

TEST_F(LinkedSolids, ALinkThatClosesACycleIsDroppedWithAnError)
{
    // The appender has to exist before SetPosition runs, because the error is logged during that
    // call.
    TestSupport::CapturingAppender log;
    // The fixture has linked the lid to the base at step 1, so a link from the base to the lid at
    // the same step closes the loop.
    JovPositionLink back = base->GetPosition(1);
    back.SetLink(static_cast<int>(base->GetId()), static_cast<int>(attached->GetId()), -1, -1);
    base->SetPosition(1, back);
    EXPECT_EQ(base->GetPosition(1).GetLink(), nullptr);
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "JovSolid::DropCyclicLink", "forms a cycle of linked solids"));

    // Loading all positions at once checks them the same way.
    std::vector<JovPositionLink> positions = base->GetStepPositions();
    // The lid's own link sits at step 1, but it holds on into step 2, so a link back from the base
    // at step 2 closes a cycle as well.
    positions[2].SetLink(static_cast<int>(base->GetId()), static_cast<int>(attached->GetId()), -1, -1);
    base->SetPositions(positions);
    EXPECT_EQ(base->GetPosition(2).GetLink(), nullptr);

    // The animation ends.
    JovStrategyAnimationAssembly animation(assembly);
    // Time 0.9 lies past step 1, so the lid's position has to be found by way of its link to the
    // base.
    animation.SetTime(0.9);
    EXPECT_NO_THROW(animation.GetPosition(attached));
}
