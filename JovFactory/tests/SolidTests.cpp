/*
 * Runs a solid through its life in an assembly: editing its steps, sampling them over time,
 * linking it to another solid, and asking for its box and its drawing. The tests share a fixture
 * with one box solid of three steps, and a StepStrategy picks the step that visibility, box and
 * drawing refer to. Counters in the box shape and a recording renderer show what the solid really
 * asked of them.
 */
#include "SceneFixture.h"

#include <JovFactory/JovAVisitorSelect.h>
#include <JovFactory/JovSegment.h>
#include <JovFactory/SolidRetriever.h>

#include <TestSupport/RecordingGraphics.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace JovEntities;
using namespace SceneTests;

namespace
{
// The solid starts with steps at x = 0, 10 and 20. The factory member is built before the
// constructor body uses it, and the three pointers are plain references that the fixture does not
// delete.
struct OneSolid : ::testing::Test
{
    OneSolid()
    {
        box = AddBox(factory, "Box");
        assembly = factory.CreateNewAssembly();
        solid = assembly->CreateNewSolid(box, "Box_0", Steps(3));
    }
    JovFactory factory;
    BoxShape* box;
    JovAssembly* assembly;
    JovSolid* solid;
};

std::vector<float> Times(const std::vector<std::pair<float, JovPositionLink>>& keys)
{
    std::vector<float> times;
    for (const auto& key : keys)
        times.push_back(key.first);
    return times;
}
} // namespace

TEST_F(OneSolid, InsertionsKeepLinksWhereTheyBelong)
{
    JovPositionLink linked = solid->GetPosition(0);
    // The link is set on a copy, so it takes effect only once SetPosition writes the copy back.
    linked.SetLink(1, 2, -1, -1);
    solid->SetPosition(0, linked);
    ASSERT_TRUE(solid->InsertPositionBefore(0));
    ASSERT_EQ(solid->GetNoPositions(), 4u);
    // The new step 0 repeats the point of the old one but not its link, which moves to index 1
    // with its step.
    EXPECT_EQ(solid->GetPosition(0).GetLink(), nullptr);
    EXPECT_NE(solid->GetPosition(1).GetLink(), nullptr);
    EXPECT_EQ(solid->GetPosition(0).Point(), solid->GetPosition(1).Point());
    // With four steps the last valid index is 3. The insertions refuse index 4 by returning false,
    // whereas reading or transforming it throws.
    EXPECT_FALSE(solid->InsertPositionBefore(4));
    EXPECT_FALSE(solid->InsertPositionAfter(4));
    EXPECT_EQ(solid->GetNoPositions(), 4u);
    EXPECT_THROW(solid->GetPosition(4), std::exception);
    EXPECT_THROW(solid->ApplyTransformation(4, Aff_transformation_3(CGAL::IDENTITY)), std::exception);

    JovSolid empty(factory.GetNewEntityId(), box, assembly->GetId(), &factory);
    EXPECT_TRUE(empty.InsertPositionAfter(0));
    EXPECT_EQ(empty.GetNoPositions(), 2u);
    empty.SetPositions({JovPositionLink()});
    // Removing the sole remaining position changes nothing: the solid keeps at least one.
    empty.RemovePosition(0);
    EXPECT_EQ(empty.GetNoPositions(), 1u);
}

TEST_F(OneSolid, SymmetricStepsRunBackWithoutLinks)
{
    std::vector<JovPositionLink> positions = Steps(3);
    for (JovPositionLink& p : positions)
        p.SetLink(1, 2, -1, -1);
    solid->SetPositions(positions);
    // The way back skips the last step, so 0, 10, 20 becomes 0, 10, 20, 10, 0 with five steps and
    // not six.
    solid->InsertSymetricStepPositions();
    ASSERT_EQ(solid->GetNoPositions(), 5u);
    const double xs[] = {0, 10, 20, 10, 0};
    for (unsigned int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(solid->GetPosition(i).Point().x(), xs[i]);
        EXPECT_EQ(solid->GetPosition(i).GetLink() != nullptr, i < 3) << i;
    }
    // Hiding all steps also removes their links, including those the first three steps still had
    // above.
    solid->SetVisibleAllSteps(false);
    for (unsigned int step = 0; step < 5; ++step)
    {
        StepStrategy strategy(step);
        EXPECT_FALSE(solid->IsVisible(&strategy));
        EXPECT_EQ(solid->GetPosition(step).GetLink(), nullptr);
    }
}

TEST_F(OneSolid, TimePositionsKeepTheWindowEndsAndTheStepsInside)
{
    solid->SetPositions(Steps(5));
    // Five steps have fractions 0, 0.25, 0.5, 0.75 and 1, which a window of 0 to 10 stretches to a
    // key every 2.5.
    EXPECT_EQ(Times(solid->GetTimePositions(0, 10, 0, 1)), (std::vector<float>{0, 2.5f, 5, 7.5f, 10}));
    // Times 2 to 4 cover fractions 0.5 to 1. The step at 0.75 lies inside and lands at 2 + 2 x
    // (0.75 - 0.5) / 0.5 = 3.
    const auto window = solid->GetTimePositions(2, 4, 0.5f, 1);
    EXPECT_EQ(Times(window), (std::vector<float>{2, 3, 4}));
    EXPECT_NEAR(window.front().second.Point().x(), 20.0, 1e-9);
    EXPECT_NEAR(window[1].second.Point().x(), 30.0, 1e-9);
    EXPECT_NEAR(window.back().second.Point().x(), 40.0, 1e-9);
    EXPECT_EQ(window.size(), assembly->GetNoAnimationSteps(0.5, 1.0));
    // 0.625 x 4 intervals is 2.5, halfway between x = 20 and x = 30.
    EXPECT_NEAR(solid->GetPositionAtTime(0.625f).Point().x(), 25.0, 1e-9);
}

