/*
 * Checks the step/angle table of a fold: how it is filled, which input it refuses, how edits at
 * one step spread, and how it is sampled over time. Most tests list cases with a start and an
 * expected table, make one call on a fold, and compare the whole table that results. The fold
 * turns its steps into times from 0 to 1 for its interpolator, so several tests read both forms
 * after an edit. Locked steps belong to the shape, which is why tests involving locks use the
 * three-panel board. The last tests compare fold data by its faces and count the notifications
 * sent for edits of a design.
 */
#include "BoardFixture.h"
#include "SceneFixture.h"

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovFoldData.h>
#include <JovFactory/JovLookPosition.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>

#include <TestSupport/CapturingAppender.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace JovEntities;
using BoardTests::MessageOf;
typedef JovFold::StepAngles Table;

namespace
{
// A fold whose table is set exactly as given.
void Load(JovFold& fold, const Table& table)
{
    // The maximum is the step of the last pair, so nothing is filled in after it. The table must
    // not be empty, because back() needs an element.
    fold.SetAngleSteps(table, static_cast<unsigned int>(table.back().first));
}

} // namespace

TEST(JovFoldSteps, SetAngleStepsFillsEveryStepUpToTheMaximum)
{
    struct Case
    {
        Table pairs;
        unsigned int maxStep;
        Table expected;
    };
    // In the first case the steps before the first pair take its angle 30, step 3 lies halfway
    // between 30 and 90 and gets 60, and the steps after the last pair keep 90. With no pairs
    // every step up to the maximum is 0. In the third case the pair at step 2 stays although the
    // maximum passed is 1.
    const std::vector<Case> cases = {
        {{{2, 30}, {4, 90}}, 6, {{0, 30}, {1, 30}, {2, 30}, {3, 60}, {4, 90}, {5, 90}, {6, 90}}},
        {{}, 2, {{0, 0}, {1, 0}, {2, 0}}},
        {{{0, 0}, {2, 90}}, 1, {{0, 0}, {1, 45}, {2, 90}}},
    };
    for (const Case& c : cases)
    {
        JovFold fold(1);
        fold.SetAngleSteps(c.pairs, c.maxStep);
        EXPECT_EQ(fold.GetAngleSteps(), c.expected);
    }

    // A pair not after the previous one adds nothing but restarts from its angle, and the
    // table it leaves is refused once built.
    JovFold unordered(2);
    EXPECT_THROW(unordered.SetAngleSteps({{0, 0}, {2, 20}, {1, 50}, {3, 10}}, 3), std::runtime_error);
    // Filling resumes from (1, 50) towards (3, 10), so step 2 gets 30 and appears a second time
    // after the 20 it already had. The table can be read back because it is stored before the
    // exception is thrown.
    EXPECT_EQ(unordered.GetAngleSteps(), (Table{{0, 0}, {1, 10}, {2, 20}, {2, 30}, {3, 10}}));

    JovFold fold(1);
    fold.SetAngleSteps({{2, 30}, {4, 90}}, 6);
    const JovBasics::JovInterpolation& interp = fold.GetAngleInterpolator();
    // Seven pairs are needed before the loop may index them.
    ASSERT_EQ(interp.GetSize(), 7u);
    const double expectedAngles[] = {30, 30, 30, 60, 90, 90, 90};
    for (int i = 0; i < 7; ++i)
    {
        // Times are steps divided by the maximum step 6, so step 3 with its angle of 60 sits at
        // time 0.5.
        EXPECT_DOUBLE_EQ(interp.GetPairAt(i).first, i / 6.0);
        EXPECT_DOUBLE_EQ(interp.GetPairAt(i).second, expectedAngles[i]);
    }
}

