// Blocks, block references and bitmaps: placement, arrays, explosion into the segment graph,
// cloning into another design.
#include "FactoryTestKinds.h"

#include <JovFactory/JovArc.h>
#include <JovFactory/JovBitmap.h>
#include <JovFactory/JovBlock.h>
#include <JovFactory/JovBlockRef.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovImage.h>
#include <JovFactory/JovNurbs.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>

#include <JovBasics/JovTree.h>

#include <TestSupport/RecordingGraphics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace JovEntities;

namespace
{
// Makes the lifetime of an image visible from outside: the counter belongs to the test and is held
// by reference, so it must outlive each instance.
class CountedImage : public JovImage
{
public:
    explicit CountedImage(int& alive) : JovImage("0a1b", nullptr), _alive(alive) { ++_alive; }
    ~CountedImage() override { --_alive; }

private:
    int& _alive;
};

// Places a block by name with one scale for all three axes and the point put at z = 0. Angles are
// in degrees, and the defaults give a single copy. The result is null when the factory knows no
// block of that name, so a test that dereferences it must have created the block first.
JovBlockRef* Place(JovFactoryBase& f, const std::string& block, const Point_2& at, double angle, double scale,
                   int rows = 1, int cols = 1, double rowSpacing = 0, double colSpacing = 0)
{
    return f.CreateNewBlockRef(nullptr, block, Point_3(at.x(), at.y(), 0), Vector_3(scale, scale, scale), angle, rows,
                               cols, rowSpacing, colSpacing);
}

void ExpectNear(const Point_2& actual, const Point_2& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}
} // namespace

TEST(BlockRef, PlacesTheBlockScaledThenTurnedThenMoved)
{
    JovFactoryBase f;
    JovBlock* block = f.CreateNewBlock("Unit", 0, Point_3(0, 0, 0));
    block->CreateNewSegment(JovPen::PENCUT, nullptr, Point_2(0, 0), Point_2(1, 0));
    // The end point (1,0) is scaled to (2,0), turned by 90 degrees to (0,2) and moved to (10,2).
    // Moving first would give (11,0), then (22,0) and (0,22), so the expected text fixes the
    // order.
    const JovBlockRef* ref = Place(f, "Unit", Point_2(10, 0), 90, 2);
    ASSERT_NE(ref, nullptr);
    TestSupport::RecordingGraphics g;
    ref->Draw(&g);
    EXPECT_EQ(g.Calls(), (std::vector<std::string>{"SetPen(255,1,0)", "DrawSegment2D(10,0,10,2)"}));

    // The base point is the block's origin.
    JovBlock* offset = f.CreateNewBlock("Offset", 0, Point_3(1, 1, 0));
    offset->CreateNewSegment(JovPen::PENCUT, nullptr, Point_2(1, 1), Point_2(2, 1));
    // Relative to the base point (1,1) the end (2,1) is (1,0); scaled by 3 and moved to (5,5) it
    // lands on (8,5). Without taking the base point off it would land on (11,8).
    ExpectNear(Place(f, "Offset", Point_2(5, 5), 0, 3)->GetTransformation(0, 0)(Point_2(2, 1)), Point_2(8, 5));
}

TEST(BlockRef, ArrayCopiesShiftAlongXByRowAndAlongYByColumnWithoutTurning)
{
    JovFactoryBase f;
    f.CreateNewBlock("Unit", 0, Point_3(0, 0, 0))
        ->CreateNewSegment(JovPen::PENFOLD, nullptr, Point_2(0, 0), Point_2(1, 0));
    const JovBlockRef* ref = Place(f, "Unit", Point_2(10, 0), 90, 2, 2, 3, 100, 50);
    TestSupport::RecordingGraphics g;
    ref->Draw(&g);
    EXPECT_EQ(g.CallsStartingWith("DrawSegment2D").size(), 6u);
    const Point_2 p(1, 0);
    const Point_2 first = ref->GetTransformation(0, 0)(p);
    // Copy (1,2) moves by 1 * 100 in x and 2 * 50 in y, from (10,2) to (110,102). Both shifts are
    // 100, so this check alone could not tell the axes apart; the copy in row 1, column 0 does, as
    // it moves in x alone.
    ExpectNear(ref->GetTransformation(1, 2)(p), Point_2(first.x() + 100, first.y() + 100));
    ExpectNear(ref->GetTransformation(1, 0)(p), Point_2(first.x() + 100, first.y()));

    // A zero or negative count on either axis is accepted at creation and means no copies: not
    // even a pen change is recorded, and the tree stays empty.
    for (const auto& [rows, cols] : {std::pair<int, int>{0, 3}, {2, 0}, {-1, 2}})
    {
        const JovBlockRef* empty = Place(f, "Unit", Point_2(0, 0), 0, 1, rows, cols);
        TestSupport::RecordingGraphics none;
        empty->Draw(&none);
        JovBasics::JovTree tree;
        empty->ConvertToSegments(tree);
        EXPECT_TRUE(none.Calls().empty());
        EXPECT_EQ(tree.GetNoSegments(), 0u);
    }
}

