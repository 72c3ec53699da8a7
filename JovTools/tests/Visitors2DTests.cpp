/*
 * Checks the results that picking, selection, group listing and bounding box visitors gather from
 * small drawings built in memory. Each test fills a new Drawing2D with a few entities, passes a
 * visitor through the factory's ProcessVisitor, and then reads the answer from the visitor or from
 * the entities' selected flags. Table tests build a new drawing per row, so no entity carries
 * over, and print the row's label on failure. Several tests run one visitor twice, which pins down
 * that a new run replaces the earlier result.
 */
#include <JovTools/JovVisitorBoundingBox2D.h>
#include <JovTools/JovVisitorCollectSelectedEntities.h>
#include <JovTools/JovVisitorGetSelectedEntities.h>
#include <JovTools/JovVisitorListGroups.h>
#include <JovTools/JovVisitorPickInsideBox.h>
#include <JovTools/JovVisitorPicking2D.h>
#include <JovTools/JovVisitorPicking2DPoint.h>
#include <JovTools/JovVisitorPickingPointOfEntity.h>
#include <JovTools/JovVisitorSelectEntities.h>
#include <JovTools/JovVisitorSetEntitySelected.h>

#include <JovFactory/JovArc.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovSegment.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
using JovEntities::JovEntity2D;
using JovEntities::JovFilter;
using JovEntities::JovSegment;

// Entities are added before a run. The pointers Add returns serve as identities, which the tests
// compare with what a visitor reports.
struct Drawing2D
{
    JovSegment* Add(double x0, double y0, double x1, double y1, char group = 0)
    {
        return design.CreateNewSegment(1, design.GetGroupById(group), Point_2(x0, y0), Point_2(x1, y1));
    }
    template <class Visitor>
    Visitor& Run(Visitor& visitor)
    {
        // The visitor is passed by address and returned by reference, so a caller can read the
        // result from the same object in one expression. Tests that need the default filter call
        // design.ProcessVisitor directly.
        design.ProcessVisitor(&visitor, JovFilter::Filter2D);
        return visitor;
    }
    JovEntities::JovFactory design;
};

// Vectors of JovEntity2D* and const JovEntity2D* are unrelated types with no common operator==, so
// the list is copied pointer by pointer into the const form before comparing.
std::vector<const JovEntity2D*> Picked(const std::vector<JovEntity2D*>& list)
{
    return std::vector<const JovEntity2D*>(list.begin(), list.end());
}

TEST(Picking2D, PickTable)
{
    struct Row
    {
        const char* what;
        Segment_2 segment;
        bool picked;
    };
    // Pick square of half-side 1 around (0, 0).
    const std::vector<Row> rows = {
        {"crossing", Segment_2(Point_2(-5, 0.5), Point_2(5, 0.5)), true},
        {"short, wholly inside", Segment_2(Point_2(-0.05, 0), Point_2(0.05, 0)), true},
        {"one end inside", Segment_2(Point_2(0.2, 0.2), Point_2(8, 8)), true},
        {"touching a corner", Segment_2(Point_2(1, 1), Point_2(3, 1)), true},
        {"box near, line away", Segment_2(Point_2(-3, 0), Point_2(0, 3)), false},
        {"far", Segment_2(Point_2(5, 5), Point_2(6, 6)), false},
    };
    // The square's border counts as a hit, as the row starting at (1, 1) shows. In "box near, line
    // away" the segment's bounding box overlaps the square, but at x = -1 the line is already at y
    // = 2, above the corner (-1, 1), so a box test alone would give the wrong answer.
    for (const Row& row : rows)
    {
        Drawing2D d;
        d.Add(row.segment.source().x(), row.segment.source().y(), row.segment.target().x(), row.segment.target().y());
        JovTools::JovVisitorPicking2D picking(Point_2(0, 0), 1.0);
        EXPECT_EQ(d.Run(picking).GetEntities().size(), row.picked ? 1u : 0u) << row.what;
    }
}

TEST(Picking2D, ListsEveryHitInDrawingOrderAndRestartsOnARerun)
{
    Drawing2D d;
    JovSegment* first = d.Add(-5, 0, 5, 0);
    d.Add(20, 20, 30, 30);
    JovSegment* third = d.Add(0, -5, 0, 5);
    JovTools::JovVisitorPicking2D picking(Point_2(0.5, 0.5), 1.0);
    d.Run(picking);
    // The second run must start from an empty list; if hits accumulated, the comparison below
    // would see four entries instead of two.
    d.Run(picking);
    EXPECT_EQ(Picked(picking.GetEntities()), (std::vector<const JovEntity2D*>{first, third}));
}

