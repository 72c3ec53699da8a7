/*
 * Exercises shapes that hold other shapes: a composite with a position per item, a repetition that
 * copies one shape along three axes, and the shape through which one assembly shows another. A
 * factory creates and links them, then Draw, GetTriangles and Bbox hand a transformation down from
 * the container to the inner shape, where the test shapes record what arrived. Inner shapes know
 * their dependents, so changes and deletion travel upward, while a container refuses an item that
 * would close a loop. Where reuse of a cached box is counted, the modified flag is lowered first,
 * because a raised flag forces a new measurement.
 */
#include "BoardFixture.h"
#include "BoxChecks.h"
#include "SceneFixture.h"

#include <JovFactory/JovShapeAssembly.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeComposite.h>
#include <JovFactory/JovShapeRepetition.h>
#include <JovFactory/JovShapeTessellated.h>

#include <JovBasics/BboxHelpers.h>
#include <JovBasics/TransformationHelpers.h>

#include <TestSupport/CapturingAppender.h>
#include <TestSupport/RecordingGraphics.h>

#include <gtest/gtest.h>

#include <cmath>

using BoardTests::MessageOf;
using BoxChecks::ExpectBox;
using JovEntities::JovAssembly;
using JovEntities::JovFactory;
using JovEntities::JovPosition;
using JovEntities::JovShape;
using JovEntities::JovShapeAssembly;
using JovEntities::JovShapeComposite;
using JovEntities::JovShapeRepetition;
using JovEntities::JovSolid;
using SceneTests::BoxShape;
using SceneTests::Steps;
using SceneTests::StepStrategy;

namespace
{
// With the identity as outer placement, the expected coordinates are those of the container
// itself.
const Aff_transformation_3 IDENTITY_T(CGAL::IDENTITY);

// A unit cube that writes down where it was drawn and gives one triangle at its corner.
class ProbeShape : public BoxShape
{
public:
    ProbeShape(unsigned int id, JovEntities::JovFactoryBase* factory) : BoxShape(id, factory) {}
    void Draw(JovEntities::JovGraphics*, const JovEntities::JovFoldingStrategy*, const Aff_transformation_3& T,
              const JovEntities::JovEntity3D* parent) const override
    {
        // Only the image of the origin is kept: a translation shows up in the list, a rotation
        // about the origin would not.
        drawnAt.push_back(T(CGAL::ORIGIN));
        // The pointer is stored so that a test can check by identity which container passed itself
        // down as parent.
        parents.push_back(parent);
    }
    std::vector<Triangle_3> GetTriangles(const JovEntities::JovFoldingStrategy*,
                                         const Aff_transformation_3& T) const override
    {
        // Vertex 0 is the image of the local origin, so vertex(0) of a returned triangle tells
        // where that copy was placed.
        return {Triangle_3(T(Point_3(0, 0, 0)), T(Point_3(1, 0, 0)), T(Point_3(0, 1, 0)))};
    }
    // Both lists are mutable because Draw is const and still has to record its calls.
    mutable std::vector<Point_3> drawnAt;
    mutable std::vector<const JovEntities::JovEntity3D*> parents;
};

// Takes the id from the same factory that the shape is then added to, and returns the raw pointer
// so that a test can read the recorded draws later.
ProbeShape* AddProbe(JovFactory& factory, const std::string& name)
{
    auto* shape = new ProbeShape(factory.GetNewTypeId(), &factory);
    shape->SetName(name);
    factory.AddShape(shape, 0, false);
    return shape;
}

// A visible position with a zero rotation vector and fold status 0, so the item is only
// translated: At(100, 0, 0) under an outer move of (0, 7, 0) puts the item's origin at (100, 7,
// 0).
JovPosition At(double x, double y, double z)
{
    return JovPosition(Point_3(x, y, z), Vector_3(0, 0, 0), JovPosition::VISIBLE, 0.0);
}

// A tessellated triangle, a shape kind that clones.
JovEntities::JovShapeTessellated* AddFacet(JovFactory& factory, const std::string& name)
{
    JovEntities::JovShapeTessellated* shape = factory.CreateNewShapeTessellated(name, 0, false);
    shape->AddFacet(Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(0, 1, 1), CGAL::NULL_VECTOR);
    return shape;
}
} // namespace

// ---- composite

