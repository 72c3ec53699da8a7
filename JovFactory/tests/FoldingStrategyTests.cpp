/*
 * Checks the strategies that decide the angle of a fold, and the factory that holds one of them at
 * a time. A strategy is asked through GetFoldAngle: one samples a fixed status, one samples the
 * current time of an animation, and two react to a clicked face. For those two, a click is
 * recorded first, SetFace then names the pair of faces being handled, and each request with a
 * false flag moves the fold on. The progress is kept in the fold itself as a transition state and
 * position, so the tests set and read it there. A timer tick comes after the fold has stopped and
 * before completion is checked.
 */
#include "BoardFixture.h"

#include <JovFactory/JovFoldingStrategyFactory.h>
#include <JovFactory/JovShapeContainer.h>
#include <JovFactory/JovStrategyAngleStepDefinition.h>
#include <JovFactory/JovStrategyAnimationFoldable.h>
#include <JovFactory/JovStrategyFaceClicking.h>
#include <JovFactory/JovStrategyFoldStatus.h>

#include <TestSupport/CapturingAppender.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace JovEntities;
using BoardTests::MessageOf;
using BoardTests::ThreePanelBoard;

namespace
{
// A container that shows nothing of its own.
class Container : public JovShapeContainer
{
public:
    // The overrides below return null or empty results because the test needs only the folding
    // percentage that the base class keeps.
    Container() : JovShapeContainer(50, nullptr) {}
    JovEntity* Clone(JovFactory*) const override { return nullptr; }
    enuCode GetCode() const override { return CODE_SHAPE_COMPOSITE; }
    void EvaluateDrawingPoints() const override {}
    std::vector<Triangle_3> GetTriangles(const JovFoldingStrategy*, const Aff_transformation_3&) const override
    {
        return {};
    }
    Bbox_3 Bbox(const JovFoldingStrategy*, const Aff_transformation_3&, const JovEntity3D*) const override
    {
        return Bbox_3();
    }
    unsigned int GetNumberOfEquivalentShapes() const override { return 0; }
    void GetEquivalentShapeByIndex(const unsigned int&, const JovShape*&, JovPosition&) const override {}
};

// A fold from flat to 90 degrees over the animation, between two faces, in a given transition.
struct OneFold
{
    // The position runs from 0 for flat to 1 for folded. States 0 and 1 mean at rest folded and at
    // rest flat, and 2 and 3 mean folding and unfolding.
    explicit OneFold(unsigned int state = 1, double position = 0.0) : near(1), far(2), fold(7)
    {
        fold.SetFace1(&near);
        fold.SetFace2(&far);
        fold.SetAngleSteps({{0, 0.0}, {1, 90.0}}, 1);
        fold.SetTransitionState(state);
        fold.SetTransitionPosition(position);
    }
    // The faces are declared before the fold, so the fold is destroyed first, while both still
    // exist.
    JovFace near, far;
    JovFold fold;
};
} // namespace

TEST(FoldStatusStrategy, SamplesTheFoldAtItsStatusOrAtTheContainersPercentage)
{
    OneFold f;
    JovStrategyFoldStatus strategy(0.5);
    EXPECT_EQ(strategy.GetType(), JovFoldingStrategy::FOLD_STATUS);
    EXPECT_DOUBLE_EQ(strategy.GetFoldAngle(nullptr, &f.fold, false), 45.0);

    Container container;
    container.SetFixedFoldingPercentage(false, 0.2);
    // Once a container is passed, the strategy's own 0.5 no longer counts. With the fixed
    // percentage switched off the fold is at its full 90, and with it on the angle is 0.2 x 90 =
    // 18.
    EXPECT_DOUBLE_EQ(strategy.GetFoldAngle(&container, &f.fold, false), 90.0);
    container.SetFixedFoldingPercentage(true, 0.2);
    EXPECT_NEAR(strategy.GetFoldAngle(&container, &f.fold, false), 18.0, 1e-12);
    EXPECT_FALSE(strategy.IsCompleted());
}

