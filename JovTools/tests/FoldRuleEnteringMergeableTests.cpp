/*
 * Tests two fold rules that compute the angles of some folds in a face loop from the angles of
 * others. A pattern recognises a loop on a small board and makes the rule, which is then applied
 * to the board, so that later angle, placement and closure queries go through it. The tests
 * question the rule directly and also through the folds. Both routes must agree, whether angles
 * come from a map by fold id, from angle steps or from a fold status strategy.
 */
#include "LoopBoards.h"

#include <JovTools/JovFaceLoopPatternEntering.h>
#include <JovTools/JovFaceLoopPatternMergeableFaces.h>
#include <JovTools/JovFoldRuleEntering.h>
#include <JovTools/JovFoldRuleMergeableFaces.h>

#include <JovFactory/JovStrategyFoldStatus.h>

#include <JovBasics/TransformationHelpers.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

using namespace JovEntities;
using namespace JovTools;
using namespace LoopBoards;

namespace
{
// Takes loop 0 of face 1, lets the pattern make a rule for it and applies that rule before
// returning it. The cast is not checked at run time, so Rule must be the class this pattern makes.
// maxLength goes to GetFaceLoops: four-face loops ask for 4, the ladder for 6.
template <class Rule>
Rule* ApplyPattern(const JovFaceLoopPattern& pattern, const FoldBoard& board, unsigned int maxLength)
{
    JovFoldRule* made = nullptr;
    EXPECT_TRUE(pattern.identifyPattern(board.Face(1)->GetFaceLoops(maxLength).GetLoop(0), made));
    made->Apply();
    return static_cast<Rule*>(made);
}
} // namespace

// Loop faces f0..f3 = 1, 2, 3, 4: F01 = 12 drives, F12 = 23 and F30 = 41 follow, F23 = 34 carries.
TEST(JovFoldRuleEntering, WedgeClosesForEveryDrivingAngle)
{
    // The differences of the positions give the wedge widths: for {14, 6, 2}, face 3 spans 14 - 6
    // = 8 and face 4 spans 6 - 2 = 4. For {14, 10, 2} they are 4 and 8.
    const struct
    {
        double x23, x34, x41;
        unsigned int mode;
        double angle;
    } cases[] = {// A general wedge: mode 0 closes it for a positive driving angle, mode 1 for a negative one.
                 {14, 6, 2, 0, 30},
                 {14, 6, 2, 0, 60},
                 {14, 6, 2, 0, 90},
                 {14, 6, 2, 1, -30},
                 {14, 6, 2, 1, -90},
                 // Wedge panels as wide as the large ones: mode 0 either way, and mode 1 keeps the wedge flat.
                 {14, 10, 2, 0, 45},
                 {14, 10, 2, 0, -120},
                 {14, 10, 2, 1, 45}};
    for (const auto& c : cases)
    {
        const auto board = EnteringWedge(c.x23, c.x34, c.x41);
        auto* rule = ApplyPattern<JovFoldRuleEntering>(JovFaceLoopPatternEntering(), *board, 4);
        rule->SetMode(c.mode);
        // The master fold is the one that carries the rule, not the one that drives it: fold 34 is
        // itself a slave, and fold 12 supplies the angle.
        ASSERT_EQ(rule->GetMasterFold(), board->Fold(34));
        // Only the driving angle is given, so the loop can close only if the rule supplies the
        // other three folds.
        const TestSupport::FoldAnglesById driving({{12, c.angle}});
        EXPECT_LT(ClosureGap(*board, board->Fold(34), &driving), 1e-9)
            << c.x34 << " mode " << c.mode << " at " << c.angle;
    }
}

