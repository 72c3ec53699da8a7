/*
 * Drives the factory base through CountingFactory, which counts notifications, and reads the
 * contents back through recording visitors. Pens, groups and layers are created on demand, and
 * entity ids only move forward. A visit calls Initialize, Process for the entities the filter lets
 * through, ProcessAssembly and at last Finish; an exception in Process or ProcessAssembly does not
 * stop the rest. Removal comes in two forms: Remove marks an entity and keeps it listed, whereas
 * RemoveActually takes it off the list and leaves it to the caller, who can add it again or delete
 * it.
 */
#include "FactoryTestKinds.h"

#include <JovFactory/JovArc.h>
#include <JovFactory/JovConditionCode.h>
#include <JovFactory/JovFactoryVisitor.h>
#include <JovFactory/JovFactoryVisitorConst.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovLogListener.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>

#include <TestSupport/CapturingAppender.h>
#include <TestSupport/MemoryImageStore.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace JovEntities;
using FactoryTests::CountingFactory;
using FactoryTests::TestShape;

namespace
{
// Records the calls it gets; throws for the entities whose id is listed.
class RecordingVisitor : public JovFactoryVisitor
{
public:
    void Initialize(JovFactoryBase*) override { calls.push_back("Initialize"); }
    bool Process(JovEntity* entity) override
    {
        // Records before throwing, so the call list also shows the entity that failed.
        calls.push_back("Process " + std::to_string(entity->GetId()));
        if (entity->GetId() == throwStandardFor)
            throw std::runtime_error("bad entity");
        // An int is no std::exception, so it takes the visit's path for unknown exceptions, which
        // has no message text to report.
        if (entity->GetId() == throwOtherFor)
            throw 42;
        return true;
    }
    bool ProcessAssembly(JovAssembly*) override
    {
        calls.push_back("ProcessAssembly");
        if (throwInAssembly)
            throw std::logic_error("bad assembly");
        return true;
    }
    void Finish() override { calls.push_back("Finish"); }

    std::vector<std::string> calls;
    unsigned int throwStandardFor = 0;
    unsigned int throwOtherFor = 0;
    bool throwInAssembly = false;
};

class RecordingConstVisitor : public JovFactoryVisitorConst
{
public:
    using JovFactoryVisitorConst::JovFactoryVisitorConst;
    void Initialize(const JovFactoryBase*) override {}
    bool Process(const JovEntity* entity) override
    {
        visited.push_back(entity->GetId());
        if (entity->GetId() == 2)
            throw std::runtime_error("const failure");
        return true;
    }
    void Finish() override { finished = true; }
    std::vector<unsigned int> visited;
    bool finished = false;
};

// Keeps the function and the message but drops file and line, so moving code in the factory does
// not break the expectations.
class ErrorListener : public JovLogListener
{
public:
    void writeError(const std::string&, const long&, const std::string& function, const std::string& message) override
    {
        errors.push_back(function + ": " + message);
    }
    std::vector<std::string> errors;
};

class CountedStore : public TestSupport::MemoryImageStore
{
public:
    // Counts itself in an outside variable, which has to outlive the store because the destructor
    // writes to it.
    explicit CountedStore(int& alive) : _alive(alive) { ++_alive; }
    ~CountedStore() override { --_alive; }

private:
    int& _alive;
};

// On a fresh factory these get the ids 1, 2 and 3, which the tests rely on.
void AddThreeSegments(JovFactoryBase& factory)
{
    for (int i = 0; i < 3; ++i)
        factory.CreateNewSegment(1, nullptr, Point_2(i, 0), Point_2(i, 1));
}
} // namespace

TEST(JovFactoryBase, IdCountersStartAndNeverRestart)
{
    CountingFactory factory;
    // Asking for an id uses it up: this call takes 1, so the first segment gets 2. Clear empties
    // the drawing but leaves the counter alone, so the next segment gets 3 and no id comes back.
    EXPECT_EQ(factory.GetNewEntityId(), 1u);
    EXPECT_EQ(factory.GetNewTypeId(), 1u);
    EXPECT_EQ(factory.GetNewGroupId(), 0);
    EXPECT_EQ(factory.GetNewLayerId(), 0u);
    JovSegment* s = factory.CreateNewSegment(1, nullptr, Point_2(0, 0), Point_2(1, 1));
    EXPECT_EQ(s->GetId(), 2u);
    factory.Clear();
    EXPECT_EQ(factory.CreateNewSegment(1, nullptr, Point_2(0, 0), Point_2(1, 1))->GetId(), 3u);
}

