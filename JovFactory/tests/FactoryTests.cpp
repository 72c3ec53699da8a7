/*
 * Drives a real JovFactory through numbering, naming, placing, deleting, drawing and teardown.
 * Tests build the factory on the stack, fill it through AddBox, CreateNewAssembly or FullDesign,
 * and then compare its state or the log of a recording listener. The factory tells attached
 * listeners of its own destruction, so a listener declared after the factory has to be detached
 * before the test ends. Deleting mostly means flagging: several tests read an entity after its
 * removal and rely on the factory still holding it.
 */
#include "SceneFixture.h"

#include <JovFactory/JovDimension.h>
#include <JovFactory/JovShapeAssembly.h>
#include <JovFactory/JovSegment.h>

#include <TestSupport/CapturingAppender.h>
#include <TestSupport/RecordingGraphics.h>

#include <gtest/gtest.h>

using namespace JovEntities;
using namespace SceneTests;

TEST(Factory, ShapeIdsComeFromTheTypeCounterAndLoadedIdsRaiseIt)
{
    JovFactory factory;
    BoxShape* first = AddBox(factory, "Box");
    EXPECT_EQ(first->GetId(), 1u);
    // Id 40 is handed in as a loaded shape's would be, not drawn from the counter. Adding it has
    // to lift the counter, so the next box gets 41 and not 2; otherwise a later shape could
    // collide with a loaded one.
    factory.AddShape(new BoxShape(40, &factory), 40, false);
    EXPECT_EQ(AddBox(factory, "Lid")->GetId(), 41u);
}

TEST(Factory, CreateSolidPlacesTheShapeOnlyInAnEmptyFirstAssembly)
{
    JovFactory factory;
    RecordingFactoryListener listener;
    factory.AttachListener(&listener);
    auto* box = new BoxShape(factory.GetNewTypeId(), &factory);
    box->SetName("Box");
    // The last argument asks for a solid as well. The factory has no assembly yet, so it makes
    // Assembly 0 first, and that assembly brings a shape of its own bearing the same name. This is
    // why one call reports ShapeAdded twice.
    factory.AddShape(box, 0, true);
    ASSERT_EQ(factory.GetAssemblies().size(), 1u);
    JovAssembly* assembly = factory.GetAssemblies().front();
    EXPECT_EQ(assembly->GetId(), 0u);
    EXPECT_EQ(assembly->GetName(), "Assembly 0");
    ASSERT_NE(assembly->GetShape(), nullptr);
    EXPECT_EQ(assembly->GetShape()->GetName(), "Assembly 0");
    EXPECT_EQ(assembly->GetShape()->GetAssembly(), assembly);
    ASSERT_EQ(assembly->GetSolids().size(), 1u);
    EXPECT_EQ(assembly->GetSolids().front()->GetName(), "Box");
    EXPECT_EQ(assembly->GetSolids().front()->GetPosition(0).GetFoldStatus(), 1.0);
    EXPECT_EQ(listener.Count("AssemblyAdded"), 1u);
    EXPECT_EQ(listener.Count("ShapeAdded"), 2u) << "the box and the assembly's shape";

    // Same request, but the first assembly now holds a solid, so the shape is added without being
    // placed and the count stays at 1.
    factory.AddShape(new BoxShape(factory.GetNewTypeId(), &factory), 0, true);
    EXPECT_EQ(assembly->GetSolids().size(), 1u);
    // The listener is declared after the factory and so dies first; left attached, it would be
    // called by the factory's destructor when already gone.
    factory.DetachListener(&listener);
}

TEST(Factory, AssemblyIdsAndLookups)
{
    JovFactory factory;
    // The ids leave a gap at 2, and the next assembly without a given id fills it instead of
    // continuing at 4.
    for (unsigned int id : {0u, 1u, 3u})
        factory.CreateNewAssembly(id, 0, "");
    EXPECT_EQ(factory.CreateNewAssembly()->GetId(), 2u);
    // The two overloads treat an unknown id differently: the non-const one falls back to the first
    // assembly, or to null when there is none, while the const one throws.
    EXPECT_EQ(factory.GetAssemblyById(7), factory.GetAssemblies().front());
    const JovFactory& constFactory = factory;
    try
    {
        constFactory.GetAssemblyById(7);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "Failed to find assembly 7\n");
    }
    EXPECT_EQ(JovFactory().GetAssemblyById(0), nullptr);
}

