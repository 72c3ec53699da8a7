/*
 * Checks the operations that go over every entity of a drawing: walking, cloning, renumbering,
 * moving the origin, reversing curves, filtering, measuring extents and reading statistics. Apart
 * from the reversal test, which works on local objects, the tests share the built-in base, filled
 * by the fixture with three segments and emptied again after each test. The walk callback reports
 * through two file-level variables, which the fixture resets before each test. Failures are
 * observed twice, as a return value of 0 and as the last lines of the trace file, so the order of
 * the failing calls matters where several lines are compared.
 */
#include <Compound/EntityWalk.h>

#include <Compound/CBddNurbs.h>
#include <Compound/CBddPose.h>
#include <Compound/CBddQuestionnaire.h>
#include <Compound/CBddSousDessin.h>
#include <Compound/CBddSurfUtile.h>
#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddPoint.h>
#include <Database/CCA.h>
#include <Output/CEG.h>
#include <Compound/PoseModel.h>
#include <TestSupport/DynamicType.h>
#include <TestSupport/RecordingDC.h>
#include <TestSupport/StatusRecorder.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Database/CurrentBase.h>
#include <TestSupport/TraceFile.h>

#include "DatabaseFixtures.h"
#include "NativeDrawingFixture.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

namespace
{
// Entities in the order the callback received them. The callback is a plain function without a
// context argument, so its results have to live at file level.
std::vector<CBdd*> visited;
// Number of visits after which the callback asks the walk to stop. 0 means no stop, since the
// count is at least 1 when it is compared.
int32_t stopAfter = 0;

// Grows the base during the walk on purpose: a walk that read the entity count again at each step
// would meet the new points and never finish.
int32_t Visit(CBdd* entity)
{
    visited.push_back(entity);
    // A callback may add entities (putting the cursor back); the walk does not visit them.
    const int32_t key = BuiltInBase().GetCurrentKey();
    BuiltInBase().AddEntity(new CBddPoint);
    BuiltInBase().GoTo(key);
    // 0 stops the walk and 1 lets it go on. With stopAfter at 2, the first visit returns 1 and the
    // second returns 0.
    return static_cast<int32_t>(visited.size()) == stopAfter ? 0 : 1;
}

class EntityWalk : public ProgramProfileTest
{
protected:
    EntityWalk()
    {
        // Keys start at 1, so entities[i] has key i + 1.
        for (int32_t i = 0; i < 3; ++i)
        {
            auto* e = new CBddSeg;
            e->SetX(static_cast<float>(i));
            entities.push_back(e);
            BuiltInBase().AddEntity(e);
        }
        // The entity with key 2 is hidden, which is what tells the two walks apart.
        entities[1]->SetHidden(1);
        visited.clear();
        stopAfter = 0;
    }
    ~EntityWalk() override
    {
        // Some tests set bBaseAttache to 1 with no DocBase behind it. Both are cleared so that the
        // next test works on the built-in base again, and that base is emptied because the tests
        // share it.
        DocBase = nullptr;
        bBaseAttache = 0;
        BuiltInBase().RemoveAll();
    }
    std::vector<CBdd*> entities;
    TestSupport::TraceFile trace;
};
} // namespace