TEST(BlockRef, ArcsScaleTheirRadiusAndTurnTheirAngles)
{
    JovFactoryBase f;
    f.CreateNewBlock("Arc", 0, Point_3(0, 0, 0))->CreateNewArc(JovPen::PENCUT, nullptr, Point_2(0, 0), 5.0, 0.0, 90.0);
    TestSupport::RecordingGraphics g;
    Place(f, "Arc", Point_2(0, 0), 30, 2)->Draw(&g);
    // Radius 5 doubles to 10, and the turn of 30 is added to both angles, 0 and 90, giving 30 and
    // 120 degrees.
    EXPECT_EQ(g.CallsStartingWith("DrawArc"), (std::vector<std::string>{"DrawArc(0,0,10,30,120)"}));
}

TEST(BlockRef, ExplodesOnlyTopologyPensAndSkipsEmptyPieces)
{
    JovFactoryBase f;
    JovBlock* block = f.CreateNewBlock("Mixed", 0, Point_3(0, 0, 0));
    // Of the five members just this fold segment reaches the tree: the others drop out for their
    // pen (PENCOTATION, 0 and 7) or because both ends coincide at (3,3).
    block->CreateNewSegment(JovPen::PENFOLD, nullptr, Point_2(0, 0), Point_2(1, 0));
    block->CreateNewSegment(JovPen::PENCOTATION, nullptr, Point_2(0, 1), Point_2(1, 1));
    block->CreateNewSegment(JovPen::PENCUT, nullptr, Point_2(3, 3), Point_2(3, 3));
    block->CreateNewSegment(0, nullptr, Point_2(0, 2), Point_2(1, 2));
    block->CreateNewSegment(7, nullptr, Point_2(0, 2), Point_2(1, 2));
    JovBasics::JovTree tree;
    Place(f, "Mixed", Point_2(10, 0), 0, 1, 1, 2, 0, 20)->ConvertToSegments(tree);
    // One surviving member times two columns. Index 1 is the second copy, shifted by 20 in y; with
    // no turn and scale 1 its coordinates can be compared exactly.
    ASSERT_EQ(tree.GetNoSegments(), 2u);
    Segment_2 s;
    unsigned char type = 0;
    tree.GetSegment(1, s, type);
    EXPECT_EQ(type, 6);
    EXPECT_EQ(s, Segment_2(Point_2(10, 20), Point_2(11, 20)));

    // An arc goes in as its polyline, one piece per interval, after its change is applied.
    JovBlock* arcs = f.CreateNewBlock("Arcs", 0, Point_3(0, 0, 0));
    JovArc* arc = arcs->CreateNewArc(2, nullptr, Point_2(0, 0), 100.0, 0.0, 90.0);
    // Radius() hands out a reference, so the change is made in place and the polyline has to
    // follow it. One computed from the old radius would start at distance 100 from the centre
    // instead of 50.
    arc->Radius() = 50.0;
    JovBasics::JovTree arcTree;
    Place(f, "Arcs", Point_2(0, 0), 0, 1)->ConvertToSegments(arcTree);
    EXPECT_EQ(arcTree.GetNoSegments(), arc->GetPoints().size() - 1);
    EXPECT_FALSE(arc->IsModified());
    arcTree.GetSegment(0, s, type);
    EXPECT_NEAR(std::sqrt(CGAL::squared_distance(s.source(), Point_2(0, 0))), 50.0, 1e-9);
    EXPECT_EQ(type, 2);
}