// One angle request with the flag false, from a given transition, the far face clicked or not.
TEST(FaceClickingStrategy, ClickTransitions)
{
    struct Case
    {
        unsigned int state;
        double position;
        bool clicked;
        unsigned int expectedState;
        double expectedPosition;
        int expectedRunning; // running count after SetClickedFace (1) or none (0)
    };
    // One request moves the fold by a ninth of its way.
    const double d = 1.0 / 9.0;
    // A step that would pass an end stops there and puts the fold to rest: 0.95 + 1/9 is over 1
    // and becomes 1 with state 0, and 0.05 - 1/9 is below 0 and becomes 0 with state 1.
    const Case cases[] = {
        {1, 0.0, true, 2, d, 2},        // at rest flat: starts folding
        {0, 1.0, true, 3, 1.0 - d, 2},  // at rest folded: starts unfolding
        {2, 0.5, true, 3, 0.5 - d, 2},  // running forward: reverses where it stands
        {3, 0.5, true, 2, 0.5 + d, 2},  // running backward: reverses where it stands
        {2, 0.5, false, 2, 0.5 + d, 1}, // running on without a click
        {2, 0.95, false, 0, 1.0, 0},    // reaches the folded end
        {3, 0.05, false, 1, 0.0, 0},    // reaches the flat end
        {1, 0.0, false, 1, 0.0, 0},     // at rest, not clicked: stays
    };
    for (const Case& c : cases)
    {
        OneFold f(c.state, c.position);
        JovStrategyFaceClicking strategy;
        if (c.clicked)
            strategy.SetClickedFace(2);
        const int before = strategy.GetRunningCount();
        strategy.SetFace(&f.near, &f.far);
        const double angle = strategy.GetFoldAngle(nullptr, &f.fold, false);
        SCOPED_TRACE(testing::Message() << "state " << c.state << " position " << c.position);
        EXPECT_EQ(f.fold.GetTransitionState(), c.expectedState);
        EXPECT_NEAR(f.fold.GetTransitionPosition(), c.expectedPosition, 1e-12);
        // The angle follows the position after the step, not before it: a click at 0.5 while
        // unfolding gives 90 x (0.5 + 1/9) = 55.
        EXPECT_NEAR(angle, 90.0 * c.expectedPosition, 1e-9);
        // The starting count is read after the click, so the 1 the click contributed is added
        // back. A click that sets a fold moving gives 2, a fold moving without one gives 1, and a
        // fold at rest gives 0.
        EXPECT_EQ(strategy.GetRunningCount() - before + (c.clicked ? 1 : 0), c.expectedRunning);
        if (c.clicked)
        {
            // The request uses up the click, and -1 means none is waiting. Otherwise the next
            // request would reverse the fold again.
            EXPECT_EQ(strategy.GetClickedFace(), -1);
        }
    }
}

TEST(FaceClickingStrategy, AClickFoldsInNineRequestsAndUnfoldsInNine)
{
    OneFold f(1, 0.0);
    JovStrategyFaceClicking strategy;
    strategy.SetFace(&f.near, &f.far);
    // The second click starts from the folded state the first one left, so it runs the same way
    // back.
    for (unsigned int click = 0; click < 2; ++click)
    {
        strategy.SetClickedFace(2);
        for (int request = 1; request <= 9; ++request)
        {
            strategy.GetFoldAngle(nullptr, &f.fold, false);
            // The fold must come to rest exactly on the ninth request. Adding 1/9 nine times can
            // round to just off the end, and that must not cost a tenth.
            EXPECT_EQ(f.fold.GetTransitionState() <= 1, request == 9) << "request " << request;
        }
        EXPECT_EQ(f.fold.GetTransitionState(), click == 0 ? 0u : 1u);
        // The true flag reads the angle without moving the fold.
        EXPECT_DOUBLE_EQ(strategy.GetFoldAngle(nullptr, &f.fold, true), click == 0 ? 90.0 : 0.0);
        strategy.TimerTick();
        EXPECT_TRUE(strategy.IsCompleted());
    }
}

TEST(FaceClickingStrategy, ReadOnlyRequestsChangeNothing)
{
    OneFold f(2, 0.5);
    JovStrategyFaceClicking strategy;
    strategy.SetClickedFace(2);
    strategy.SetFace(&f.near, &f.far);
    // Read after the click and the faces are set, so only the request itself could change the
    // count.
    const unsigned int updates = strategy.GetUpdateCount();
    // With the true flag the fold stays at 0.5 x 90 = 45, although it is in motion and a click is
    // waiting.
    EXPECT_DOUBLE_EQ(strategy.GetFoldAngle(nullptr, &f.fold, true), 45.0);
    EXPECT_EQ(f.fold.GetTransitionState(), 2u);
    EXPECT_DOUBLE_EQ(f.fold.GetTransitionPosition(), 0.5);
    EXPECT_EQ(strategy.GetClickedFace(), 2);
    EXPECT_EQ(strategy.GetUpdateCount(), updates);
}