// GestBddParcourtBase leaves out hidden entities, while GestBddParcourtToutBase takes them too.
// Both return 1 for a walk that reached its end and 0 for one that was stopped, had nothing to
// visit or had no base.
TEST_F(EntityWalk, WalksVisitInKeyOrderAndRestoreTheCursor)
{
    // The hidden segment counts as well.
    EXPECT_EQ(GestBddPel(), 3);
    BuiltInBase().GoTo(2);
    EXPECT_EQ(GestBddParcourtBase(Visit), 1);
    // Two visits added two points, so the base now holds five entities, yet only the two visible
    // segments it held at the start were visited.
    EXPECT_EQ(visited, (std::vector<CBdd*>{entities[0], entities[2]}));
    EXPECT_EQ(BuiltInBase().GetCurrentKey(), 2);

    visited.clear();
    stopAfter = 2;
    EXPECT_EQ(GestBddParcourtToutBase(Visit), 0);
    // The second visit is the hidden segment, so the stop falls on key 2 and the third segment is
    // not reached.
    EXPECT_EQ(visited, (std::vector<CBdd*>{entities[0], entities[1]}));

    BuiltInBase().RemoveAll();
    EXPECT_EQ(GestBddParcourtToutBase(Visit), 0);
    EXPECT_EQ(GestBddPel(), 0);

    // Attached but missing: each says so and does nothing.
    bBaseAttache = 1;
    // bBaseAttache announces an attached base while DocBase is null. The built-in base must not be
    // used in its place.
    EXPECT_EQ(GestBddPel(), 0);
    EXPECT_EQ(GestBddParcourtBase(Visit), 0);
    EXPECT_EQ(GestBddParcourtToutBase(Visit), 0);
    const std::vector<std::string> lines = trace.Lines();
    ASSERT_GE(lines.size(), 3u);
    // The three failing calls write one line each, so the line of GestBddPel is third from the
    // end. The text is searched for within the line because a prefix comes before it.
    EXPECT_NE(lines[lines.size() - 3].find("Echec dans GestBddPel DocBase est nul"), std::string::npos);
    EXPECT_NE(lines.back().find("Echec dans GestBddParcourtToutBase DocBase est nul"), std::string::npos);
}

// An early stop must put the cursor back just as a complete walk does. The cursor starts at 4 and
// the walk stops on key 3, so a cursor left where the walk ended would show.
TEST_F(EntityWalk, AWalkStoppedAtTheThirdEntityRestoresTheCursor)
{
    for (int32_t i = 0; i < 2; ++i)
        BuiltInBase().AddEntity(new CBddSeg);
    // With key 2 visible again, the third visit is entities[2] and not a later segment.
    entities[1]->SetHidden(0);
    BuiltInBase().GoTo(4);
    stopAfter = 3;
    EXPECT_EQ(GestBddParcourtBase(Visit), 0);
    EXPECT_EQ(visited.size(), 3u);
    EXPECT_EQ(visited[2], entities[2]);
    EXPECT_EQ(BuiltInBase().GetCurrentKey(), 4);
}

// Every code of the table gives its class with the same record; others give none.
TEST_F(EntityWalk, CloneCoversEveryRecordClass)
{
    // The expected count makes this test fail when a record type is added or removed, a reminder
    // to look at the cloning of that type too.
    const std::vector<EntityTypeCode> types = RecordTypes();
    EXPECT_EQ(types.size(), 30u);
    for (EntityTypeCode type : types)
    {
        SCOPED_TRACE(type);
        std::unique_ptr<CBdd> source = SampleEntity(type);
        // A sub-drawing's radius is its scale.
        if (auto* sub = dynamic_cast<CBddSousDessin*>(source.get()))
            sub->SetScale(sub->GetRadius());
        // The caller owns the clone, and the clone belongs to no base.
        std::unique_ptr<CBdd> copy(GestBddCloneEntity(source.get()));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(DynamicType(*copy), DynamicType(*source));
        EXPECT_EQ(copy->GetOwner(), nullptr);
        EXPECT_EQ(Written(*copy), Written(*source));
    }
    // A known code is not enough: this entity carries the segment code but is not a CBddSeg, so it
    // is refused like the unknown code 3 and the null pointer.
    TestEntity wrongClass(nullptr, des99::kTypeSegment);
    TestEntity code3(nullptr, 3);
    EXPECT_EQ(GestBddCloneEntity(&wrongClass), nullptr);
    EXPECT_EQ(GestBddCloneEntity(&code3), nullptr);
    EXPECT_EQ(GestBddCloneEntity(nullptr), nullptr);
}

// Entities 1 and 4 erased, 3 a questionnaire: 2 and 5 get 3 and 4, the others keep theirs.
TEST_F(EntityWalk, RenumberingSkipsErasedEntitiesAndQuestionnaires)
{
    BuiltInBase().RemoveAll();
    std::vector<CBdd*> e = {new CBddSeg, new CBddSeg, new CBddQuestionnaire, new CBddSeg, new CBddSeg};
    for (CBdd* entity : e)
        BuiltInBase().AddEntity(entity);
    // The starting numbers 100 to 104 lie far from those that renumbering gives, so an entity that
    // was passed over can be recognised by its old number.
    for (int32_t i = 0; i < 5; ++i)
        e[i]->SetNumber(100 + i);
    e[0]->SetErased(1, 0);
    e[3]->SetErased(1, 0);
    GestBddRenumber();
    // New numbers start at 3 and advance only when one is given out, so they do not follow the
    // keys: key 2 gets 3 and key 5 gets 4.
    const std::vector<int32_t> expected = {100, 3, 102, 103, 4};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(e[i]->GetNumber(), expected[i]) << i;
}

