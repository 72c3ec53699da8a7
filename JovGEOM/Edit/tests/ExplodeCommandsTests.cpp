// The explode commands driven by scripted clicks and answers on a view of one pixel to a unit
// (device y = 300 - world y): what becomes of the picked entity, the pieces added, the counts
// carried from pick to pick, the hand-over of associations; and the explosion of every
// sub-drawing after an import.
#include "InputLoopFixture.h"
#include "PickSettingsScope.h"

#include <Compound/CBddHachure.h>
#include <Compound/CBddQuestionnaire.h>
#include <Compound/CBddSousDessin.h>
#include <Compound/CBddSurfUtile.h>
#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSeg.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Edit/ExplodeCommands.h>
#include <Geometry/MathFunctions.h>
#include <Database/CCurrentSelect.h>
#include <Database/Associations.h>
#include <Database/CurrentBase.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
CBddSeg* Segment(float x1, float y1, float x2, float y2)
{
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
    return new CBddSeg((x1 + x2) / 2, (y1 + y2) / 2, angle, length / 2, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1);
}

class ExplodeCommands : public ::testing::Test, public InputLoopFixture
{
protected:
    ExplodeCommands() { GestBddAttachBase(&base); }
    ~ExplodeCommands() override { GestBddDetachBase(); }
    template <class Entity>
    Entity* Add(Entity* entity)
    {
        base.AddEntity(entity);
        return entity;
    }
    void ClickWorld(float x, float y) { Click(engine.WorldToDeviceX(x), engine.WorldToDeviceY(y)); }
    // The entities added after the first count ones, all shown segments owned by the base.
    int32_t SegmentsAfter(int32_t count)
    {
        for (int32_t k = count + 1; k <= base.GetCount(); ++k)
        {
            CBdd* e = base.GetEntityAt(k);
            EXPECT_EQ(e->GetType(), des99::kTypeSegment);
            EXPECT_EQ(e->GetOwner(), &base);
            EXPECT_EQ(e->IsHidden(), 0);
        }
        return base.GetCount() - count;
    }
    static bool Replaced(const CBdd* e) { return e->IsErased() && e->IsHidden(); }

    CSuperBase base;
    PickSettingsScope pickSettings; // after the base: the selection lets go of its entities first
};

CBddEllipse* Ellipse(float cx, float cy)
{
    return new CBddEllipse(360, 0, 0.5f, cx, cy, 0, 40, 0, CListAsso(), 1, LineTypes::Cut, 0);
}
} // namespace

// The second ellipse takes the count given for the first when its prompt is cancelled; an
// answer below one is asked again.
TEST_F(ExplodeCommands, EllipsesKeepTheCountFromPickToPick)
{
    CBddEllipse* first = Add(Ellipse(100, 150));
    CBddEllipse* second = Add(Ellipse(250, 150));
    prompts.values = {"0", "12"};
    ClickWorld(140, 150);
    ClickWorld(290, 150);
    Key(Qt::Key_Escape);
    EXPECT_EQ(GEclaterEllipse(view.get(), &engine, &base, 80), 1);
    EXPECT_EQ(prompts.valueAsked, 3);
    EXPECT_TRUE(Replaced(first));
    EXPECT_TRUE(Replaced(second));
    EXPECT_EQ(SegmentsAfter(2), 24);
}

TEST_F(ExplodeCommands, CirclesEndOnACancelledCountAndSkipEraseLockedOnes)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> answers;
        bool locked;
        int32_t result;
        int32_t chords;
    };
    const Case cases[] = {
        {"counted", {"6"}, false, 1, 6},
        {"count cancelled", {}, false, 0, 0},
        {"erase-locked", {"6"}, true, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        base.RemoveAll();
        auto* arc = Add(new CBddArc(100, 150, 0, 30, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, 90.0f));
        if (c.locked)
            arc->SetLocks(des99::kLockErase);
        prompts.values = c.answers;
        ClickWorld(130, 150);
        Key(Qt::Key_Escape);
        EXPECT_EQ(GEclaterCercle(view.get(), &engine, &base, 80), c.result);
        EXPECT_EQ(Replaced(arc), c.result == 1);
        EXPECT_EQ(arc->IsHidden(), c.result == 1 ? 1 : 0);
        EXPECT_EQ(SegmentsAfter(1), c.chords);
        QCoreApplication::processEvents(); // what a command ended early left unread
    }
}