TEST(JovShapeComposite, EmptyCompositeIsInvalidAndDrawsNothing)
{
    // A composite without items is a legal object but not a valid shape, and each query has to
    // cope with that state instead of throwing.
    JovFactory factory;
    JovShapeComposite* composite = factory.CreateNewShapeComposite("Pallet", 0, false);
    EXPECT_EQ(composite->GetCode(), JovEntities::JovEntity::CODE_SHAPE_COMPOSITE);
    EXPECT_FALSE(composite->IsValid());
    EXPECT_FALSE(composite->IsFoldable());
    TestSupport::RecordingGraphics renderer;
    // Trihedron and bounding box are switched on so that the empty call list also proves that
    // these extras are skipped, not just the items.
    renderer.ShowTrihedron(true);
    renderer.ShowBoundingBox(true, false);
    composite->Draw(&renderer, nullptr, IDENTITY_T, nullptr);
    EXPECT_TRUE(renderer.Calls().empty());
    EXPECT_TRUE(composite->GetTriangles(nullptr, IDENTITY_T).empty());
    // The box of nothing is an invalid box, not a zero-sized one at the origin, which would
    // wrongly stretch the box of whatever holds the composite.
    EXPECT_FALSE(JovBasics::BboxHelpers::IsValid(composite->Bbox(nullptr, IDENTITY_T, nullptr)));
    EXPECT_TRUE(composite->IsUsingFixedFoldPercentage());
    EXPECT_EQ(composite->GetFixedFoldingPercentage(), 1.0);
}

TEST(JovShapeComposite, ItemsAreDrawnMeasuredAndListedAtTheirPositions)
{
    JovFactory factory;
    ProbeShape* a = AddProbe(factory, "A");
    ProbeShape* b = AddProbe(factory, "B");
    JovShapeComposite* composite = factory.CreateNewShapeComposite("Pallet", 0, false);
    composite->AddNewItem(a, At(0, 0, 0));
    composite->AddNewItem(b, At(100, 0, 0));
    // Shape a is placed a second time, so the composite has three items but only two distinct
    // shapes, and a still counts one dependent.
    composite->AddNewItem(a, At(0, 0, 50));
    EXPECT_TRUE(composite->IsValid());
    EXPECT_EQ(a->GetDependents().size(), 1u) << "one registration per shape";

    // The outer move is applied on top of each item position: the second placement of a goes from
    // (0, 0, 50) to (0, 7, 50).
    const Aff_transformation_3 T(CGAL::TRANSLATION, Vector_3(0, 7, 0));
    TestSupport::RecordingGraphics renderer;
    composite->Draw(&renderer, nullptr, T, nullptr);
    EXPECT_EQ(a->drawnAt, (std::vector<Point_3>{Point_3(0, 7, 0), Point_3(0, 7, 50)}));
    EXPECT_EQ(b->drawnAt, (std::vector<Point_3>{Point_3(100, 7, 0)}));
    EXPECT_EQ(a->parents.front(), composite);

    const std::vector<Triangle_3> triangles = composite->GetTriangles(nullptr, T);
    ASSERT_EQ(triangles.size(), 3u);
    // Triangles follow the order in which the items were added, so index 1 belongs to b.
    EXPECT_EQ(triangles[1].vertex(0), Point_3(100, 7, 0));

    // The cubes start at (0, 7, 0), (100, 7, 0) and (0, 7, 50) and have side 1, which gives the
    // upper corner (100 + 1, 7 + 1, 50 + 1).
    ExpectBox(composite->Bbox(nullptr, T, nullptr), Bbox_3(0, 7, 0, 101, 8, 51));
    EXPECT_EQ(composite->GetNumberOfEquivalentShapes(), 3u);
    const JovShape* shape = nullptr;
    JovPosition position;
    composite->GetEquivalentShapeByIndex(1, shape, position);
    EXPECT_EQ(shape, b);
    // The position handed back is the item's own, without the outer move: y is 0 here, while the
    // drawing above had 7.
    EXPECT_EQ(position.Point(), Point_3(100, 0, 0));
    // Three items have indices 0 to 2, so 3 is the first index refused.
    EXPECT_EQ(MessageOf([&] { composite->GetEquivalentShapeByIndex(3, shape, position); }), "Out of range");
    EXPECT_EQ(composite->GetItem(2).GetShape(), a);
}