TEST(JovFoldSteps, SetAngleStepsRefusesStepsOutsideTheRange)
{
    JovFold fold(3);
    fold.SetAngleSteps({{0, 0}, {1, 10}}, 1);
    // The refused values are a negative step, a pair's step just over the limit, a maximum just
    // over the limit, and a maximum too large for a signed 32-bit integer, which would turn
    // negative if converted before being compared.
    for (const auto& bad : std::vector<std::pair<Table, unsigned int>>{
             {{{-1, 0}, {2, 10}}, 2},
             {{{0, 0}, {JovFold::MAX_STEP + 1, 10}}, 2},
             {{{0, 0}, {2, 10}}, static_cast<unsigned int>(JovFold::MAX_STEP) + 1},
             {{{0, 0}, {2, 10}}, 4000000000u}})
    {
        EXPECT_THROW(fold.SetAngleSteps(bad.first, bad.second), std::invalid_argument);
        // This refusal comes before anything is stored, so the table set first is still there
        // after each bad call.
        EXPECT_EQ(fold.GetAngleSteps(), (Table{{0, 0}, {1, 10}}));
    }
    // The limit itself is allowed, both as a pair's step and as the maximum.
    fold.SetAngleSteps({{0, 0}, {JovFold::MAX_STEP, 10}}, JovFold::MAX_STEP);
    EXPECT_EQ(fold.GetMaxStep(), JovFold::MAX_STEP);
}

TEST(JovFoldSteps, SinglePairTableIsInvalid)
{
    JovFold fold(5);
    // A lone pair at step 0 spans no interval to interpolate over. Unlike a step out of range, it
    // is stored first and then refused, so the fold holds the new table and reports itself
    // invalid.
    EXPECT_EQ(MessageOf([&] { fold.SetAngleSteps({{0, 45}}, 0); }), "Fold 5 has invalid list of step/angle.\n");
    EXPECT_EQ(fold.GetAngleSteps(), (Table{{0, 45}}));
    EXPECT_FALSE(fold.IsValid());
}

TEST(JovFoldSteps, AngleAtStepReadsTheTableWithoutInterpolation)
{
    JovFold fold(1);
    Load(fold, {{0, 0}, {1, 10}, {2, 20}});
    // Steps outside the table do not throw: -1 gives 0, and 100 gives the angle of the last step.
    EXPECT_EQ(fold.GetAngleAtStep(-1), 0.0);
    EXPECT_EQ(fold.GetAngleAtStep(1), 10.0);
    EXPECT_EQ(fold.GetAngleAtStep(100), 20.0);
    EXPECT_EQ(fold.GetLastAngle(), 20.0);
}

TEST(JovFoldSteps, SetAngleAtStepStopsAtTheNextLockedStep)
{
    BoardTests::ThreePanelBoard board;
    JovFold& fold = *board.folds[0];
    const Table start{{0, 0}, {1, 10}, {2, 20}, {3, 30}, {4, 40}};
    struct Case
    {
        std::vector<int> locked;
        int step;
        Table expected;
    };
    // The new angle runs from the edited step up to, but not including, the next locked one. With
    // step 4 locked, an edit at step 2 changes steps 2 and 3 and leaves 40 at step 4. With no lock
    // further on it reaches the end of the table.
    const std::vector<Case> cases = {
        {{0, 4}, 2, {{0, 0}, {1, 10}, {2, 50}, {3, 50}, {4, 40}}},
        {{0}, 2, {{0, 0}, {1, 10}, {2, 50}, {3, 50}, {4, 50}}},
        {{0, 3}, 1, {{0, 0}, {1, 50}, {2, 50}, {3, 30}, {4, 40}}},
    };
    for (const Case& c : cases)
    {
        // The board is shared by all cases, so locks left by the previous case are cleared first.
        for (int s = 0; s <= 4; ++s)
            board.shape->SetStepLocked(s, false);
        for (int s : c.locked)
            board.shape->SetStepLocked(s, true);
        // The table is loaded again because the previous case changed it.
        Load(fold, start);
        fold.SetAngleAtStep(c.step, 50, board.shape.get());
        EXPECT_EQ(fold.GetAngleSteps(), c.expected);
        // The fold remembers the angle the edited step had before, for example 20 for step 2.
        EXPECT_EQ(fold.GetPreviousAngle(), start[static_cast<std::size_t>(c.step)].second);
    }

    // A locked step refuses an edit of its own angle, and so does a step after the last one.
    // Neither attempt alters the table.
    board.shape->SetStepLocked(2, true);
    Load(fold, start);
    EXPECT_EQ(MessageOf([&] { fold.SetAngleAtStep(2, 50, board.shape.get()); }),
              "Failed to set angle to 50 at step 2 for fold 11");
    EXPECT_EQ(MessageOf([&] { fold.SetAngleAtStep(7, 50, board.shape.get()); }),
              "Can not set angle at step 7 in fold 11as maximum step is 4\n");
    EXPECT_EQ(fold.GetAngleSteps(), start);
}

