#include "LoopBoards.h"

#include <JovTools/JovFaceLoopPatternCorner.h>
#include <JovTools/JovFaceLoopPatternEntering.h>
#include <JovTools/JovFaceLoopPatternMergeableFaces.h>
#include <JovTools/JovFoldRuleCorner.h>
#include <JovTools/JovFoldRuleEntering.h>
#include <JovTools/JovFoldRuleMergeableFaces.h>

#include <JovFactory/JovFoldRuleBreak.h>

#include <gtest/gtest.h>

#include <memory>

using namespace JovEntities;
using namespace JovTools;
using namespace LoopBoards;

namespace
{
const JovFaceLoopPatternMergeableFaces MERGEABLE;
const JovFaceLoopPatternEntering ENTERING;
const JovFaceLoopPatternCorner CORNER;

// The master fold id of the rule the pattern makes from every rotation of loop; 0 for no match.
std::vector<unsigned int> MastersByRotation(const JovFaceLoopPattern& pattern, const JovFaceLoop& loop)
{
    std::vector<unsigned int> masters;
    for (int k = 0; k < static_cast<int>(loop.GetNoFaces()); ++k)
    {
        JovFoldRule* made = nullptr;
        const bool found = pattern.identifyPattern(loop.GetIncrementedVersion(k), made);
        std::unique_ptr<JovFoldRule> rule(made);
        masters.push_back(found && rule ? rule->GetMasterFold()->GetId() : 0u);
    }
    return masters;
}
} // namespace

