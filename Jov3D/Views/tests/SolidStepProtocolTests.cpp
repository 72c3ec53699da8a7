/*
 * Checks how the parent dialog keeps the chosen solid and its pages in agreement. A page hands
 * over an edit, the host stores it in the solid and then tells the pages. The fixture registers
 * two pages that log the calls they get as short strings, so a test can compare the order of the
 * calls and see which page was left out. The test host supplies the solids and counts refreshes
 * and dialogs. A solid must be chosen before positions can be changed.
 */
#include <Jov3DViews/DlgEditSolidParent.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovPositionLink.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using JovEntities::JovPositionLink;

// A page that records every call and, for ReadStepPosition, gives back an x it was told to.
class RecordingPage : public CDlgEditSolidChild
{
public:
    // The call is logged before the answer is decided, so the log shows that the host asked even
    // if the page has no edit. An edit replaces x only; y and z stay as the host passed them.
    bool ReadStepPosition(int step, JovPositionLink& position) override
    {
        calls.push_back("read " + std::to_string(step));
        if (!hasEdit)
            return false;
        position.Point() = Point_3(editedX, position.Point().y(), position.Point().z());
        return true;
    }
    void ShowStepPosition(int step, const JovPositionLink& position, bool previousLinked, CDlgEditSolidChild*) override
    {
        // The throw comes before the logging, so the log of a failing page ends with the last call
        // that worked.
        if (failOnShow)
            throw std::runtime_error("page failed");
        calls.push_back("show " + std::to_string(step) + (previousLinked ? " linked" : ""));
        shownX.push_back(CGAL::to_double(position.Point().x()));
    }
    void ShowSolidSize(const Bbox_3&) override { calls.push_back("size"); }
    void OnHostStepChanged(int step, CDlgEditSolidChild*) override { calls.push_back("step " + std::to_string(step)); }
    void SetStepCount(int count, JovEntities::JovSolid*) override { calls.push_back("count " + std::to_string(count)); }
    void SetFoldable(bool foldable) override { calls.push_back(foldable ? "foldable" : "rigid"); }

    std::vector<std::string> calls;
    std::vector<double> shownX;
    bool hasEdit = false;
    double editedX = 0;
    bool failOnShow = false;
};

// A host over a factory of its own: one assembly, one rigid solid with four steps at x = 0..3.
class TestHost : public CDlgEditSolidParent
{
public:
    // In each step x equals the step's index, so a value read later tells which step it came from.
    // Both solids share the shape and start with the same steps.
    TestHost()
    {
        JovEntities::JovAssembly* assembly = factory.CreateNewAssembly(1, 0, "Scene");
        JovEntities::JovShape* shape = factory.CreateNewShapeTessellated("Box", 0, false);
        std::vector<JovPositionLink> steps;
        for (int i = 0; i < 4; ++i)
            steps.push_back(JovEntities::JovPosition(Point_3(i, 0, 0), _3dmath::unitquaternion(),
                                                     JovEntities::JovPosition::VISIBLE, 0));
        solid = assembly->CreateNewSolid(shape, "Box_0", steps);
        other = assembly->CreateNewSolid(shape, "Box_1", steps);
    }
    using CDlgEditSolidParent::SetCurrentStep;
    // This override would hide the two-argument form of the base class; the using declaration
    // above keeps it visible, both for this call and for the tests. The third argument is dropped.
    void SetCurrentStep(int step, CDlgEditSolidChild* source, int) override { SetCurrentStep(step, source); }
    void SetSolid(JovEntities::JovSolid* chosen) override { StoreSolid(chosen); }
    void RefreshView() override { ++refreshes; }
    JovEntities::JovFactory* GetFactory() override { return &factory; }
    const JovEntities::JovFactory* GetFactory() const override { return &factory; }
    // Takes the place of a dialog: the call is counted, and with accept false the quaternion stays
    // untouched, as after Cancel.
    bool EditQuaternion(_3dmath::unitquaternion& quaternion) override
    {
        ++dialogs;
        if (!accept)
            return false;
        quaternion = answer;
        return true;
    }
    // Reads from the solid, not from a page, so it shows what was really stored.
    double X(int step) const { return CGAL::to_double(solid->GetPosition(step).Point().x()); }

    JovEntities::JovFactory factory;
    JovEntities::JovSolid* solid = nullptr;
    JovEntities::JovSolid* other = nullptr;
    int refreshes = 0;
    int dialogs = 0;
    bool accept = true;
    _3dmath::unitquaternion answer;
};

class SolidStepProtocol : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the test with a failing page relies on the first page being served
        // before the second.
        host.RegisterPage(&first);
        host.RegisterPage(&second);
    }
    TestHost host;
    RecordingPage first;
    RecordingPage second;
};
} // namespace

TEST_F(SolidStepProtocol, WithoutASolidOnlyTheStepIsStoredAndThePagesHearOfIt)
{
    EXPECT_EQ(first.GetHost(), &host);
    // The page has an edit ready, yet its log stays empty below: without a solid the host does not
    // even ask for it.
    first.hasEdit = true;
    host.ChangeSolidPosition(1, &first);
    host.ChangeSolidPosition(0, 2);
    host.EditSolidPosition(1, &first);
    host.UpdateAllSteps();
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(host.dialogs, 0);
    host.SetCurrentStep(3, &first);
    EXPECT_EQ(host.GetCurrentStep(), 3);
    EXPECT_EQ(first.calls, std::vector<std::string>{"step 3"});
    EXPECT_EQ(second.calls, std::vector<std::string>{"step 3"});
    // The empty box is inverted, with its minimum at plus infinity and its maximum at minus
    // infinity, so that uniting it with a real box gives that box.
    const Bbox_3 empty = host.GetSolidBoundingBox();
    EXPECT_TRUE(std::isinf(empty.xmin()) && empty.xmin() > 0);
    EXPECT_TRUE(std::isinf(empty.zmax()) && empty.zmax() < 0);
}

