// The pose commands on small drawings: a model square of group 1 and poses of it. Placed copies
// of a pose are compared before and after a model move; contact gaps, grids and patterns are
// checked against figures worked out by hand. The view shows one unit a pixel (device y = 300 -
// world y).
#include <Production/PoseCommands.h>
#include <Production/PoseGrids.h>

#include "InputLoopFixture.h"
#include "PickSettingsScope.h"
#include "PoseTestDrawing.h"

#include <Compound/CBddPose.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/CJovSegment.h>
#include <Geometry/MathFunctions.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <Database/CurrentBase.h>
#include <Compound/PoseModel.h>
#include <Compound/CUndoRedo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
using Points = std::vector<std::pair<float, float>>;

using pose_test::Pose;
using pose_test::Segment;

class PoseCommands : public pose_test::DrawingTest
{
protected:
    // The segment ends the pose shows on the sheet, rounded to 1e-3 and sorted.
    Points Placed(const CBddPose& pose)
    {
        CListe copies;
        ExplodePoseIntoList(pose.GetGroup(), pose.GetSymmetry(), pose.GetPositionX(), pose.GetPositionY(),
                            pose.GetAngle(), &copies, &base);
        EXPECT_GT(copies.GetCount(), 0);
        Points ends;
        for (int32_t k = 1; k <= copies.GetCount(); ++k)
        {
            CBdd* s = copies.GetEntityAt(k);
            float x1, y1, x2, y2;
            SegmentEndsFromMiddle(s->GetX(), s->GetY(), s->GetAngle(), s->GetRadius(), &x1, &y1, &x2, &y2);
            for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}})
                ends.emplace_back(std::round(x * 1000) / 1000 + 0.0f, std::round(y * 1000) / 1000 + 0.0f);
            delete s;
        }
        copies.RemoveAll();
        std::sort(ends.begin(), ends.end());
        return ends;
    }
    void ExpectSamePoints(const Points& a, const Points& b)
    {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
        {
            EXPECT_NEAR(a[i].first, b[i].first, 2e-3) << i;
            EXPECT_NEAR(a[i].second, b[i].second, 2e-3) << i;
        }
    }
    void ClickWorld(float x, float y) { Click(engine.WorldToDeviceX(x), engine.WorldToDeviceY(y)); }
};
} // namespace