TEST(JovShapeComposite, BoxCacheIsKeptForTheSamePlacementOnly)
{
    JovFactory factory;
    BoxShape* a = SceneTests::AddBox(factory, "A");
    BoxShape* b = SceneTests::AddBox(factory, "B");
    JovShapeComposite* composite = factory.CreateNewShapeComposite("Pallet", 0, false);
    composite->AddNewItem(a, At(0, 0, 0));
    composite->AddNewItem(b, At(100, 0, 0));
    // Lowered before the first measurement, since a box is not served from the cache while the
    // composite counts as modified.
    composite->SetModified(false);

    ExpectBox(composite->Bbox(nullptr, IDENTITY_T, nullptr), Bbox_3(0, 0, 0, 101, 1, 1));
    // The counter is read after the first measurement, and the later checks count from this value,
    // so they do not depend on how often building the composite asked for a box.
    const int asked = a->boxComputations;
    ExpectBox(composite->Bbox(nullptr, IDENTITY_T, nullptr), Bbox_3(0, 0, 0, 101, 1, 1));
    EXPECT_EQ(a->boxComputations, asked) << "the cached box serves the same placement";

    // A quarter turn about x leaves the origin and the x axis where they were: a key made of
    // those two alone would hand back the unrotated box.
    const Aff_transformation_3 Rx =
        JovBasics::TransformationHelpers::ComputeAngleAxisRotationDeg(90.0, Vector_3(1, 0, 0), Point_3(0, 0, 0));
    // The turn takes (y, z) to (-z, y): z from 0 to 1 becomes y from -1 to 0, and y from 0 to 1
    // becomes z from 0 to 1, while x keeps its range of 0 to 101.
    ExpectBox(composite->Bbox(nullptr, Rx, nullptr), Bbox_3(0, -1, 0, 101, 0, 1));
    EXPECT_EQ(a->boxComputations, asked + 1);

    // A change of an inner shape reaches the composite.
    b->SetModified(true);
    EXPECT_TRUE(composite->IsModified());
    // The placement is the same as in the previous call, so only the raised modified flag can
    // cause the extra computation. The change was made on b, yet a is measured again too: the
    // whole box is rebuilt.
    composite->Bbox(nullptr, Rx, nullptr);
    composite->SetModified(false);
    EXPECT_EQ(a->boxComputations, asked + 2);
}

TEST(JovShapeComposite, RefusesToComposeItselfAndLeavesInnerShapesWhenDeleted)
{
    JovFactory factory;
    BoxShape* box = SceneTests::AddBox(factory, "Box");
    JovShapeComposite* outer = factory.CreateNewShapeComposite("Outer", 0, false);
    JovShapeComposite* inner = factory.CreateNewShapeComposite("Inner", 0, false);
    inner->AddNewItem(box, At(0, 0, 0));
    // The chain is now outer, inner, box. The refusals and the deletion below both depend on this
    // nesting.
    outer->AddNewItem(inner, At(0, 0, 0));
    const std::string refused = "JovShapeComposite cannot be used as self composing shape!";
    EXPECT_EQ(MessageOf([&] { outer->AddNewItem(outer, At(0, 0, 0)); }), refused);
    // Outer already holds inner, so this would close a loop through two levels, and drawing or
    // measuring it would recurse without end.
    EXPECT_EQ(MessageOf([&] { inner->AddNewItem(outer, At(0, 0, 0)); }), refused);
    // The refusal comes before anything is stored: inner still has just the box.
    EXPECT_EQ(inner->GetNoItems(), 1u);

    // Deleting the box deletes both containers, each leaving what it holds.
    box->SetDeleted(&factory, true);
    EXPECT_TRUE(inner->IsDeleted());
    // Outer does not hold the box itself. It goes because inner, which it does hold, was deleted,
    // so deletion climbs the dependents level by level.
    EXPECT_TRUE(outer->IsDeleted());
    // No dependent is left on the box or on inner, so neither still refers to a deleted container.
    EXPECT_FALSE(box->HasChildrens());
    EXPECT_FALSE(inner->HasChildrens());
}

TEST(JovShapeComposite, CloneClonesItemsAndSharesAnAssemblyShapeOfTheSameDocument)
{
    JovFactory factory;
    JovEntities::JovShapeTessellated* facet = AddFacet(factory, "Facet");
    // The assembly is created only for its shape, which gives the composite one item that can be
    // cloned and one that cannot.
    JovAssembly* sub = factory.CreateNewAssembly();
    JovShapeComposite* composite = factory.CreateNewShapeComposite("Display", 0, false);
    composite->AddNewItem(facet, At(5, 0, 0));
    composite->AddNewItem(sub->GetShape(), At(0, 9, 0));
    composite->SetFixedFoldingPercentage(true, 0.25);

    auto* clone = dynamic_cast<JovShapeComposite*>(factory.CreateClone(composite));
    // The cast yields null both for a failed clone and for one of another kind, so the test stops
    // here before using the pointer.
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone->GetId(), composite->GetId());
    ASSERT_EQ(clone->GetNoItems(), 2u);
    // The clone owns a new tessellated shape at the same position, so later edits of the original
    // facet do not reach it.
    EXPECT_NE(clone->GetItem(0).GetShape(), facet);
    EXPECT_EQ(clone->GetItem(0).GetShape()->GetCode(), JovEntities::JovEntity::CODE_SHAPE_TESSELLATED);
    EXPECT_EQ(clone->GetItem(0).GetPosition().Point(), Point_3(5, 0, 0));
    EXPECT_EQ(clone->GetItem(1).GetShape(), sub->GetShape()) << "an assembly shape never clones; it is shared";
    EXPECT_EQ(clone->GetFixedFoldingPercentage(), 0.25);
    // The two dependents are the original composite and its clone: sharing a shape registers the
    // new user as well.
    EXPECT_EQ(sub->GetShape()->GetDependents().size(), 2u);

    // Into another document the assembly shape can be neither cloned nor shared.
    JovFactory other;
    // One item that cannot be carried over makes the whole clone fail with null, even though the
    // facet before it could have been cloned.
    EXPECT_EQ(other.CreateClone(composite), nullptr);
    EXPECT_EQ(sub->GetShape()->GetDependents().size(), 2u) << "the refused clone left nothing registered";
}