TEST(JovFactoryBase, CreationAppendsAndNotifiesOnce)
{
    CountingFactory factory;
    const JovGroup* group = factory.CreateNewGroup("g");
    JovArc* arc = factory.CreateNewArc(6, group, Point_2(1, 1), 5.0, 10.0, 80.0);
    EXPECT_EQ(factory.modifications, 1);
    EXPECT_EQ(arc->GetGroup(), group);
    EXPECT_EQ(arc->GetPen()->GetCode(), 6);
    EXPECT_EQ(arc->Radius(), 5.0);
    // Built from a centre and two points: (0, 1) lies at 90 degrees and (1, 0) at 0. The end is
    // reported as 360 so that it stays above the start, giving a sweep of 270.
    JovArc* three = factory.CreateNewArc(1, nullptr, Point_2(0, 0), Point_2(0, 1), Point_2(1, 0));
    EXPECT_DOUBLE_EQ(three->Angle0(), 90.0);
    EXPECT_DOUBLE_EQ(three->Angle1(), 360.0);
    EXPECT_EQ(factory.modifications, 2);
    EXPECT_EQ(factory.EntityCount(), 2u);
}

TEST(JovFactoryBase, PensAreCreatedOnceNamedAndSorted)
{
    CountingFactory factory;
    // The pens are asked for in the order 6, 1, 3, 2 and expected back by rising code. A lookup
    // that creates a pen doesn't count as a modification.
    JovPen* crease = factory.GetPenByCode(6);
    EXPECT_EQ(factory.GetPenByCode(6), crease);
    factory.GetPenByCode(1);
    factory.GetPenByCode(3);
    factory.GetPenByCode(2);
    const std::vector<const JovPen*> pens = factory.GetPens();
    ASSERT_EQ(pens.size(), 4u);
    const char* names[] = {"Cut", "Other", "Cotation", "Crease"};
    const unsigned char codes[] = {1, 2, 3, 6};
    for (size_t i = 0; i < pens.size(); ++i)
    {
        EXPECT_EQ(pens[i]->GetCode(), codes[i]);
        EXPECT_EQ(pens[i]->GetName(), names[i]);
    }
    EXPECT_EQ(pens[1]->GetColor(), 65280u);
    EXPECT_EQ(factory.modifications, 0);
}

TEST(JovFactoryBase, DefaultGroupAndLayerNames)
{
    CountingFactory factory;
    // A lookup by an unknown id creates the group or layer with a default name and notifies once.
    EXPECT_EQ(factory.GetGroupById(5)->GetName(), "Grp 5");
    EXPECT_EQ(factory.groupsLayers, 1);
    // The id is a plain char. Where char is signed, 200 becomes 200 - 256 = -56, and the name
    // shows that value.
    EXPECT_EQ(factory.GetGroupById(static_cast<char>(200))->GetName(), "Grp -56");
    EXPECT_EQ(factory.GetLayerById(1)->GetName(), "20");
    EXPECT_EQ(factory.GetLayerById(0)->GetName(), "10");
    EXPECT_EQ(factory.GetLayerById(200)->GetName(), "10");
    // This lookup finds the layer created one line up. Two groups and three layers were therefore
    // created in all, which makes the 5 notifications below.
    EXPECT_EQ(factory.GetLayerById(200)->GetId(), 200);
    EXPECT_EQ(factory.GetLayers().size(), 3u);
    EXPECT_EQ(factory.groupsLayers, 5);
}

TEST(JovFactoryBase, GroupAndLayerIdsNeverCollide)
{
    CountingFactory factory;
    JovGroup* five = factory.CreateNewGroupWithId(5);
    EXPECT_EQ(factory.CreateNewGroupWithId(5), five); // reused, not appended again
    EXPECT_EQ(factory.CreateNewGroupWithId(5, "five"), five);
    EXPECT_EQ(five->GetName(), "five");
    EXPECT_EQ(factory.GetGroups().size(), 1u);

    // Automatic ids skip the ones taken explicitly.
    for (int i = 0; i < 5; ++i)
        factory.CreateNewGroup("auto");
    // The five groups above took 0 to 4, and 5 is in use, so this one gets 6.
    EXPECT_EQ(factory.CreateNewGroup("sixth")->GetId(), 6);

    factory.CreateNewLayerWithId(0, "zero");
    EXPECT_EQ(factory.CreateNewLayer("next")->GetId(), 1);

    // All 256 ids taken: creation fails instead of handing out a duplicate.
    while (factory.GetGroups().size() < 256)
        factory.CreateNewGroup("fill");
    EXPECT_THROW(factory.CreateNewGroup("one too many"), std::runtime_error);
    // Ids above 127 can be negative as char, so the cast to unsigned char turns each into an index
    // from 0 to 255: -56 becomes 200.
    std::vector<int> seen(256, 0);
    for (const JovGroup* g : factory.GetGroups())
        EXPECT_EQ(++seen[static_cast<unsigned char>(g->GetId())], 1);
    while (factory.GetLayers().size() < 256)
        factory.CreateNewLayer("fill");
    EXPECT_THROW(factory.CreateNewLayer("one too many"), std::runtime_error);
}