// After GestBddSetOrigin(10, 20) the old point (10, 20) is the new (0, 0), so plain coordinates
// drop by 10 and 20. A pose needs more, because the coordinates of the model it places shift as
// well.
TEST_F(EntityWalk, OriginMovesEveryEntityAndThePlacedCopiesOfPoses)
{
    BuiltInBase().RemoveAll();
    auto* segment = new CBddSeg(10, 20, 0, 5, 1, CListAsso(), 0, 1, 0, 0, 0);
    // Erased entities have to move too, or they would be in the wrong place if they were brought
    // back.
    segment->SetErased(1, 0);
    BuiltInBase().AddEntity(segment);
    auto* contents = new CSuperBase;
    auto* inner = new CBddSeg(1, 2, 0, 5, 0, CListAsso(), 0, 1, 0, 0, 0);
    auto* useful = new CBddSurfUtile;
    contents->AddEntity(inner);
    contents->AddEntity(useful);
    BuiltInBase().AddEntity(new CBddSousDessin(0, 0, 0, 1, 1, "a.des", contents, 0, CListAsso(), 0, 1, 0));
    // The model point (3, 4) of each pose, placed before and after the move.
    std::vector<CBddPose*> poses;
    for (uint8_t symmetry = 0; symmetry <= 3; ++symmetry)
    {
        auto* pose = new CBddPose(0, 0, 90, 0, 0, CListAsso(), 0, 1, 0, 5, 6, symmetry);
        poses.push_back(pose);
        BuiltInBase().AddEntity(pose);
    }
    // Gives the drawing position of a model point under a pose. Comparing placed points rather
    // than pose positions lets one check serve all four symmetries.
    const auto placed = [](const CBddPose& p, float mx, float my) {
        return PlaceReference(des99::kTypePoint, mx, my, 0, 0, p.GetPositionX(), p.GetPositionY(), p.GetAngle(),
                              p.GetSymmetry());
    };
    std::vector<PlacedReference> before;
    for (CBddPose* p : poses)
        before.push_back(placed(*p, 3, 4));

    GestBddSetOrigin(10, 20);
    EXPECT_EQ(segment->GetX(), 0.0f);
    EXPECT_EQ(segment->GetY(), 0.0f);
    // The contents of a sub-drawing move with the drawing: 1 - 10 and 2 - 20.
    EXPECT_EQ(inner->GetX(), -9.0f);
    EXPECT_EQ(inner->GetY(), -18.0f);
    EXPECT_EQ(useful->GetX(), 0.0f);
    for (std::size_t s = 0; s < poses.size(); ++s)
    {
        SCOPED_TRACE(s);
        // The model point itself becomes (-7, -16). For symmetry 0, the quarter turn placed (3, 4)
        // at (5 - 4, 6 + 3) = (1, 9). The pose then goes to (5 - 30, 6 - 10) = (-25, -4), and the
        // turned point (16, -7) added to it gives (-9, -11), which is (1, 9) less (10, 20).
        const PlacedReference after = placed(*poses[s], 3 - 10, 4 - 20);
        EXPECT_NEAR(after.x, before[s].x - 10, 1e-4);
        EXPECT_NEAR(after.y, before[s].y - 20, 1e-4);
    }
    // A turned pose at the origin: (-10 - 20, -20 + 10).
    auto* turned = new CBddPose(0, 0, 90, 0, 0, CListAsso(), 0, 1, 0, 0, 0, 0);
    BuiltInBase().RemoveAll();
    BuiltInBase().AddEntity(turned);
    GestBddSetOrigin(10, 20);
    EXPECT_NEAR(turned->GetPositionX(), -30.0f, 1e-4);
    EXPECT_NEAR(turned->GetPositionY(), -10.0f, 1e-4);
}

