/*
 * Checks the geometry of a fold and its links to the two faces it joins. The tests turn points
 * about the hinge, compare directions seen from either face, and join, sort, merge and measure
 * fold curves. Those that need a shape build a board of two faces, and the others use folds on
 * their own. The last test deletes faces and folds in both orders to check that each side drops
 * its link to the other.
 */
#include "BoardFixture.h"

#include <JovFactory/JovFold.h>

#include <TestSupport/CapturingAppender.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace JovEntities;
using BoardTests::ThreePanelBoard;

namespace
{
void ExpectNear(const Point_3& actual, const Point_3& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.z(), expected.z(), 1e-9);
}

// A board of two faces joined along (0,0)-(10,0): face 1 below the fold, face 2 above.
struct TwoFaces
{
    // The fold receives its faces and its curve before it is added to the shape. The new objects
    // are handed to the shape, and the fixture keeps plain pointers to reach them.
    TwoFaces() : shape(1, &document), fold(new JovFold(7))
    {
        a = new JovFace(2);
        b = new JovFace(3);
        shape.AddFace(a);
        shape.AddFace(b);
        fold->SetFace1(a);
        fold->SetFace2(b);
        fold->AddFoldCurve(JovFoldCurve(Segment_2(Point_2(0, 0), Point_2(10, 0))));
        shape.AddFold(fold);
    }
    // Members are built in this order and destroyed in reverse, so the wrapper scope and the
    // document exist for the whole life of the shape, which is given the document's address.
    BoardTests::WrapperFactoryScope wrappers;
    JovFactory document;
    JovShapeFoldable shape;
    JovFold* fold;
    JovFace* a;
    JovFace* b;
};
} // namespace

TEST(JovFold, TransformationTurnsAFaceAboutTheHingeLine)
{
    TwoFaces board;
    board.shape.SetThickness(1.0);
    board.shape.SetFoldRelativePosition(0.5);
    const JovFold& fold = *board.fold;

    // The hinge height is 0.5 x 1.0 = 0.5. The point lies 5 from the hinge in y, and a quarter
    // turn moves that distance into z: 0.5 - 5 = -4.5.
    ExpectNear(fold.GetTransformation(&board.shape, board.b, 90.0)(Point_3(5, -5, 0.5)), Point_3(5, 0, -4.5));
    ExpectNear(fold.GetTransformation(&board.shape, board.b, 0.0)(Point_3(3, 4, 5)), Point_3(3, 4, 5));
    // Hinge at h = 0.5: a half turn maps the fold line at z = 0 to z = 2h and keeps the hinge.
    ExpectNear(fold.GetTransformation(&board.shape, board.b, 180.0)(Point_3(4, 0, 0)), Point_3(4, 0, 1.0));
    ExpectNear(fold.GetTransformation(&board.shape, board.a, 180.0)(Point_3(4, 0, 0.5)), Point_3(4, 0, 0.5));
}

TEST(JovFold, DirectionsDependOnTheFace)
{
    TwoFaces board;
    const JovFold& fold = *board.fold;
    EXPECT_EQ(fold.direction(board.a), Vector_2(1, 0));
    EXPECT_EQ(fold.direction(board.b), Vector_2(-1, 0));
    // For each face the rotation vector is its direction negated, so the two faces turn in
    // opposite senses.
    EXPECT_EQ(fold.GetRotationVector(board.a), Vector_3(-1, 0, 0));
    EXPECT_EQ(fold.GetRotationVector(board.b), Vector_3(1, 0, 0));
}

TEST(JovFold, FacesMasterFaceAndSameFaces)
{
    TwoFaces board;
    JovFold other(8);
    // The faces are swapped on purpose, since their order must not matter. A fold sharing only one
    // of them does not match.
    other.SetFace1(board.b);
    other.SetFace2(board.a);
    EXPECT_TRUE(board.fold->HasSameFaces(&other));
    EXPECT_TRUE(board.fold->IsValidTopo());

    JovFold dangling(9);
    dangling.SetFace1(board.a);
    EXPECT_FALSE(board.fold->HasSameFaces(&dangling));

    // With false the first face stays as it was, and with true the requested face takes first
    // place.
    board.fold->setMasterFace(board.b, false);
    EXPECT_EQ(board.fold->GetFace1(), board.a);
    board.fold->setMasterFace(board.b, true);
    EXPECT_EQ(board.fold->GetFace1(), board.b);
}