TEST(ContactDistance, GapInEachDirectionFromEitherSetsEnds)
{
    // A unit-high obstacle wall at x 0..1 from y 0 to 10, and a moving square of side 2.
    const std::vector<CJovSegment> wall = {{0, 0, 0, 10}, {1, 0, 1, 10}, {0, 0, 1, 0}, {0, 10, 1, 10}};
    auto square = [](float x, float y) {
        return std::vector<CJovSegment>{
            {x, y, x + 2, y}, {x + 2, y, x + 2, y + 2}, {x + 2, y + 2, x, y + 2}, {x, y + 2, x, y}};
    };
    struct Case
    {
        const char* what;
        float x, y;
        int32_t direction;
        bool found;
        float gap;
    };
    const Case cases[] = {
        {"to the right, moving left", 5, 3, ContactTowardsMinusX, true, 4},
        {"to the left, moving right", -7, 3, ContactTowardsPlusX, true, 5},
        {"moving away", 5, 3, ContactTowardsPlusX, false, 0},
        {"above, moving down", 0, 13, ContactTowardsMinusY, true, 3},
        // The square is wider than the wall: the wall's top ends find the square's bottom.
        {"above and wider, offset", -0.5f, 12, ContactTowardsMinusY, true, 2},
        {"below, moving up", 0, -4, ContactTowardsPlusY, true, 2},
        {"beside, moving down past it", 5, 13, ContactTowardsMinusY, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        float gap = -1;
        EXPECT_EQ(ComputeContactDistance(wall, square(c.x, c.y), gap, c.direction), c.found);
        if (c.found)
            EXPECT_NEAR(gap, c.gap, 1e-4);
        else
            EXPECT_EQ(gap, -1);
    }
    float gap = -1;
    EXPECT_FALSE(ComputeContactDistance(wall, square(0, 2000000), gap, ContactTowardsMinusY)) << "too far";
}

// Poses stay where they are on the sheet while their model moves; a mirrored pose too, which the
// turn formula alone would move by twice the shift along its mirrored axis.
TEST_F(PoseCommands, ShiftedModelLeavesEveryPoseInPlace)
{
    Rectangle(0, 0, 10, 5, 1);
    Add(Segment(0, 20, 10, 20, 2)); // another group's entity stays
    std::vector<CBddPose*> poses = {Add(Pose(50, 0, 0, 1)), Add(Pose(50, 50, 30, 1)), Add(Pose(-40, 10, 90, 1, 1)),
                                    Add(Pose(80, 80, 0, 1, 2)), Add(Pose(-60, -60, 0, 1, 3))};
    std::vector<Points> before;
    for (CBddPose* p : poses)
        before.push_back(Placed(*p));
    ASSERT_EQ(ShiftModelKeepPoses(&base, 1, 10, -4), 1);
    EXPECT_FLOAT_EQ(base.GetEntityAt(1)->GetX(), 15);
    EXPECT_FLOAT_EQ(base.GetEntityAt(1)->GetY(), -4);
    EXPECT_FLOAT_EQ(base.GetEntityAt(5)->GetY(), 20);
    for (size_t i = 0; i < poses.size(); ++i)
    {
        SCOPED_TRACE(i);
        ExpectSamePoints(Placed(*poses[i]), before[i]);
    }
    EXPECT_EQ(base.GetEntityAt(1)->IsMarked(), 0);
    // The model moved by (10, 0): the unturned pose moves by (-10, 0) in its own position.
    ASSERT_EQ(ShiftModelKeepPoses(&base, 1, 10, 0), 1);
    EXPECT_FLOAT_EQ(poses[0]->GetPositionX(), 30);
    EXPECT_EQ(ShiftModelKeepPoses(nullptr, 1, 1, 1), 0);
}

TEST_F(PoseCommands, ModelDraggedAndTurnedLeavesItsPosesInPlace)
{
    Rectangle(0, 0, 10, 5, 1);
    CBddPose* straight = Add(Pose(100, 50, 0, 1));
    CBddPose* turned = Add(Pose(200, 100, 30, 1));
    const Points beforeStraight = Placed(*straight), beforeTurned = Placed(*turned);
    Move(150, 150);
    Key(Qt::Key_Home); // a quarter turn
    ClickWorld(40, 60);
    ASSERT_EQ(MoveModelKeepPoses(view.get(), &engine, &base, 1, 0, 0), 1);
    EXPECT_NEAR(straight->GetAngle(), 270, 1e-4); // -90, kept within 0 to 360
    EXPECT_NEAR(turned->GetAngle(), 300, 1e-4);
    ExpectSamePoints(Placed(*straight), beforeStraight);
    ExpectSamePoints(Placed(*turned), beforeTurned);
    EXPECT_EQ(base.GetEntityAt(1)->IsMarked(), 0);

    // A cancelled drag moves nothing.
    const float x = straight->GetPositionX();
    Key(Qt::Key_Escape);
    EXPECT_EQ(MoveModelKeepPoses(view.get(), &engine, &base, 1, 0, 0), 0);
    EXPECT_EQ(straight->GetPositionX(), x);
}

TEST_F(PoseCommands, ContactOfAPoseWithItsModelAndOfAModelWithOtherGroups)
{
    Rectangle(0, 0, 10, 10, 1);
    CBddPose* pose = Add(Pose(50, 0, 0, 1));
    Add(Pose(80, 0, 0, 1));
    float gap = 0;
    ASSERT_EQ(PoseContactDistance(pose, ContactTowardsMinusX, gap, &base), 1);
    EXPECT_NEAR(gap, 40, 1e-4);
    ASSERT_EQ(PoseContactDistance(pose, ContactTowardsPlusX, gap, &base), 1);
    EXPECT_NEAR(gap, 20, 1e-4) << "the other pose of the group";

    // A model of group 0 meets the other groups, never its own outline.
    Rectangle(30, 0, 40, 10, 0);
    Rectangle(52, 0, 56, 10, 3);
    ASSERT_EQ(ModelContactDistance(0, ContactTowardsPlusX, gap, &base), 1);
    EXPECT_NEAR(gap, 10, 1e-4) << "the group-1 pose at 50";
    ASSERT_EQ(ModelContactDistance(0, ContactTowardsMinusX, gap, &base), 1);
    EXPECT_NEAR(gap, 20, 1e-4) << "the group-1 model";
    ASSERT_EQ(ModelContactDistance(1, ContactTowardsPlusX, gap, &base), 1);
    EXPECT_NEAR(gap, 20, 1e-4) << "the group-0 model";

    CSuperBase empty;
    EXPECT_EQ(ModelContactDistance(1, ContactTowardsPlusX, gap, &empty), 0);
}

TEST_F(PoseCommands, MovingByContactStopsAtTheGapInEachDirection)
{
    // A pose at 50 between its model (right edge 10) and another pose at 80 (its left edge).
    Rectangle(0, 0, 10, 10, 1);
    CBddPose* pose = Add(Pose(50, 0, 0, 1));
    Add(Pose(80, 0, 0, 1));
    struct Case
    {
        int32_t direction;
        float gap, x;
    };
    EXPECT_EQ(MoveObjectByContact(pose, 1, ContactTowardsPlusY, 0, &base), 0) << "nothing above";
    const Case cases[] = {
        {ContactTowardsPlusX, 25, 45}, // a gap above the distance (20) moves it away
        {ContactTowardsMinusX, 5, 15}, // slid 30 left: 5 from the model
        {ContactTowardsPlusX, 0, 70},  // touches the pose at 80
        {ContactTowardsMinusX, -2, 8}, // overlaps the model by 2
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(MoveObjectByContact(pose, 1, c.direction, c.gap, &base), 1) << c.direction << " " << c.gap;
        EXPECT_NEAR(pose->GetPositionX(), c.x, 1e-4) << c.direction << " " << c.gap;
        EXPECT_NEAR(pose->GetPositionY(), 0, 1e-4);
    }
    EXPECT_EQ(MoveObjectByContact(nullptr, -1, ContactTowardsPlusX, 0, &base), 0) << "no object";

    // The model of group 1 slides towards another group's outline and keeps its poses in place.
    Rectangle(-30, 0, -20, 10, 2);
    float distance = 0;
    ASSERT_EQ(ObjectContactDistance(nullptr, 1, ContactTowardsMinusX, distance, &base), 1);
    EXPECT_NEAR(distance, 20, 1e-4);
    ASSERT_EQ(MoveObjectByContact(nullptr, 1, ContactTowardsMinusX, 1, &base), 1);
    float left = 0;
    ASSERT_EQ(ModelContactDistance(1, ContactTowardsMinusX, left, &base), 1);
    EXPECT_NEAR(left, 1, 1e-4);
}

TEST_F(PoseCommands, NearestPoseStartsFarOffAlignedAndSlidesToTheGap)
{
    Rectangle(0, 0, 10, 5, 1);
    const float model[4] = {0, 0, 10, 5};
    struct Case
    {
        int32_t side;
        float angle, x, y;
    };
    // Side 1: turned, at eleven widths, its box [x - 10, x] slid left to 2 from the model.
    const Case cases[] = {{0, 0, 12, 0}, {1, 180, 22, 5}, {2, 0, 0, 7}, {3, 180, 10, 12}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.side);
        CBddPose* pose = CreateNearestPose(&engine, &base, 1, model, 2, c.side);
        ASSERT_NE(pose, nullptr);
        EXPECT_EQ(pose->GetOwner(), &base);
        EXPECT_FLOAT_EQ(pose->GetAngle(), c.angle);
        EXPECT_NEAR(pose->GetPositionX(), c.x, 1e-3);
        EXPECT_NEAR(pose->GetPositionY(), c.y, 1e-3);
        pose->SetErased(1, 0); // out of the next case's way
    }
    EXPECT_EQ(CreateNearestPose(&engine, &base, 1, model, 2, 4), nullptr);
}

