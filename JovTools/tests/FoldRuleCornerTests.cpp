/*
 * Tests the corner fold rule on a gusset of five faces, where folds 12 and 51 are the walls that
 * are turned and folds 23, 34 and 45 follow them. RuledCorner builds the board, has the pattern
 * recognise the loop and applies the resulting rule. The tests then set wall angles, through a
 * strategy or through angle tables, and check that the gusset closes or that the folds report the
 * angles the rule computes. The number of samples is shared by all corner rules, so the test that
 * changes it puts it back.
 */
#include "LoopBoards.h"

#include <JovTools/JovFaceLoopPatternCorner.h>
#include <JovTools/JovFoldRuleCorner.h>

#include <JovFactory/JovStrategyFoldStatus.h>

#include <TestSupport/CapturingAppender.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

using namespace JovEntities;
using namespace JovTools;
using namespace LoopBoards;

namespace
{
// The gusset corner with its corner rule applied: F01 = 12, F12 = 23, F23 = 34 (master),
// F34 = 45, F40 = 51.
struct RuledCorner
{
    // Takes a board of the caller's choice and becomes its owner; the default is the plain gusset
    // corner.
    explicit RuledCorner(std::unique_ptr<FoldBoard> made = GussetCorner()) : board(std::move(made))
    {
        JovFoldRule* made_rule = nullptr;
        EXPECT_TRUE(JovFaceLoopPatternCorner().identifyPattern(board->Face(1)->GetFaceLoops(5).GetLoop(0), made_rule));
        rule = static_cast<JovFoldRuleCorner*>(made_rule);
        // Recognising the loop only makes the rule. Its folds start to follow it once it is
        // applied.
        rule->Apply();
    }
    // Asks the fold rather than the rule, so the result is the angle that a user of the board sees
    // under the strategy.
    double Angle(unsigned int fold, const JovFoldingStrategy& strategy) const
    {
        return board->Fold(fold)->GetAngle(&strategy, nullptr, false);
    }
    std::unique_ptr<FoldBoard> board;
    JovFoldRuleCorner* rule = nullptr;
};

// Returns an empty string when nothing is thrown, so comparing with an expected message also fails
// if the action succeeds.
std::string MessageOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return "";
}
} // namespace

TEST(JovFoldRuleCorner, GussetClosesAsTheWallsRise)
{
    // Within the sampling of the paths (20 samples of 180 degrees); exact once closed flat.
    const struct
    {
        double wall1, wall2, tolerance;
    } cases[] = {{90, 90, 1e-9},   {30, 30, 0.05}, {60, 60, 0.05}, {-30, -30, 0.05},
                 {-60, -60, 0.05}, {75, 45, 0.05}, {45, 80, 0.05}};
    // Each case gets a new corner, so no state carries over from the previous wall angles.
    for (const auto& c : cases)
    {
        RuledCorner corner;
        // Only the two walls are given angles here. The slaves get theirs from the rule, and a
        // failure prints two of them.
        const TestSupport::FoldAnglesById walls({{12, c.wall1}, {51, c.wall2}});
        EXPECT_LT(ClosureGap(*corner.board, corner.board->Fold(34), &walls), c.tolerance)
            << c.wall1 << ", " << c.wall2 << ": slaves " << corner.Angle(23, walls) << ", " << corner.Angle(45, walls);
    }
}

TEST(JovFoldRuleCorner, SlaveAnglesAndTheirSymmetry)
{
    RuledCorner corner;
    const JovFoldRuleCorner& rule = *corner.rule;
    // Fold 34 carries the rule and is still one of its slaves, since its angle follows from the
    // walls too.
    for (unsigned int id : {23u, 34u, 45u})
        EXPECT_TRUE(rule.IsSlave(corner.board->Fold(id))) << id;
    for (unsigned int id : {12u, 51u})
        EXPECT_FALSE(rule.IsSlave(corner.board->Fold(id))) << id;
    EXPECT_TRUE(corner.board->Fold(45)->IsObeyingFoldRule());
    EXPECT_EQ(corner.board->Fold(23)->GetMasterFoldRule(), &rule);

    // The start value of -1 shows that the call really writes the zeros.
    double s1 = -1, s2 = -1;
    rule.ComputeAngles(0, 0, s1, s2);
    EXPECT_NEAR(s1, 0.0, 1e-9);
    EXPECT_NEAR(s2, 0.0, 1e-9);
    // The gusset is symmetric about its diagonal: equal walls give equal slaves.
    for (double a : {20.0, 50.0, 70.0})
    {
        rule.ComputeAngles(a, a, s1, s2);
        EXPECT_NEAR(s1, s2, 1e-9) << a;
        EXPECT_GT(s1, 0.0);
    }
    // Closed flat: the fallback.
    rule.ComputeAngles(90, 90, s1, s2);
    // At 90 and 90 the two results differ, unlike the symmetric cases above, so the equality check
    // cannot be extended to the closed corner.
    EXPECT_NEAR(s1, 90.0, 1e-9);
    EXPECT_EQ(s2, 180.0);
    double r1 = 0, r2 = 0;
    // The final angles come out crossed: walls of 90 and 60 give 60 first and 90 second.
    EXPECT_TRUE(rule.ComputeFinalAngles(90, 60, r1, r2));
    EXPECT_NEAR(r1, 60.0, 1e-9);
    EXPECT_NEAR(r2, 90.0, 1e-9);
}