// Two hatches in one run: each gives its lines once; a hatch too small at this zoom stops the
// command, the earlier one staying exploded; the candidate count is put back.
TEST_F(ExplodeCommands, HatchesExplodeAtTheZoomUntilOneGivesNoLine)
{
    const auto hatch = [&](float x, float y, float side) {
        CListAsso list;
        for (CBdd* piece : {Add(Segment(x, y, x + side, y)), Add(Segment(x + side, y, x + side, y + side)),
                            Add(Segment(x + side, y + side, x, y + side)), Add(Segment(x, y + side, x, y))})
            list.Add(1, piece);
        return Add(new CBddHachure(1, 5, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0, list, 0, LineTypes::Dimension, 0));
    };
    CBddHachure* big = hatch(20, 20, 100);
    CBddHachure* wide = hatch(150, 20, 60);
    CBddHachure* small = hatch(250, 20, 9);
    const int32_t before = base.GetCount();
    ClickWorld(20, 70);
    ClickWorld(150, 50);
    ClickWorld(250, 25);
    EXPECT_EQ(GEclaterHachure(view.get(), &engine, &base), 1);
    EXPECT_TRUE(Replaced(big));
    EXPECT_TRUE(Replaced(wide));
    EXPECT_FALSE(small->IsErased());
    EXPECT_EQ(small->IsHidden(), 0);
    // 2 * 5 pixels of a unit each: 9 and 5 lines.
    EXPECT_EQ(SegmentsAfter(before), 9 + 5);
    EXPECT_EQ(CurSel.GetListOption(), 5);
    QCoreApplication::processEvents();
}

// The copies of the contents take over the mutual associations, also with the drawing; a one-way
// link still points inside; title-block texts and useful surfaces are not copied; the copy of a
// questionnaire has the opposite flags.
TEST_F(ExplodeCommands, SubDrawingContentsReplaceIt)
{
    auto* contents = new CSuperBase;
    CBdd* s1 = Segment(100, 100, 200, 100);
    CBdd* s2 = Segment(200, 100, 200, 200);
    CBdd* s3 = Segment(100, 200, 200, 200);
    auto* questionnaire = new CBddQuestionnaire;
    questionnaire->SetHidden(1);
    for (CBdd* e : std::vector<CBdd*>{s1, s2, s3})
        contents->AddEntity(e);
    contents->AddEntity(
        new CBddTextCartouche(150, 150, 0, 5, 0, CListAsso(), 1, LineTypes::Text, 0, 0, 0, 0, "T", "", 0, 0));
    contents->AddEntity(new CBddSurfUtile(150, 150, 20, 20, 0, CListAsso(), 1, LineTypes::Cut, 0));
    contents->AddEntity(questionnaire);
    GestBddAddAssociation(s2, 2, s1);
    GestBddAddAssociation(s1, 1, s2);
    GestBddAddAssociation(s1, 4, s3); // one way
    CBdd* outside = Add(Segment(300, 50, 300, 250));
    GestBddAddAssociation(s2, 2, outside);
    GestBddAddAssociation(outside, 1, s2);
    auto* subDrawing = Add(new CBddSousDessin(0, 0, 0, 1, 1, "part.des", contents, 0, CListAsso(), 0, 1, 0));

    ClickWorld(150, 100);
    Key(Qt::Key_Escape);
    EXPECT_EQ(GEclaterSsDessin(view.get(), &engine, &base), 1);
    EXPECT_TRUE(Replaced(subDrawing));
    ASSERT_EQ(base.GetCount(), 2 + 4);
    CBdd* k1 = base.GetEntityAt(3);
    CBdd* k2 = base.GetEntityAt(4);
    CBdd* k3 = base.GetEntityAt(5);
    CBdd* kq = base.GetEntityAt(6);
    EXPECT_EQ(k1->GetType(), des99::kTypeSegment);
    EXPECT_EQ(kq->GetType(), des99::kTypeQuestionnaire);
    const auto links = [](CBdd* e) {
        std::vector<std::pair<int, CBdd*>> out;
        CListAsso& list = e->GetAssoList();
        for (int32_t k = 1; k <= list.GetCount(); ++k)
            out.emplace_back(list.GetKindAt(k), list.GetTargetAt(k));
        return out;
    };
    using Links = std::vector<std::pair<int, CBdd*>>;
    EXPECT_EQ(links(k1), (Links{{2, k2}}));
    EXPECT_EQ(links(k2), (Links{{1, k1}, {1, outside}}));
    EXPECT_EQ(links(k3), (Links{{4, s1}}));
    EXPECT_EQ(links(outside), (Links{{2, k2}}));
    EXPECT_EQ(kq->IsErased(), 1);
    EXPECT_EQ(kq->IsHidden(), 0);
    EXPECT_EQ(questionnaire->IsHidden(), 1);
}

// A content that cannot be copied keeps the sub-drawing whole, with a trace line.
TEST_F(ExplodeCommands, SubDrawingWithAnUncopyableContentIsKept)
{
    TestSupport::TraceFile trace;
    auto* contents = new CSuperBase;
    contents->AddEntity(Segment(100, 100, 200, 100));
    contents->AddEntity(new CBdd(777));
    auto* subDrawing = Add(new CBddSousDessin(0, 0, 0, 1, 1, "part.des", contents, 0, CListAsso(), 0, 1, 0));
    ClickWorld(150, 100);
    Key(Qt::Key_Escape);
    EXPECT_EQ(GEclaterSsDessin(view.get(), &engine, &base), 0);
    EXPECT_FALSE(subDrawing->IsErased());
    EXPECT_EQ(subDrawing->IsHidden(), 0);
    EXPECT_EQ(base.GetCount(), 1);
    // The cancelled pick that ends the command traces its own line after it.
    ASSERT_FALSE(trace.Lines().empty());
    EXPECT_EQ(trace.Lines().front(), "1: Dans GEclaterSsDessin type 777 non copie, sous-dessin garde");
}