TEST_F(PoseCommands, LayoutGridGivesTheLastRowOneMore)
{
    struct Case
    {
        int32_t rows, columns, mode;
        int32_t count;
        std::vector<std::tuple<float, float, float, int32_t>> first; // x, y, angle, symmetry of the first poses
    };
    const Case cases[] = {
        {2, 3, 0, 6, {{20, 0, 0, 0}, {40, 0, 0, 0}, {5, 30, 0, 0}, {25, 30, 0, 0}}},
        {2, 3, 2, 6, {{20, 0, 0, 0}, {40, 0, 0, 0}, {5, 30, 0, 2}}},
        {3, 1, 3, 3, {{5, 30, 180, 0}, {0, 40, 0, 0}, {20, 40, 0, 0}}}, // extra 70: 30 + 70 - 30 + ...
        {1, 1, 0, 1, {{20, 0, 0, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        base.RemoveAll();
        EXPECT_EQ(PoseLayoutGrid(&base, 4, c.rows, c.columns, c.mode, 20, 40, 5, 30), c.count);
        ASSERT_EQ(base.GetCount(), c.count);
        for (size_t k = 0; k < c.first.size(); ++k)
        {
            auto* pose = dynamic_cast<CBddPose*>(base.GetEntityAt(static_cast<int32_t>(k) + 1));
            ASSERT_NE(pose, nullptr);
            const auto [x, y, angle, symmetry] = c.first[k];
            EXPECT_FLOAT_EQ(pose->GetPositionX(), x) << k;
            EXPECT_FLOAT_EQ(pose->GetPositionY(), y) << k;
            EXPECT_FLOAT_EQ(pose->GetAngle(), angle) << k;
            EXPECT_EQ(pose->GetSymmetry(), symmetry) << k;
            EXPECT_EQ(pose->GetGroup(), 4);
        }
    }
}

TEST_F(PoseCommands, ExplodeTheSelectedOrPickedPoses)
{
    Rectangle(0, 0, 10, 10, 1);
    CBdd* lone = Add(Segment(0, 100, 10, 100, 2));
    CBddPose* pose = Add(Pose(100, 50, 0, 1));
    CBddPose* locked = Add(Pose(200, 50, 0, 1));
    locked->SetLocks(des99::kLockErase);

    // A selection without a pose (one selected and withdrawn again): nothing changes and the
    // selection is emptied.
    CurSel.Toggle(lone, 0);
    CurSel.Toggle(pose, 0);
    CurSel.Toggle(pose, 0);
    EXPECT_EQ(ExplodePoses(view.get(), &engine, &base), 0);
    EXPECT_FALSE(pose->IsErased());
    EXPECT_EQ(CurSel.GetCount(), 0);
    EXPECT_EQ(base.GetCount(), 7);

    // The selected poses: the locked one is left whole.
    CurSel.Toggle(pose, 0);
    CurSel.Toggle(locked, 0);
    EXPECT_EQ(ExplodePoses(view.get(), &engine, &base), 1);
    EXPECT_EQ(CurSel.GetCount(), 0);
    EXPECT_TRUE(pose->IsErased() && pose->IsHidden());
    EXPECT_FALSE(locked->IsErased());
    ASSERT_EQ(base.GetCount(), 11);
    for (int32_t k = 8; k <= 11; ++k)
    {
        EXPECT_EQ(base.GetEntityAt(k)->GetOwner(), &base);
        EXPECT_EQ(base.GetEntityAt(k)->IsMarked(), 0);
        EXPECT_GE(base.GetEntityAt(k)->GetX(), 100);
    }

    // Picks, until one finds nothing.
    CBddPose* picked = Add(Pose(300, 50, 0, 1));
    ClickWorld(300, 55);
    ClickWorld(380, 280);
    EXPECT_EQ(ExplodePoses(view.get(), &engine, &base), 1);
    EXPECT_TRUE(picked->IsErased() && picked->IsHidden());
    EXPECT_EQ(base.GetCount(), 16);
    EXPECT_EQ(ExplodePoses(nullptr, &engine, &base), 0);
}

TEST_F(PoseCommands, ExplodeInAListAddsTheCopiesToItAndTheOutput)
{
    CSuperBase list;
    list.AddEntity(Segment(0, 0, 10, 0, 1));
    list.AddEntity(Segment(10, 0, 10, 10, 1));
    auto* pose = Pose(0, 50, 90, 1);
    list.AddEntity(pose);
    CListe output;
    output.AddReference(list.GetEntityAt(1)); // emptied first
    ASSERT_EQ(ExplodePosesInList(&list, &output), 1);
    EXPECT_TRUE(pose->IsErased() && pose->IsHidden());
    ASSERT_EQ(output.GetCount(), 2);
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(output.GetEntityAt(1), list.GetEntityAt(4));
    EXPECT_NEAR(output.GetEntityAt(1)->GetX(), 0, 1e-4);
    EXPECT_NEAR(output.GetEntityAt(1)->GetY(), 55, 1e-4);
    EXPECT_EQ(ExplodePosesInList(&list, &output), 0) << "no live pose is left";
    EXPECT_EQ(output.GetCount(), 0);
    output.RemoveAll();
}

// Command 33242: a pick on a pose drags that pose alone; a pick on a model entity moves the model,
// its poses staying on the sheet; each run that moved something saves one undo state.
TEST_F(PoseCommands, MoveCommandDragsAPoseOrMovesAModel)
{
    Rectangle(0, 0, 10, 10, 1);
    CBddPose* pose = Add(Pose(100, 50, 0, 1));
    CUndoRedo undo;

    // The pose, picked on its left edge, dropped 50 to the right.
    EXPECT_EQ(
        Drive({{100, 55}, {150, 55}}, [&] { return RunPoseViewCommand(33242, view.get(), &engine, &base, &undo); }), 1);
    EXPECT_NEAR(pose->GetPositionX(), 150, 1e-3);
    EXPECT_NEAR(pose->GetPositionY(), 50, 1e-3);
    EXPECT_EQ(undo.GetStateCount(), 1);
    EXPECT_EQ(undo.GetLabelId(0), 33242);
    EXPECT_EQ(IsModeFlagClear(116), 1);

    // The model, picked on its right edge at (10, 5), dropped at (30, 25): moved by (20, 20).
    const Points before = Placed(*pose);
    EXPECT_EQ(Drive({{10, 5}, {30, 25}}, [&] { return RunPoseViewCommand(33242, view.get(), &engine, &base, &undo); }),
              1);
    EXPECT_NEAR(base.GetEntityAt(2)->GetX(), 30, 1e-3);
    EXPECT_NEAR(base.GetEntityAt(2)->GetY(), 25, 1e-3);
    ExpectSamePoints(Placed(*pose), before);
    EXPECT_EQ(undo.GetStateCount(), 2);

    // Nothing picked: nothing saved.
    EXPECT_EQ(Drive({{300, 250}}, [&] { return RunPoseViewCommand(33242, view.get(), &engine, &base, &undo); }), 0);
    EXPECT_EQ(undo.GetStateCount(), 2);
    EXPECT_EQ(RunPoseViewCommand(1, view.get(), &engine, &base, &undo), 0);
}