TEST(JovFoldRuleEntering, AnglesModesAndDegenerateWidths)
{
    const auto board = EnteringWedge(14, 10, 2);
    auto* rule = ApplyPattern<JovFoldRuleEntering>(JovFaceLoopPatternEntering(), *board, 4);
    for (unsigned int id : {23u, 41u, 34u})
        EXPECT_TRUE(rule->IsSlave(board->Fold(id))) << id;
    EXPECT_FALSE(rule->IsSlave(board->Fold(12)));
    EXPECT_TRUE(rule->HasMultipleModes());
    EXPECT_EQ(rule->GetType(), JovFoldRule::ENTERING);

    // Starting at -1 shows that ComputeAngles really writes both outputs, since the expected
    // result is exactly 0.
    double s12 = -1, s30 = -1;
    rule->ComputeAngles(0, s12, s30);
    EXPECT_EQ(s12, 0.0);
    EXPECT_EQ(s30, 0.0);
    // Four equal widths folded through a half turn: the wedge folds flat as well.
    const auto rhombus = EnteringWedge(14, 10, 6);
    // Here 14 - 10 and 10 - 6 are both 4, the equal widths that let the wedge follow a half turn
    // completely.
    auto* square = ApplyPattern<JovFoldRuleEntering>(JovFaceLoopPatternEntering(), *rhombus, 4);
    square->ComputeAngles(180, s12, s30);
    EXPECT_NEAR(s12, 180.0, 1e-9);
    EXPECT_NEAR(s30, 180.0, 1e-9);
    // In mode 1 with these widths both slave angles stay exactly 0 whatever the driving angle is,
    // which is the flat wedge of the closure test.
    rule->SetMode(1);
    for (double a : {0.0, 37.0, 180.0})
    {
        rule->ComputeAngles(a, s12, s30);
        EXPECT_EQ(s12, 0.0);
        EXPECT_EQ(s30, 0.0);
    }
    // The caller owns the clone. It starts in mode 0 although the source was just set to mode 1,
    // so code that clones a rule has to set the mode again.
    std::unique_ptr<JovFoldRule> clone(rule->Clone(rule->GetFaceLoop(), board->Fold(34)));
    EXPECT_EQ(clone->GetMode(), 0u);

    // In the general case at 0 the candidates lie flat.
    const auto general = EnteringWedge(14, 6, 2);
    auto* flat = ApplyPattern<JovFoldRuleEntering>(JovFaceLoopPatternEntering(), *general, 4);
    flat->ComputeAngles(0, s12, s30);
    EXPECT_EQ(s12, 0.0);

    // A wedge panel of no width puts F23 on F12: finite angles, never NaN.
    const auto thin = EnteringWedge(14, 14, 2);
    // Built directly, without pattern or Apply, because only the arithmetic of ComputeAngles is
    // under test. The width here is 14 - 14 = 0.
    const JovFoldRuleEntering degenerate(LoopOf(*thin, {1, 2, 3, 4}), thin->Fold(34));
    for (double a : {0.0, 30.0, 180.0})
    {
        degenerate.ComputeAngles(a, s12, s30);
        EXPECT_TRUE(std::isfinite(s12)) << a;
        EXPECT_TRUE(std::isfinite(s30)) << a;
    }
}

TEST(JovFoldRuleEntering, InterpolationFollowsTheDrivingFold)
{
    const auto board = EnteringWedge(14, 6, 2);
    auto* rule = ApplyPattern<JovFoldRuleEntering>(JovFaceLoopPatternEntering(), *board, 4);
    JovFold* driving = board->Fold(12);
    // Two pairs over 2 steps still make an interpolation size of 3, for steps 0, 1 and 2. The
    // slaves have no steps of their own and report the size of the driving fold.
    driving->SetAngleSteps({{0, 0.0}, {2, 80.0}}, 2);
    const JovFold* slave = board->Fold(41);
    EXPECT_EQ(slave->GetInterpSize(), 3u);
    double s12 = 0, s30 = 0;
    // Position 0.25 of a ramp to 80 is a driving angle of 20. A slave must give the rule's answer
    // for 20, not a quarter of its own final angle, because the relation between the angles need
    // not be linear.
    rule->ComputeAngles(20.0, s12, s30);
    EXPECT_DOUBLE_EQ(slave->GetInterpAngle(0.25), s30);
    EXPECT_DOUBLE_EQ(board->Fold(23)->GetInterpAngle(0.25), s12);
    rule->ComputeAngles(80.0, s12, s30);
    // A pair holds the position as a fraction and the slave's angle there: step 2 of 2 is 1.0.
    // Index 3 is one past the end and throws.
    EXPECT_EQ(rule->GetPairAt(slave, 2), std::make_pair(1.0, s30));
    EXPECT_THROW(rule->GetPairAt(slave, 3), std::out_of_range);
}