TEST(FaceClickingStrategy, AZeroDivisorMovesTheFoldInOneRequest)
{
    OneFold f(1, 0.0);
    JovStrategyFaceClicking strategy;
    strategy.SetNoTimeIncrement(0);
    // Zero is stored as 1, so a step is the whole way and a single request takes the fold from
    // flat to 90.
    EXPECT_EQ(strategy.GetNoTimeIncrement(), 1);
    strategy.SetClickedFace(2);
    strategy.SetFace(&f.near, &f.far);
    EXPECT_DOUBLE_EQ(strategy.GetFoldAngle(nullptr, &f.fold, false), 90.0);
    EXPECT_EQ(f.fold.GetTransitionState(), 0u);
}

TEST(AngleStepDefinitionStrategy, AClickSwingsFromThePreviousAngleToTheStepsAngleInAHundredRequests)
{
    ThreePanelBoard board;
    // Step 1 was interpolated to 45; editing it keeps 45 as the previous angle.
    board.shape->SetFoldAngle(2, 1, 60.0);
    JovFold* fold = board.folds[0];
    const double previous = fold->GetPreviousAngle();
    // The fold starts at rest at the end of its way, so the motion seen below can only come from
    // the click.
    fold->SetTransitionState(0);
    fold->SetTransitionPosition(1.0);

    JovStrategyAngleStepDefinition strategy;
    strategy.SetStep(1);
    strategy.SetClickedFace(2);
    strategy.SetFace(board.faces[0], board.faces[1]);
    double angle = strategy.GetFoldAngle(nullptr, fold, false);
    // The first request covers one hundredth of the swing: 45 + 15 x 0.01 = 45.15.
    EXPECT_NEAR(angle, previous + (60.0 - previous) * 0.01, 1e-9);
    EXPECT_EQ(strategy.GetClickedFace(), -1);
    EXPECT_FALSE(strategy.IsCompleted());
    int requests = 1;
    // The limit of 200 ends the loop if the fold never comes to rest.
    while (fold->GetTransitionState() == 2 && requests < 200)
    {
        angle = strategy.GetFoldAngle(nullptr, fold, false);
        ++requests;
    }
    // One request more or less is accepted, since a hundred added steps of 0.01 may round to
    // either side of the end.
    EXPECT_NEAR(requests, 100, 1);
    EXPECT_DOUBLE_EQ(angle, 60.0);
    // The fold has reached its angle but is still listed as in motion. The strategy reports
    // completion after the timer tick.
    ASSERT_EQ(strategy.GetFoldsInMotion().size(), 1u);
    strategy.TimerTick();
    EXPECT_TRUE(strategy.IsCompleted());
    // Another request without a click returns the step's angle and starts no new motion.
    EXPECT_DOUBLE_EQ(strategy.GetFoldAngle(nullptr, fold, false), 60.0);
    EXPECT_TRUE(strategy.IsCompleted());
}

TEST(FoldingStrategyFactory, KeepsTheStrategyOfTheCurrentTypeAndRefusesUnknownTypesWithoutLosingIt)
{
    JovFoldingStrategyFactory factory;
    EXPECT_EQ(factory.GetFoldingStrategyType(), JovFoldingStrategy::ANIMATION_FOLDABLE);
    JovFoldingStrategy* first = factory.GetFoldingStrategy();
    ASSERT_NE(factory.GetFoldingStrategyAnimation(), nullptr);
    // The getter for a particular strategy returns null while another type is current.
    EXPECT_EQ(factory.GetFoldingStrategyAngleStepDefinition(), nullptr);
    factory.SetFoldingStrategyType(JovFoldingStrategy::ANIMATION_FOLDABLE);
    // Choosing the current type again keeps the same object, and with it whatever state it holds.
    EXPECT_EQ(factory.GetFoldingStrategy(), first);

    factory.SetFoldingStrategyType(JovFoldingStrategy::ANGLE_STEP_DEFINITION);
    ASSERT_NE(factory.GetFoldingStrategyAngleStepDefinition(), nullptr);
    EXPECT_EQ(factory.GetFoldingStrategyAnimation(), nullptr);
    JovFoldingStrategy* second = factory.GetFoldingStrategy();

    // The first three are types other strategies report, yet this factory refuses them just as it
    // refuses 99.
    for (const auto type : {JovFoldingStrategy::ANIMATION_ASSEMBLY, JovFoldingStrategy::FACE_CLICKING,
                            JovFoldingStrategy::FOLD_STATUS, static_cast<JovFoldingStrategy::enuType>(99)})
    {
        EXPECT_EQ(MessageOf([&] { factory.SetFoldingStrategyType(type); }), "Setting unknown folding strategy type!");
        // The new type has to be refused before the current strategy is given up, so both the
        // pointer and the type stay as they were.
        EXPECT_EQ(factory.GetFoldingStrategy(), second);
        EXPECT_EQ(factory.GetFoldingStrategyType(), JovFoldingStrategy::ANGLE_STEP_DEFINITION);
    }
    // A copy would leave two factories owning one strategy, so copying is ruled out at compile
    // time.
    static_assert(!std::is_copy_constructible<JovFoldingStrategyFactory>::value, "owns its strategy");
}