TEST(Picking2DPoint, NearestSpecialPointWithTiesToTheFirstSeen)
{
    Drawing2D d;
    JovSegment* first = d.Add(0, 0, 10, 0);
    d.Add(0, 10, 10, 10);
    // Exactly between the two middle points (5, 0) and (5, 10).
    JovTools::JovVisitorPicking2DPoint picking(Point_2(5, 5));
    d.Run(picking);
    ASSERT_TRUE(picking.HasCandidate());
    EXPECT_EQ(picking.GetPointOfEntity().first.second, first);
    EXPECT_EQ(picking.GetPointOfEntity().first.first, JovEntity2D::MIDDLE_POINT);
    EXPECT_EQ(picking.GetPointOfEntity().second, Point_2(5, 0));
    // Distance() is the squared distance: (5, 5) to (5, 0) is 5 units, giving 25.
    EXPECT_DOUBLE_EQ(picking.Distance(), 25.0);

    // The end (10, 10) is at squared distance 0.25 + 0.04 = 0.29, far closer than the middle point
    // (5, 10) at 20.29.
    JovTools::JovVisitorPicking2DPoint nearEnd(Point_2(9.5, 10.2));
    d.Run(nearEnd);
    EXPECT_EQ(nearEnd.GetPointOfEntity().first.first, JovEntity2D::END_POINT);
    EXPECT_EQ(nearEnd.GetPointOfEntity().second, Point_2(10, 10));
}

TEST(PickingPointOfEntity, NearestEndPointWithinTheBoxTolerance)
{
    Drawing2D d;
    JovSegment* first = d.Add(0, 0, 4, 0);
    d.Add(0, 4, 4, 4);
    // Equidistant from (4, 0) and (4, 4): the first segment's second end wins.
    JovTools::JovVisitorPickingPointOfEntity picking(Point_2(5, 2), 3.0);
    d.Run(picking);
    ASSERT_TRUE(picking.PointFound());
    EXPECT_EQ(picking.Entity(), first);
    EXPECT_EQ(picking.PointIndex(), 1);
    EXPECT_EQ(picking.PointType(), JovEntity2D::END_POINT);
    EXPECT_EQ(picking.PointCoord(), Point_2(4, 0));

    JovTools::JovVisitorPickingPointOfEntity away(Point_2(50, 50), 1.0);
    EXPECT_FALSE(d.Run(away).PointFound());
}

TEST(PickingPointOfEntity, ArcsOfferTheirEndPoints)
{
    Drawing2D d;
    // A quarter circle of radius 10 from 0 to 90 degrees ends at (0, 10), which is 0.5 away from
    // the pick point on each axis and has index 1.
    JovEntities::JovArc* arc = d.design.CreateNewArc(1, d.design.GetGroupById(0), Point_2(0, 0), 10.0, 0.0, 90.0);
    JovTools::JovVisitorPickingPointOfEntity picking(Point_2(0.5, 10.5), 2.0);
    d.Run(picking);
    ASSERT_TRUE(picking.PointFound());
    EXPECT_EQ(picking.Entity(), arc);
    EXPECT_EQ(picking.PointIndex(), 1);
    // The end point comes from an angle, so rounding can leave a tiny residue and exact equality
    // would be too strict.
    EXPECT_NEAR(picking.PointCoord().x(), 0.0, 1e-9);
    EXPECT_NEAR(picking.PointCoord().y(), 10.0, 1e-9);
}

TEST(PickInsideBox, WindowTable)
{
    struct Row
    {
        const char* what;
        Bbox_2 window;
        bool picked;
    };
    // The segment (0, 0)-(10, 5).
    const std::vector<Row> rows = {
        {"around", Bbox_2(-1, -1, 11, 6), true},
        {"crossing", Bbox_2(5, -10, 6, 10), true},
        {"touching the right edge", Bbox_2(10, 0, 20, 1), true},
        {"above", Bbox_2(0, 5.1, 10, 9), false},
        {"left", Bbox_2(-5, 0, -0.1, 5), false},
    };
    // The expected hits follow the segment's bounding box, 0 to 10 by 0 to 5, borders included. In
    // "touching the right edge" the segment is at y = 5 when x = 10, above the window's top of 1,
    // yet it counts as picked because the boxes meet.
    for (const Row& row : rows)
    {
        Drawing2D d;
        d.Add(0, 0, 10, 5);
        JovTools::JovVisitorPickInsideBox window(row.window);
        EXPECT_EQ(d.Run(window).GetEntities().size(), row.picked ? 1u : 0u) << row.what;
    }
}