TEST_F(SolidStepProtocol, AnEditInThePageSurvivesTheMoveToAnotherStep)
{
    host.SetSolid(host.solid);
    host.SetCurrentStep(2, nullptr);
    // Drops the calls made by choosing the solid and step, so that the logs hold only the move
    // under test.
    first.calls.clear();
    second.calls.clear();
    first.hasEdit = true;
    first.editedX = 42;
    // The edit has to be read while step 2 is still current; read after the change, the 42 would
    // land in step 3.
    host.SetCurrentStep(3, &first);
    EXPECT_DOUBLE_EQ(host.X(2), 42);
    EXPECT_EQ(host.GetCurrentStep(), 3);
    // Only the page that asked for the move is read, but both are shown the new step, because the
    // source page still displays the old one.
    EXPECT_EQ(first.calls, (std::vector<std::string>{"read 2", "step 3", "show 3", "size"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"step 3", "show 3", "size"}));
}

TEST_F(SolidStepProtocol, CommittingShowsTheEditInEveryOtherPageAndCopyingLeavesTheSourceStep)
{
    host.SetSolid(host.solid);
    first.hasEdit = true;
    first.editedX = 7;
    // Taken after the solid is chosen, so that only the two changes below are counted.
    const int refreshes = host.refreshes;
    host.ChangeSolidPosition(1, &first);
    EXPECT_DOUBLE_EQ(host.X(1), 7);
    // The source page already displays its own edit, so it gets the new size but no "show".
    EXPECT_EQ(first.calls, (std::vector<std::string>{"read 1", "size"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"show 1", "size"}));
    EXPECT_EQ(second.shownX.back(), 7);

    second.calls.clear();
    // The overload with two numbers copies the first step into the second. Step 3 stood at x = 3
    // and now has the 0 of step 0. No page is the source here.
    host.ChangeSolidPosition(0, 3);
    EXPECT_DOUBLE_EQ(host.X(0), 0);
    EXPECT_DOUBLE_EQ(host.X(3), 0);
    EXPECT_EQ(second.calls, (std::vector<std::string>{"show 3", "size"}));
    EXPECT_EQ(host.refreshes, refreshes + 2);
}

TEST_F(SolidStepProtocol, RotationDialogReplacesTheQuaternionOnOkOnly)
{
    host.SetSolid(host.solid);
    // A quarter turn about Z, clearly different from the identity the steps start with.
    host.answer = _3dmath::unitquaternion(M_PI / 2, _3dmath::vector(0, 0, 1));
    host.accept = false;
    host.EditSolidPosition(1, &first);
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(host.solid->GetPosition(1).Quaternion().toString(), _3dmath::unitquaternion().toString());
    host.accept = true;
    host.EditSolidPosition(1, &first);
    EXPECT_EQ(host.solid->GetPosition(1).Quaternion().toString(), host.answer.toString());
    // The source page hears of it too.
    EXPECT_EQ(first.calls, (std::vector<std::string>{"show 1", "size"}));
    // Only the rotation is replaced; the point of step 1 keeps its x of 1.
    EXPECT_DOUBLE_EQ(host.X(1), 1);
}

TEST_F(SolidStepProtocol, RefillTellsTheShapeKindCountAndEveryStepAndAFailingPageStopsTheRest)
{
    host.SetSolid(host.solid);
    // The lambda works on a copy of the position and returns it, so the link reaches the solid
    // only through SetPosition.
    host.solid->SetPosition(1, [&] {
        JovPositionLink linked = host.solid->GetPosition(1);
        linked.SetLink(static_cast<int>(host.solid->GetId()), static_cast<int>(host.other->GetId()), -1, -1);
        return linked;
    }());
    host.UpdateAllSteps();
    EXPECT_EQ(first.calls[0], "rigid");
    EXPECT_EQ(first.calls[1], "count 4");
    EXPECT_EQ(first.calls[2], "show 0");
    // One call for the shape kind, one for the count and four for the steps.
    EXPECT_EQ(second.calls.size(), 6u);
    // Step 2 follows the link set at step 1.
    EXPECT_EQ(first.calls[3], "show 1");
    // The flag describes the step before the one shown, so the link set at step 1 marks step 2 and
    // not step 1 itself.
    EXPECT_EQ(first.calls[4], "show 2 linked");
    EXPECT_EQ(first.calls[5], "show 3");

    first.calls.clear();
    second.calls.clear();
    first.failOnShow = true;
    // The exception does not leave UpdateAllSteps, or the test would end here. The second page
    // hears nothing at all, which shows that a page gets its whole refill before the next one
    // starts.
    host.UpdateAllSteps();
    EXPECT_EQ(first.calls, (std::vector<std::string>{"rigid", "count 4"}));
    EXPECT_TRUE(second.calls.empty());
}

TEST_F(SolidStepProtocol, StepsAreInsertedAndRemovedInTheSolidsAssembly)
{
    host.SetSolid(host.solid);
    // The solid goes from 4 steps to 5, then 6, and back to 5. Each insertion returns the index it
    // was given.
    EXPECT_EQ(host.InsertStepAfter(1), 1);
    EXPECT_EQ(host.solid->GetNoPositions(), 5u);
    EXPECT_EQ(host.InsertStepBefore(0), 0);
    EXPECT_EQ(host.solid->GetNoPositions(), 6u);
    host.RemoveStep(0);
    EXPECT_EQ(host.solid->GetNoPositions(), 5u);
    // Five steps end at index 4. The prefix test accepts the line with or without " linked".
    EXPECT_EQ(first.calls.back().rfind("show 4", 0), 0u);
}