// ---- repetition

namespace
{
// The placement case: counts (3, 1, 2), spacing (10, 0, 5), stagger of z by i.
struct StaggeredRow
{
    // Gives 3 x 1 x 2 = 6 copies. With the stagger, copy (i, j, k) is drawn at (10i, 0, 5k + i),
    // so i = 2 and k = 1 gives (20, 0, 7).
    StaggeredRow()
    {
        probe = AddProbe(factory, "Box");
        repetition = factory.CreateNewShapeRepetition("Row", 0, false);
        repetition->SetInnerShape(probe);
        repetition->SetNumberInDirection(0, 3);
        repetition->SetNumberInDirection(1, 1);
        repetition->SetNumberInDirection(2, 2);
        repetition->SetSpacing(Vector_3(10, 0, 5));
        repetition->SetOffset(2, Vector_3(1, 0, 0));
    }
    // The factory member is constructed before the constructor body runs, which the shapes made
    // there need. The two pointers refer to shapes registered with it.
    JovFactory factory;
    ProbeShape* probe;
    JovShapeRepetition* repetition;
};
} // namespace

TEST(JovShapeRepetition, DefaultsGiveEightCoincidentCopies)
{
    JovFactory factory;
    ProbeShape* probe = AddProbe(factory, "Box");
    JovShapeRepetition* repetition = factory.CreateNewShapeRepetition("Stack", 0, false);
    EXPECT_EQ(repetition->GetCode(), JovEntities::JovEntity::CODE_SHAPE_REPETITION);
    // Without an inner shape there is nothing to repeat, so validity arrives only with
    // SetInnerShape.
    EXPECT_FALSE(repetition->IsValid());
    repetition->SetInnerShape(probe);
    EXPECT_TRUE(repetition->IsValid());
    EXPECT_EQ(repetition->GetNumberOfEquivalentShapes(), 8u);
    EXPECT_EQ(repetition->GetOffsetDir(), 2u);
    TestSupport::RecordingGraphics renderer;
    repetition->Draw(&renderer, nullptr, IDENTITY_T, nullptr);
    // No spacing was set, so all eight draws land on the same point. A caller has to set counts
    // and spacing to get a visible grid.
    EXPECT_EQ(probe->drawnAt, std::vector<Point_3>(8, CGAL::ORIGIN));
}

TEST(JovShapeRepetition, DrawingStaggersWhileTrianglesAndEquivalentShapesStayOnTheGrid)
{
    StaggeredRow row;
    TestSupport::RecordingGraphics renderer;
    row.repetition->Draw(&renderer, nullptr, IDENTITY_T, nullptr);
    // The last axis runs fastest: both z levels of one column come before the next x. The stagger
    // adds i to z, so the column at x = 10 starts at 1 and the one at x = 20 at 2.
    EXPECT_EQ(row.probe->drawnAt, (std::vector<Point_3>{Point_3(0, 0, 0), Point_3(0, 0, 5), Point_3(10, 0, 1),
                                                        Point_3(10, 0, 6), Point_3(20, 0, 2), Point_3(20, 0, 7)}));
    EXPECT_EQ(row.probe->parents.front(), row.repetition);

    // The same order as the drawing but without the stagger: the third copy is at (10, 0, 0) here
    // and was drawn at (10, 0, 1).
    const std::vector<Point_3> grid{Point_3(0, 0, 0),  Point_3(0, 0, 5),  Point_3(10, 0, 0),
                                    Point_3(10, 0, 5), Point_3(20, 0, 0), Point_3(20, 0, 5)};
    const std::vector<Triangle_3> triangles = row.repetition->GetTriangles(nullptr, IDENTITY_T);
    // The sizes are asserted, not just expected, because the loop below indexes by the length of
    // the grid.
    ASSERT_EQ(triangles.size(), grid.size());
    ASSERT_EQ(row.repetition->GetNumberOfEquivalentShapes(), grid.size());
    for (unsigned int n = 0; n < grid.size(); ++n)
    {
        EXPECT_EQ(triangles[n].vertex(0), grid[n]) << n;
        const JovShape* shape = nullptr;
        JovPosition position;
        row.repetition->GetEquivalentShapeByIndex(n, shape, position);
        EXPECT_EQ(shape, row.probe);
        EXPECT_EQ(position.Point(), grid[n]) << n;
        EXPECT_EQ(position.GetFoldStatus(), 0.0);
    }
    const JovShape* shape = nullptr;
    JovPosition position;
    // Six copies end at index 5. The text differs from the composite's "Out of range", so the two
    // cannot be matched by one string.
    EXPECT_EQ(MessageOf([&] { row.repetition->GetEquivalentShapeByIndex(6, shape, position); }), "Index out of range");
}