TEST(JovFactoryBase, NameChecksTrimAndIgnoreCase)
{
    CountingFactory factory;
    const JovGroup* cut = factory.CreateNewGroup("CUT");
    const JovGroup* other = factory.CreateNewGroup("other");
    const JovLayer* layer = factory.CreateNewLayer("CUT");
    // Trimmed and compared without case, this is CUT again. The group passed as second argument is
    // left out of the comparison, so a group may keep its own name when it is renamed.
    EXPECT_FALSE(factory.IsGroupNameAllowed("  cut\t", nullptr));
    EXPECT_FALSE(factory.IsGroupNameAllowed("  cut\t", other));
    EXPECT_TRUE(factory.IsGroupNameAllowed("  cut\t", cut));
    EXPECT_TRUE(factory.IsGroupNameAllowed("crease", nullptr));
    // Nothing is left after trimming, and an empty name is refused even when a group is passed
    // along.
    EXPECT_FALSE(factory.IsGroupNameAllowed(" \t  \t", nullptr));
    EXPECT_FALSE(factory.IsGroupNameAllowed("", cut));
    EXPECT_FALSE(factory.IsLayerNameAllowed("Cut", nullptr));
    // The group called CUT doesn't get in the way: groups and layers are checked apart.
    EXPECT_TRUE(factory.IsLayerNameAllowed("Cut", layer));
}

TEST(JovFactoryBase, LookupsByNameAreExactAndWarn)
{
    // Three lookups miss, Cut, zzz and l, and each leaves one warning however many groups are
    // searched; the hit on cut leaves none. Case matters here, unlike in the name checks above.
    TestSupport::CapturingAppender log;
    CountingFactory factory;
    factory.CreateNewGroup("cut");
    factory.CreateNewGroup("a");
    factory.CreateNewGroup("b");
    factory.CreateNewLayer("L");
    EXPECT_NE(factory.GetGroupByName("cut"), nullptr);
    EXPECT_EQ(factory.GetGroupByName("Cut"), nullptr);
    EXPECT_TRUE(
        log.Contains(nsCLog::WARNING, "JovEntities::JovFactoryBase::GetGroupByName", "No group with name = Cut"));
    EXPECT_EQ(factory.GetGroupByName("zzz"), nullptr);
    EXPECT_EQ(factory.GetLayerByName("l"), nullptr);
    EXPECT_TRUE(log.Contains(nsCLog::WARNING, "JovEntities::JovFactoryBase::GetLayerByName", "No layer with name = l"));
    EXPECT_EQ(log.Count(), 3u);
}

TEST(JovFactoryBase, SoftRemovalHidesFromVisitsAndRemoveActuallyHandsOver)
{
    CountingFactory factory;
    AddThreeSegments(factory);
    RecordingVisitor all;
    factory.ProcessVisitor(&all, JovFilter());
    JovSegment* second = nullptr;
    {
        // Find entity 2 through a visit, the way callers reach entities.
        struct Finder : JovFactoryVisitor
        {
            void Initialize(JovFactoryBase*) override {}
            bool Process(JovEntity* e) override
            {
                if (e->GetId() == 2)
                    found = static_cast<JovSegment*>(e);
                return true;
            }
            void Finish() override {}
            JovSegment* found = nullptr;
        } finder;
        factory.ProcessVisitor(&finder, JovFilter());
        second = finder.found;
    }
    ASSERT_NE(second, nullptr);
    // The marked entity is reported and stays in the count of 3, but visits pass it over. The null
    // after it is ignored and adds nothing to removed.
    factory.Remove(second);
    factory.Remove(nullptr);
    EXPECT_TRUE(second->IsDeleted());
    EXPECT_EQ(factory.removed, (std::vector<JovEntity*>{second}));
    EXPECT_EQ(factory.EntityCount(), 3u);
    RecordingVisitor after;
    factory.ProcessVisitor(&after, JovFilter());
    EXPECT_EQ(after.calls, (std::vector<std::string>{"Initialize", "Process 1", "Process 3", "Finish"}));

    // From here on the factory no longer holds the entity, so the test has to delete it at the
    // end. The repeated call comes before that delete, while the pointer is still valid.
    factory.RemoveActually(second);
    EXPECT_EQ(factory.EntityCount(), 2u);
    factory.RemoveActually(second); // no longer listed: unchanged
    EXPECT_EQ(factory.EntityCount(), 2u);
    delete second;
}