TEST(JovFoldSteps, InsertAndRemoveSteps)
{
    struct Case
    {
        Table start;
        bool insert;
        int step;
        Table expected;
    };
    // Inserting after step 1 repeats its angle 10 at step 2 and moves the old step 2 to 3.
    // Inserting after step 5, past the end, appends step 6 with the last angle and adds no pairs
    // for steps 3 to 5. Removing step 1 moves the later steps down by one, and removing a step
    // that is not there changes nothing.
    const std::vector<Case> cases = {
        {{{0, 0}, {1, 10}, {2, 20}}, true, 1, {{0, 0}, {1, 10}, {2, 10}, {3, 20}}},
        {{{0, 0}, {1, 10}, {2, 20}}, true, 5, {{0, 0}, {1, 10}, {2, 20}, {6, 20}}},
        {{{0, 0}, {1, 10}, {2, 20}, {3, 30}}, false, 1, {{0, 0}, {1, 20}, {2, 30}}},
        {{{0, 0}, {1, 10}, {2, 20}}, false, 7, {{0, 0}, {1, 10}, {2, 20}}},
    };
    for (const Case& c : cases)
    {
        JovFold fold(1);
        Load(fold, c.start);
        if (c.insert)
            fold.InsertStepAfter(c.step);
        else
            fold.RemoveStep(c.step);
        EXPECT_EQ(fold.GetAngleSteps(), c.expected);
        // The interpolation follows the new maximum step.
        EXPECT_DOUBLE_EQ(fold.GetInterpAngle(1.0), c.expected.back().second);
        // Times are scaled again by the new last step: in the second case step 1 moves to 1/6. The
        // cast avoids integer division.
        EXPECT_DOUBLE_EQ(fold.GetInterpPairAt(1).first, double(c.expected[1].first) / c.expected.back().first);
    }
}

TEST(JovFoldSteps, TimeValuesFollowTheFoldStatusesWithZeroCrossings)
{
    JovFold fold(1);
    fold.SetAngleInterpolator(JovBasics::JovInterpolation({{0, 0}, {0.5, 90}, {1, 90}}));
    // The statuses are spread evenly over time, here at 0, 0.5 and 1. Between the first two the
    // status passes 0.5, where the interpolation has a pair, so a sample is added at time 0.25 to
    // keep that corner.
    EXPECT_EQ(fold.GetTimeValueVector(std::vector<double>{0, 1, 1}),
              (std::vector<std::pair<double, double>>{{0, 0}, {0.25, 90}, {0.5, 90}, {1, 90}}));

    fold.SetAngleInterpolator(JovBasics::JovInterpolation({{0, -10}, {1, 30}}));
    // From -10 to 30 the angle crosses zero after 10 of 40 degrees, which adds a sample at time
    // 0.25.
    const auto samples = fold.GetTimeValueVector(std::vector<double>{0, 1});
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_DOUBLE_EQ(samples[1].first, 0.25);
    // The comparison is exact because the added sample must hold zero itself, not a value close to
    // it.
    EXPECT_EQ(samples[1].second, 0.0);

    BoardTests::ThreePanelBoard board;
    EXPECT_EQ(board.folds[0]->GetTimeValueVector(board.shape.get()),
              (std::vector<std::pair<double, double>>{{0.0, 90.0}}));
}

