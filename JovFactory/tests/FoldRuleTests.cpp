/*
 * Exercises fold rules through the break rule, on a grid of faces joined by folds. A rule is built
 * from a face loop and a master fold but has no effect until Apply hands it to that fold, which
 * from then on owns and deletes it. The tests follow this handover, the answers a rule gives for
 * its master and for other folds, and its cloning onto another board or together with a whole
 * shape.
 */
#include "BoardFixture.h"

#include <JovFactory/JovFaceLoop.h>
#include <JovFactory/JovFoldRuleBreak.h>

#include <TestSupport/CapturingAppender.h>
#include <TestSupport/FoldBoard.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace JovEntities;
using TestSupport::FoldBoard;

namespace
{
// Counts its destructions, to show who deletes a rule.
class CountedRule : public JovFoldRuleBreak
{
public:
    // The counter is written from the destructor, so it has to outlive the rule.
    CountedRule(const JovFaceLoop& loop, JovFold* master, int* deleted)
        : JovFoldRuleBreak(loop, master), _deleted(deleted)
    {
    }
    ~CountedRule() override { ++*_deleted; }

private:
    int* _deleted;
};

struct CrossingFixture
{
    // The loop is read from the grid, so grid must stay declared before loop. The folds belong to
    // the grid and are gone once it is reset.
    CrossingFixture() : grid(FoldBoard::CreaseGrid(1)), loop(grid->Face(1)->GetFaceLoops(4).GetLoop(0))
    {
        master = grid->Face(1)->GetFoldToFace(grid->Face(2));
        other = grid->Face(1)->GetFoldToFace(grid->Face(3));
        // Gives the other fold an angle table of its own, which the rule's answers are later
        // compared with.
        other->SetAngleSteps({{0, 0.0}, {2, 90.0}}, 2);
    }
    std::unique_ptr<FoldBoard> grid;
    JovFaceLoop loop;
    JovFold* master;
    JovFold* other;
};
} // namespace

TEST(JovFoldRule, BreakRuleCutsItsMasterFoldOnly)
{
    CrossingFixture f;
    auto* rule = new JovFoldRuleBreak(f.loop, f.master);
    // Building the rule leaves the fold untouched; the link is made by Apply.
    EXPECT_EQ(f.master->GetFoldRule(), nullptr);
    rule->Apply();
    EXPECT_EQ(f.master->GetFoldRule(), rule);
    EXPECT_TRUE(f.master->HasFoldRule());
    EXPECT_TRUE(f.master->IsObeyingFoldRule());
    EXPECT_TRUE(f.master->IsValid());
    EXPECT_EQ(f.master->GetMasterFoldRule(), rule);
    EXPECT_FALSE(f.other->IsObeyingFoldRule());
    EXPECT_EQ(f.other->GetMasterFoldRule(), nullptr);

    EXPECT_EQ(rule->GetType(), JovFoldRule::BREAK);
    EXPECT_TRUE(rule->IsSlave(f.master));
    EXPECT_FALSE(rule->IsSlave(f.other));
    EXPECT_EQ(rule->GetAssociatedFold(f.master), nullptr);
    EXPECT_FALSE(rule->HasMultipleModes());
    // A break rule has no modes and no default angle, so both setters are accepted without effect
    // and the getters go on returning zero.
    rule->SetMode(3);
    EXPECT_EQ(rule->GetMode(), 0u);
    rule->SetDefaultAngle(45.0);
    EXPECT_FALSE(rule->HasDefaultAngle(f.master));
    EXPECT_EQ(rule->GetDefaultAngle(), 0.0);
    EXPECT_EQ(rule->GetFaceLoop(), f.loop);
    EXPECT_EQ(rule->GetMasterFold(), f.master);
}

TEST(JovFoldRule, ASecondRuleIsRefusedAndStaysWithItsOwner)
{
    CrossingFixture f;
    TestSupport::CapturingAppender log;
    int deleted = 0;
    auto* first = new CountedRule(f.loop, f.master, &deleted);
    first->Apply();
    // On the stack, because a refused rule stays with whoever made it. Had the fold taken it as
    // well, it would be deleted twice.
    CountedRule second(f.loop, f.master, &deleted);
    second.Apply();
    EXPECT_EQ(f.master->GetFoldRule(), first);
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "JovFold::SetFoldRule",
                             "Fold " + std::to_string(f.master->GetId()) +
                                 " already has fold rule -> exiting without setting"));
    EXPECT_EQ(deleted, 0);
    // Destroys the folds while the counter still exists: f is declared before it and would
    // otherwise outlive it, leaving the first rule to count into a dead variable.
    f.grid.reset();
    EXPECT_EQ(deleted, 1); // the fold deleted the rule it carried
}