// GestBddInverseSens swaps the start and the end of a curve without changing its shape, and
// returns 1 only if it changed something.
TEST(EntityReversal, ReversesCurvesAndNothingElse)
{
    CBddArc full(0, 0, 30, 5, 0, CListAsso(), 0, 1, 0, 0, 0, 360);
    CBddArc fullClockwise(0, 0, 30, 5, 0, CListAsso(), 0, 1, 0, 0, 0, -360);
    // A full turn in either direction is left as it is, with a result of 0.
    EXPECT_EQ(GestBddInverseSens(&full), 0);
    EXPECT_EQ(GestBddInverseSens(&fullClockwise), 0);
    EXPECT_EQ(full.GetAngle(), 30.0f);
    EXPECT_EQ(full.GetSweepAngle(), 360.0f);

    CBddArc arc(0, 0, 30, 5, 0, CListAsso(), 0, 1, 0, 0, 0, 90);
    EXPECT_EQ(GestBddInverseSens(&arc), 1);
    // The reversed arc starts at the old end, 30 + 90 = 120, and sweeps back by 90. The ellipse
    // below follows the same rule.
    EXPECT_EQ(arc.GetAngle(), 120.0f);
    EXPECT_EQ(arc.GetSweepAngle(), -90.0f);

    CBddEllipse ellipse;
    ellipse.SetStartAngle(30);
    ellipse.SetSweepAngle(90);
    EXPECT_EQ(GestBddInverseSens(&ellipse), 1);
    EXPECT_EQ(ellipse.GetSweepAngle(), -90.0f);
    EXPECT_EQ(ellipse.GetStartAngle(), 120.0f);

    // Length 20: bridges at 0.1 (2 wide) and 0.5 (4 wide) come back at 0.3 and 0.8.
    CBddSeg segment(0, 0, 30, 10, 0, CListAsso(), 0, 1, 0, 0, 0);
    // Each pair is a bridge's position, as a fraction of the length, and its width. Seen from the
    // other end, a bridge starts where it used to end: 1 - 0.1 - 2/20 = 0.8 and 1 - 0.5 - 4/20 =
    // 0.3. The pairs also change places, so that positions still increase.
    const float pairs[4] = {0.1f, 2.0f, 0.5f, 4.0f};
    segment.SetBridges(2, pairs);
    EXPECT_EQ(GestBddInverseSens(&segment), 1);
    EXPECT_EQ(segment.GetAngle(), 210.0f);
    ASSERT_EQ(segment.GetBridgeCount(), 2);
    // In the array read back the pairs begin at index 1, unlike in the array passed to SetBridges.
    EXPECT_NEAR(segment.GetBridges()[1], 0.3f, 1e-6);
    EXPECT_EQ(segment.GetBridges()[2], 4.0f);
    EXPECT_NEAR(segment.GetBridges()[3], 0.8f, 1e-6);
    EXPECT_EQ(segment.GetBridges()[4], 2.0f);
    // Under the angle lock neither the direction nor the bridges change.
    segment.SetLocks(des99::kLockAngle);
    EXPECT_EQ(GestBddInverseSens(&segment), 0);
    EXPECT_NEAR(segment.GetBridges()[1], 0.3f, 1e-6);

    CBddNurbs nurbs;
    // Reversal shows here as half a turn of the angle, and the second one comes back to 0, not
    // 360.
    EXPECT_EQ(GestBddInverseSens(&nurbs), 1);
    EXPECT_EQ(nurbs.GetAngle(), 180.0f);
    EXPECT_EQ(GestBddInverseSens(&nurbs), 1);
    EXPECT_EQ(nurbs.GetAngle(), 0.0f);

    CBddPoint point;
    EXPECT_EQ(GestBddInverseSens(&point), 0);
    EXPECT_EQ(GestBddInverseSens(nullptr), 0);
}

