/*
 * Checks that an assembly keeps its solids, step count, names, dimensions and look positions in
 * agreement, and that its listeners hear of the changes. Most tests edit an assembly or one of its
 * solids and then compare the return value, the stored positions and the recorded event strings.
 * The events are compared as whole lists, so an extra, missing or reordered notice fails too. An
 * assembly's step count is that of its longest solid and never less than one, which explains most
 * of the numbers expected here.
 */
#include "SceneFixture.h"

#include <JovFactory/JovDimension.h>
#include <JovFactory/JovLookPosition.h>

#include <TestSupport/CapturingAppender.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace JovEntities;
using namespace SceneTests;

namespace
{
// A design with two boxes and an assembly whose solids have three steps each.
struct ThreeStepScene : ::testing::Test
{
    ThreeStepScene()
    {
        box = AddBox(factory, "Box");
        lid = AddBox(factory, "Lid");
        assembly = factory.CreateNewAssembly();
        assembly->AttachListener(&listener);
        first = assembly->CreateNewSolid(box, "Box_0", Steps(3));
        second = assembly->CreateNewSolid(lid, "Lid_0", Steps(3));
        // Creating the two solids has already been heard, so the list is emptied to let each test
        // see only its own events.
        listener.events.clear();
    }
    JovFactory factory;
    BoxShape* box;
    BoxShape* lid;
    JovAssembly* assembly;
    JovSolid* first;
    JovSolid* second;
    RecordingAssemblyListener listener;
};
} // namespace

TEST_F(ThreeStepScene, StepOperationsTellListenersTheNewCountAndStep)
{
    struct Case
    {
        const char* operation;
        int result;
        const char* event;
        size_t positions;
    };
    // Applied one after the other to the same assembly.
    const Case cases[] = {{"AddNewStep", 3, "StepAdded(4,3)", 4},
                          {"InsertStepBefore(1)", 1, "StepAdded(5,2)", 5},
                          {"InsertStepAfter(1)", 2, "StepAdded(6,2)", 6},
                          {"RemoveStep(0)", -1, "StepRemoved(5,0)", 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.operation);
        listener.events.clear();
        const std::string op = c.operation;
        int result = 0;
        // The names only select a branch, and the last branch takes whatever is left, so a new row
        // needs a branch of its own or it would run RemoveStep(0).
        if (op == "AddNewStep")
            result = assembly->AddNewStep();
        else if (op == "InsertStepBefore(1)")
            result = assembly->InsertStepBefore(1);
        else if (op == "InsertStepAfter(1)")
            result = assembly->InsertStepAfter(1);
        else
            result = assembly->RemoveStep(0);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(listener.events, std::vector<std::string>{c.event});
        // A step operation reaches every solid, so both must have the same number of positions
        // afterwards.
        EXPECT_EQ(first->GetNoPositions(), c.positions);
        EXPECT_EQ(second->GetNoPositions(), c.positions);
    }
}

TEST_F(ThreeStepScene, FreshStepOperationsOnThreeStepsMatchTheTable)
{
    struct Case
    {
        // A plain function pointer is enough because the lambdas in the table capture nothing; the
        // assembly comes in as the argument.
        int (*run)(JovAssembly*);
        int result;
        const char* event;
    };
    const Case cases[] = {
        {[](JovAssembly* a) { return a->InsertStepAfter(1); }, 2, "StepAdded(4,2)"},
        {[](JovAssembly* a) { return a->InsertStepBefore(1); }, 1, "StepAdded(4,2)"},
        {[](JovAssembly* a) { return a->RemoveStep(0); }, -1, "StepRemoved(2,0)"},
    };
    for (const Case& c : cases)
    {
        // Each row gets a factory of its own, so each operation starts from exactly three steps,
        // where the test above lets the counts add up.
        JovFactory design;
        JovAssembly* scene = design.CreateNewAssembly();
        scene->CreateNewSolid(AddBox(design, "Box"), "Box_0", Steps(3));
        RecordingAssemblyListener heard;
        scene->AttachListener(&heard);
        EXPECT_EQ(c.run(scene), c.result);
        EXPECT_EQ(heard.events, std::vector<std::string>{c.event});
        scene->DetachListener(&heard);
    }
}