TEST(JovFoldRuleCorner, ModesShiftTheSampledAngles)
{
    RuledCorner corner;
    JovFoldRuleCorner& rule = *corner.rule;
    EXPECT_TRUE(rule.HasMultipleModes());
    double s1 = 0, s2 = 0;
    rule.ComputeAngles(30, 30, s1, s2);
    EXPECT_GE(s1, 0.0);
    EXPECT_LE(s1, 180.0);
    // The mode takes effect at the next ComputeAngles, without applying the rule again. For the
    // same walls the first angle moves from the range 0 to 180 into 180 to 360.
    rule.SetMode(1);
    EXPECT_EQ(rule.GetMode(), 1u);
    rule.ComputeAngles(30, 30, s1, s2);
    EXPECT_GE(s1, 180.0);
    EXPECT_LE(s1, 360.0);
    // Mode 1 is the other way round of mode 0 for walls turned the other way.
    const TestSupport::FoldAnglesById walls({{12, -30}, {51, -30}});
    EXPECT_LT(ClosureGap(*corner.board, corner.board->Fold(34), &walls), 0.05);
}

TEST(JovFoldRuleCorner, SettingsCloneAndCopy)
{
    RuledCorner corner;
    JovFoldRuleCorner& rule = *corner.rule;
    EXPECT_EQ(rule.GetType(), JovFoldRule::CORNER);
    // The default angle is offered for fold 23 but not for fold 45, although both are slaves.
    EXPECT_TRUE(rule.HasDefaultAngle(corner.board->Fold(23)));
    EXPECT_FALSE(rule.HasDefaultAngle(corner.board->Fold(45)));
    // Mode and angle are moved off their defaults so that the two ways of duplicating can be told
    // apart: Clone starts again at mode 0 and 90 degrees, while the copy constructor keeps 1 and
    // 45.
    rule.SetMode(1);
    rule.SetDefaultAngle(45.0);
    std::unique_ptr<JovFoldRule> clone(rule.Clone(rule.GetFaceLoop(), corner.board->Fold(34)));
    EXPECT_EQ(clone->GetType(), JovFoldRule::CORNER);
    EXPECT_EQ(clone->GetMode(), 0u);
    EXPECT_EQ(clone->GetDefaultAngle(), 90.0);
    const JovFoldRuleCorner copy(rule);
    EXPECT_EQ(copy.GetMode(), 1u);
    EXPECT_EQ(copy.GetDefaultAngle(), 45.0);
    // The copy is neither initialised nor applied here, yet it has to give the same angles as its
    // source.
    double a1 = 0, a2 = 0, b1 = 0, b2 = 0;
    rule.ComputeAngles(40, 50, a1, a2);
    copy.ComputeAngles(40, 50, b1, b2);
    EXPECT_DOUBLE_EQ(a1, b1);
    EXPECT_DOUBLE_EQ(a2, b2);
}