TEST(JovFold, AddFoldCurveJoinsTouchingCurvesAndSortsTheOthers)
{
    JovFold joined(1);
    joined.AddFoldCurve(JovFoldCurve(Segment_2(Point_2(0, 0), Point_2(5, 0))));
    // The gap of 0.04 is small enough to count as touching, so one curve from 0 to 9 remains. The
    // gap of 0.1 in the second half keeps the curves apart.
    joined.AddFoldCurve(JovFoldCurve(Segment_2(Point_2(5.04, 0), Point_2(9, 0))));
    ASSERT_EQ(joined.GetFoldCurves().size(), 1u);
    EXPECT_EQ(joined.Pt1(), Point_2(9, 0));

    JovFold apart(2);
    apart.AddFoldCurve(JovFoldCurve(Segment_2(Point_2(6, 0), Point_2(9, 0))));
    apart.AddFoldCurve(JovFoldCurve(Segment_2(Point_2(0, 0), Point_2(5.9, 0))));
    ASSERT_EQ(apart.GetFoldCurves().size(), 2u);
    // The curve that lies before along the fold comes first after the sort.
    EXPECT_EQ(apart.Pt0(), Point_2(0, 0));
    EXPECT_EQ(apart.Pt1(), Point_2(9, 0));
}

TEST(JovFold, MergeLogsTheJoinedFold)
{
    TestSupport::CapturingAppender log;
    JovFold first(1), second(2);
    first.AddFoldCurve(JovFoldCurve(Segment_2(Point_2(0, 0), Point_2(5, 0))));
    second.AddFoldCurve(JovFoldCurve(Segment_2(Point_2(5, 0), Point_2(8, 0))));
    JovFold::MergeFolds(&first, &second);
    EXPECT_EQ(first.Pt1(), Point_2(8, 0));
    // The second fold keeps its own curve, so the merge extends only the first.
    EXPECT_EQ(second.GetFoldCurves().size(), 1u);
    // The logged end points are those of the joined fold, so the text is built after the curves
    // are joined.
    EXPECT_TRUE(log.Contains(nsCLog::DEBUG, "JovFold::MergeFolds", "Merging folds 1 and 2 : ((0,0),(8,0))"));
}

TEST(JovFold, TextDistanceAndInvalidCurves)
{
    JovFold fold(4);
    // A fold without curves has no end points to return.
    EXPECT_THROW(fold.Pt0(), std::runtime_error);
    fold.AddFoldCurve(JovFoldCurve(Segment_2(Point_2(0, 0), Point_2(10, 0))));
    EXPECT_EQ(fold.ToString(), " Id = 4 Faces = {not_set, not_set} Points = { (0, 0) (10, 0) }\n");

    JovFold antiParallel(5), across(6);
    antiParallel.AddFoldCurve(JovFoldCurve(Segment_2(Point_2(8, 3), Point_2(1, 3))));
    across.AddFoldCurve(JovFoldCurve(Segment_2(Point_2(0, 0), Point_2(0, 10))));
    // The curve at y = 3 runs the opposite way and covers other x values, yet the distance is
    // simply the 3 between the two lines.
    EXPECT_NEAR(JovFold::Distance(&fold, &antiParallel), 3.0, 1e-12);
    EXPECT_TRUE(JovFold::AreParallel(&fold, &antiParallel, 0.01));
    EXPECT_TRUE(JovFold::AreParallel(&antiParallel, &fold, 0.01));
    try
    {
        JovFold::Distance(&fold, &across);
        // Reached only if the call returns. The catch block compares the message as well, which a
        // check of the exception type alone would not do.
        ADD_FAILURE() << "no exception";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "Not parallel folds -> Can not use method JovFold::Distance()");
    }
}

TEST(JovFold, FacesAndFoldsMayBeDestroyedInEitherOrder)
{
    auto* face = new JovFace(2);
    auto* fold = new JovFold(3);
    fold->SetFace1(face);
    delete face;
    // Deleting the face clears the fold's pointer to it, so deleting the fold afterwards does not
    // reach a freed face.
    EXPECT_EQ(fold->GetFace1(), nullptr);
    delete fold;

    face = new JovFace(2);
    fold = new JovFold(3);
    fold->SetFace2(face);
    delete fold;
    // In the other order the fold removes itself from the face it was linked to.
    EXPECT_FALSE(face->HasFolds());
    delete face;
}