TEST(JovFoldRuleEntering, NearlyEqual)
{
    // The tolerance accepts 10 against 10.05 but not 10.5. Values of opposite sign differ even
    // when tiny, as 1e-7 and -1e-7 do, while zero still equals 1e-7.
    const struct
    {
        double p, q;
        bool equal;
    } cases[] = {{10, 10, true},       {10, 10.05, true}, {10, 10.5, false}, {0, 0, true},
                 {1e-7, -1e-7, false}, {0, 1e-7, true},   {-5, -5.01, true}};
    for (const auto& c : cases)
        EXPECT_EQ(JovFoldRuleEntering::nearlyEqual(c.p, c.q), c.equal) << c.p << " " << c.q;
}

// Loop faces 1, 2, 3, 4: A0 = 12 pairs with B0 = 41 (the master), A1 = 23 with B1 = 34.
TEST(JovFoldRuleMergeableFaces, SlitHalvesFoldAsOnePanel)
{
    const auto board = SlitPanel();
    auto* rule = ApplyPattern<JovFoldRuleMergeableFaces>(JovFaceLoopPatternMergeableFaces(), *board, 4);
    ASSERT_EQ(rule->GetMasterFold(), board->Fold(41));
    EXPECT_EQ(rule->GetType(), JovFoldRule::MERGEABLE_FACES);
    EXPECT_FALSE(rule->HasMultipleModes());
    const struct
    {
        // A paired id of 0 means GetPairedFold returns null, which it does for the folds that are
        // not slaves.
        unsigned int fold;
        bool slave;
        unsigned int paired;
    } table[] = {{12, false, 0}, {23, false, 0}, {34, true, 23}, {41, true, 12}};
    for (const auto& row : table)
    {
        const JovFold* fold = board->Fold(row.fold);
        EXPECT_EQ(rule->IsSlave(fold), row.slave) << row.fold;
        const JovFold* paired = rule->GetPairedFold(fold);
        EXPECT_EQ(paired != nullptr ? paired->GetId() : 0u, row.paired) << row.fold;
        EXPECT_EQ(rule->GetAssociatedFold(fold), paired);
    }

    // The slaves get a misleading 5 on purpose: fold 34 must answer with the -40 of fold 23, and
    // fold 41 with the 70 of fold 12.
    const TestSupport::FoldAnglesById angles({{12, 70}, {23, -40}, {34, 5}, {41, 5}});
    EXPECT_EQ(board->Fold(34)->GetAngle(&angles, nullptr, false), -40.0);
    EXPECT_EQ(board->Fold(41)->GetAngle(&angles, nullptr, false), 70.0);
    EXPECT_EQ(board->Fold(23)->GetAngle(&angles, nullptr, false), -40.0);
    // The right half lands where the base fold alone would put it.
    const auto placed = board->Place(board->Face(1), &angles);
    const Aff_transformation_3 expected = JovBasics::TransformationHelpers::ComputeAngleAxisRotationDeg(
        70.0, board->Fold(41)->direction3(board->Face(1)), Point_3(10, 10, 0));
    // Three points that are not on one line fix the whole placement of face 4, so a wrong axis or
    // sense of rotation shows up here.
    for (const Point_3& p : {Point_3(10, 20, 0), Point_3(20, 20, 0), Point_3(15, 15, 0)})
        EXPECT_LT(std::sqrt(CGAL::squared_distance(placed.at(4)(p), expected(p))), 1e-9);
}

