// Each undoable 2D command executed, undone and redone on a real factory; the drawing is checked
// after every step as the DXF peer reads it (DXF layer "20" for creases, "10" for the rest), one
// file per group and layer.
#include "Jov3DTestSupport.h"

#include <Jov3D/CommandChangeGrpLayer.h>
#include <Jov3D/CommandChangePenType.h>
#include <Jov3D/CommandConnect.h>
#include <Jov3D/CommandCreateEntity2D.h>
#include <Jov3D/CommandDelete.h>
#include <Jov3D/CommandHistory.h>
#include <Jov3D/CommandModifyArc.h>
#include <Jov3D/CommandEditSegment.h>
#include <Jov3D/CommandModifySegment.h>

#include <JovFactory/JovArc.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryListener.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace JovEntities;

namespace
{
// A cut is written to DXF layer "10" and a crease to "20". A dimension line also goes to "10", so
// the drawing's text alone cannot tell it from a cut.
constexpr unsigned char kCut = JovPen::PENCUT;
constexpr unsigned char kCrease = JovPen::PENFOLD;
constexpr unsigned char kDimension = JovPen::PENCOTATION;

// Two groups, two layers; a cut, a crease, an arc and a dimension line.
struct Drawing
{
    // Groups and layers come first because the entities refer to them. The creation calls take a
    // pen and a group but no layer, so each entity gets its layer in a second call. The figures
    // here must agree with kStart, which spells out the same four entities.
    Drawing()
    {
        g1 = factory.CreateNewGroup("G1");
        g2 = factory.CreateNewGroup("G2");
        l1 = factory.CreateNewLayer("L1");
        l2 = factory.CreateNewLayer("L2");
        cut = factory.CreateNewSegment(kCut, g1, Point_2(0, 0), Point_2(10, 0));
        cut->SetLayer(l1);
        crease = factory.CreateNewSegment(kCrease, g2, Point_2(10, 0), Point_2(10, 10));
        crease->SetLayer(l2);
        // Centre, radius, then start and end angle in degrees; kStart shows it as "ARC 10 0 0 5 0
        // 90".
        arc = factory.CreateNewArc(kCut, g1, Point_2(0, 0), 5, 0, 90);
        arc->SetLayer(l1);
        dimension = factory.CreateNewSegment(kDimension, g1, Point_2(0, 20), Point_2(5, 20));
        dimension->SetLayer(l1);
    }
    // The pointers below refer to objects made by this factory. Tests declare the Drawing before
    // the history, so the history and its commands are destroyed first, while the factory is still
    // alive.
    JovFactory factory;
    JovGroup* g1;
    JovGroup* g2;
    JovLayer* l1;
    JovLayer* l2;
    JovSegment* cut;
    JovSegment* crease;
    JovArc* arc;
    JovSegment* dimension;
};

// Each line reads group/layer, kind, DXF layer, then the coordinates, or centre, radius and angles
// for an arc. The lines must stay in sorted order, because they are compared as a whole with what
// the peer reads.
const std::vector<std::string> kStart = {
    "G1/L1 ARC 10 0 0 5 0 90",
    "G1/L1 LINE 10 0 0 10 0",
    "G1/L1 LINE 10 0 20 5 20",
    "G2/L2 LINE 20 10 0 10 10",
};

// The start drawing without the lines given, with the lines added.
std::vector<std::string> Edited(const std::vector<std::string>& removed, const std::vector<std::string>& added)
{
    // A removed line that matches nothing in kStart is passed over silently, so a typing error
    // there shows up only as a mismatch in the final comparison. The result is sorted again
    // because added lines are appended at the end: "G1/L2 ARC ..." has to move in front of "G2/L2
    // LINE ...".
    std::vector<std::string> lines;
    for (const std::string& line : kStart)
        if (std::find(removed.begin(), removed.end(), line) == removed.end())
            lines.push_back(line);
    lines.insert(lines.end(), added.begin(), added.end());
    std::sort(lines.begin(), lines.end());
    return lines;
}

struct CommandCase
{
    const char* name;
    // A function rather than a ready command, since the command needs pointers into the Drawing
    // that the test builds afresh for each case. The caller hands the returned object to the
    // history, which then owns it.
    std::function<UNDO::Command*(Drawing&)> make;
    // Both lists are differences from kStart, not whole drawings; a case that changes nothing
    // leaves both empty.
    std::vector<std::string> removed;
    std::vector<std::string> added;
    std::string commandName;
};

const CommandCase kCommandCases[] = {
    {"CreateSegment",
     [](Drawing& d) {
         return new UNDO::CommandCreateSegment(32936, &d.factory, kCut, d.g2, d.l1, Point_2(20, 0), Point_2(30, 0));
     },
     {},
     {"G2/L1 LINE 10 20 0 30 0"},
     "Create segment"},
    {"CreateArc",
     [](Drawing& d) {
         // A crease pen, so the new arc is expected on DXF layer 20, in group G1 and on layer L2.
         return new UNDO::CommandCreateArc(1, &d.factory, kCrease, d.g1, d.l2, Point_2(50, 50), 10, 0, 180);
     },
     {},
     {"G1/L2 ARC 20 50 50 10 0 180"},
     "Create arc"},
    {"CreateCircle",
     [](Drawing& d) { return new UNDO::CommandCreateCircle(1, &d.factory, kCut, d.g1, d.l1, Point_2(7, 7), 3); },
     {},
     {"G1/L1 ARC 10 7 7 3 0 360"},
     "Create circle"},
    {"Delete",
     [](Drawing& d) {
         // The two entities are of different kinds, so one command has to remove and restore a
         // segment and an arc together.
         return new UNDO::CommandDelete(32935, &d.factory, {d.cut, d.arc});
     },
     {"G1/L1 LINE 10 0 0 10 0", "G1/L1 ARC 10 0 0 5 0 90"},
     {},
     "Delete"},
    {"DeleteNothing", [](Drawing& d) { return new UNDO::CommandDelete(32935, &d.factory, {}); }, {}, {}, "Delete"},
    {"ModifySegment",
     [](Drawing& d) {
         // The new values start as a copy of the present ones and every field is then changed, so
         // the undo has to restore pen, group, layer and both ends. The old values passed to the
         // command are read again from the untouched segment.
         auto values = UNDO::CommandModifySegment::ValuesOf(*d.cut);
         values.pen = d.factory.GetPenByCode(kCrease);
         values.group = d.g2;
         values.layer = d.l2;
         values.p0 = Point_2(1, 1);
         values.p1 = Point_2(2, 3);
         return new UNDO::CommandModifySegment(1, &d.factory, d.cut, UNDO::CommandModifySegment::ValuesOf(*d.cut),
                                               values);
     },
     {"G1/L1 LINE 10 0 0 10 0"},
     {"G2/L2 LINE 20 1 1 2 3"},
     "Modify segment"},
    {"ModifyArc",
     [](Drawing& d) {
         // Same scheme as for the segment, with centre, radius and both angles changed too. A
         // field left out of the undo would show in the third snapshot.
         auto values = UNDO::CommandModifyArc::ValuesOf(*d.arc);
         values.pen = d.factory.GetPenByCode(kCrease);
         values.group = d.g2;
         values.layer = d.l2;
         values.center = Point_2(1, 2);
         values.radius = 4;
         values.angle0 = 10;
         values.angle1 = 200;
         return new UNDO::CommandModifyArc(1, &d.factory, d.arc, UNDO::CommandModifyArc::ValuesOf(*d.arc), values);
     },
     {"G1/L1 ARC 10 0 0 5 0 90"},
     {"G2/L2 ARC 20 1 2 4 10 200"},
     "Modify arc"},
    {"ChangeGroupAndLayer",
     [](Drawing& d) {
         // Each entry carries the group and layer the entity has now, which differ between the
         // two, followed by one common target. The cut goes from G1/L1 to G2/L1 and so changes
         // only its group; the crease goes from G2/L2 to G2/L1 and changes only its layer.
         return new UNDO::CommandChangeGrpLayer(32964, &d.factory, {{d.g1, d.l1, d.cut}, {d.g2, d.l2, d.crease}}, d.g2,
                                                d.l1);
     },
     {"G1/L1 LINE 10 0 0 10 0", "G2/L2 LINE 20 10 0 10 10"},
     {"G2/L1 LINE 10 0 0 10 0", "G2/L1 LINE 20 10 0 10 10"},
     "Change group and/or layer"},
    {"ChangePenType",
     [](Drawing& d) {
         // The dimension line becomes a cut, but both are written to DXF layer 10, so it has no
         // entry in the lists below. Its pen is checked directly in
         // UndoOfAPenChangeGivesEachEntityItsOwnPen.
         return new UNDO::CommandChangePenType(1, &d.factory, {d.cut, d.crease, d.dimension});
     },
     {"G1/L1 LINE 10 0 0 10 0", "G2/L2 LINE 20 10 0 10 10"},
     {"G1/L1 LINE 20 0 0 10 0", "G2/L2 LINE 10 10 0 10 10"},
     "Change pen type"},
    {"EditSegmentEnd",
     [](Drawing& d) { return new UNDO::CommandEditSegment(243, &d.factory, d.cut, 1, d.cut->Pt1(), Point_2(4, 6)); },
     {"G1/L1 LINE 10 0 0 10 0"},
     {"G1/L1 LINE 10 0 0 4 6"},
     "Segment edit"},
    {"ConnectOneEnd",
     [](Drawing& d) { return new UNDO::CommandConnect1Segment(1, &d.factory, d.cut, 1, Point_2(10, 5)); },
     {"G1/L1 LINE 10 0 0 10 0"},
     {"G1/L1 LINE 10 0 0 10 5"},
     "Connect"},
    {"ConnectFirstEnd",
     [](Drawing& d) { return new UNDO::CommandConnect1Segment(1, &d.factory, d.cut, 0, Point_2(-1, -1)); },
     {"G1/L1 LINE 10 0 0 10 0"},
     {"G1/L1 LINE 10 -1 -1 10 0"},
     "Connect"},
    {"ConnectTwoSegments",
     [](Drawing& d) { return new UNDO::CommandConnect2Segments(1, &d.factory, d.cut, 1, d.crease, 0, Point_2(12, 1)); },
     {"G1/L1 LINE 10 0 0 10 0", "G2/L2 LINE 20 10 0 10 10"},
     {"G1/L1 LINE 10 0 0 12 1", "G2/L2 LINE 20 12 1 10 10"},
     "Connect segments"},
};

class Commands2D : public ::testing::TestWithParam<CommandCase>
{
};

// Every case goes through the same path: run, undo, redo, undo, with a snapshot at the start and
// after each step. The second undo shows that a redone command can still be undone.
TEST_P(Commands2D, ExecuteUndoRedoShowInTheDrawing)
{
    const CommandCase& c = GetParam();
    Drawing drawing;
    UNDO::CommandHistory history;
    Jov3DTest::PeerDrawing peer;
    peer.Snapshot("start", drawing.factory);
    UNDO::Command* command = c.make(drawing);
    // Asked before Run, because the history deletes a command whose Execute fails and the pointer
    // would then dangle.
    EXPECT_EQ(command->GetName(), c.commandName);
    // An assertion that stops the test, since the later steps mean nothing if the command did not
    // run. The history owns the command from here on.
    ASSERT_TRUE(history.Run(command));
    peer.Snapshot("executed", drawing.factory);
    ASSERT_TRUE(history.Undo());
    peer.Snapshot("undone", drawing.factory);
    ASSERT_TRUE(history.Redo());
    peer.Snapshot("redone", drawing.factory);
    ASSERT_TRUE(history.Undo());
    peer.Snapshot("undoneAgain", drawing.factory);

    // All snapshots are read in one go, in the order they were taken. The size check keeps the
    // indexing below within bounds.
    const auto steps = peer.Read();
    ASSERT_EQ(steps.size(), 5u);
    const std::vector<std::string> edited = Edited(c.removed, c.added);
    EXPECT_EQ(steps[0], kStart);
    EXPECT_EQ(steps[1], edited);
    EXPECT_EQ(steps[2], kStart);
    EXPECT_EQ(steps[3], edited);
    EXPECT_EQ(steps[4], kStart);
}

// The case names consist of letters only, so they can serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(Each, Commands2D, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The DXF file cannot tell a dimension pen from a cut: the pen itself must come back on undo,
// not the crease that a second exchange would give.
TEST(Commands2DPens, UndoOfAPenChangeGivesEachEntityItsOwnPen)
{
    Drawing d;
    // Selected beforehand so that the check after Run can show that the command clears the
    // selection.
    d.cut->SetSelected(true);
    UNDO::CommandHistory history;
    // The three entities start with three different pens: the cut becomes a crease, while the
    // crease and the dimension line both become cuts. Two of them therefore end up with the same
    // pen but need different ones back.
    ASSERT_TRUE(history.Run(new UNDO::CommandChangePenType(1, &d.factory, {d.cut, d.crease, d.dimension})));
    EXPECT_EQ(d.cut->GetPen()->GetCode(), kCrease);
    EXPECT_EQ(d.crease->GetPen()->GetCode(), kCut);
    EXPECT_EQ(d.dimension->GetPen()->GetCode(), kCut);
    EXPECT_FALSE(d.cut->IsSelected());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(d.cut->GetPen()->GetCode(), kCut);
    EXPECT_EQ(d.crease->GetPen()->GetCode(), kCrease);
    EXPECT_EQ(d.dimension->GetPen()->GetCode(), kDimension);
    ASSERT_TRUE(history.Redo());
    // The redo has to turn the restored dimension pen into a cut a second time.
    EXPECT_EQ(d.dimension->GetPen()->GetCode(), kCut);
}

TEST(Commands2DLists, UndoOfADeletionBringsBackEveryEntity)
{
    Drawing d;
    UNDO::CommandHistory history;
    ASSERT_TRUE(history.Run(new UNDO::CommandDelete(32935, &d.factory, {d.cut, d.arc, d.crease})));
    // The pointers are still used after the deletion: the command marks the entities as deleted
    // and the objects stay, which is what lets an undo bring back the same ones.
    EXPECT_TRUE(d.cut->IsDeleted() && d.arc->IsDeleted() && d.crease->IsDeleted());
    ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(d.cut->IsDeleted() || d.arc->IsDeleted() || d.crease->IsDeleted());
}

// Later commands hold the created entity: after undo and redo of both, the drawing shows the
// modified segment, and it is the same object the commands were given.
TEST(Commands2DChains, CreateThenModifyUndoBothRedoBoth)
{
    Drawing d;
    UNDO::CommandHistory history;
    // The pointer is kept to ask for the entity later. It stays valid because the command remains
    // in one of the history's lists throughout the test.
    auto* create = new UNDO::CommandCreateSegment(32936, &d.factory, kCut, d.g1, d.l1, Point_2(0, 30), Point_2(10, 30));
    ASSERT_TRUE(history.Run(create));
    // The cast holds because this command creates a segment.
    auto* segment = static_cast<JovSegment*>(create->GetEntity());
    ASSERT_NE(segment, nullptr);
    auto values = UNDO::CommandModifySegment::ValuesOf(*segment);
    values.p1 = Point_2(20, 40);
    values.pen = d.factory.GetPenByCode(kCrease);
    ASSERT_TRUE(history.Run(new UNDO::CommandModifySegment(1, &d.factory, segment,
                                                           UNDO::CommandModifySegment::ValuesOf(*segment), values)));
    // Undo runs newest first: this one restores the segment's values, the next takes the segment
    // itself out of the drawing. The redos go the other way, so the segment is back before it is
    // modified.
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Undo());
    Jov3DTest::PeerDrawing peer;
    peer.Snapshot("undone", d.factory);
    ASSERT_TRUE(history.Redo());
    ASSERT_TRUE(history.Redo());
    peer.Snapshot("redone", d.factory);
    // The modify command holds a plain pointer to the segment. If the redo made a new object, the
    // second redo would change one that is no longer in the drawing.
    EXPECT_EQ(create->GetEntity(), segment);
    const auto steps = peer.Read();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], kStart);
    EXPECT_EQ(steps[1], Edited({}, {"G1/L1 LINE 20 0 30 20 40"}));
}