// A spline member is drawn and handed to the topology as its polyline, placed; a rational one by
// its weights (a quarter circle of radius 10, doubled by the reference).
TEST(BlockRef, NurbsMembersAreDrawnAndExplodedPlaced)
{
    JovFactoryBase f;
    JovBlock* block = f.CreateNewBlock("Curve", 0, Point_3(0, 0, 0));
    JovNurbs* nurbs = block->CreateNewNurbs(JovPen::PENFOLD, nullptr, 2);
    // With the middle weight at the square root of 0.5 the curve is a true quarter circle. With
    // equal weights its midpoint would be (7.5,7.5), about 10.6 from the centre instead of 10, and
    // the distance check below would fail.
    const double weights[] = {1.0, std::sqrt(0.5), 1.0};
    const Point_2 points[] = {Point_2(10, 0), Point_2(10, 10), Point_2(0, 10)};
    for (int i = 0; i < 3; ++i)
        nurbs->AddControlPoint(points[i], weights[i]);
    // Three control points and degree 2 need 3 + 2 + 1 = 6 knots; repeating each end value three
    // times makes the curve start at the first control point and end at the last.
    for (const double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0})
        nurbs->AddKnot(k);
    TestSupport::RecordingGraphics g;
    Place(f, "Curve", Point_2(0, 0), 0, 2)->Draw(&g);
    EXPECT_EQ(g.CallsStartingWith("DrawSegment2D").size(), nurbs->GetPoints().size() - 1);
    JovBasics::JovTree tree;
    Place(f, "Curve", Point_2(0, 0), 0, 2)->ConvertToSegments(tree);
    ASSERT_EQ(tree.GetNoSegments(), nurbs->GetPoints().size() - 1);
    for (std::size_t i = 0; i < tree.GetNoSegments(); ++i)
    {
        Segment_2 s;
        unsigned char type = 0;
        tree.GetSegment(static_cast<unsigned int>(i), s, type);
        EXPECT_EQ(type, JovPen::PENFOLD);
        EXPECT_NEAR(std::sqrt(CGAL::squared_distance(s.source(), Point_2(0, 0))), 20.0, 1e-9);
    }
}

TEST(Block, CloneKeepsGroupsSegmentsAndArcsOnly)
{
    JovFactoryBase source;
    JovBlock* block = source.CreateNewBlock("Lid", 3, Point_3(1, 2, 0));
    JovGroup* flaps = block->CreateNewGroup("Flaps");
    JovGroup* panels = block->CreateNewGroupWithId(9, "Panels");
    block->CreateNewSegment(JovPen::PENCUT, flaps, Point_2(0, 0), Point_2(1, 0));
    block->CreateNewArc(JovPen::PENFOLD, panels, Point_2(0, 0), 2.0, 10.0, 80.0);
    // This spline is the member the copy leaves out: the source holds four entities, the clone
    // three, in the same order.
    JovNurbs* nurbs = block->CreateNewNurbs(JovPen::PENCUT, flaps, 3);
    (void)nurbs;
    block->CreateNewSegment(JovPen::PENFOLD, nullptr, Point_2(5, 5), Point_2(6, 5));

    JovFactory target;
    JovEntity* clone = block->Clone(&target);
    ASSERT_NE(clone, nullptr);
    const JovBlock* copy = target.GetBlockByName("lid");
    // Clone returns the base type, so the block found by name is converted before the pointers are
    // compared.
    ASSERT_EQ(static_cast<const JovEntity*>(copy), clone);
    EXPECT_EQ(copy->GetFlags(), 3);
    EXPECT_EQ(copy->GetBasePoint(), Point_3(1, 2, 0));
    EXPECT_NE(copy->GetGuid(), block->GetGuid());

    const std::vector<const JovEntity*> entities = copy->GetEntities();
    ASSERT_EQ(entities.size(), 3u);
    const auto* segment = dynamic_cast<const JovSegment*>(entities[0]);
    const auto* arc = dynamic_cast<const JovArc*>(entities[1]);
    const auto* loose = dynamic_cast<const JovSegment*>(entities[2]);
    ASSERT_TRUE(segment && arc && loose);
    ASSERT_NE(segment->GetGroup(), nullptr);
    EXPECT_EQ(segment->GetGroup()->GetName(), "Flaps");
    EXPECT_EQ(segment->GetGroup()->GetId(), flaps->GetId());
    ASSERT_NE(arc->GetGroup(), nullptr);
    EXPECT_EQ(arc->GetGroup()->GetName(), "Panels");
    EXPECT_EQ(arc->GetGroup()->GetId(), 9);
    EXPECT_EQ(loose->GetGroup(), nullptr);
    EXPECT_EQ(arc->Radius(), 2.0);
    EXPECT_EQ(arc->GetPen()->GetCode(), JovPen::PENFOLD);
    // The groups belong to the copy, not to the source block.
    EXPECT_EQ(copy->GetGroups().size(), 2u);
    EXPECT_NE(segment->GetGroup(), flaps);
}