TEST(Factory, SuggestedAssemblyNamesAreCaseSensitiveWithSuffixesFromZero)
{
    JovFactory factory;
    JovAssembly* a = factory.CreateNewAssembly(0, 0, "Box");
    JovAssembly* b = factory.CreateNewAssembly(1, 0, "Other");
    // The name is trimmed before it is compared, and the second argument is the assembly asking.
    // "Box" is taken by a, so b is offered Box_0, then Box_1 once Box_0 exists too. For a itself
    // the name is no clash and comes back unchanged.
    EXPECT_EQ(factory.GetSuggestedAssemblyName(" Box\t", b), "Box_0");
    factory.CreateNewAssembly(2, 0, "Box_0");
    EXPECT_EQ(factory.GetSuggestedAssemblyName("Box", b), "Box_1");
    EXPECT_EQ(factory.GetSuggestedAssemblyName("box", b), "box");
    EXPECT_EQ(factory.GetSuggestedAssemblyName("Box", a), "Box");
    EXPECT_THROW(factory.GetSuggestedAssemblyName(" \t", b), std::exception);
    // SetName applies the same rule by itself: Box and Box_0 are both in use here, so b becomes
    // Box_1.
    b->SetName("Box");
    EXPECT_EQ(b->GetName(), "Box_1");
}

TEST(Factory, ValidNamesDropTrailingDigitsAndCountFromOne)
{
    JovFactory factory;
    BoxShape* named = AddBox(factory, "Part12");
    BoxShape* other = AddBox(factory, "Other");
    // A name in use loses its trailing digits and counts up from 1: Part12 becomes the stem Part,
    // then Part1, and Part2 once Part1 is taken. The digits carry no weight, so the result is not
    // Part13. A free name passes through untouched.
    EXPECT_EQ(factory.GetValidName("Part12", other), "Part1");
    EXPECT_EQ(factory.GetValidName("Part12", named), "Part1") << "a name in use is replaced even for its bearer";
    AddBox(factory, "Part1");
    EXPECT_EQ(factory.GetValidName("Part12", other), "Part2");
    EXPECT_EQ(factory.GetValidName("Free", other), "Free");
    // A shape made without a name (an assembly shape) bears the blank name.
    AddBox(factory, "Unnamed")->JovEntities::JovNamedEntity::SetName("");
    // The blank name is now in use and leaves no stem to count on, so "name" serves as the stem.
    // The qualified call above goes straight to the base version of SetName, because a shape's own
    // refuses a blank name.
    EXPECT_EQ(factory.GetValidName("", other), "name1");
}

TEST(Factory, ShapeNamesAreMadeUniqueWithoutCaseAndBlankNamesRefused)
{
    JovFactory factory;
    AddBox(factory, "Box");
    EXPECT_EQ(AddBox(factory, "box")->GetName(), "box_1");
    // After trimming, "Box" clashes with the first box, and Box_1 clashes with box_1 since case is
    // ignored, which leaves Box_2. The spelling asked for is kept, only the suffix is added.
    EXPECT_EQ(AddBox(factory, " Box ")->GetName(), "Box_2");
    // This shape is not handed to the factory, so the test keeps ownership of it.
    auto blank = std::make_unique<BoxShape>(factory.GetNewTypeId(), &factory);
    EXPECT_THROW(blank->SetName("   "), std::invalid_argument);
}

TEST(Factory, DeletingAShapeTakesItsSolidsOutOfTheirAssemblies)
{
    JovFactory factory;
    BoxShape* box = AddBox(factory, "Box");
    JovEntities::JovAssembly* assembly = factory.CreateNewAssembly();
    JovEntities::JovSolid* solid = assembly->CreateNewSolid(box, "Box_0", Steps(1));
    ASSERT_NE(solid, nullptr);
    ASSERT_EQ(assembly->GetSolids().size(), 1u);
    // Deletion has to reach the solids placing the shape: each leaves both its assembly's list and
    // the shape's children. The shape itself is flagged, not freed, so it can still be queried
    // below.
    box->SetDeleted(&factory, true);
    EXPECT_TRUE(box->IsDeleted());
    EXPECT_TRUE(assembly->GetSolids().empty());
    EXPECT_FALSE(box->HasChildrens());
}

TEST(Factory, NamedEntitiesAreFoundByGuidInTheEntityList)
{
    JovFactory factory;
    BoxShape* box = AddBox(factory, "Box");
    ASSERT_FALSE(box->GetGuid().empty());
    EXPECT_EQ(factory.GetNamedEntityByGuid(box->GetGuid()), box);
    EXPECT_EQ(factory.GetNamedEntityByGuid("nope"), nullptr);
}