// Erased entities stay hidden whatever the filter; a sub-drawing's contents are filtered, not the
// sub-drawing.
TEST_F(EntityWalk, FilterHidesByExpressionButNeverShowsErasedEntities)
{
    BuiltInBase().RemoveAll();
    auto* layer1 = new CBddSeg(0, 0, 0, 5, 0, CListAsso(), 1, 1, 0, 0, 0);
    auto* layer2 = new CBddSeg(0, 0, 0, 5, 0, CListAsso(), 2, 1, 0, 0, 0);
    auto* erased = new CBddSeg(0, 0, 0, 5, 0, CListAsso(), 1, 1, 0, 0, 0);
    auto* contents = new CSuperBase;
    auto* inner1 = new CBddSeg(0, 0, 0, 5, 0, CListAsso(), 1, 1, 0, 0, 0);
    auto* inner2 = new CBddSeg(0, 0, 0, 5, 0, CListAsso(), 2, 1, 0, 0, 0);
    contents->AddEntity(inner1);
    contents->AddEntity(inner2);
    auto* sub = new CBddSousDessin(0, 0, 0, 1, 1, "a.des", contents, 0, CListAsso(), 2, 1, 0);
    for (CBdd* e : std::initializer_list<CBdd*>{layer1, layer2, erased, sub})
        BuiltInBase().AddEntity(e);
    // Erased and hidden are separate flags, so both are set here. The filter rewrites the hidden
    // flag and has to look at the erased one before showing anything.
    erased->SetErased(1, 0);
    erased->SetHidden(1);
    inner2->SetErased(1, 0);
    inner2->SetHidden(1);

    // The erased segment is on layer 1 and matches this filter, yet it must stay hidden.
    CCA onLayer1(0, CExpression::Layer, CExpression::Equal, 1);
    BddFiltre(&onLayer1);
    EXPECT_EQ(layer1->IsHidden(), 0);
    EXPECT_EQ(layer2->IsHidden(), 1);
    EXPECT_EQ(erased->IsHidden(), 1);
    EXPECT_EQ(sub->IsHidden(), 0);
    EXPECT_EQ(inner1->IsHidden(), 0);

    CCA onLayer2(0, CExpression::Layer, CExpression::Equal, 2);
    BddFiltre(&onLayer2);
    EXPECT_EQ(inner1->IsHidden(), 1);
    EXPECT_EQ(inner2->IsHidden(), 1);
    EXPECT_EQ(sub->IsHidden(), 0);

    // A CCA without a condition accepts everything. It shows again what the earlier filters hid,
    // so a filter sets the flag both ways instead of only hiding more.
    const CCA everything;
    BddFiltre(&everything);
    EXPECT_EQ(layer2->IsHidden(), 0);
    EXPECT_EQ(inner1->IsHidden(), 0);
    EXPECT_EQ(erased->IsHidden(), 1);
    EXPECT_EQ(inner2->IsHidden(), 1);

    BddFiltre(nullptr);
    EXPECT_EQ(trace.Lines().back().substr(trace.Lines().back().find(": ") + 2), "Dans BddFiltre pCCA est nul");
}

namespace
{
// A window that hands out its own recording context, so that a test can read what was drawn and
// count the releases.
class DrawingWindow : public CWnd
{
public:
    CDC* GetDC() override { return &dc; }
    void ReleaseDC(CDC*) override { ++released; }
    TestSupport::RecordingDC dc;
    int released = 0;
};

// Returns the message of a trace line, which starts after the first colon and space.
std::string TraceText(const std::string& line) { return line.substr(line.find(": ") + 2); }
} // namespace