TEST(Block, FactoryCreatesFindsAndKeepsBlocks)
{
    FactoryTests::CountingFactory f;
    JovBlock* block = f.CreateNewBlock("Tuck End", 5, Point_3(3, 4, 0));
    EXPECT_EQ(block->GetId(), 1u);
    EXPECT_EQ(block->GetCode(), JovEntity::CODE_BLOCK);
    EXPECT_FALSE(block->Is2D());
    EXPECT_FALSE(block->Is3D());
    EXPECT_FALSE(block->IsType());
    EXPECT_TRUE(block->IsNamed());
    ASSERT_EQ(f.renamed.size(), 1u);
    EXPECT_EQ(f.renamed[0], static_cast<JovEntity*>(block));
    EXPECT_EQ(f.modifications, 1);
    EXPECT_EQ(f.GetBlockByName("TUCK END"), block);
    EXPECT_EQ(f.GetBlockByName("Tuck"), nullptr);
    // A block's own entities do not notify the document.
    block->CreateNewSegment(1, nullptr, Point_2(0, 0), Point_2(1, 0));
    EXPECT_EQ(f.modifications, 1);

    // A failed placement uses up no id, nor did the segment inside the block. The block has 1, the
    // direct request on the next line takes 2, and the reference created after it gets 3.
    EXPECT_EQ(Place(f, "none", Point_2(0, 0), 0, 1), nullptr);
    EXPECT_EQ(f.GetNewEntityId(), 2u);
    const JovBlockRef* ref = Place(f, "tuck end", Point_2(0, 0), 15, 1, 2, 3, 4, 5);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->GetId(), 3u);
    EXPECT_EQ(ref->GetBlockName(), "Tuck End");
    EXPECT_EQ(ref->GetPen(), nullptr);
    EXPECT_EQ(ref->GetRowsCount(), 2);
    EXPECT_EQ(ref->GetColsCount(), 3);
    EXPECT_EQ(ref->GetRowSpacing(), 4.0);
    EXPECT_EQ(ref->GetColSpacing(), 5.0);
    EXPECT_EQ(ref->Angle(), 15.0);
    EXPECT_EQ(ref->Scale(), 1.0);

    // Remove leaves a block in place, so its name still resolves. Of the block and its reference,
    // one entity is left once the 2D entities are removed.
    f.Remove(block);
    EXPECT_EQ(f.GetBlockByName("tuck end"), block);
    f.Remove2DEntities();
    EXPECT_EQ(f.EntityCount(), 1u);
}

TEST(Bitmap, OwnsItsImageDrawsItAndHasNoBox)
{
    int alive = 0;
    {
        FactoryTests::CountingFactory f;
        // The bitmap takes over the image and the factory the bitmap, so leaving the inner scope
        // destroys both and brings the counter back to 0. Unlike creating a block, this does not
        // count as a modification.
        JovBitmap* bitmap = f.CreateNewBitmap(nullptr, Point_2(3, 4), 12.5, 30, 20, new CountedImage(alive));
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(f.modifications, 0);
        EXPECT_EQ(bitmap->GetCode(), JovEntity::CODE_BITMAP);
        EXPECT_EQ(bitmap->GetPen(), nullptr);
        EXPECT_EQ(bitmap->GetAngle(), 12.5f);
        EXPECT_TRUE(bitmap->GetSpecialPoints().empty());
        TestSupport::RecordingGraphics g;
        bitmap->Draw(&g);
        EXPECT_EQ(g.Calls(), (std::vector<std::string>{"DrawImage(3,4,30,20)"}));
        const Bbox_2& box = bitmap->Bbox();
        // The empty box is inside out: its minimum is the largest double and its maximum the
        // lowest. Merging it with a real box by minimum and maximum leaves the real one unchanged.
        EXPECT_EQ(box.xmin(), std::numeric_limits<double>::max());
        EXPECT_EQ(box.xmax(), -std::numeric_limits<double>::max());
        EXPECT_TRUE(bitmap->GetPoints().empty());

        // A bitmap may exist without an image; it then draws nothing, and its clone is null.
        JovBitmap* blank = f.CreateNewBitmap(nullptr, Point_2(0, 0), 0, 1, 1, nullptr);
        TestSupport::RecordingGraphics none;
        blank->Draw(&none);
        EXPECT_TRUE(none.Calls().empty());
        EXPECT_EQ(blank->Clone(nullptr), nullptr);
    }
    EXPECT_EQ(alive, 0);
}
