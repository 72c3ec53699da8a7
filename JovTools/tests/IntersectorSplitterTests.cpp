/*
 * Tests cutting solids by planes and by other solids, projecting a board's edges, and splitting a
 * repeated shape into separate solids. Plane cuts of a unit cube are chained into a loop, reduced
 * to corners and area, and compared with the section CGAL's mesh slicer finds on an identical
 * cube. The intersector and projector are jobs: they are built, begun, and then asked for their
 * result, with a listener recording how they ended. Adding a cut to the drawing is a separate step
 * after the job, while the splitter changes the design directly.
 */
#include "SceneDesign.h"

#include <JovTools/JovIntersector.h>
#include <JovTools/JovProjector.h>
#include <JovTools/JovShapeContainerSplitter.h>

#include <JovFactory/JovFaceVisitorGatherEdges.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>
#include <JovFactory/JovShapeRepetition.h>
#include <JovFactory/JovVisitorSelect.h>

#include <JovBasics/JovJobListener.h>
#include <JovBasics/TransformationHelpers.h>

#include <TestSupport/CapturingAppender.h>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_slicer.h>
#include <CGAL/Surface_mesh.h>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using SceneDesign::At;

// The reference slicer works in its own kernel, so points and vectors are passed to it coordinate
// by coordinate.
typedef CGAL::Exact_predicates_inexact_constructions_kernel EK;
typedef CGAL::Surface_mesh<EK::Point_3> CubeMesh;

// ClosedLoop compares this with a squared distance, so there it joins points up to about 3.2e-5
// apart. Where it bounds a plain coordinate difference it means 1e-9.
const double kEps = 1e-9;

// Keeps the end code a job ends with; Begin's own answer says nothing about the work.
struct EndCode : JovBasics::JovJobListener
{
    void OnJobInitialize() override {}
    void OnJobBegin(const int&, const std::string&) override {}
    void OnJobProgress(const int&, const std::string&) override {}
    void OnJobEnd(const int& c, const std::string& t) override
    {
        code = c;
        text = t;
        ++ends;
    }
    // Starts at a value other than 0, so a job that never reports its end cannot be taken for one
    // that ended with code 0.
    int code = 100;
    std::string text;
    // Counts end reports, so a test can tell one report from two.
    int ends = 0;
};

// Runs a job with an end listener; a job that throws has ended before the exception leaves.
EndCode RunJob(JovBasics::JovJob& job)
{
    EndCode end;
    // The job gets a pointer to a local object, so the listener must be removed again before this
    // function returns its copy. Swallowing the exception below lets a failed job reach that
    // removal too; the caller sees the failure in the end code.
    job.AddListener(&end);
    try
    {
        job.Begin();
    }
    catch (const std::exception&)
    {
    }
    job.RemoveListener(&end);
    return end;
}

// The same cube as SceneDesign::Cube, for the reference slicer.
CubeMesh ReferenceCube()
{
    CubeMesh mesh;
    const EK::Point_3 p[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    // The faces share these eight vertices, which is what makes the mesh closed and the section
    // one continuous polyline.
    CubeMesh::Vertex_index v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = mesh.add_vertex(p[i]);
    // The quads are wound so that their normals point outwards. Neighbouring faces then run along
    // a shared edge in opposite directions, as Surface_mesh requires to accept a face.
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& q : quads)
    {
        // Splitting along the diagonal from corner 0 to corner 2 adds a section point on each side
        // that is cut. The point counts compared later depend on this split.
        mesh.add_face(v[q[0]], v[q[1]], v[q[2]]);
        mesh.add_face(v[q[0]], v[q[2]], v[q[3]]);
    }
    return mesh;
}