TEST(JovShapeRepetition, BoxOfTheCornerCopiesIsLoggedWhenRecomputed)
{
    StaggeredRow row;
    row.repetition->SetModified(false);
    // Created before the first Bbox call, so that the message of a recomputation falls within its
    // lifetime.
    TestSupport::CapturingAppender log;
    // Measured on the plain grid, without the stagger: x ends at 2 x 10 + 1 = 21 and z at 1 x 5 +
    // 1 = 6.
    ExpectBox(row.repetition->Bbox(nullptr, IDENTITY_T, nullptr), Bbox_3(0, 0, 0, 21, 1, 6));
    // Only the first and last index of each axis are visited, 2 x 2 x 2 = 8 calls. The copies at i
    // = 1 lie between them and are skipped, while the single row in y is visited twice.
    EXPECT_EQ(row.probe->boxComputations, 8) << "(i, j, k) in {0, 2} x {0, 0} x {0, 1}";
    row.repetition->Bbox(nullptr, IDENTITY_T, nullptr);
    EXPECT_EQ(row.probe->boxComputations, 8);
    // A new spacing marks the repetition modified: the box is measured again.
    row.repetition->SetSpacing(Vector_3(10, 0, 10));
    // Only z changes: the upper level now starts at 10, so the box ends at 10 + 1 = 11.
    ExpectBox(row.repetition->Bbox(nullptr, IDENTITY_T, nullptr), Bbox_3(0, 0, 0, 21, 1, 11));
    EXPECT_TRUE(log.Contains(nsCLog::INFO, "JovEntities::JovShapeRepetition::Bbox", "Bbox recomputed!"));

    // Drawn alone, the repetition shows its own trihedron and box once.
    TestSupport::RecordingGraphics renderer;
    renderer.ShowBoundingBox(true, false);
    renderer.ShowTrihedron(true);
    row.repetition->Draw(&renderer, nullptr, IDENTITY_T, nullptr);
    // The probe sends nothing to the renderer, so these two calls come from the repetition itself.
    // The trihedron comes first although its switch was set last, and its 21 equals the longest
    // side of the box.
    EXPECT_EQ(renderer.Calls(),
              (std::vector<std::string>{"DrawTrihedron(21)", "DrawBoundingBox3D(255,0,0,0,21,1,11,1)"}));
}

TEST(JovShapeRepetition, InvalidRepetitionDrawsMeasuresAndMeshesNothing)
{
    JovFactory factory;
    // Two ways of being invalid are covered: this repetition has no inner shape, and the one below
    // has an inner shape but a count of zero.
    JovShapeRepetition* empty = factory.CreateNewShapeRepetition("Empty", 0, false);
    TestSupport::RecordingGraphics renderer;
    renderer.ShowTrihedron(true);
    EXPECT_FALSE(JovBasics::BboxHelpers::IsValid(empty->Bbox(nullptr, IDENTITY_T, nullptr)));
    EXPECT_TRUE(empty->GetTriangles(nullptr, IDENTITY_T).empty());
    empty->Draw(&renderer, nullptr, IDENTITY_T, nullptr);

    StaggeredRow row;
    // A single zero count empties the grid: 3 x 0 x 2 = 0 copies.
    row.repetition->SetNumberInDirection(1, 0);
    EXPECT_FALSE(row.repetition->IsValid());
    EXPECT_EQ(row.repetition->GetNumberOfEquivalentShapes(), 0u);
    row.repetition->Draw(&renderer, nullptr, IDENTITY_T, nullptr);
    EXPECT_FALSE(JovBasics::BboxHelpers::IsValid(row.repetition->Bbox(nullptr, IDENTITY_T, nullptr)));
    EXPECT_TRUE(row.repetition->GetTriangles(nullptr, IDENTITY_T).empty());
    EXPECT_TRUE(row.probe->drawnAt.empty());
    // The inner shape was never asked for its box, so validity is decided before any corner copy
    // is measured.
    EXPECT_EQ(row.probe->boxComputations, 0);
    // Both repetitions drew into the same renderer, so this one check covers the two of them,
    // trihedron included.
    EXPECT_TRUE(renderer.Calls().empty());
}