TEST(FoldableAnimation, SamplesTheShapesFoldsAtTheCurrentTime)
{
    ThreePanelBoard board; // steps 0..2, folds 0 -> 90
    JovStrategyAnimationFoldable animation;
    animation.Initialize(board.shape.get());
    EXPECT_EQ(animation.GetType(), JovFoldingStrategy::ANIMATION_FOLDABLE);
    EXPECT_EQ(animation.GetMaxStep(), 2);
    animation.SetCurrentStep(7);
    // Step 7 is limited to the last step, 2, and at 100 frames per step that is position 200.
    EXPECT_EQ(animation.GetPos(), 200);
    animation.SetCurrentStep(1);
    // Step 1 of 2 is halfway through the animation, which gives 45 of the 90 degrees.
    EXPECT_DOUBLE_EQ(animation.GetTime(), 0.5);
    EXPECT_DOUBLE_EQ(animation.GetFoldAngle(nullptr, board.folds[0], false), 45.0);
    EXPECT_EQ(animation.GetCurrentStepFloor(), 1);
    EXPECT_EQ(animation.GetCurrentPos(), 127);
    EXPECT_DOUBLE_EQ(animation.GetPosition(nullptr).GetFoldStatus(), 0.5);
}

TEST(FoldableAnimation, GuardsItsDivisions)
{
    TestSupport::CapturingAppender log;
    JovStrategyAnimationFoldable animation;
    // Asked before Initialize has supplied a shape, the strategy logs a warning and works with one
    // step.
    EXPECT_EQ(animation.GetMaxStep(), 1);
    EXPECT_TRUE(log.Contains(nsCLog::WARNING, "JovStrategyAnimationFoldable::ComputeMaxStep",
                             "Using uninitialized JovStrategyAnimationFoldable?"));

    // A frame count of zero becomes 1, whether it is set per step or for the whole animation,
    // because positions are divided by it.
    animation.SetNoFramesPerStep(0);
    EXPECT_EQ(animation.GetNoFramesPerStep(), 1);
    animation.SetNoFrames(0);
    EXPECT_EQ(animation.GetNoFramesPerStep(), 1);
    animation.SetCurrentStep(1);
    EXPECT_DOUBLE_EQ(animation.GetTime(), 1.0);

    // A range with equal ends has no length to divide by, so the position becomes 0 and the time
    // stays finite.
    animation.SetPosRange(5, 5);
    animation.SetCurrentPos(5);
    EXPECT_EQ(animation.GetPos(), 0);
    EXPECT_TRUE(std::isfinite(animation.GetTime()));
}

TEST(FoldableAnimation, WithoutStepsTheTimeIsZeroAndTheFrameCountStays)
{
    BoardTests::WrapperFactoryScope wrappers;
    JovFactory document;
    // One face without folds gives a shape whose last step is 0, so there is nothing to animate.
    JovShapeFoldable single(1, &document);
    auto* face = new JovFace(1);
    face->AddLoop(BoardTests::Rectangle(0, 0, 10, 10));
    single.AddFace(face);
    single.SetAnchoredFace(face);
    JovStrategyAnimationFoldable animation;
    animation.Initialize(&single);
    ASSERT_EQ(animation.GetMaxStep(), 0);
    animation.SetNoFrames(500);
    // 500 frames cannot be shared among zero steps, so the count per step keeps its earlier value.
    EXPECT_EQ(animation.GetNoFramesPerStep(), 100);
    animation.SetCurrentPos(100);
    EXPECT_EQ(animation.GetPos(), 0);
    EXPECT_DOUBLE_EQ(animation.GetTime(), 0.0);
    // The time of a step is relative to the last step. When that is 0 the result is 0 instead of a
    // division by zero.
    EXPECT_DOUBLE_EQ(animation.GetStepTime(1), 0.0);
    EXPECT_EQ(animation.GetCurrentPos(), 0);
}