// Counts the notifications a listener of the document hears.
struct ModificationCounter : JovFactoryListener
{
    // The empty overrides ignore the other notifications; only OnModifications counts.
    void OnAttached(JovFactory*) override {}
    void OnShapeAdded(JovFactory*, JovShape*) override {}
    void OnAssemblyAdded(JovFactory*, JovAssembly*) override {}
    void OnFactoryDestroyed(JovFactory*) override {}
    void OnEntityRemoved(JovFactory*, JovEntity*) override {}
    void OnAssemblyRemoved(JovFactory*, JovAssembly*) override {}
    void OnNameChanged(JovFactory*, JovEntity*) override {}
    void OnModifications(JovFactory*) override { ++modifications; }
    int modifications = 0;
};

// An undone creation belongs to its command: dropped from the redo list or left there when the
// history goes, the command destroys it (the sanitizer build reports a leak or a double free).
TEST(Commands2DOwnership, AnUndoneCreationDiesWithItsCommand)
{
    Drawing d;
    ModificationCounter counter;
    d.factory.AttachListener(&counter);
    {
        // The inner block ends the history's life before the drawing is checked, so commands still
        // in its lists are destroyed while the factory exists.
        UNDO::CommandHistory history;
        auto* create = new UNDO::CommandCreateArc(1, &d.factory, kCut, d.g1, d.l1, Point_2(0, 0), 1, 0, 45);
        ASSERT_TRUE(history.Run(create));
        // One notification for the creation. The count is next read after an undo and a redo and
        // must then be 2, so the undo adds none.
        EXPECT_EQ(counter.modifications, 1);
        ASSERT_TRUE(history.Undo());
        ASSERT_TRUE(history.Redo());
        // The redo tells the listeners as the creation did.
        EXPECT_EQ(counter.modifications, 2);
        // Leaves the arc's command on the redo list, where the next Run will delete it.
        ASSERT_TRUE(history.Undo());
        // A new command clears the redo list, and with it the undone arc.
        ASSERT_TRUE(history.Run(new UNDO::CommandCreateCircle(1, &d.factory, kCut, d.g1, d.l1, Point_2(0, 0), 2)));
        // The circle's command is now on the redo list and is destroyed with the history. The test
        // thus covers both ways for an undone creation to go.
        ASSERT_TRUE(history.Undo());
    }
    Jov3DTest::PeerDrawing peer;
    peer.Snapshot("after", d.factory);
    EXPECT_EQ(peer.Read().at(0), kStart);
    // The counter is declared after the drawing and so dies first; detaching it keeps the factory
    // from holding a pointer to a dead listener.
    d.factory.DetachListener(&counter);
}