TEST(Factory, ListenerProtocol)
{
    JovFactory factory;
    std::vector<std::string> log;
    // Both listeners write into one log, which makes the order between them visible.
    RecordingFactoryListener a("A", &log), b("B", &log);
    factory.AttachListener(&a);
    // A second attach is answered with another Attached call but does not list the listener twice:
    // A appears once in each log below, and a single detach is enough to silence it.
    factory.AttachListener(&a);
    EXPECT_EQ(a.Count("Attached"), 2u);
    factory.AttachListener(&b);
    log.clear();
    // Assembly removals go to the listeners in reverse order of attaching, whereas entity removals
    // and modifications further down go in attaching order.
    factory.NotifyAssemblyRemoved(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"BAssemblyRemoved", "AAssemblyRemoved"}));

    log.clear();
    // No assembly has this id, so nothing is removed and nobody is told.
    factory.RemoveAssembly(5);
    EXPECT_TRUE(log.empty());

    log.clear();
    // A throws from its removal callback. The factory has to catch this per listener and log it,
    // so that B still hears of the removal and both still get the modification that follows.
    a.throwOnRemoval = true;
    TestSupport::CapturingAppender capture;
    factory.NotifyEntityRemoved(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"AEntityRemoved", "BEntityRemoved", "AModifications", "BModifications"}));
    EXPECT_TRUE(capture.Contains(nsCLog::ERROR, "JovEntities::JovFactory::NotifyEntityRemoved", "listener failed"));

    factory.DetachListener(&a);
    log.clear();
    factory.NotifyModifications();
    EXPECT_EQ(log, std::vector<std::string>{"BModifications"});
    factory.DetachListener(&b);
}

TEST(Factory, DestructionTellsTheListenersFirst)
{
    // Declared outside the inner block so that it outlives the factory, whose destructor calls it.
    // The log is cleared after attaching, which leaves just what the destructor reports.
    RecordingFactoryListener listener;
    {
        JovFactory factory;
        factory.AttachListener(&listener);
        listener.own.clear();
    }
    EXPECT_EQ(listener.own, std::vector<std::string>{"FactoryDestroyed"});
}

TEST(Factory, CloneOfASegmentAddsNothing)
{
    JovFactory factory;
    JovSegment* segment = factory.CreateNewSegment(1, nullptr, Point_2(0, 0), Point_2(1, 0));
    RecordingFactoryListener listener;
    factory.AttachListener(&listener);
    // Null is the regular answer for a segment, so callers of CreateClone have to expect it.
    EXPECT_EQ(factory.CreateClone(segment), nullptr);
    EXPECT_EQ(listener.Count("ShapeAdded"), 0u);
    factory.DetachListener(&listener);
}

TEST(Factory, DrawShowsSegmentsOfTheFilterAndSkipsDeletedOnes)
{
    JovFactory factory;
    JovSegment* kept = factory.CreateNewSegment(1, nullptr, Point_2(0, 0), Point_2(1, 0));
    JovSegment* removed = factory.CreateNewSegment(1, nullptr, Point_2(0, 0), Point_2(2, 0));
    AddBox(factory, "Box");
    factory.Remove(removed);
    TestSupport::RecordingGraphics renderer;
    factory.Draw(&renderer, JovFilter());
    const size_t all = renderer.Calls().size();
    EXPECT_GT(all, 0u);
    renderer.ClearCalls();
    // Remove only flags the segment and leaves it in the factory, which is why clearing the flag
    // brings it back. The second drawing therefore needs more calls than the first.
    removed->SetDeleted(&factory, false);
    factory.Draw(&renderer, JovFilter());
    EXPECT_GT(renderer.Calls().size(), all);
    renderer.ClearCalls();
    // The negated filter shuts out the segments, and the box adds nothing to this drawing, so no
    // call is made at all.
    factory.Draw(&renderer, !JovFilter::Filter2D);
    EXPECT_TRUE(renderer.Calls().empty());
    (void)kept;
}

// Teardown with solids that place shapes and dimensions that measure solids, in every way a
// design goes: the sanitizer build checks that nothing dangles or leaks.
struct FullDesign
{
    // In a factory without assemblies, scene becomes Assembly 0 with three solids and two
    // dimensions, and nested becomes Assembly 1 with one solid. Tests that compare names or counts
    // rely on this order of creation.
    explicit FullDesign(JovFactory& factory)
    {
        box = AddBox(factory, "Box");
        lid = AddBox(factory, "Lid");
        scene = factory.CreateNewAssembly();
        JovSolid* a = scene->CreateNewSolid(box);
        JovSolid* b = scene->CreateNewSolid(lid);
        Measure(*scene, a, b);
        nested = factory.CreateNewAssembly();
        nested->CreateNewSolid(box);
        // The first assembly also places the second one.
        placed = scene->CreateNewSolid(nested->GetShape());
        // This dimension joins a solid of scene to the one placing nested, so it has to go when
        // nested is removed, although its other end stays.
        Measure(*scene, a, placed);
    }
    BoxShape* box;
    BoxShape* lid;
    JovAssembly* scene;
    JovAssembly* nested;
    JovSolid* placed;
};