TEST(JovFaceLoopPattern, NamesAndLoopLengths)
{
    EXPECT_EQ(MERGEABLE.GetName(), "MergeableFaces");
    EXPECT_EQ(ENTERING.GetName(), "Entering wedge");
    EXPECT_EQ(CORNER.GetName(), "Corner");
    const struct
    {
        unsigned int n;
        bool mergeable, entering, corner;
    } cases[] = {{3, false, false, false},
                 {4, true, true, false},
                 {5, false, false, true},
                 {6, true, false, false},
                 {8, true, false, false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(MERGEABLE.matchesNoFaces(c.n), c.mergeable) << c.n;
        EXPECT_EQ(ENTERING.matchesNoFaces(c.n), c.entering) << c.n;
        EXPECT_EQ(CORNER.matchesNoFaces(c.n), c.corner) << c.n;
    }
}

TEST(JovFaceLoopPattern, EachPatternRecognisesItsLoopInEveryRotation)
{
    // Whichever face the loop starts at, the same fold carries the rule.
    const auto corner = GussetCorner();
    const JovFaceLoop cornerLoop = corner->Face(1)->GetFaceLoops(5).GetLoop(0);
    EXPECT_EQ(MastersByRotation(CORNER, cornerLoop), std::vector<unsigned int>(5, 34));
    EXPECT_EQ(MastersByRotation(ENTERING, cornerLoop), std::vector<unsigned int>(5, 0));
    EXPECT_EQ(MastersByRotation(MERGEABLE, cornerLoop), std::vector<unsigned int>(5, 0));

    const auto wedge = EnteringWedge(14, 6, 2);
    const JovFaceLoop wedgeLoop = wedge->Face(1)->GetFaceLoops(4).GetLoop(0);
    EXPECT_EQ(MastersByRotation(ENTERING, wedgeLoop), std::vector<unsigned int>(4, 34));
    EXPECT_EQ(MastersByRotation(MERGEABLE, wedgeLoop), std::vector<unsigned int>(4, 0));

    const auto slit = SlitPanel();
    const JovFaceLoop slitLoop = slit->Face(1)->GetFaceLoops(4).GetLoop(0);
    EXPECT_EQ(slitLoop.FaceIndexes(), (std::vector<unsigned int>{1, 2, 3, 4}));
    // Rotations that put a half's fold pair first match one rotation later: the rule goes to
    // the base fold or to the top fold of the right half.
    EXPECT_EQ(MastersByRotation(MERGEABLE, slitLoop), (std::vector<unsigned int>{41, 23, 23, 41}));
    EXPECT_EQ(MastersByRotation(ENTERING, slitLoop), std::vector<unsigned int>(4, 0));

    const auto ladder = SlitLadder();
    const JovFaceLoop ladderLoop = ladder->Face(1)->GetFaceLoops(6).GetLoop(0);
    ASSERT_EQ(ladderLoop.GetNoFaces(), 6u);
    EXPECT_EQ(MastersByRotation(MERGEABLE, ladderLoop)[0], 61u);
}

TEST(JovFaceLoopPattern, RejectedLoops)
{
    JovFoldRule* rule = nullptr;
    // A three-face loop matches no pattern.
    const auto grid = FoldBoard::CreaseGrid(1);
    const JovFaceLoop triangle = LoopOf(*grid, {1, 3, 4});
    for (const JovFaceLoopPattern* pattern :
         {static_cast<const JovFaceLoopPattern*>(&MERGEABLE), static_cast<const JovFaceLoopPattern*>(&ENTERING),
          static_cast<const JovFaceLoopPattern*>(&CORNER)})
    {
        EXPECT_FALSE(pattern->identifyPattern(triangle, rule)) << pattern->GetName();
        EXPECT_FALSE(pattern->identifyPattern(JovFaceLoop(), rule)) << pattern->GetName();
    }
    // A gusset face larger than the base is no corner.
    const auto smallBase = GussetCorner(3);
    EXPECT_FALSE(CORNER.identifyPattern(smallBase->Face(1)->GetFaceLoops(5).GetLoop(0), rule));
    // Nor is a gusset face with a sixth face hanging from it.
    const auto extra = GussetCorner();
    extra->AddFace(6, {{-5, -8}, {0, -8}, {0, -5}, {-5, -5}});
    extra->AddFold(36, extra->Face(3), extra->Face(6), {-5, -5}, {0, -5});
    EXPECT_FALSE(CORNER.identifyPattern(extra->Face(1)->GetFaceLoops(5).GetLoop(0), rule));
    // Large and small panels alternate around the ring: whichever pair is taken as the wedge,
    // one of its panels is larger than a large panel.
    const auto wide = EnteringWedge(19, 3, 2);
    EXPECT_FALSE(ENTERING.identifyPattern(wide->Face(1)->GetFaceLoops(4).GetLoop(0), rule));
    EXPECT_EQ(rule, nullptr);
}

TEST(JovFaceLoopPattern, InstantiateFoldRuleByType)
{
    const auto corner = GussetCorner();
    const JovFaceLoop loop = corner->Face(1)->GetFaceLoops(5).GetLoop(0);
    JovFold* master = corner->Fold(34);
    for (int type = 0; type <= 3; ++type)
    {
        std::unique_ptr<JovFoldRule> rule(
            JovFaceLoopPattern::InstantiateFoldRule(loop, master, static_cast<JovFoldRule::FoldRuleType>(type)));
        ASSERT_NE(rule, nullptr) << type;
        EXPECT_EQ(rule->GetType(), type);
        EXPECT_EQ(rule->GetMasterFold(), master);
        EXPECT_EQ(rule->GetMode(), 0u);
        EXPECT_EQ(master->GetFoldRule(), nullptr);
    }
    std::unique_ptr<JovFoldRule> cornerRule(JovFaceLoopPattern::InstantiateFoldRule(loop, master, JovFoldRule::CORNER));
    EXPECT_EQ(cornerRule->GetDefaultAngle(), 90.0);
    EXPECT_NE(dynamic_cast<JovFoldRuleCorner*>(cornerRule.get()), nullptr);

    // What a damaged file may hold: an unknown type, too few faces, no master fold.
    EXPECT_EQ(JovFaceLoopPattern::InstantiateFoldRule(loop, master, static_cast<JovFoldRule::FoldRuleType>(7)),
              nullptr);
    EXPECT_EQ(JovFaceLoopPattern::InstantiateFoldRule(loop, master, static_cast<JovFoldRule::FoldRuleType>(-1)),
              nullptr);
    EXPECT_EQ(JovFaceLoopPattern::InstantiateFoldRule(JovFaceLoop(), master, JovFoldRule::BREAK), nullptr);
    EXPECT_EQ(JovFaceLoopPattern::InstantiateFoldRule(loop, nullptr, JovFoldRule::CORNER), nullptr);
}