TEST(JovShapeRepetition, DirectionAccessorsRefuseAxesOutsideTheGrid)
{
    StaggeredRow row;
    JovShapeRepetition& r = *row.repetition;
    EXPECT_EQ(r.GetNumberInDirection(0), 3u);
    EXPECT_EQ(r.GetNumberOfRepetitionInDirection(2), 2u);
    EXPECT_EQ(r.GetSpacingInDirection(2), 5.0);
    unsigned int counts[3];
    r.GetNumbersInDirections(counts);
    // Packs the three counts into one number, 3 x 100 + 1 x 10 + 2 = 312, so that a swapped or
    // missing entry fails a single check.
    EXPECT_EQ(counts[0] * 100 + counts[1] * 10 + counts[2], 312u);
    EXPECT_EQ(MessageOf([&] { r.GetNumberInDirection(3); }), "Invalid arguments!");
    EXPECT_EQ(MessageOf([&] { r.SetNumberInDirection(3, 1); }), "Invalid arguments!");
    // These two accessors refuse with another text than the pair above. Index 3 is just past the
    // last axis and -1 just before the first.
    EXPECT_EQ(MessageOf([&] { r.GetNumberOfRepetitionInDirection(-1); }),
              "JovShapeRepetition : invalid direction index");
    EXPECT_EQ(MessageOf([&] { r.GetSpacingInDirection(3); }), "JovShapeRepetition : invalid direction index");
}

TEST(JovShapeRepetition, InnerShapeLinksOnceAndNeverMakesACycle)
{
    StaggeredRow row;
    JovShapeRepetition& r = *row.repetition;
    // Setting the shape that is already set must not register the repetition a second time, or a
    // later replacement would leave a stale link behind.
    r.SetInnerShape(row.probe);
    EXPECT_EQ(row.probe->GetDependents().size(), 1u);

    const std::string refused = "JovShapeRepetition cannot be used as self repeated shape!";
    EXPECT_EQ(MessageOf([&] { r.SetInnerShape(&r); }), refused);
    JovShapeComposite* holder = row.factory.CreateNewShapeComposite("Holder", 0, false);
    holder->AddNewItem(&r, At(0, 0, 0));
    JovShapeComposite* outer = row.factory.CreateNewShapeComposite("Outer", 0, false);
    outer->AddNewItem(holder, At(0, 0, 0));
    // Outer holds holder, which holds r. Looking only at the direct dependents of r would find
    // holder and miss outer.
    EXPECT_EQ(MessageOf([&] { r.SetInnerShape(outer); }), refused) << "a dependent further down";
    // A refused call leaves the previous inner shape in place, so a caller may catch the error and
    // go on.
    EXPECT_EQ(r.GetInnerShape(), row.probe);

    BoxShape* other = SceneTests::AddBox(row.factory, "Other");
    r.SetInnerShape(other);
    // Replacing the inner shape drops the link on the old one, so a later change or deletion of
    // the probe no longer touches the repetition.
    EXPECT_FALSE(row.probe->HasChildrens());
    EXPECT_EQ(other->GetDependents().size(), 1u);
}