// Both functions measure the drawing, but only BddRectExInscrit draws the result and reports it in
// the status bar.
TEST_F(EntityWalk, ExtentsAndTheCircumscribedRectangle)
{
    CEG engine;
    engine.SetDeviceSize(1000, 1000, 1000.0f);
    DrawingWindow window;
    TestSupport::StatusRecorder status;
    BuiltInBase().RemoveAll();

    // These values would show a write: on an empty base the box is left as it was.
    float box[4] = {1, 2, 3, 4};
    GestBddMinMaxBox(&engine, box);
    EXPECT_EQ(box[0], 1.0f);
    BddRectExInscrit(&window, &engine);

    // Text does not count towards the enclosing rectangle, so with text alone nothing is reported
    // or drawn.
    BuiltInBase().AddEntity(new CBddText(0, 0, 0, 3, 0, CListAsso(), 0, 12, 0, 0, 0, 0, "only text", "", 400, 0));
    BddRectExInscrit(&window, &engine);
    EXPECT_TRUE(status.Messages().empty());
    EXPECT_TRUE(window.dc.Lines().empty());

    // A segment is given by its centre and half its length: centre x 50 and radius 50 run from 0
    // to 100. The two lie at y 40 and y 0, hence 100 x 40.
    BuiltInBase().AddEntity(new CBddSeg(50, 40, 0, 50, 0, CListAsso(), 0, 1, 0, 0, 0));
    BuiltInBase().AddEntity(new CBddSeg(50, 0, 0, 50, 0, CListAsso(), 0, 1, 0, 0, 0));
    GestBddMinMaxBox(&engine, box);
    EXPECT_EQ(box[0], 0.0f);
    EXPECT_EQ(box[2], 100.0f);
    BddRectExInscrit(&window, &engine);
    ASSERT_EQ(status.Messages().size(), 1u);
    EXPECT_EQ(status.Messages()[0], " Enclosing rectangle (X x Y) 100.000 x  40.000");
    EXPECT_EQ(window.dc.Lines().size(), 4u);
    // One release after three calls: the two that had nothing to draw released no context.
    EXPECT_EQ(window.released, 1);

    GestBddMinMaxBox(nullptr, box);
    // With both arguments null only the engine is reported, because it is checked first.
    BddRectExInscrit(nullptr, nullptr);
    BddRectExInscrit(nullptr, &engine);
    bBaseAttache = 1;
    BddRectExInscrit(&window, &engine);
    GestBddMinMaxBox(&engine, box);
    const std::vector<std::string> lines = trace.Lines();
    ASSERT_GE(lines.size(), 5u);
    const std::vector<std::string> expected = {
        "Dans GestBddMinMaxBox pEG est nul ", "Dans BddRectExInscrit pEG est nul ",
        "Dans BddRectExInscrit pCWnd est nul ", "Echec dans BddRectExInscrit DocBase est nul",
        "Echec dans GestBddMinMaxBox DocBase est nul"};
    // The five failing calls above wrote one line each, so the last five lines are compared in
    // call order.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(TraceText(lines[lines.size() - expected.size() + i]), expected[i]);
}

TEST_F(EntityWalk, StatisticsAndInfoReadTheBuiltInBase)
{
    BDDSTAT stat{};
    BDDINFO info{};
    BuiltInBase().RemoveAll();
    EXPECT_EQ(GestBddStatistiques(&stat), 0);
    EXPECT_EQ(stat.entities, 0);
    EXPECT_EQ(GestBddInfoEntite(1, &info), 0);

    BuiltInBase().AddEntity(new CBddSeg(1, 2, 30, 4, 0, CListAsso(), 3, 5, 2, 0, 0));
    BuiltInBase().AddEntity(new CBddArc);
    BuiltInBase().AddEntity(new CBddSeg);
    BuiltInBase().AddEntity(new CBddPoint);
    // Erased entities still count: the totals below are 4 entities and 2 segments, this one
    // included.
    BuiltInBase().GetEntityAt(3)->SetErased(1, 0);
    EXPECT_EQ(GestBddStatistiques(&stat), 1);
    EXPECT_EQ(stat.entities, 4);
    EXPECT_EQ(stat.segments, 2);
    EXPECT_EQ(stat.arcs, 1);
    EXPECT_EQ(stat.texts, 0);

    ASSERT_EQ(GestBddInfoEntite(1, &info), 1);
    EXPECT_EQ(info.index, 1);
    EXPECT_EQ(info.type, des99::kTypeSegment);
    EXPECT_EQ(info.layer, 3);
    EXPECT_EQ(info.lineType, 5);
    EXPECT_EQ(info.group, 2);
    EXPECT_EQ(info.x, 1.0f);
    EXPECT_EQ(info.angle, 30.0f);
    EXPECT_EQ(info.radius, 4.0f);
    // An index past the end returns 0 and also clears the type left by the previous call, so old
    // data cannot pass for an answer.
    EXPECT_EQ(GestBddInfoEntite(9, &info), 0);
    EXPECT_EQ(info.type, 0);
    EXPECT_EQ(GestBddApresLecture(nullptr, &BuiltInBase()), 1);
}