TEST_F(OneSolid, InterpolatedPositionsEndAtTimeOne)
{
    solid->SetPositions(Steps(4));
    std::vector<float> plain;
    for (const auto& key : solid->GetInterpolatedPositions())
        plain.push_back(key.first);
    EXPECT_EQ(plain, (std::vector<float>{0, 1.0f / 3, 2.0f / 3, 1}));

    // Step 1 follows another solid; its samples run through to step 2, which adds no key.
    JovSolid* base = assembly->CreateNewSolid(box, "Base", Steps(4));
    JovPositionLink linked = solid->GetPosition(1);
    linked.SetLink(static_cast<int>(solid->GetId()), static_cast<int>(base->GetId()), -1, -1);
    solid->SetPosition(1, linked);
    std::vector<float> times;
    for (const auto& key : solid->GetInterpolatedPositions())
        times.push_back(key.first);
    const float f = 1.0f / 3;
    // Vector equality compares floats exactly, so the keys are written as products and not as
    // rounded decimals. The linked interval is sampled in quarters, for example (0.25 + 1) / 3.
    EXPECT_EQ(times, (std::vector<float>{0, (0 + 1.0f) * f, (0.25f + 1) * f, (0.5f + 1) * f, (0.75f + 1) * f,
                                         (1.0f + 1) * f, 3 * f}));
    EXPECT_FLOAT_EQ(times.back(), 1.0f);
}

TEST_F(OneSolid, LinkagesResolveSolidsThroughTheAssemblies)
{
    JovSolid* base = assembly->CreateNewSolid(box, "Base", Steps(3));
    JovSolid* found = nullptr;
    EXPECT_TRUE(SolidRetriever::GetById(&factory, static_cast<int>(base->GetId()), found));
    EXPECT_EQ(found, base);
    JovSegment* segment = factory.CreateNewSegment(1, nullptr, Point_2(0, 0), Point_2(1, 0));
    // A segment has an id in the same factory but is no solid; the failed lookup also overwrites
    // the earlier result with null.
    EXPECT_FALSE(SolidRetriever::GetById(&factory, static_cast<int>(segment->GetId()), found));
    EXPECT_EQ(found, nullptr);

    // Both ids are read before the base is removed, so the last check does not need its pointer.
    const int attached = static_cast<int>(solid->GetId());
    const int onBase = static_cast<int>(base->GetId());
    EXPECT_TRUE(JovLinkage(attached, onBase, -1, -1).IsValid(&factory));
    EXPECT_FALSE(JovLinkage(attached, onBase, 3, -1).IsValid(&factory)) << "a box has no faces";
    EXPECT_FALSE(JovLinkage(attached, 999, -1, -1).IsValid(&factory));
    assembly->RemoveSolid(base);
    EXPECT_FALSE(JovLinkage(attached, onBase, -1, -1).IsValid(&factory)) << "a removed solid is not found";
}

TEST_F(OneSolid, BoxCacheIsKeyedOnPlacementAndTransformation)
{
    StepStrategy strategy(1);
    const Aff_transformation_3 identity(CGAL::IDENTITY);
    const Aff_transformation_3 shift(CGAL::TRANSLATION, Vector_3(0, 5, 0));
    const Bbox_3 plain = solid->Bbox(&strategy, identity);
    EXPECT_EQ(plain.xmin(), 10.0);
    EXPECT_EQ(solid->Bbox(&strategy, identity), plain);
    EXPECT_EQ(box->boxComputations, 1);
    const Bbox_3 shifted = solid->Bbox(&strategy, shift);
    EXPECT_EQ(shifted.ymin(), 5.0) << "another transformation is another box";
    EXPECT_EQ(box->boxComputations, 2);
    // Changing the step in the same strategy object moves the solid to x = 20, which costs a third
    // computation.
    strategy.step = 2;
    EXPECT_EQ(solid->Bbox(&strategy, shift).xmin(), 20.0);
    // Even a call with false drops the cached box: the identical request that follows is the
    // fourth computation.
    solid->SetModified(false);
    solid->Bbox(&strategy, shift);
    EXPECT_EQ(box->boxComputations, 4);
}

TEST_F(OneSolid, DrawPushesItsIdOnlyWhenPickingEntities)
{
    StepStrategy strategy(0);
    TestSupport::RecordingGraphics renderer;
    struct Case
    {
        JovGraphics::enuRenderingMode mode;
        size_t names;
    };
    for (const Case& c : {Case{JovGraphics::RenderingNormal, 0}, Case{JovGraphics::RenderingPickSubEntities, 0},
                          Case{JovGraphics::RenderingPickEntities, 1}, Case{JovGraphics::RenderingPickBoth, 1}})
    {
        // The recorder accumulates calls, so without clearing it the counts of earlier modes would
        // be added to this one.
        renderer.ClearCalls();
        renderer.SetRenderingMode(c.mode);
        solid->Draw(&renderer, &strategy, Aff_transformation_3(CGAL::IDENTITY), nullptr);
        EXPECT_EQ(renderer.CallsStartingWith("PushName").size(), c.names) << c.mode;
        EXPECT_EQ(renderer.CallsStartingWith("PopName").size(), c.names) << c.mode;
    }
    // The shape is drawn once in each of the four modes, whether or not an id is pushed; hiding
    // the solid then stops the drawing.
    EXPECT_EQ(box->draws, 4);
    solid->SetVisibleAllSteps(false);
    solid->Draw(&renderer, &strategy, Aff_transformation_3(CGAL::IDENTITY), nullptr);
    EXPECT_EQ(box->draws, 4);
    EXPECT_THROW(solid->GetTransformation(nullptr), std::exception);
}