TEST(JovFoldRuleMergeableFaces, InterpolationOfSlavesAndLongerLoops)
{
    const auto board = SlitPanel();
    auto* rule = ApplyPattern<JovFoldRuleMergeableFaces>(JovFaceLoopPatternMergeableFaces(), *board, 4);
    board->Fold(12)->SetAngleSteps({{0, 0.0}, {1, 30.0}, {2, 90.0}}, 2);
    board->Fold(23)->SetAngleSteps({{0, 0.0}, {2, -60.0}}, 2);
    EXPECT_EQ(rule->GetInterpSize(board->Fold(34)), 3u);
    EXPECT_EQ(board->Fold(41)->GetInterpAngle(0.25), board->Fold(12)->GetInterpAngle(0.25));
    EXPECT_EQ(board->Fold(34)->GetInterpAngle(0.5), -30.0);
    EXPECT_EQ(rule->GetPairAt(board->Fold(41), 1), board->Fold(12)->GetInterpPairAt(1));
    EXPECT_THROW(rule->GetPairAt(board->Fold(34), 3), std::out_of_range);
    // Fold 12 is not a slave, so the rule hands back the pair from that fold's own interpolator.
    EXPECT_EQ(rule->GetPairAt(board->Fold(12), 2), board->Fold(12)->GetAngleInterpolator().GetPairAt(2));
    std::unique_ptr<JovFoldRule> clone(rule->Clone(rule->GetFaceLoop(), board->Fold(41)));
    EXPECT_EQ(clone->GetType(), JovFoldRule::MERGEABLE_FACES);

    // Three aligned pairs: the rule answers the right column from the left one, fold by fold.
    const auto ladder = SlitLadder();
    auto* six = ApplyPattern<JovFoldRuleMergeableFaces>(JovFaceLoopPatternMergeableFaces(), *ladder, 6);
    EXPECT_EQ(six->GetMasterFold(), ladder->Fold(61));
    EXPECT_EQ(six->GetPairedFold(ladder->Fold(56))->GetId(), 23u);
    EXPECT_EQ(six->GetPairedFold(ladder->Fold(45))->GetId(), 34u);
    // Folds 45, 56 and 61 are left out of the map, so the expected angles can only come from their
    // partners.
    const TestSupport::FoldAnglesById angles({{12, 40}, {23, 50}, {34, -20}});
    EXPECT_EQ(six->GetAngle(ladder->Fold(45), &angles, nullptr), -20.0);
    EXPECT_EQ(ladder->Fold(56)->GetAngle(&angles, nullptr, false), 50.0);
    // A fold finds the rule that drives it only on the folds of its own faces: the top pair
    // shares no face with the master fold and keeps its own angle.
    EXPECT_EQ(ladder->Fold(45)->GetMasterFoldRule(), nullptr);
}

TEST(JovFoldRuleEntering, WedgeClosesUnderTheFoldStatusStrategy)
{
    const auto board = EnteringWedge(14, 6, 2);
    // The returned pointer is not needed: once applied, the rule acts through the board's folds.
    ApplyPattern<JovFoldRuleEntering>(JovFaceLoopPatternEntering(), *board, 4);
    // These steps are the only angles set on the board; the slaves have to follow them at each
    // status, including both ends.
    board->Fold(12)->SetAngleSteps({{0, 0.0}, {3, 90.0}}, 3);
    for (double status : {0.0, 0.4, 1.0})
    {
        const JovStrategyFoldStatus strategy(status);
        EXPECT_LT(ClosureGap(*board, board->Fold(34), &strategy), 1e-9) << status;
    }
}