// Undo of a creation takes the entity out and redo must put that same object back, or later
// commands holding it would edit something outside the drawing.
TEST(JovFactoryBase, ReAddEntityListsTheSameObjectAgainAndNotifies)
{
    CountingFactory factory;
    AddThreeSegments(factory);
    JovSegment* first = factory.CreateNewSegment(1, nullptr, Point_2(5, 5), Point_2(6, 6));
    factory.RemoveActually(first);
    const int before = factory.modifications;
    factory.ReAddEntity(first);
    EXPECT_EQ(factory.modifications, before + 1);
    EXPECT_EQ(factory.EntityCount(), 4u);
    EXPECT_EQ(first->GetId(), 4u);
    RecordingVisitor visitor;
    factory.ProcessVisitor(&visitor, JovFilter());
    EXPECT_EQ(visitor.calls,
              (std::vector<std::string>{"Initialize", "Process 1", "Process 2", "Process 3", "Process 4", "Finish"}));
    // New ids go on from where they were.
    EXPECT_EQ(factory.CreateNewSegment(1, nullptr, Point_2(0, 0), Point_2(1, 1))->GetId(), 5u);

    // An entity still in the list is refused, and so is null. Neither attempt changes anything:
    // the count stays at 5, and the two notifications come from the one successful return and the
    // new segment.
    EXPECT_THROW(factory.ReAddEntity(first), std::invalid_argument);
    EXPECT_THROW(factory.ReAddEntity(nullptr), std::invalid_argument);
    EXPECT_EQ(factory.EntityCount(), 5u);
    EXPECT_EQ(factory.modifications, before + 2);
}

// The list forms used by undo and redo of a cut: the others keep their order, one notification,
// and an entity still listed is skipped (counted), never listed twice.
TEST(JovFactoryBase, ListsOfEntitiesGoOutAndComeBackInOnePass)
{
    CountingFactory factory;
    AddThreeSegments(factory);
    JovSegment* a = factory.CreateNewSegment(1, nullptr, Point_2(5, 5), Point_2(6, 6));
    JovSegment* b = factory.CreateNewSegment(1, nullptr, Point_2(7, 7), Point_2(8, 8));
    factory.RemoveActually(std::vector<JovEntity*>{b, a});
    EXPECT_EQ(factory.EntityCount(), 3u);
    const int before = factory.modifications;
    EXPECT_EQ(factory.ReAddEntities({a, b}), 0u);
    EXPECT_EQ(factory.modifications, before + 1);
    EXPECT_EQ(factory.EntityCount(), 5u);
    // Both are skipped: a is listed already, and null is counted as well, hence 2. ReAddEntity
    // throws in these cases instead.
    EXPECT_EQ(factory.ReAddEntities({a, nullptr}), 2u);
    EXPECT_EQ(factory.EntityCount(), 5u);
    RecordingVisitor visitor;
    factory.ProcessVisitor(&visitor, JovFilter());
    EXPECT_EQ(visitor.calls, (std::vector<std::string>{"Initialize", "Process 1", "Process 2", "Process 3", "Process 4",
                                                       "Process 5", "Finish"}));
}

TEST(JovFactoryBase, Remove2DEntitiesKeepsTheOthersInOrder)
{
    CountingFactory factory;
    // Segment and arc alternate with shapes, so ids 1 and 3 go while 2 and 4 have to close up in
    // their old order. The shapes draw their ids from the factory's counter to keep the numbering
    // in step.
    factory.CreateNewSegment(1, nullptr, Point_2(0, 0), Point_2(1, 0));
    factory.Adopt(new TestShape(factory.GetNewEntityId(), &factory));
    factory.CreateNewArc(1, nullptr, Point_2(0, 0), 1, 0, 90);
    factory.Adopt(new TestShape(factory.GetNewEntityId(), &factory));
    factory.Remove2DEntities();
    RecordingVisitor visitor;
    factory.ProcessVisitor(&visitor, JovFilter());
    EXPECT_EQ(visitor.calls, (std::vector<std::string>{"Initialize", "Process 2", "Process 4", "Finish"}));
}