TEST(Assembly, AddNewStepFollowsTheLongestSolidAndAnEmptyAssemblyTellsMinusOne)
{
    JovFactory factory;
    JovAssembly* assembly = factory.CreateNewAssembly();
    RecordingAssemblyListener listener;
    assembly->AttachListener(&listener);
    EXPECT_EQ(assembly->AddNewStep(), -1);
    // The listener gets the step as an unsigned number, so the returned -1 shows up as 4294967295
    // = 2^32 - 1. The count is 0 because there is no solid to give a position to.
    EXPECT_EQ(listener.events, std::vector<std::string>{"StepAdded(0,4294967295)"});

    BoxShape* box = AddBox(factory, "Box");
    JovSolid* a = assembly->CreateNewSolid(box, "A", Steps(2));
    JovSolid* b = assembly->CreateNewSolid(box, "B", Steps(3));
    listener.events.clear();
    EXPECT_EQ(assembly->AddNewStep(), 3);
    // Each solid grows by one from its own length, 2 to 3 and 3 to 4; the shorter one isn't filled
    // up to match. The returned step, 3, is the last index of the longer solid.
    EXPECT_EQ(a->GetNoPositions(), 3u);
    EXPECT_EQ(b->GetNoPositions(), 4u);
    EXPECT_EQ(listener.events, std::vector<std::string>{"StepAdded(4,3)"});
    assembly->DetachListener(&listener);
}

TEST_F(ThreeStepScene, RemoveSolidTellsBeforeItDestroysAndEndsWithOneStep)
{
    // A dimension between the two solids makes each a dependent of the other's removal: it has to
    // go as soon as one of its ends does.
    Measure(*assembly, first, second);
    listener.events.clear();

    assembly->RemoveSolid(first);
    // The solid's notice comes first and the dimension's second. No step event follows, because
    // the other solid still has three steps.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"SolidRemoved(Box_0)", "DimensionRemoved"}));
    EXPECT_FALSE(box->HasChildrens());
    EXPECT_FALSE(second->HasChildrens()) << "the dimension left the other solid it measured";
    EXPECT_TRUE(assembly->GetDimensions().empty());

    listener.events.clear();
    assembly->RemoveSolid(second);
    // With the last solid gone the count falls from 3 straight to the minimum of 1, and this is
    // told as a single event.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"SolidRemoved(Lid_0)", "StepRemoved(1,1)"}));
    EXPECT_FALSE(assembly->HasEntities());
}

TEST_F(ThreeStepScene, RemoveSolidOfAnotherAssemblyIsLeftAlone)
{
    JovAssembly* other = factory.CreateNewAssembly();
    // The stranger shares the factory and even the shape with this assembly's solids, so only the
    // list it belongs to can tell it apart.
    JovSolid* stranger = other->CreateNewSolid(box);
    assembly->RemoveSolid(stranger);
    EXPECT_TRUE(listener.events.empty());
    ASSERT_EQ(other->GetSolids().size(), 1u);
    EXPECT_EQ(other->GetSolids().front(), stranger);
}