TEST(JovShapeRepetition, CloneCopiesTheGridAndFollowsItsClonedInnerShape)
{
    JovFactory factory;
    JovEntities::JovShapeTessellated* facet = AddFacet(factory, "Facet");
    JovShapeRepetition* repetition = factory.CreateNewShapeRepetition("Row", 0, false);
    repetition->SetInnerShape(facet);
    repetition->SetNumberInDirection(0, 4);
    repetition->SetSpacing(Vector_3(3, 2, 1));
    // Direction 1 differs from the default of 2, so the check on the clone shows a copied value
    // and not a default.
    repetition->SetOffset(1, Vector_3(0.5, 0, 0.25));
    repetition->SetFixedFoldingPercentage(false, 0.5);

    auto* clone = dynamic_cast<JovShapeRepetition*>(factory.CreateClone(repetition));
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone->GetInnerShape(), nullptr);
    EXPECT_NE(clone->GetInnerShape(), facet);
    EXPECT_EQ(clone->GetNumberInDirection(0), 4u);
    EXPECT_EQ(clone->GetSpacing(), Vector_3(3, 2, 1));
    EXPECT_EQ(clone->GetOffsetDir(), 1u);
    EXPECT_EQ(clone->GetOffset(), Vector_3(0.5, 0, 0.25));
    EXPECT_FALSE(clone->IsUsingFixedFoldPercentage());
    EXPECT_EQ(clone->GetFixedFoldingPercentage(), 0.5);

    // Flag and counter are brought to a known state, so that what follows can come only from the
    // change of the inner shape.
    clone->SetModified(false);
    const unsigned int updates = clone->GetUpdateCount();
    // The change is made on the cloned inner shape: the clone can notice it only if it was
    // registered there as a dependent.
    clone->GetInnerShape()->SetModified(true);
    EXPECT_TRUE(clone->IsModified());
    EXPECT_EQ(clone->GetUpdateCount(), updates + 1);

    JovShapeRepetition* bare = factory.CreateNewShapeRepetition("Bare", 0, false);
    auto* bareClone = dynamic_cast<JovShapeRepetition*>(factory.CreateClone(bare));
    ASSERT_NE(bareClone, nullptr);
    // A missing inner shape is copied as missing and the clone succeeds, unlike an inner shape
    // that exists but cannot be cloned, which makes the result null further down.
    EXPECT_EQ(bareClone->GetInnerShape(), nullptr);

    // An inner assembly shape is shared within the document and refused across documents.
    JovAssembly* sub = factory.CreateNewAssembly();
    bare->SetInnerShape(sub->GetShape());
    auto* shared = dynamic_cast<JovShapeRepetition*>(factory.CreateClone(bare));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetInnerShape(), sub->GetShape());
    JovFactory other;
    EXPECT_EQ(other.CreateClone(bare), nullptr);
}

// ---- assembly shape

namespace
{
// A sub-assembly whose one solid moves along x over three steps (0, 10, 20), placed by a solid
// of the scene whose three steps are all at the origin with fold status 0, 0.5 and 1.
struct NestedScene
{
    // The placing solid stays at the origin, so any movement seen in a test comes from the step
    // chosen inside the sub-assembly, not from the solid.
    NestedScene()
    {
        probe = AddProbe(factory, "Box");
        sub = factory.CreateNewAssembly();
        sub->CreateNewSolid(probe, "Box_0", Steps(3));
        scene = factory.CreateNewAssembly();
        std::vector<JovEntities::JovPositionLink> still;
        for (double status : {0.0, 0.5, 1.0})
            still.push_back(JovPosition(CGAL::ORIGIN, _3dmath::unitquaternion(), JovPosition::VISIBLE, status));
        placing = scene->CreateNewSolid(sub->GetShape(), "Sub_0", still);
    }
    JovFactory factory;
    ProbeShape* probe;
    JovAssembly* sub;
    JovAssembly* scene;
    JovSolid* placing;
};
} // namespace

TEST(JovShapeAssembly, ShowsItsAssemblyAtTheSolidsFoldStatusOrAtTheEndInsideAContainer)
{
    NestedScene s;
    JovShapeAssembly* shape = s.sub->GetShape();
    EXPECT_EQ(shape->GetName(), s.sub->GetName());
    EXPECT_TRUE(shape->IsFoldable());
    // Null is the regular answer here. The containers rely on it to decide between sharing the
    // shape and refusing the clone.
    EXPECT_EQ(shape->Clone(&s.factory), nullptr);
    EXPECT_TRUE(shape->GetTriangles(nullptr, IDENTITY_T).empty());

    TestSupport::RecordingGraphics renderer;
    for (unsigned int step : {0u, 1u, 2u})
    {
        StepStrategy strategy(step);
        s.placing->Draw(&renderer, &strategy, IDENTITY_T, nullptr);
    }
    // The fold status picks the step of the sub-assembly: 0 gives its first step, 0.5 the middle
    // one at x = 10, and 1 the last at x = 20.
    EXPECT_EQ(s.probe->drawnAt, (std::vector<Point_3>{Point_3(0, 0, 0), Point_3(10, 0, 0), Point_3(20, 0, 0)}));

    s.probe->drawnAt.clear();
    shape->Draw(&renderer, nullptr, IDENTITY_T, nullptr);
    EXPECT_TRUE(s.probe->drawnAt.empty()) << "nothing without a parent";
    JovShapeComposite* display = s.factory.CreateNewShapeComposite("Display", 0, false);
    display->AddNewItem(shape, At(0, 0, 3));
    display->Draw(&renderer, nullptr, IDENTITY_T, nullptr);
    // A container has no fold status to offer, so the assembly appears at its last step, x = 20,
    // raised by the item position of z = 3.
    EXPECT_EQ(s.probe->drawnAt, (std::vector<Point_3>{Point_3(20, 0, 3)}));
}

