// The pose placement tools driven by scripted clicks on a view of one unit a pixel (device y =
// 300 - world y): a model square of group 1 at the origin, poses of it, and a reference model of
// group 2. The placement dialogs are stood in for by a recorder.
#include <Production/PosePlacementTools.h>

#include "InputLoopFixture.h"
#include "PickSettingsScope.h"
#include "PoseTestDrawing.h"

#include <Compound/CBddPose.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <Geometry/MathFunctions.h>
#include <Database/CCurrentSelect.h>
#include <Database/CurrentBase.h>
#include <Compound/CUndoRedo.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using pose_test::Pose;
using pose_test::Segment;

class RecordingDialogs : public PosePlacementDialogs
{
public:
    RecordingDialogs() { SetPosePlacementDialogs(this); }
    ~RecordingDialogs() override { SetPosePlacementDialogs(nullptr); }
    bool RunDisplacementByContact(CWnd*, CSuperBase*, CBddPose* pose, int32_t group) override
    {
        ++runs;
        movingPose = pose;
        movingGroup = group;
        return answer;
    }
    bool RunNearestPoseCreation(CWnd*, CEG*, CSuperBase*, const float b[4], int32_t g, bool t) override
    {
        ++runs;
        std::copy(b, b + 4, box);
        group = g;
        turned = t;
        return answer;
    }
    bool answer = true;
    int runs = 0;
    CBddPose* movingPose = nullptr;
    int32_t movingGroup = -1, group = -1;
    float box[4] = {};
    bool turned = false;
};

// Answers the group prompt and the yes/no question as told.
class GroupPrompts : public ScriptedPrompts
{
public:
    bool AskGroup(CWnd*, CSuperBase*, uint8_t& group) override
    {
        proposed = group;
        if (chosen < 0)
            return false;
        group = static_cast<uint8_t>(chosen);
        return true;
    }
    int32_t chosen = -1;
    int32_t proposed = -1;
    TestSupport::MessageRecorder questions{IDYES};
};

class PosePlacement : public pose_test::DrawingTest
{
protected:
    PosePlacement()
    {
        Rectangle(0, 0, 10, 10, 1);
        Rectangle(100, 0, 120, 20, 2);
    }
    template <typename Tool>
    int32_t Run(const std::vector<WorldPoint>& clicks, Tool tool)
    {
        return Drive(clicks, tool);
    }

    RecordingDialogs dialogs;
    CUndoRedo undo;
};
} // namespace

TEST_F(PosePlacement, AlignMovesThePoseByTheEdgesOfItsBoxAndTheReference)
{
    CBddPose* pose = Add(Pose(130, 50, 0, 1)); // box [130, 140] x [50, 60]
    CBddPose* other = Add(Pose(200, 100, 0, 1));
    struct Case
    {
        int32_t command;
        float refX, refY; // where the reference is picked
        float x, y;       // the pose's position afterwards
    };
    const Case cases[] = {
        {33544, 100, 10, 110, 50},   // right edges: 120 - 140
        {33543, 100, 10, 100, 50},   // left edges: 100 - 130
        {33542, 100, 10, 130, 10},   // tops: 20 - 60
        {33541, 100, 10, 130, 0},    // bottoms: 0 - 50
        {33541, 200, 105, 130, 100}, // a pose as reference: its own box
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        pose->SetPositionX(130);
        pose->SetPositionY(50);
        const int32_t states = undo.GetStateCount();
        EXPECT_EQ(Run({{130, 55}, {c.refX, c.refY}},
                      [&] { return RunPosePlacementViewCommand(c.command, view.get(), &engine, &base, &undo); }),
                  1);
        EXPECT_NEAR(pose->GetPositionX(), c.x, 1e-3);
        EXPECT_NEAR(pose->GetPositionY(), c.y, 1e-3);
        EXPECT_EQ(undo.GetStateCount(), states + 1);
        EXPECT_EQ(undo.GetLabelId(states), c.command);
        EXPECT_EQ(CurSel.GetCount(), 0);
    }
    EXPECT_EQ(IsModeFlagClear(198), 1);
    // The pick settings are the user's again.
    EXPECT_EQ(CurSel.GetListOption(), 5);
    EXPECT_FLOAT_EQ(other->GetPositionX(), 200);

    // No reference picked, or no pose: nothing moves.
    pose->SetPositionX(130);
    EXPECT_EQ(Run({{130, 55}, {300, 250}}, [&] { return AlignPose(&engine, view.get(), &base, 1); }), 0);
    EXPECT_EQ(Run({{300, 250}}, [&] { return AlignPose(&engine, view.get(), &base, 1); }), 0);
    EXPECT_FLOAT_EQ(pose->GetPositionX(), 130);
}