// Chains the segments into one closed loop; empty when they do not close or leave some out.
std::vector<Point_2> ClosedLoop(std::vector<Segment_2> segments)
{
    // Exact equality would be too strict, since neighbouring segments may carry slightly different
    // values for the same end point.
    const auto same = [](const Point_2& a, const Point_2& b) { return CGAL::squared_distance(a, b) < kEps; };
    std::vector<Point_2> loop;
    if (segments.empty())
        return loop;
    // The start is stored once and not repeated at the end. For a square AB, BC, CD, DA the loop
    // becomes A, B, C, D, and the last end is only compared with A.
    loop.push_back(segments.front().source());
    Point_2 end = segments.front().target();
    segments.erase(segments.begin());
    while (!segments.empty())
    {
        loop.push_back(end);
        auto next = std::find_if(segments.begin(), segments.end(),
                                 [&](const Segment_2& s) { return same(s.source(), end) || same(s.target(), end); });
        // Nothing continues from the open end although segments remain: either there is a gap, or
        // the loop closed early and left some out.
        if (next == segments.end())
            return {};
        // Segments may be stored in either direction, so the walk goes on from whichever end did
        // not match.
        end = same(next->source(), end) ? next->target() : next->source();
        segments.erase(next);
    }
    return same(end, loop.front()) ? loop : std::vector<Point_2>{};
}

// The loop's corners: points where the direction changes.
std::vector<Point_2> Corners(const std::vector<Point_2>& loop)
{
    std::vector<Point_2> corners;
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i)
    {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0. An empty
        // loop never gets here, so there is no modulo by zero.
        const Point_2& prev = loop[(i + n - 1) % n];
        const Point_2& next = loop[(i + 1) % n];
        // The cross product of the incoming and outgoing edges is zero at a point in the middle of
        // a straight side. On the unit square cut at 0.5, a corner between two half sides gives
        // 0.5 * 0.5 = 0.25.
        if (std::abs(CGAL::determinant(loop[i] - prev, next - loop[i])) > 1e-9)
            corners.push_back(loop[i]);
    }
    return corners;
}