TEST(JovFactoryBase, VisitGoesOnAfterAnExceptionForOneEntity)
{
    TestSupport::CapturingAppender log;
    CountingFactory factory;
    AddThreeSegments(factory);
    int assembly = 0;
    // The same address added twice is visited twice. With entity 2 also failing, that makes the
    // three log lines checked below.
    factory.AddAssembly(reinterpret_cast<JovAssembly*>(&assembly));
    factory.AddAssembly(reinterpret_cast<JovAssembly*>(&assembly));

    RecordingVisitor visitor;
    visitor.throwStandardFor = 2;
    visitor.throwInAssembly = true;
    factory.ProcessVisitor(&visitor, JovFilter());
    EXPECT_EQ(visitor.calls, (std::vector<std::string>{"Initialize", "Process 1", "Process 2", "Process 3",
                                                       "ProcessAssembly", "ProcessAssembly", "Finish"}));
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].severity, nsCLog::ERROR);
    EXPECT_EQ(lines[0].function, "JovEntities::JovFactoryBase::ProcessVisitor");
    EXPECT_EQ(lines[0].message, "Exception (JovFactory::ProcessVisitor()): bad entity");
    EXPECT_EQ(lines[1].message, "Exception (JovFactory::ProcessVisitor()): bad assembly");

    log.Clear();
    RecordingVisitor other;
    other.throwOtherFor = 1;
    factory.ProcessVisitor(&other, JovFilter());
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Lines()[0].message, "Unknown exception (JovFactory::ProcessVisitor()) ");
    EXPECT_EQ(other.calls.back(), "Finish");
}

TEST(JovFactoryBase, ConstVisitTellsTheListenerAndGoesOn)
{
    TestSupport::CapturingAppender log;
    CountingFactory factory;
    AddThreeSegments(factory);
    ErrorListener listener;
    RecordingConstVisitor visitor(&listener);
    const JovFactoryBase& constFactory = factory;
    constFactory.ProcessVisitor(&visitor, JovFilter());
    EXPECT_EQ(visitor.visited, (std::vector<unsigned int>{1, 2, 3}));
    EXPECT_TRUE(visitor.finished);
    // The listener gets the bare message and the function name, whereas the log line carries a
    // prefix.
    EXPECT_EQ(listener.errors,
              (std::vector<std::string>{"JovEntities::JovFactoryBase::ProcessVisitor: const failure"}));
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Lines()[0].message, "JovFactory::ProcessVisitor() -> Exception : const failure");
}

TEST(JovFactoryBase, RejectingFilterStillInitializesVisitsAssembliesAndFinishes)
{
    CountingFactory factory;
    AddThreeSegments(factory);
    int assembly = 0;
    factory.AddAssembly(reinterpret_cast<JovAssembly*>(&assembly));
    RecordingVisitor visitor;
    // The condition asks for CODE_BLOCK, so none of the segments reaches Process. The filter
    // doesn't hold back assemblies.
    factory.ProcessVisitor(&visitor, JovFilter(new JovConditionCode(JovEntity::CODE_BLOCK)));
    EXPECT_EQ(visitor.calls, (std::vector<std::string>{"Initialize", "ProcessAssembly", "Finish"}));
}

TEST(JovFactoryBase, OwnsItsImageStoresWithoutLeakingReplacedOnes)
{
    // Declared outside the block, so it is still there when the factory goes and its stores count
    // down.
    int alive = 0;
    {
        CountingFactory factory;
        EXPECT_EQ(factory.GetImageStore(), nullptr);
        CountedStore* first = new CountedStore(alive);
        factory.SetImageStore(first);
        // Setting the same store again must neither free it nor lead to a second delete at the
        // end.
        factory.SetImageStore(first);
        CountedStore* second = new CountedStore(alive);
        factory.SetImageStore(second);
        EXPECT_EQ(factory.GetImageStore(), second);
        EXPECT_EQ(alive, 2); // the replaced store stays usable by whoever still holds it
    }
    EXPECT_EQ(alive, 0);
}

TEST(JovFactoryVisitor, ListenerHelpersForwardOnlyWhenSet)
{
    struct V : JovFactoryVisitor
    {
        void Initialize(JovFactoryBase*) override {}
        bool Process(JovEntity*) override { return true; }
        void Finish() override {}
    } visitor;
    // No listener is set yet, so the message is simply dropped.
    visitor.writeError("f", 1, "fn", "nobody listens");
    ErrorListener listener;
    visitor.setListener(&listener);
    EXPECT_EQ(visitor.getListener(), &listener);
    V copy = visitor;
    copy.writeError("f", 1, "fn", "shared");
    EXPECT_EQ(listener.errors, (std::vector<std::string>{"fn: shared"}));
    // The visitor does not override ProcessAssembly; the inherited one returns true and doesn't
    // need an assembly.
    EXPECT_TRUE(visitor.ProcessAssembly(nullptr));
}