TEST_F(PosePlacement, NearestPoseDialogGetsTheBoxGroupAndTurnedFlag)
{
    Add(Pose(200, 100, 179.95f, 1)); // box [190, 200] x [90, 100]
    Add(Pose(300, 100, 179.8f, 1));
    struct Case
    {
        float x, y;
        bool turned;
        int32_t group;
        float box[4];
    };
    const Case cases[] = {
        {195, 100, true, 1, {190, 90, 200, 100}},
        {295, 100, false, 1, {290, 90, 300, 100}},
        {100, 10, false, 2, {100, 0, 120, 20}}, // a model entity: its group's model box
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Run({{c.x, c.y}}, [&] { return NearestPoseTool(&engine, view.get(), &base); }), 1);
        EXPECT_EQ(dialogs.turned, c.turned);
        EXPECT_EQ(dialogs.group, c.group);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(dialogs.box[i], c.box[i], 0.05) << i;
    }
    // A cancelled dialog changed nothing: no undo step; nothing picked: no dialog.
    dialogs.answer = false;
    EXPECT_EQ(Run({{100, 10}}, [&] { return RunPosePlacementViewCommand(33557, view.get(), &engine, &base, &undo); }),
              0);
    EXPECT_EQ(undo.GetStateCount(), 0);
    const int runs = dialogs.runs;
    EXPECT_EQ(Run({{380, 280}}, [&] { return NearestPoseTool(&engine, view.get(), &base); }), 0);
    EXPECT_EQ(dialogs.runs, runs);
}

TEST_F(PosePlacement, PushGivesTheDialogThePoseOrTheModelGroup)
{
    CBddPose* pose = Add(Pose(200, 100, 0, 1));
    EXPECT_EQ(Run({{200, 105}}, [&] { return RunPosePlacementViewCommand(33546, view.get(), &engine, &base, &undo); }),
              1);
    EXPECT_EQ(dialogs.movingPose, pose);
    EXPECT_EQ(undo.GetStateCount(), 1);
    dialogs.answer = false;
    EXPECT_EQ(Run({{100, 10}}, [&] { return PushByContactTool(&engine, view.get(), &base); }), 0);
    EXPECT_EQ(dialogs.movingPose, nullptr);
    EXPECT_EQ(dialogs.movingGroup, 2);
}

TEST_F(PosePlacement, NewPosesAreDraggedFromTheModelAndKeptWhenPlaced)
{
    const int32_t before = base.GetCount();
    engine.SetCurrentGroup(2);
    engine.SetImposedDirection(30);
    // A pick on the group-1 model dragged to (50, 40); a pick on an empty place dragged by
    // (20, 0) makes a pose of the current group; the last drag is cancelled.
    EXPECT_EQ(Run({{10, 5}, {50, 40}, {300, 200}, {320, 200}, {10, 5}},
                  [&] { return RunPosePlacementViewCommand(32974, view.get(), &engine, &base, &undo); }),
              1);
    EXPECT_EQ(engine.GetImposedDirection(), 0);
    ASSERT_EQ(base.GetCount(), before + 2);
    auto* first = dynamic_cast<CBddPose*>(base.GetEntityAt(before + 1));
    auto* second = dynamic_cast<CBddPose*>(base.GetEntityAt(before + 2));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetGroup(), 1);
    EXPECT_NEAR(first->GetPositionX(), 40, 1e-3);
    EXPECT_NEAR(first->GetPositionY(), 35, 1e-3);
    EXPECT_EQ(second->GetGroup(), 2);
    EXPECT_NEAR(second->GetPositionX(), 20, 1e-3);
    EXPECT_EQ(undo.GetStateCount(), 1);

    // Only a discarded drag: no change reported.
    EXPECT_EQ(Run({{10, 5}}, [&] { return PlaceNewPoseTool(view.get(), &engine, &base); }), 0);
    EXPECT_EQ(base.GetCount(), before + 2);
}

TEST_F(PosePlacement, GroupsGoToTheSelectionOrToConfirmedCaughtEntities)
{
    GroupPrompts answers;
    CBdd* a = base.GetEntityAt(2); // the square's right edge
    CBdd* b = base.GetEntityAt(5);

    // The selection: its first entity's group proposed.
    CurSel.Toggle(b, 0);
    answers.chosen = 7;
    EXPECT_EQ(RunPosePlacementViewCommand(32973, view.get(), &engine, &base, &undo), 1);
    EXPECT_EQ(answers.proposed, 2);
    EXPECT_EQ(b->GetGroup(), 7);
    EXPECT_EQ(CurSel.GetCount(), 0);
    EXPECT_EQ(undo.GetStateCount(), 1);

    struct Case
    {
        int32_t chosen;
        bool yes;
        int32_t result;
        int32_t group;
    };
    const Case cases[] = {{-1, true, 0, 1}, {200, true, 0, 1}, {4, false, 0, 1}, {4, true, 1, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        answers.chosen = c.chosen;
        answers.questions.afterwards = c.yes ? IDYES : IDNO;
        // A window over the group-1 square only.
        EXPECT_EQ(Run({{1, 15}, {15, 1}}, [&] { return AssignGroupTool(view.get(), &engine, &base); }), c.result);
        EXPECT_EQ(answers.proposed, 255);
        EXPECT_EQ(a->GetGroup(), c.group);
        EXPECT_EQ(b->GetGroup(), 7);
    }
}