TEST(JovFoldRule, BaseAnswersForTheMasterAndFromOtherFoldsOwnTables)
{
    CrossingFixture f;
    TestSupport::CapturingAppender log;
    JovFoldRuleBreak rule(f.loop, f.master);
    // The strategy offers 12 for the master too, yet the rule answers 0 and logs a warning. The
    // other fold gets its 33 from the strategy.
    TestSupport::FoldAnglesById strategy({{f.other->GetId(), 33.0}, {f.master->GetId(), 12.0}});

    EXPECT_EQ(rule.GetAngle(f.master, &strategy, nullptr), 0.0);
    EXPECT_EQ(rule.GetAngle(f.master, &strategy, nullptr), 0.0);
    std::size_t warnings = 0;
    // Two equal calls must give two warnings, so the message is not limited to its first
    // occurrence. Other lines may be in the log, hence the comparison of the whole text.
    for (const TestSupport::LogLine& line : log.Lines())
        if (line.severity == nsCLog::WARNING &&
            line.message == "Fold " + std::to_string(f.master->GetId()) +
                                " is carrying fold rule and is not expected to provide any angle value")
            ++warnings;
    EXPECT_EQ(warnings, 2u);
    EXPECT_EQ(rule.GetAngle(f.other, &strategy, nullptr), 33.0);

    EXPECT_EQ(rule.GetInterpSize(f.master), 0u);
    // For the master the table is empty and a pair of zeros comes back for the index. For another
    // fold the index reaches its real table, and one out of range throws.
    EXPECT_EQ(rule.GetPairAt(f.master, 0), std::make_pair(0.0, 0.0));
    EXPECT_EQ(rule.GetInterpAngle(f.master, 1.0), 0.0);
    ASSERT_EQ(rule.GetInterpSize(f.other), f.other->GetAngleInterpolator().GetSize());
    EXPECT_EQ(rule.GetPairAt(f.other, 1), f.other->GetAngleInterpolator().GetPairAt(1));
    EXPECT_DOUBLE_EQ(rule.GetInterpAngle(f.other, 0.5), f.other->GetAngleInterpolator().GetValue(0.5));
    EXPECT_THROW(rule.GetPairAt(f.other, 99), std::out_of_range);
}

TEST(JovFoldRule, CloneMakesAnUnappliedRuleOfTheSameKind)
{
    CrossingFixture f;
    const JovFoldRuleBreak rule(f.loop, f.master);
    // A second board, so that the clone can be seen to take its faces and master from the
    // arguments and not from the source rule. It is not applied, so the test owns it and the new
    // master carries no rule.
    const auto other = FoldBoard::CreaseGrid(1);
    const JovFaceLoop loop = other->Face(2)->GetFaceLoops(4).GetLoop(0);
    JovFold* master = other->Face(3)->GetFoldToFace(other->Face(4));
    std::unique_ptr<JovFoldRule> clone(rule.Clone(loop, master));
    EXPECT_EQ(clone->GetType(), JovFoldRule::BREAK);
    EXPECT_EQ(clone->GetMasterFold(), master);
    EXPECT_EQ(clone->GetFaceLoop()[0], loop[0]);
    EXPECT_EQ(master->GetFoldRule(), nullptr);
}

TEST(JovFoldRule, ShapeCloneRebuildsTheRuleOnItsOwnFacesAndFolds)
{
    BoardTests::ThreePanelBoard board;
    JovFold* master = board.folds[1];
    (new JovFoldRuleBreak(JovFaceLoop({board.faces[0], board.faces[1], board.faces[2]}), master))->Apply();
    std::unique_ptr<JovShapeFoldable> clone(static_cast<JovShapeFoldable*>(board.shape->Clone(&board.document)));
    // The original goes before the checks, so a rule in the clone still pointing to its faces or
    // folds would be caught using freed objects.
    board.shape.reset();
    const JovFold* copy = clone->GetFoldById(12);
    ASSERT_NE(copy->GetFoldRule(), nullptr);
    const JovFoldRule* rule = copy->GetFoldRule();
    EXPECT_EQ(rule->GetType(), JovFoldRule::BREAK);
    EXPECT_EQ(rule->GetMasterFold(), copy);
    ASSERT_EQ(rule->GetFaceLoop().GetNoFaces(), 3u);
    // Equal ids are not enough: the loop has to hold the very face objects that the clone itself
    // returns for them.
    for (unsigned int k = 0; k < 3; ++k)
        EXPECT_EQ(rule->GetFaceLoop()[k], clone->GetFaceById(rule->GetFaceLoop()[k]->GetId()));
}