TEST(JovFoldRuleCorner, InterpolationFollowsTheWalls)
{
    RuledCorner corner;
    const JovFoldRuleCorner& rule = *corner.rule;
    JovFold* wall1 = corner.board->Fold(12);
    JovFold* wall2 = corner.board->Fold(51);
    // The tables differ in length, four pairs for wall 1 and three for wall 2, so an answer shows
    // which wall it came from.
    wall1->SetAngleSteps({{0, 0.0}, {3, 90.0}}, 3);
    wall2->SetAngleSteps({{0, 0.0}, {2, 90.0}}, 2);
    const JovFold* slave = corner.board->Fold(23);
    EXPECT_EQ(rule.GetInterpSize(slave), wall1->GetInterpSize());
    EXPECT_EQ(slave->GetInterpSize(), wall1->GetInterpSize());
    double s1 = 0, s2 = 0;
    // Halfway through, the slave angle has to equal what the rule computes from both walls at 0.5,
    // not a value interpolated between slave angles.
    rule.ComputeAngles(wall1->GetInterpAngle(0.5), wall2->GetInterpAngle(0.5), s1, s2);
    EXPECT_DOUBLE_EQ(rule.GetInterpAngle(slave, 0.5), s1);
    EXPECT_DOUBLE_EQ(slave->GetInterpAngle(0.5), s1);
    // Fold 45 takes the first member of its pair from wall 2, whereas fold 23 takes its size from
    // wall 1.
    const auto pair = rule.GetPairAt(corner.board->Fold(45), 1);
    EXPECT_EQ(pair.first, wall2->GetInterpPairAt(1).first);
    EXPECT_EQ(rule.GetInterpSize(slave), 4u);
    // Wall 2 has three pairs only: the fourth is out of range although wall 1 has it.
    EXPECT_THROW(rule.GetPairAt(slave, 3), std::out_of_range);
    // Folds the rule does not drive answer from their own tables.
    EXPECT_EQ(rule.GetPairAt(wall1, 3), wall1->GetAngleInterpolator().GetPairAt(3));
}

TEST(JovFoldRuleCorner, GeometryHelpersAndFailures)
{
    const auto board = GussetCorner();
    // The folds meet in the origin. A fold paired with itself has no single meeting point, which
    // is reported by an exception.
    EXPECT_EQ(JovFoldRuleCorner::IntersectFolds(board->Fold(12), board->Fold(23)), Point_2(0, 0));
    EXPECT_EQ(MessageOf([&] { JovFoldRuleCorner::IntersectFolds(board->Fold(12), board->Fold(12)); }),
              "Failed to compute ptInter!");
    // The vector has length 1 and points away from the given end, so the two ends of a fold give
    // opposite directions.
    EXPECT_EQ(JovFoldRuleCorner::GetVector2FromFoldLeaving(board->Fold(12), Point_2(0, 0)), Vector_2(1, 0));
    EXPECT_EQ(JovFoldRuleCorner::GetVector2FromFoldLeaving(board->Fold(12), Point_2(10, 0)), Vector_2(-1, 0));

    // A corner rule on a loop that is no corner cannot find its folds.
    const auto grid = FoldBoard::CreaseGrid(1);
    // Construction accepts the four-face loop; only Initialize throws. After that failure the rule
    // still answers IsSlave, with false.
    JovFoldRuleCorner wrong(grid->Face(1)->GetFaceLoops(4).GetLoop(0), grid->Fold(1000));
    EXPECT_EQ(MessageOf([&] { wrong.Initialize(); }),
              "JovFoldRuleCorner::Initialize() -> One fold could not be retrieved...");
    EXPECT_FALSE(wrong.IsSlave(grid->Fold(1001)));

    // Fewer samples still give a closing gusset, if a coarser one.
    const int steps = JovFoldRuleCorner::GetNoSteps();
    // A count of 1 is ignored and the previous one stays.
    JovFoldRuleCorner::SetNoSteps(1);
    EXPECT_EQ(JovFoldRuleCorner::GetNoSteps(), steps);
    // The count is set before the corner is built. With 60 steps the gap has to stay under 0.01,
    // where the first test allows 0.05 for the same walls.
    JovFoldRuleCorner::SetNoSteps(60);
    {
        RuledCorner corner;
        const TestSupport::FoldAnglesById walls({{12, 60}, {51, 60}});
        EXPECT_LT(ClosureGap(*corner.board, corner.board->Fold(34), &walls), 0.01);
    }
    // The setting is static, so without this line later tests would run with 60 steps.
    JovFoldRuleCorner::SetNoSteps(steps);
}

TEST(JovFoldRuleCorner, GussetClosesUnderTheFoldStatusStrategy)
{
    RuledCorner corner;
    // Here the walls follow their own tables, from 0 to 90 in two steps, instead of fixed angles
    // from a strategy.
    for (unsigned int id : {12u, 51u})
        corner.board->Fold(id)->SetAngleSteps({{0, 0.0}, {2, 90.0}}, 2);
    // Status 1.0 has the tight limit that the first test uses for walls at 90 and 90; the partial
    // states get the wider sampling tolerance.
    for (const auto& c : {std::make_pair(1.0, 1e-9), std::make_pair(0.5, 0.05), std::make_pair(0.25, 0.05)})
    {
        const JovStrategyFoldStatus status(c.first);
        EXPECT_LT(ClosureGap(*corner.board, corner.board->Fold(34), &status), c.second) << c.first;
    }
}