TEST(JovShapeAssembly, BoxFollowsTheFoldStatusAtAnUnchangedPlacement)
{
    NestedScene s;
    JovShapeAssembly* shape = s.sub->GetShape();
    StepStrategy flat(0), folded(2);
    ExpectBox(shape->Bbox(&flat, IDENTITY_T, s.placing), Bbox_3(0, 0, 0, 1, 1, 1));
    // Transformation and solid are the same as in the call before and only the strategy differs,
    // so a cached box keyed by placement alone would give the wrong answer here.
    ExpectBox(shape->Bbox(&folded, IDENTITY_T, s.placing), Bbox_3(20, 0, 0, 21, 1, 1));
    // Without a parent the box is that of the last step even under the flat strategy, although
    // Draw shows nothing in that case.
    ExpectBox(shape->Bbox(&flat, IDENTITY_T, nullptr), Bbox_3(20, 0, 0, 21, 1, 1));
}

TEST(JovShapeAssembly, NoAssemblyComesToShowItself)
{
    NestedScene s;
    const std::string refused = "JovAssembly cannot place a shape that shows the assembly itself!";
    // The scene shows sub through its placing solid. The relation has a direction, so the reverse
    // question is answered with false.
    EXPECT_TRUE(s.scene->GetShape()->IsReferringToAssemblyDownward(s.sub));
    EXPECT_FALSE(s.sub->GetShape()->IsReferringToAssemblyDownward(s.scene));

    // Directly, and through a nested assembly.
    EXPECT_EQ(MessageOf([&] { s.sub->CreateNewSolid(s.sub->GetShape()); }), refused);
    EXPECT_EQ(MessageOf([&] { s.sub->CreateNewSolid(s.scene->GetShape()); }), refused);
    EXPECT_EQ(s.sub->GetSolids().size(), 1u);

    // Through containers, whichever is made first.
    JovShapeComposite* display = s.factory.CreateNewShapeComposite("Display", 0, false);
    // Accepted, because display is not yet used by sub. The loop would arise only when sub places
    // something that holds display.
    display->AddNewItem(s.scene->GetShape(), At(0, 0, 0));
    JovShapeRepetition* row = s.factory.CreateNewShapeRepetition("Row", 0, false);
    row->SetInnerShape(display);
    // The search passes through four levels: row, display, the scene's shape, and the solid that
    // places sub.
    EXPECT_TRUE(row->IsReferringToAssemblyDownward(s.sub));
    EXPECT_EQ(MessageOf([&] { s.sub->CreateNewSolid(row); }), refused);

    JovShapeComposite* placed = s.factory.CreateNewShapeComposite("Placed", 0, false);
    JovShapeRepetition* around = s.factory.CreateNewShapeRepetition("Around", 0, false);
    around->SetInnerShape(placed);
    // The containers are still empty, so sub may place them. From here on the check has to happen
    // when they are filled.
    s.sub->CreateNewSolid(around);
    // Here the loop would close from the inside: placed is already shown by sub through around, so
    // the composite has to find out where it is used before it takes an item.
    EXPECT_EQ(MessageOf([&] { placed->AddNewItem(s.scene->GetShape(), At(0, 0, 0)); }),
              "JovShapeComposite cannot be used as self composing shape!");
    JovShapeRepetition* direct = s.factory.CreateNewShapeRepetition("Direct", 0, false);
    s.sub->CreateNewSolid(direct);
    EXPECT_EQ(MessageOf([&] { direct->SetInnerShape(s.sub->GetShape()); }),
              "JovShapeRepetition cannot be used as self repeated shape!");
    EXPECT_EQ(placed->GetNoItems(), 0u);
    EXPECT_EQ(direct->GetInnerShape(), nullptr);
}

TEST(JovFactory, CreatesContainerAndAssetShapesWithUniqueNames)
{
    JovFactory factory;
    // Only this call passes true, and only it yields an assembly with a solid on the new shape,
    // which is why exactly one assembly is expected below.
    JovShapeComposite* composite = factory.CreateNewShapeComposite("Shape", 0, true);
    JovShapeRepetition* repetition = factory.CreateNewShapeRepetition("Shape", 0, false);
    // The given id 40 is kept, and the counter moves past it, so the next new type id is 41.
    JovEntities::JovShapeAsset* asset = factory.CreateNewShapeAsset("Shape", 40, false);
    EXPECT_NE(composite->GetName(), repetition->GetName());
    EXPECT_EQ(asset->GetId(), 40u);
    EXPECT_EQ(factory.GetNewTypeId(), 41u);
    ASSERT_EQ(factory.GetAssemblies().size(), 1u);
    EXPECT_EQ(factory.GetAssemblies().front()->GetSolids().front()->GetShape(), composite);
    // A name made of a blank alone is refused, not turned into a unique name.
    EXPECT_EQ(MessageOf([&] { factory.CreateNewShapeRepetition(" ", 0, false); }), "Invalid name template!");
}