TEST(Factory, RemoveAssemblyTakesItsSolidsOffTheShapesAndOutOfOtherAssemblies)
{
    JovFactory factory;
    FullDesign design(factory);
    RecordingAssemblyListener heard;
    design.scene->AttachListener(&heard);
    // Fetched beforehand, because the assembly cannot be asked once it is removed. The shape
    // outlives it, flagged as deleted and with its link to the assembly cut.
    JovShapeAssembly* nestedShape = design.nested->GetShape();
    factory.RemoveAssembly(design.nested->GetId());
    EXPECT_EQ(factory.GetAssemblies().size(), 1u);
    EXPECT_TRUE(nestedShape->IsDeleted());
    EXPECT_EQ(nestedShape->GetAssembly(), nullptr);
    EXPECT_EQ(design.scene->GetSolids().size(), 2u) << "the solid placing the removed assembly went too";
    EXPECT_EQ(design.scene->GetDimensions().size(), 1u);
    EXPECT_EQ(heard.events.front(), "SolidRemoved(Assembly 1_0)");
    EXPECT_EQ(heard.tellers.front(), design.scene) << "told by the assembly that listed the solid";

    factory.RemoveAssembly(design.scene->GetId());
    EXPECT_TRUE(factory.GetAssemblies().empty());
    // The box was placed in both assemblies, so it is free of children only after both removals
    // have detached their solids.
    EXPECT_FALSE(design.box->HasChildrens());
    EXPECT_FALSE(design.lid->HasChildrens());
}

TEST(Factory, ClearAndDestructionTearDownAssembliesBeforeShapes)
{
    JovFactory factory;
    FullDesign first(factory);
    (void)first;
    factory.Clear();
    EXPECT_TRUE(factory.GetAssemblies().empty());
    // Clear also restarts the assembly ids at 0. The second design is left standing on purpose of
    // the test name: the destructor then has a full factory to tear down, not a cleared one.
    EXPECT_EQ(factory.CreateNewAssembly()->GetId(), 0u);
    FullDesign again(factory);
    EXPECT_EQ(again.scene->GetSolids().size(), 3u);
}

// Listeners keep assemblies and shapes: a Clear tells of each while everything stands (an
// assembly's shape still shows its assembly's name), assemblies first, then the entities in their
// order, and never again of one whose removal was told already; then once of groups, layers and
// the modification.
TEST(Factory, ClearTellsOfEachAssemblyAndEntityWhileAllStand)
{
    // The callbacks read the names and the solid counts, so an assembly or entity already partly
    // torn down would show up as a different text in the log.
    struct Witness : RecordingFactoryListener
    {
        void OnAssemblyRemoved(JovFactory*, JovAssembly* assembly) override
        {
            own.push_back("AssemblyRemoved(" + assembly->GetName() + ", " +
                          std::to_string(assembly->GetSolids().size()) + " solids)");
        }
        void OnEntityRemoved(JovFactory*, JovEntity* entity) override
        {
            // Segments are not named entities, so the cast gives null for them and they are logged
            // as 2D.
            const auto* named = dynamic_cast<const JovNamedEntity*>(entity);
            own.push_back("EntityRemoved(" + (named != nullptr ? named->GetName() : std::string("2D")) + ")");
        }
        void OnGroupsLayersModified() override { own.push_back("GroupsLayers"); }
    };
    JovFactory factory;
    FullDesign design(factory);
    factory.CreateNewSegment(1, nullptr, Point_2(0, 0), Point_2(1, 0));
    // Its removal is told before the witness is attached. Two segments exist, yet the log below
    // may hold one 2D entry, because Clear must not report this one again.
    factory.Remove(factory.CreateNewSegment(1, nullptr, Point_2(0, 0), Point_2(0, 1)));
    Witness witness;
    factory.AttachListener(&witness);
    witness.own.clear();

    factory.Clear();
    // Both assemblies still report their full number of solids, so nothing has been taken apart
    // when the first call arrives. Solids and dimensions get no entry of their own.
    EXPECT_EQ(witness.own, (std::vector<std::string>{
                               "AssemblyRemoved(Assembly 0, 3 solids)", "AssemblyRemoved(Assembly 1, 1 solids)",
                               "EntityRemoved(Box)", "EntityRemoved(Lid)", "EntityRemoved(Assembly 0)",
                               "EntityRemoved(Assembly 1)", "EntityRemoved(2D)", "GroupsLayers", "Modifications"}));
    EXPECT_TRUE(factory.GetAssemblies().empty());

    // The listener stays and follows what comes next.
    witness.own.clear();
    AddBox(factory, "Box");
    EXPECT_EQ(witness.Count("ShapeAdded"), 1u);
    factory.DetachListener(&witness);
}
