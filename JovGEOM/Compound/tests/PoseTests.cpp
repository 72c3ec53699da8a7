#include <Compound/CBddPose.h>

#include <Database/CBddSeg.h>
#include <Database/CCA.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Output/CEG.h>
#include <Compound/PoseModel.h>

#include "DatabaseFixtures.h"
#include "RecordBytes.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace
{
CBddSeg* Segment(float x, float y, float angle, float half, uint8_t group, uint8_t layer = 1)
{
    return new CBddSeg(x, y, angle, half, 0, CListAsso(), layer, 1, group, -1, -1);
}

class Pose : public ProgramProfileTest
{
};
} // namespace

// Each lock bit keeps its own value of SetPlacement (1, 50, 60), whatever the others do.
TEST_F(Pose, PlacementLocks)
{
    struct Case
    {
        uint8_t locks;
        uint8_t symmetry;
        float x, y;
    };
    const Case cases[] = {
        {0, 1, 50, 60},
        {des99::kLockPoseX, 1, 5, 60},
        {des99::kLockPoseY, 1, 50, 6},
        {des99::kLockPoseSymmetry, 3, 50, 60},
        {des99::kLockPoseX | des99::kLockPoseY | des99::kLockPoseSymmetry, 3, 5, 6},
        {des99::kLockAngle | des99::kLockRadius, 1, 50, 60},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.locks));
        CBddPose pose(0, 0, 0, 0, 0, CListAsso(), 0, 1, 0, 5, 6, 3);
        pose.SetLocks(c.locks);
        pose.SetPlacement(1, 50, 60);
        EXPECT_EQ(pose.GetSymmetry(), c.symmetry);
        EXPECT_EQ(pose.GetPositionX(), c.x);
        EXPECT_EQ(pose.GetPositionY(), c.y);
        // Direct setters ignore the locks.
        pose.SetPositionX(7.0f);
        EXPECT_EQ(pose.GetPositionX(), 7.0f);
    }
}

TEST_F(Pose, CopyAppliesItsOwnLocksThenTakesTheOthers)
{
    CSuperBase model;
    CBddPose other(1, 2, 30, 4, 0, CListAsso(), 3, 6, 5, 50, 60, 2);
    other.SetBase(&model);
    other.SetLocks(des99::kLockPoseX);
    CBddPose pose;
    pose.SetPlacement(1, 0, 0);
    pose.SetLocks(des99::kLockPoseSymmetry);
    pose.CopyFrom(&other);
    EXPECT_EQ(pose.GetSymmetry(), 1);
    EXPECT_EQ(pose.GetPositionX(), 50.0f);
    EXPECT_EQ(pose.GetPositionY(), 60.0f);
    EXPECT_EQ(pose.GetLocks(), des99::kLockPoseX);
    EXPECT_EQ(pose.GetBase(), &model);
    EXPECT_EQ(pose.GetGroup(), 5);
    EXPECT_EQ(pose.GetAngle(), 30.0f);
}

// Group 3, angle 90, position (100, 0): a segment of the group at (0, 10) lies at (90, 0),
// turned upright; the other group's segment is no part of it.
TEST_F(Pose, PlacesItsGroupOnly)
{
    CSuperBase model;
    model.AddEntity(Segment(0, 10, 0, 5, 3));
    model.AddEntity(Segment(500, 500, 0, 5, 2));
    CBddPose pose(0, 0, 90, 0, 0, CListAsso(), 0, 1, 3, 100, 0, 0);
    pose.SetBase(&model);
    CEG engine;
    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    pose.UpdateExtents(&engine, box);
    EXPECT_NEAR(box[0], 90.0f, 1e-4f);
    EXPECT_NEAR(box[2], 90.0f, 1e-4f);
    EXPECT_NEAR(box[1], -5.0f, 1e-4f);
    EXPECT_NEAR(box[3], 5.0f, 1e-4f);
}

// A pose is shown when one placed copy of its model passes the filter, hidden when none does
// (an empty model included).
TEST_F(Pose, FilterHidesAPoseNoCopyOfWhichPasses)
{
    CSuperBase model;
    model.AddEntity(Segment(0, 0, 0, 5, 3, 1));
    model.AddEntity(Segment(0, 0, 0, 5, 3, 2));
    model.AddEntity(Segment(0, 0, 0, 5, 4, 7));
    CBddPose pose(0, 0, 0, 0, 0, CListAsso(), 0, 1, 3, 100, 0, 0);
    pose.SetBase(&model);
    struct Case
    {
        int32_t layer;
        int32_t shown;
    };
    for (const Case c : {Case{2, 1}, Case{7, 0}, Case{1, 1}})
    {
        SCOPED_TRACE(c.layer);
        const CCA filter(CExpELT::And, CExpression::Layer, CExpression::Equal, c.layer);
        EXPECT_EQ(pose.ApplyFilter(filter), c.shown);
        EXPECT_EQ(pose.IsHidden(), 1 - c.shown);
    }
    // The model is filtered through copies: it keeps its flags.
    EXPECT_EQ(model.GetEntityAt(1)->IsHidden(), 0);
    CBddPose empty(0, 0, 0, 0, 0, CListAsso(), 0, 1, 9, 0, 0, 0);
    empty.SetBase(&model);
    EXPECT_EQ(empty.ApplyFilter(CCA()), 0);
    EXPECT_EQ(empty.IsHidden(), 1);
    EXPECT_EQ(FilterPoseModel(nullptr, 3, 0, 0, 0, 0, &model), 0);
    const CCA always;
    EXPECT_EQ(FilterPoseModel(&always, 3, 0, 0, 0, 0, &model), 1);
}

// The record: the common items, then 38 and 39 with the positions and 156 with the symmetry; read
// back, the stored placement is taken whatever the locks.
TEST_F(Pose, RecordCarriesThePlacement)
{
    CBddPose pose(1, 2, 90, 4, 0, CListAsso(), 3, 6, 5, 50, -2, 2);
    pose.SetLocks(des99::kLockPoseX | des99::kLockPoseSymmetry);
    const std::string record = "01 10 00 00 00 02 00 00 80 3f 03 00 00 00 40 04 00 00 b4 42 05 00 00 80 40 "
                               "96 06 97 03 98 05 99 50 26 00 00 48 42 27 00 00 00 c0 9c 02";
    EXPECT_EQ(Written(pose), record);
    for (int32_t mode : {0, 2})
    {
        SCOPED_TRACE(mode);
        CBddPose back;
        back.SetLocks(des99::kLockPoseX | des99::kLockPoseY | des99::kLockPoseSymmetry);
        PendingAssociations pending;
        ASSERT_EQ(Read(back, Body(record), pending, mode), 0);
        EXPECT_EQ(back.GetPositionX(), 50.0f);
        EXPECT_EQ(back.GetPositionY(), -2.0f);
        EXPECT_EQ(back.GetSymmetry(), 2);
        EXPECT_EQ(Written(back), record);
    }
    // Cut short inside its own items.
    const std::vector<uint8_t> body = Body(record);
    const std::vector<uint8_t> cut(body.begin(), body.end() - 3);
    CBddPose damaged;
    PendingAssociations pending;
    EXPECT_EQ(Read(damaged, cut, pending, 0), des99::kResultShortRead);
}