// Sums the cross products of successive points and halves the total. The absolute value makes the
// direction of travel irrelevant, and the modulo joins the last point to the first: a unit square
// sums to 2 or -2 and gives 1.
double Area(const std::vector<Point_2>& loop)
{
    double twice = 0;
    for (size_t i = 0; i < loop.size(); ++i)
    {
        const Point_2& a = loop[i];
        const Point_2& b = loop[(i + 1) % loop.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

TEST(Intersector, PlaneCutOfACubeIsAClosedSquareAsTheReferenceSlicerFinds)
{
    struct Row
    {
        Point_3 point;
        Vector_3 normal;
    };
    // The rows cover each axis, a normal of length 3 and a normal pointing backwards. The area
    // must stay 1, so neither the length nor the sign of the normal may scale the section.
    const std::vector<Row> rows = {
        {Point_3(0, 0, 0.5), Vector_3(0, 0, 1)},
        {Point_3(0.25, 0, 0), Vector_3(3, 0, 0)},
        {Point_3(0, 0.75, 0), Vector_3(0, -1, 0)},
    };
    const CubeMesh reference = ReferenceCube();
    CGAL::Polygon_mesh_slicer<CubeMesh, EK> slicer(reference);
    for (const Row& row : rows)
    {
        SceneDesign::Design d;
        const JovEntities::JovSolid* solid = d.Place(d.Cube("cube"), "cube_0");
        JovTools::JovIntersector intersector(solid, row.point, row.normal, &d.strategy);
        EXPECT_EQ(RunJob(intersector).code, 0);
        EXPECT_TRUE(intersector.EndedSuccessfully());
        const std::vector<Segment_2>& cut = intersector.GetResult();

        const std::vector<Point_2> loop = ClosedLoop(cut);
        // Stops here on an open or incomplete outline, because the checks that follow mean nothing
        // without a loop.
        ASSERT_FALSE(loop.empty()) << row.normal;
        EXPECT_EQ(Corners(loop).size(), 4u) << row.normal;
        EXPECT_NEAR(Area(loop), 1.0, 1e-9);

        // The same section from the reference, point for point once brought back to space.
        std::vector<std::vector<EK::Point_3>> polylines;
        slicer(EK::Plane_3(EK::Point_3(row.point.x(), row.point.y(), row.point.z()),
                           EK::Vector_3(row.normal.x(), row.normal.y(), row.normal.z())),
               std::back_inserter(polylines));
        ASSERT_EQ(polylines.size(), 1u);
        // The right-hand factor acts first: the flat result is turned so that z meets the normal,
        // then moved to the plane's point. In the other order the offset itself would be turned.
        const Aff_transformation_3 plane = Aff_transformation_3(CGAL::TRANSLATION, row.point - CGAL::ORIGIN) *
                                           JovBasics::TransformationHelpers::FromTo(Vector_3(0, 0, 1), row.normal);
        for (const EK::Point_3& expected : polylines[0])
        {
            const bool found = std::any_of(loop.begin(), loop.end(), [&](const Point_2& p) {
                const Point_3 q = plane.transform(Point_3(p.x(), p.y(), 0));
                return std::abs(q.x() - expected.x()) + std::abs(q.y() - expected.y()) +
                           std::abs(q.z() - expected.z()) <
                       1e-9;
            });
            EXPECT_TRUE(found) << expected;
        }
        // The slicer repeats the first point at the end of a closed polyline. Four cube edges and
        // four diagonals are crossed, so this compares 8 + 1 with 9.
        EXPECT_EQ(loop.size() + 1, polylines[0].size());
    }
}

TEST(Intersector, PlaneCutInTheHorizontalPlaneIsRelativeToThePlanePoint)
{
    SceneDesign::Design d;
    const JovEntities::JovSolid* solid = d.Place(d.Cube("cube"), "cube_0", {At(10, 20, 0)});
    // The plane point has the same x and y as the cube's offset, so the corners come out at 0 and
    // 1. Coordinates taken from space would be 10 and 11 in x, 20 and 21 in y.
    JovTools::JovIntersector intersector(solid, Point_3(10, 20, 0.5), Vector_3(0, 0, 1), &d.strategy);
    intersector.Begin();
    std::vector<Point_2> corners = Corners(ClosedLoop(intersector.GetResult()));
    ASSERT_EQ(corners.size(), 4u);
    for (const Point_2& c : corners)
    {
        // Taking the smaller distance lets a corner lie on either side of the square, whatever the
        // order of the corners.
        EXPECT_NEAR(std::min(std::abs(c.x()), std::abs(c.x() - 1)), 0.0, kEps);
        EXPECT_NEAR(std::min(std::abs(c.y()), std::abs(c.y() - 1)), 0.0, kEps);
    }
}

TEST(Intersector, ValidateAddsTheCutsToTheFlatDrawing)
{
    SceneDesign::Design d;
    const JovEntities::JovSolid* solid = d.Place(d.Cube("cube"), "cube_0");
    JovEntities::JovGroup* group = d.design.GetGroupById(2);
    JovEntities::JovLayer* layer = d.design.CreateNewLayer("cuts");

    // A plane that misses the solid is a done job with nothing found.
    JovTools::JovIntersector missing(solid, Point_3(0, 0, 5), Vector_3(0, 0, 1), &d.strategy);
    EXPECT_EQ(RunJob(missing).code, 0);
    EXPECT_TRUE(missing.EndedSuccessfully());
    EXPECT_TRUE(missing.GetResult().empty());
    missing.Validate(&d.design, group, layer);

    JovTools::JovIntersector cut(solid, Point_3(0, 0, 0.5), Vector_3(0, 0, 1), &d.strategy);
    EXPECT_EQ(RunJob(cut).code, 0);
    EXPECT_TRUE(cut.EndedSuccessfully());
    EXPECT_FALSE(cut.GetResult().empty());
    // A null group or a null layer makes Validate add nothing. The empty selection below covers
    // both calls and the earlier one for the cut that found nothing.
    cut.Validate(&d.design, nullptr, layer);
    cut.Validate(&d.design, group, nullptr);
    JovEntities::JovVisitorSelect segments;
    d.design.ProcessVisitor(&segments, JovEntities::JovFilter::Filter2D);
    EXPECT_TRUE(segments.GetEntities().empty());

    cut.Validate(&d.design, group, layer);
    // The visitor found nothing on its first run, so what it holds now comes from this run alone.
    d.design.ProcessVisitor(&segments, JovEntities::JovFilter::Filter2D);
    ASSERT_EQ(segments.GetEntities().size(), cut.GetResult().size());
    for (size_t i = 0; i < cut.GetResult().size(); ++i)
    {
        const auto* s = dynamic_cast<const JovEntities::JovSegment*>(segments.GetEntities()[i]);
        ASSERT_NE(s, nullptr);
        // Compared exactly and by index: the drawing keeps the order, direction and coordinates of
        // the result.
        EXPECT_EQ(s->ToSegment_2(), cut.GetResult()[i]);
        EXPECT_EQ(s->GetPen()->GetCode(), 1);
        EXPECT_EQ(s->GetGroup(), group);
        EXPECT_EQ(s->GetLayer(), layer);
    }
}

TEST(Intersector, AFailedCutEndsTheJobFailedAndIsLogged)
{
    SceneDesign::Design d;
    const JovEntities::JovSolid* a = d.Place(d.Board("a"), "a_0");
    const JovEntities::JovSolid* b = d.Place(d.Board("b", 5), "b_0");
    // The appender has to exist before the job begins, or the logged error would be missed.
    TestSupport::CapturingAppender log;
    JovTools::JovIntersector intersector(a, b, &d.strategy);
    EndCode end;
    intersector.AddListener(&end);
    // Begin is called directly because RunJob would swallow the exception expected here. The job
    // reports its end to the listener and logs the error, and the exception still reaches the
    // caller.
    EXPECT_THROW(intersector.Begin(), std::exception);
    EXPECT_EQ(end.ends, 1);
    EXPECT_EQ(end.code, JovBasics::JovJob::END_FAILED);
    EXPECT_EQ(end.text, "Cannot handle this kind of intersection");
    EXPECT_FALSE(intersector.EndedSuccessfully());
    EXPECT_TRUE(intersector.GetResult().empty());
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "JovTools::JovIntersector::DoWork",
                             "Exception (Intersection): Cannot handle this kind of intersection"));
}

TEST(Intersector, ABoardCutByACubeLeavesATraceOnTheBoard)
{
    SceneDesign::Design d;
    const JovEntities::JovSolid* board = d.Place(d.Board("board"), "board_0");
    // The unit cube starts at z = -0.5 and ends at 0.5, so the board at z = 0 passes through its
    // middle instead of touching a face.
    const JovEntities::JovSolid* cube = d.Place(d.Cube("cube"), "cube_0", {At(4, 4, -0.5)});
    JovTools::JovIntersector intersector(board, cube, &d.strategy);
    EXPECT_EQ(RunJob(intersector).code, 0);
    EXPECT_TRUE(intersector.EndedSuccessfully());
    EXPECT_FALSE(intersector.GetResult().empty());
}

TEST(Projector, CollectsTheBoardEdgesInItsVisitor)
{
    SceneDesign::Design d;
    JovEntities::JovShapeFoldable* board = d.Board("board");
    JovEntities::JovFaceVisitorGatherEdges edges;
    // The projector has no result of its own to ask for: it fills the visitor it is given. The
    // shift of 3 in z shows that the transformation reaches the collected edges.
    JovTools::JovProjector projector(board, &edges, &d.strategy,
                                     Aff_transformation_3(CGAL::TRANSLATION, Vector_3(0, 0, 3)));
    EXPECT_EQ(RunJob(projector).code, 0);
    EXPECT_TRUE(projector.EndedSuccessfully());
    EXPECT_EQ(edges.GetSegments().size(), 4u);
    EXPECT_NEAR(edges.GetEdges().front().source().z(), 3.0, 1e-9);
}

// A row of three cubes, 10 apart along x. The design comes first among the members because the
// constructor creates the cube and the repetition through it.
struct Repetition
{
    Repetition()
    {
        cube = d.Cube("cube");
        repetition = d.design.CreateNewShapeRepetition("row", 0, false);
        repetition->SetInnerShape(cube);
        repetition->SetNumberInDirection(0, 3);
        repetition->SetNumberInDirection(1, 1);
        repetition->SetNumberInDirection(2, 1);
        repetition->SetSpacing(Vector_3(10, 0, 0));
    }
    SceneDesign::Design d;
    JovEntities::JovShapeTessellated* cube;
    JovEntities::JovShapeRepetition* repetition;
};

TEST(ContainerSplitter, ARepetitionOfThreeOverTwoStepsGivesThreeSolids)
{
    Repetition r;
    // Two steps of one solid must not double the number of solids: each of the three copies gets
    // both positions. Copy 2, for example, stands at (20, 0) and then at (20, 5).
    JovEntities::JovSolid* row = r.d.Place(r.repetition, "row_0", {At(0, 0, 0), At(0, 5, 0)});
    JovTools::JovShapeContainerSplitter splitter(&r.d.design);
    ASSERT_TRUE(splitter.CanSplitSolid(row));
    // With false the row itself is removed, which leaves exactly the three copies.
    splitter.SplitSolid(row, false);

    const std::vector<JovEntities::JovSolid*>& solids = r.d.assembly->GetSolids();
    ASSERT_EQ(solids.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(solids[i]->GetShape(), r.cube);
        EXPECT_EQ(solids[i]->GetName(), "cube_" + std::to_string(i));
        ASSERT_EQ(solids[i]->GetNoPositions(), 2u);
        EXPECT_NEAR(solids[i]->GetPosition(0).Point().x(), 10.0 * i, 1e-9);
        EXPECT_NEAR(solids[i]->GetPosition(1).Point().x(), 10.0 * i, 1e-9);
        EXPECT_NEAR(solids[i]->GetPosition(1).Point().y(), 5.0, 1e-9);
    }
}

TEST(ContainerSplitter, TheContainedOffsetTurnsWithTheStepAndKeepKeepsTheSolid)
{
    Repetition r;
    JovEntities::JovSolid* row = r.d.Place(r.repetition, "row_0", {At(1, 2, 3, 90.0)});
    JovTools::JovShapeContainerSplitter(&r.d.design).SplitSolid(row, true);
    const std::vector<JovEntities::JovSolid*>& solids = r.d.assembly->GetSolids();
    // The kept row stays first and the three copies follow it, so index 2 is the second copy.
    ASSERT_EQ(solids.size(), 4u);
    EXPECT_EQ(solids[0], row);
    // The second copy sits 10 along the repetition's x, which the step turns onto y.
    const JovEntities::JovPositionLink p = solids[2]->GetPosition(0);
    // The offset (10, 0, 0) turned by 90 degrees is (0, 10, 0); added to (1, 2, 3) it gives (1,
    // 12, 3).
    EXPECT_NEAR(p.Point().x(), 1.0, 1e-9);
    EXPECT_NEAR(p.Point().y(), 12.0, 1e-9);
    EXPECT_NEAR(p.Point().z(), 3.0, 1e-9);
    // The copy keeps the step's orientation: its own x axis points along y.
    const Point_3 tip = p.ToTransformation().transform(Point_3(1, 0, 0));
    EXPECT_NEAR(tip.y() - p.Point().y(), 1.0, 1e-9);
}

TEST(ContainerSplitter, OnlyRepetitionsAndCompositesSplit)
{
    SceneDesign::Design d;
    JovEntities::JovSolid* board = d.Place(d.Board("board"), "board_0");
    JovTools::JovShapeContainerSplitter splitter(&d.design);
    EXPECT_FALSE(splitter.CanSplitSolid(board));
    EXPECT_FALSE(splitter.CanSplitSolid(nullptr));
    try
    {
        splitter.SplitSolid(board, false);
        // Without this line the test would pass silently if SplitSolid accepted the board.
        ADD_FAILURE() << "no exception";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "Shape does not suit for splitting...");
    }
    // The refused split leaves the assembly as it was, with the board still in it.
    EXPECT_EQ(d.assembly->GetSolids().size(), 1u);
}
} // namespace