TEST(Selection, SelectInvertAndSelectOne)
{
    Drawing2D d;
    JovSegment* a = d.Add(0, 0, 1, 0);
    JovSegment* b = d.Add(0, 1, 1, 1);
    JovSegment* c = d.Add(0, 2, 1, 2);
    b->SetSelected(true);
    JovTools::JovVisitorSelectEntities invert(JovTools::JovVisitorSelectEntities::INVERT);
    // Inverting twice must restore the starting state, with b alone selected.
    d.Run(invert);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    d.Run(invert);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(c->IsSelected());

    JovTools::JovVisitorSelectEntities all(JovTools::JovVisitorSelectEntities::SELECT_ALL);
    d.Run(all);
    JovTools::JovVisitorGetSelectedEntities selected;
    d.design.ProcessVisitor(&selected, JovFilter());
    EXPECT_EQ(selected.GetEntities().size(), 3u);

    JovTools::JovVisitorSetEntitySelected one(c);
    // Everything was selected just before, so collecting only c proves that this visitor also
    // deselects the other entities.
    d.Run(one);
    JovTools::JovVisitorCollectSelectedEntities collected;
    d.Run(collected);
    EXPECT_EQ(collected.GetEntities(), (std::vector<JovEntities::JovEntity*>{c}));

    // Without an entity the visitor selects nothing and clears the existing selection.
    JovTools::JovVisitorSetEntitySelected none;
    d.Run(none);
    // This reuses the visitor that held three entities, so Empty() also shows that its old list is
    // dropped.
    d.design.ProcessVisitor(&selected, JovFilter());
    EXPECT_TRUE(selected.Empty());

    // A value outside the named modes must leave the selection as it is: b stays selected and a
    // stays unselected.
    JovTools::JovVisitorSelectEntities unknown(static_cast<JovTools::JovVisitorSelectEntities::enuSelectType>(7));
    b->SetSelected(true);
    d.Run(unknown);
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(a->IsSelected());
}

TEST(ListGroups, UsedGroupsOnceSortedBySignedId)
{
    Drawing2D d;
    d.Add(0, 0, 1, 0, 3);
    d.Add(0, 1, 1, 1, 1);
    d.Add(0, 2, 1, 2, 2);
    d.Add(0, 3, 1, 3, 3);
    // Group 9 is requested but gets no entity, so it must not appear in the list.
    d.design.GetGroupById(9);
    JovTools::JovVisitorListGroups groups;
    d.design.ProcessVisitor(&groups, JovFilter());
    std::vector<int> ids;
    for (const JovEntities::JovGroup* g : groups.GetGroups())
        ids.push_back(g->GetId());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));

    // Where char is signed, 200 is stored as -56 and sorts ahead of 1, hence the check on front().
    // The cast to unsigned char below turns it back into 200.
    d.Add(0, 4, 1, 4, static_cast<char>(200));
    d.design.ProcessVisitor(&groups, JovFilter());
    EXPECT_EQ(static_cast<unsigned char>(groups.GetGroups().front()->GetId()), 200);
    EXPECT_EQ(groups.GetGroups().size(), 4u);
}

TEST(BoundingBox2D, BoxTable)
{
    struct Row
    {
        const char* what;
        std::vector<Segment_2> segments;
        Bbox_2 box;
    };
    // A flat side grows by half the other extent in both directions: width 40 turns y = 500 into
    // 480 to 520, and height 10 turns x = 7 into 2 to 12. With both extents zero the margin is 100
    // around the point, and an empty drawing gives the same margin around the origin.
    const std::vector<Row> rows = {
        {"empty drawing", {}, Bbox_2(-100, -100, 100, 100)},
        {"two segments",
         {Segment_2(Point_2(1, 2), Point_2(5, 3)), Segment_2(Point_2(-4, 7), Point_2(0, 0))},
         Bbox_2(-4, 0, 5, 7)},
        // A flat extent is widened around itself, not moved to the origin.
        {"one horizontal segment far away",
         {Segment_2(Point_2(1000, 500), Point_2(1040, 500))},
         Bbox_2(1000, 480, 1040, 520)},
        {"one vertical segment", {Segment_2(Point_2(7, 0), Point_2(7, 10))}, Bbox_2(2, 0, 12, 10)},
        {"a single point", {Segment_2(Point_2(300, 300), Point_2(300, 300))}, Bbox_2(200, 200, 400, 400)},
    };
    for (const Row& row : rows)
    {
        Drawing2D d;
        for (const Segment_2& s : row.segments)
            d.Add(s.source().x(), s.source().y(), s.target().x(), s.target().y());
        JovTools::JovVisitorBoundingBox2D box;
        d.design.ProcessVisitor(&box, JovFilter());
        EXPECT_EQ(box.getBox(), row.box) << row.what;
    }
}
} // namespace