TEST(Assembly, NewSolidsAreNamedAfterTheirShapeAndFoldAtTheLastStep)
{
    JovFactory factory;
    BoxShape* box = AddBox(factory, "Box");
    JovAssembly* assembly = factory.CreateNewAssembly();
    // An empty assembly still counts one step, with index 0, and that single step lies at the end
    // of the time range, 1.0.
    EXPECT_EQ(assembly->GetNoAnimationSteps(), 1u);
    EXPECT_EQ(assembly->GetMaxStep(), 0);
    EXPECT_FALSE(assembly->HasEntities());
    EXPECT_EQ(assembly->GetTimeAtStep(0), 1.0);

    JovSolid* a = assembly->CreateNewSolid(box);
    EXPECT_EQ(a->GetName(), "Box_0");
    ASSERT_EQ(a->GetNoPositions(), 1u);
    // With one step the only position is also the last one, so it gets fold status 1.0.
    EXPECT_EQ(a->GetPosition(0).GetFoldStatus(), 1.0);
    EXPECT_EQ(assembly->CreateNewSolid(box)->GetName(), "Box_1");

    // Two more steps bring the assembly to three, and a solid created now must start with three
    // positions, with only the last at fold status 1.0.
    assembly->AddNewStep();
    assembly->AddNewStep();
    JovSolid* c = assembly->CreateNewSolid(box);
    ASSERT_EQ(c->GetNoPositions(), 3u);
    EXPECT_EQ(c->GetPosition(0).GetFoldStatus(), 0.0);
    EXPECT_EQ(c->GetPosition(1).GetFoldStatus(), 0.0);
    EXPECT_EQ(c->GetPosition(2).GetFoldStatus(), 1.0);
    EXPECT_EQ(c->GetPosition(2).GetVisibilityStatus(), JovPosition::VISIBLE);
}

TEST(Assembly, SuggestedSolidNamesFollowTheCaseInsensitiveRule)
{
    JovFactory factory;
    BoxShape* box = AddBox(factory, "Box");
    JovAssembly* assembly = factory.CreateNewAssembly();
    assembly->CreateNewSolid(box, "Box_0", Steps(1));
    assembly->CreateNewSolid(box, "BOX_1", Steps(1));
    // A case-sensitive suggestion would offer Box_1, which SetName then refuses.
    JovSolid* third = nullptr;
    // ASSERT rather than EXPECT, because third stays null when the creation throws and the next
    // line would read through it.
    ASSERT_NO_THROW(third = assembly->CreateNewSolid(box));
    EXPECT_EQ(third->GetName(), "Box_2");
    // Surrounding blanks and case don't count: this name comes down to box_0 and meets Box_0. The
    // next one is empty once trimmed, which is refused too.
    EXPECT_FALSE(assembly->IsValidSolidName("  box_0\t"));
    EXPECT_FALSE(assembly->IsValidSolidName(" \t "));
    EXPECT_TRUE(assembly->IsValidSolidName("Box_3"));
}

TEST(Assembly, RefusedSolidNameLeavesNothingBehind)
{
    JovFactory factory;
    BoxShape* box = AddBox(factory, "Box");
    JovAssembly* assembly = factory.CreateNewAssembly();
    assembly->CreateNewSolid(box, "Box_0", Steps(1));
    RecordingAssemblyListener listener;
    assembly->AttachListener(&listener);
    // The first name differs from Box_0 only in case, and the other two are empty after trimming,
    // so one message covers both reasons.
    for (const char* name : {"box_0", "", " \t"})
    {
        SCOPED_TRACE(name);
        try
        {
            assembly->CreateNewSolid(box, name, Steps(1));
            ADD_FAILURE() << "no exception";
        }
        catch (const std::exception& e)
        {
            EXPECT_STREQ(e.what(), "Can not set invalid solid name");
        }
    }
    EXPECT_EQ(assembly->GetSolids().size(), 1u);
    EXPECT_TRUE(listener.events.empty());
    // Only the listed solid may remain among the shape's dependents.
    EXPECT_TRUE(box->IsADependancyOf(assembly->GetSolids().front()));
    // HasChildrens tells only whether there is a dependent at all, so the one legitimate solid has
    // to be taken out before a leftover can show.
    box->RemoveChild(assembly->GetSolids().front());
    EXPECT_FALSE(box->HasChildrens()) << "a refused solid is still among the shape's dependents";
    // Ties the listed solid to its shape again, so the design is whole before the factory is
    // destroyed.
    box->AddChild(assembly->GetSolids().front());
    assembly->DetachListener(&listener);
}