TEST(Commands2DErrors, UnusableArgumentsThrowTheDeadlyError)
{
    JovFactory factory;
    try
    {
        // A named variable in a try block, instead of EXPECT_THROW, so that the message can be
        // checked as well.
        UNDO::CommandConnect1Segment command(1, &factory, nullptr, 0, Point_2(0, 0));
        FAIL() << "no exception";
    }
    catch (const UNDO::DeadlyCommandError& e)
    {
        EXPECT_STREQ(e.what(), "Invalid segment");
    }
    JovSegment* segment = factory.CreateNewSegment(kCut, nullptr, Point_2(0, 0), Point_2(1, 0));
    // Here the first segment is valid and the second is null, so the check has to cover both
    // arguments.
    EXPECT_THROW(UNDO::CommandConnect2Segments(1, &factory, segment, 0, nullptr, 1, Point_2(0, 0)),
                 UNDO::DeadlyCommandError);
    EXPECT_THROW(UNDO::CommandModifySegment(1, &factory, nullptr, {}, {}), UNDO::DeadlyCommandError);
    EXPECT_THROW(UNDO::CommandModifyArc(1, &factory, nullptr, {}, {}), UNDO::DeadlyCommandError);
    // The ends of a segment are numbered 0 and 1; these are the nearest values on either side of
    // that range.
    for (const int index : {-1, 2})
    {
        try
        {
            UNDO::CommandEditSegment command(243, &factory, segment, index, Point_2(0, 0), Point_2(1, 1));
            FAIL() << index;
        }
        catch (const UNDO::DeadlyCommandError& e)
        {
            EXPECT_STREQ(e.what(), "Invalid index");
        }
    }
}
} // namespace