TEST(JovFoldSteps, FoldDataComparesFaceKeysInEitherOrder)
{
    const JovFoldData a("5", "3", {}, false);
    // The last argument differs as well, so it plays no part in the comparison. Sharing just one
    // face is not enough.
    EXPECT_TRUE(JovFoldData::HaveSameFaces(a, JovFoldData("3", "5", {}, true)));
    EXPECT_TRUE(JovFoldData::HaveSameFaces(a, a));
    EXPECT_FALSE(JovFoldData::HaveSameFaces(a, JovFoldData("5", "4", {}, false)));
    // The maximum never falls below 0, even when the only step is negative.
    EXPECT_EQ(JovFoldData("5", "3", {{-2, 1}}, false).GetMaxStep(), 0);
    EXPECT_EQ(JovFoldData("5", "3", {{0, 1}, {4, 2}}, false).GetMaxStep(), 4);
}

// Every edit of what a saved design holds, fold steps and an assembly's steps, solids and points
// of view, tells the factory; an edit that leaves everything as it was tells nothing.
TEST(JovFoldSteps, EditsOfTheSavedDesignTellTheFactoryOnlyWhenTheyChangeIt)
{
    BoardTests::ThreePanelBoard board;
    JovShapeFoldable& shape = *board.shape;
    JovShapeTessellated* box = board.document.CreateNewShapeTessellated("Box", 0, false);
    JovAssembly* assembly = board.document.CreateNewAssembly(1, 0, "Scene");
    JovSolid* solid = assembly->CreateNewSolid(box, "Box_0", {JovPositionLink(), JovPositionLink()});
    SceneTests::RecordingFactoryListener counter;
    board.document.AttachListener(&counter);
    struct Case
    {
        const char* name;
        std::function<void()> edit;
        bool changes;
    };
    // The cases run in this order on one design and depend on it: each "again" entry repeats a
    // value just set, the point of view removed at step 0 is the one stored before, and the solid
    // goes last because earlier edits still use its pointer.
    const Case cases[] = {
        {"fold angle of a face", [&] { shape.SetFoldAngle(2, 1, 45.0); }, true},
        {"the same fold angle again", [&] { shape.SetFoldAngle(2, 1, 45.0); }, false},
        {"step/angle pairs of a face",
         [&] {
             shape.SetFoldAngles(3, {{0, 0.0}, {2, 60.0}});
         },
         true},
        {"the same pairs again",
         [&] {
             shape.SetFoldAngles(3, {{0, 0.0}, {2, 60.0}});
         },
         false},
        {"fold step inserted", [&] { shape.InsertStepAfter(0); }, true},
        {"fold step removed", [&] { shape.RemoveStep(1); }, true},
        {"step locked", [&] { shape.SetStepLocked(1, true); }, true},
        {"step locked again", [&] { shape.SetStepLocked(1, true); }, false},
        {"assembly step inserted", [&] { assembly->InsertStepAfter(0); }, true},
        {"assembly step removed", [&] { assembly->RemoveStep(1); }, true},
        {"point of view stored", [&] { assembly->AddLookPosition(0, JovLookPosition()); }, true},
        {"point of view of a step without one removed", [&] { assembly->RemoveLookPosition(5); }, false},
        {"point of view removed", [&] { assembly->RemoveLookPosition(0); }, true},
        {"solid hidden", [&] { solid->SetVisibleAllSteps(false); }, true},
        {"solid's steps reversed", [&] { solid->ReverseStepPositionsOrder(); }, true},
        {"solid placed", [&] { assembly->CreateNewSolid(box); }, true},
        {"solid removed", [&] { assembly->RemoveSolid(solid); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clearing the record first makes the count belong to this edit alone.
        counter.own.clear();
        c.edit();
        // What the 3D document marks itself modified by.
        EXPECT_EQ(counter.Count("Modifications") > 0, c.changes);
    }
    // The listener is declared after the board and so is destroyed before it. It must be detached
    // while both still exist.
    board.document.DetachListener(&counter);
}