TEST(Assembly, StepCountsAndTimes)
{
    JovFactory factory;
    JovAssembly* assembly = factory.CreateNewAssembly();
    assembly->CreateNewSolid(AddBox(factory, "Box"), "Box_0", Steps(5));
    // Five steps lie at times 0, 0.25, 0.5, 0.75 and 1. Both ends of the range count, so 0.5 to
    // 1.0 holds three.
    EXPECT_EQ(assembly->GetNoAnimationSteps(0.0, 1.0), 5u);
    EXPECT_EQ(assembly->GetNoAnimationSteps(0.5, 1.0), 3u);
    // Step / 4 up to step 4, then 1.0 for each step past the last. Quarters are exact in binary,
    // so comparing with EXPECT_EQ works.
    const double times[] = {0.0, 0.25, 0.5, 0.75, 1.0, 1.0, 1.0};
    for (unsigned int step = 0; step < 7; ++step)
        EXPECT_EQ(assembly->GetTimeAtStep(step), times[step]) << step;
}

TEST(Assembly, LookPositionsStaySortedOnePerStep)
{
    JovFactory factory;
    JovAssembly* assembly = factory.CreateNewAssembly();
    JovLookPosition view;
    // Added out of order so that the sorted result below can't come from the order of the calls.
    for (int step : {3, 1, 2})
        assembly->AddLookPosition(step, view);
    view.width = 42.0;
    // Step 2 already has an entry, so this call replaces it: there are still three entries, and
    // the one for step 2 has the new width.
    assembly->AddLookPosition(2, view);
    const auto entries = assembly->GetLookPositions();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, 1);
    EXPECT_EQ(entries[1].first, 2);
    EXPECT_EQ(entries[1].second.width, 42.0);
    EXPECT_EQ(entries[2].first, 3);
    // Removing a step that has no entry changes nothing.
    assembly->RemoveLookPosition(7);
    EXPECT_EQ(assembly->GetLookPositions().size(), 3u);

    assembly->CreateNewSolid(AddBox(factory, "Box"), "Box_0", Steps(4));
    // The four steps of the new solid decide the number of entries. Step 0 had none before and
    // gets one, and steps 1 to 3 aren't doubled.
    assembly->SetAllLookPositions(view);
    const auto all = assembly->GetLookPositions();
    ASSERT_EQ(all.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(all[i].first, i);
}

TEST(Assembly, ThrowingListenerIsLoggedAndTheOthersStillHear)
{
    struct Throwing : RecordingAssemblyListener
    {
        void OnSolidAdded(JovAssembly*, JovSolid*) override { throw std::runtime_error("view is gone"); }
    };
    JovFactory factory;
    JovAssembly* assembly = factory.CreateNewAssembly();
    Throwing bad;
    RecordingAssemblyListener good;
    // The throwing listener is attached first, so the other one is reached only if the exception
    // is caught around each single call.
    assembly->AttachListener(&bad);
    assembly->AttachListener(&good);
    // Attached a second time to show that a listener still hears each event once.
    assembly->AttachListener(&good);
    TestSupport::CapturingAppender log;
    assembly->CreateNewSolid(AddBox(factory, "Box"));
    EXPECT_EQ(good.events, std::vector<std::string>{"SolidAdded(Box_0)"});
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "JovEntities::JovAssembly::NotifySolidAdded", "view is gone"));
    assembly->DetachListener(&bad);
    assembly->DetachListener(&good);
}

// A listener of several assemblies hears each solid with the assembly that lists it, on its
// creation and on its removal.
TEST(Assembly, SolidNoticesComeWithTheAssemblyThatListsTheSolid)
{
    JovFactory factory;
    BoxShape* box = AddBox(factory, "Box");
    JovAssembly* first = factory.CreateNewAssembly();
    JovAssembly* second = factory.CreateNewAssembly();
    RecordingAssemblyListener heard;
    first->AttachListener(&heard);
    second->AttachListener(&heard);
    JovSolid* a = first->CreateNewSolid(box);
    JovSolid* b = second->CreateNewSolid(box);
    JovSolid* c = first->CreateNewSolid(box);
    second->RemoveSolid(b);
    first->RemoveSolid(a);
    first->RemoveSolid(c);
    // The first three tellers belong to the creations of a, b and c, the last three to the
    // removals of b, a and c.
    EXPECT_EQ(heard.tellers, (std::vector<JovAssembly*>{first, second, first, second, first, first}));
    first->DetachListener(&heard);
    second->DetachListener(&heard);
}