// Sub-drawings three levels deep, as an import gives them: two calls leave the innermost one a
// sub-drawing. Everything is copied, title-block texts included; the live entities are
// renumbered from 3.
TEST_F(ExplodeCommands, ExplodeAllSubDrawingsGoesOneLevelPerCall)
{
    auto* inner = new CSuperBase;
    inner->AddEntity(Segment(0, 0, 10, 0));
    auto* middle = new CSuperBase;
    middle->AddEntity(Segment(0, 5, 10, 5));
    middle->AddEntity(new CBddSousDessin(0, 0, 0, 1, 1, "c.dxf", inner, 0, CListAsso(), 0, 1, 0));
    auto* outer = new CSuperBase;
    outer->AddEntity(new CBddTextCartouche(0, 0, 0, 5, 0, CListAsso(), 1, LineTypes::Text, 0, 0, 0, 0, "T", "", 0, 0));
    outer->AddEntity(new CBddSousDessin(0, 0, 0, 1, 1, "b.dxf", middle, 0, CListAsso(), 0, 1, 0));
    auto* top = Add(new CBddSousDessin(0, 0, 0, 1, 1, "a.dxf", outer, 0, CListAsso(), 0, 1, 0));
    auto* locked = Add(new CBddSousDessin(0, 0, 0, 1, 1, "d.dxf", new CSuperBase, 0, CListAsso(), 0, 1, 0));
    locked->SetLocks(des99::kLockErase);

    const auto liveSubDrawings = [&] {
        int32_t n = 0;
        for (int32_t k = 1; k <= base.GetCount(); ++k)
            n += base.GetEntityAt(k)->GetType() == des99::kTypeSubDrawing && !base.GetEntityAt(k)->IsErased();
        return n;
    };
    EXPECT_EQ(ExplodeAllSubDrawings(&base), 1);
    EXPECT_TRUE(Replaced(top));
    EXPECT_EQ(base.GetCount(), 4); // the title-block text and the middle level
    EXPECT_EQ(base.GetEntityAt(3)->GetType(), des99::kTypeTitleBlockText);
    EXPECT_EQ(ExplodeAllSubDrawings(nullptr), 1);
    EXPECT_EQ(base.GetCount(), 6);
    EXPECT_EQ(liveSubDrawings(), 2); // the locked one and the innermost level
    EXPECT_EQ(base.GetEntityAt(6)->GetType(), des99::kTypeSubDrawing);
    EXPECT_FALSE(locked->IsErased());
    // Erased entities keep their numbers; the live ones run from 3.
    EXPECT_EQ(locked->GetNumber(), 3);
    EXPECT_EQ(base.GetEntityAt(3)->GetNumber(), 4);
    EXPECT_EQ(base.GetEntityAt(6)->GetNumber(), 6);
    CSuperBase none;
    EXPECT_EQ(ExplodeAllSubDrawings(&none), 0);
}

TEST(ExplodeCommandArguments, MissingArgumentsWriteTheirTraceLines)
{
    TestSupport::TraceFile trace;
    CWnd window;
    CEG engine;
    CSuperBase base;
    std::vector<std::string> expected;
    int line = 0;
    const auto expect = [&](const std::string& text) { expected.push_back(std::to_string(++line) + ": " + text); };
    const struct
    {
        const char* name;
        int32_t (*run)(CWnd*, CEG*, CSuperBase*);
    } commands[] = {
        {"GEclaterSsDessin", GEclaterSsDessin},
        {"GEclaterEllipse", [](CWnd* w, CEG* e, CSuperBase* b) { return GEclaterEllipse(w, e, b, 80); }},
        {"GEclaterCercle", [](CWnd* w, CEG* e, CSuperBase* b) { return GEclaterCercle(w, e, b, 80); }},
        {"GEclaterHachure", GEclaterHachure},
    };
    for (const auto& c : commands)
    {
        EXPECT_EQ(c.run(nullptr, &engine, &base), 0);
        EXPECT_EQ(c.run(&window, nullptr, &base), 0);
        EXPECT_EQ(c.run(&window, &engine, nullptr), 0);
        expect(std::string("Dans ") + c.name + " pCWnd est nul");
        expect(std::string("Dans ") + c.name + " pEG est nul ");
        expect(std::string("Dans ") + c.name + " pSB est nul ");
    }
    EXPECT_EQ(trace.Lines(), expected);
}