// The step count follows every edit of the solids' positions, through the assembly's step
// operations or on one solid, and every solid added or removed; each step is checked against a
// count over the solids. Another assembly's count is left alone.
TEST(Assembly, StepCountFollowsEveryChangeOfTheSolidsPositions)
{
    JovFactory factory;
    BoxShape* box = AddBox(factory, "Box");
    JovAssembly* other = factory.CreateNewAssembly();
    // Three steps that no row below may change; the last check of each row reads this count again.
    other->CreateNewSolid(box, "Other", Steps(3));
    JovAssembly* scene = factory.CreateNewAssembly();
    // The rows fill these in when they run. The lambdas capture them by reference, so a row that
    // uses a solid must come after the one that creates it.
    JovSolid* a = nullptr;
    JovSolid* b = nullptr;
    JovSolid* c = nullptr;
    struct Case
    {
        const char* edit;
        std::function<void()> run;
        unsigned int steps;
    };
    // The rows build on one another, and the count is that of the longest solid at that moment.
    // Once b is cut to one position, a leads with 2. The added step takes a to 3 and c to 4,
    // mirroring takes a from 3 to 5, and one more copy makes 6. After a step is removed and
    // another inserted a is back at 6, and without a the longest left is c with 4.
    const std::vector<Case> cases = {
        {"empty", [] {}, 1},
        {"a with 2", [&] { a = scene->CreateNewSolid(box, "A", Steps(2)); }, 2},
        {"b with 5", [&] { b = scene->CreateNewSolid(box, "B", Steps(5)); }, 5},
        {"c with none", [&] { c = scene->CreateNewSolid(box, "C", {}); }, 5},
        {"b loses one", [&] { b->RemovePosition(0); }, 4},
        {"b set to 1", [&] { b->SetPositions(Steps(1)); }, 2},
        {"a insert after its end refused", [&] { a->InsertPositionAfter(2); }, 2},
        {"c insert after 0 on none", [&] { c->InsertPositionAfter(0); }, 2},
        {"c insert before 1", [&] { c->InsertPositionBefore(1); }, 3},
        {"step added", [&] { scene->AddNewStep(); }, 4},
        {"a mirrored", [&] { a->InsertSymetricStepPositions(); }, 5},
        {"a one more copied", [&] { a->AddPosition(); }, 6},
        {"b one more placed", [&] { b->AddPosition(JovPosition()); }, 6},
        {"step removed", [&] { scene->RemoveStep(0); }, 5},
        {"step inserted", [&] { scene->InsertStepBefore(1); }, 6},
        {"the longest removed", [&] { scene->RemoveSolid(a); }, 4},
        {"new solid in the count", [&] { scene->CreateNewSolid(box); }, 4},
        {"the rest removed",
         [&] {
             // The loop walks a copy, because RemoveSolid takes entries out of the assembly's own
             // list.
             const std::vector<JovSolid*> rest = scene->GetSolids();
             for (JovSolid* solid : rest)
                 scene->RemoveSolid(solid);
         },
         1},
    };
    for (const Case& step : cases)
    {
        SCOPED_TRACE(step.edit);
        step.run();
        // Starts at 1, since an assembly without solids still counts one step. The cast below
        // gives std::max two arguments of the same type.
        unsigned int counted = 1;
        for (const JovSolid* solid : scene->GetSolids())
            counted = std::max(counted, static_cast<unsigned int>(solid->GetNoPositions()));
        EXPECT_EQ(counted, step.steps);
        EXPECT_EQ(scene->GetNoAnimationSteps(), step.steps);
        // The highest step is an index from 0, so it is one less than the count.
        EXPECT_EQ(scene->GetMaxStep(), static_cast<int>(step.steps) - 1);
        EXPECT_EQ(other->GetNoAnimationSteps(), 3u);
    }
}
