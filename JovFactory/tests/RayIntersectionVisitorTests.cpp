#include "BoardFixture.h"

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFaceVisitorComputeIntersection.h>
#include <JovFactory/JovFaceVisitorRayIntersect.h>
#include <JovFactory/JovPointAdditionalData.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovStrategyFoldStatus.h>

#include <JovBasics/JovContactPoint.h>
#include <JovBasics/JovRay.h>

#include <gtest/gtest.h>

using namespace JovEntities;
using BoardTests::MessageOf;
using BoardTests::ThreePanelBoard;
using JovBasics::JovContactPoint;
using JovBasics::JovRay;

namespace
{
const Aff_transformation_3 IDENTITY_T(CGAL::IDENTITY);

bool Near(const Point_3& a, const Point_3& b) { return CGAL::squared_distance(a, b) < 1e-18; }
bool Near(const Vector_3& a, const Vector_3& b) { return (a - b).squared_length() < 1e-18; }

// The three-panel chain, thickness 2, owned by its document so that solids may place it.
struct PlacedChain : ThreePanelBoard
{
    PlacedChain() : board(shape.release())
    {
        board->SetThickness(2.0);
        document.AddShape(board, 0, false);
        solid = document.CreateNewAssembly()->CreateNewSolid(board);
    }
    JovShapeFoldable* board;
    JovSolid* solid;
};
} // namespace

TEST(RayIntersect, PicksTheNearerSurfaceOfOneFace)
{
    struct Case
    {
        const char* name;
        int face;
        double angle; // of the fold at x = 10, at the last step
        JovRay ray;
        bool hit;
        Point_3 scenePoint;
        Vector_3 sceneNormal;
        Point_3 facePoint;
        CGAL::eSide side;
    };
    const Vector_3 up(0, 0, 1), down(0, 0, -1);
    const Case cases[] = {
        {"from above", 1, 0, JovRay(Point_3(5, 5, 10), Point_3(5, 5, 0)), true, Point_3(5, 5, 1), up, Point_3(5, 5, 1),
         CGAL::eSide::EXTERIOR},
        {"from below", 1, 0, JovRay(Point_3(5, 5, -10), Point_3(5, 5, 0)), true, Point_3(5, 5, -1), down,
         Point_3(5, 5, -1), CGAL::eSide::INTERIOR},
        // Face 2 turned a quarter about +y through (10, 0, 0): its exterior now faces +x.
        {"turned face", 2, 90, JovRay(Point_3(20, 8.5, -5), Point_3(0, 8.5, -5)), true, Point_3(11, 8.5, -5),
         Vector_3(1, 0, 0), Point_3(15, 8.5, 1), CGAL::eSide::EXTERIOR},
        {"other face only", 3, 0, JovRay(Point_3(5, 5, 10), Point_3(5, 5, 0)), false, CGAL::ORIGIN, up, CGAL::ORIGIN,
         CGAL::eSide::EXTERIOR},
        {"no such face", 9, 0, JovRay(Point_3(5, 5, 10), Point_3(5, 5, 0)), false, CGAL::ORIGIN, up, CGAL::ORIGIN,
         CGAL::eSide::EXTERIOR},
        {"through the hole", 2, 0, JovRay(Point_3(15, 5, 10), Point_3(15, 5, 0)), false, CGAL::ORIGIN, up, CGAL::ORIGIN,
         CGAL::eSide::EXTERIOR},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ThreePanelBoard board;
        board.shape->SetThickness(2.0);
        board.folds[0]->SetAngleSteps({{0, 0.0}, {1, c.angle}}, 1);
        JovStrategyFoldStatus strategy(1.0);
        JovContactPoint first, second;
        const bool hit = board.shape->GetRayIntersection(nullptr, IDENTITY_T, &strategy, c.face, c.ray, first, second);
        ASSERT_EQ(hit, c.hit);
        if (!c.hit)
        {
            EXPECT_EQ(static_cast<int>(first.Side()), -1);
            EXPECT_EQ(static_cast<int>(second.Side()), -1);
            EXPECT_EQ(first.GetPoint(), JovContactPoint::DEFAULT.GetPoint());
            continue;
        }
        EXPECT_TRUE(Near(first.GetPoint(), c.scenePoint)) << first.GetPoint();
        EXPECT_TRUE(Near(first.GetNormal(), c.sceneNormal)) << first.GetNormal();
        EXPECT_TRUE(Near(second.GetPoint(), c.facePoint)) << second.GetPoint();
        EXPECT_TRUE(Near(second.GetNormal(), c.side == CGAL::eSide::EXTERIOR ? up : down));
        EXPECT_EQ(first.Side(), c.side);
        EXPECT_EQ(second.Side(), c.side);
    }
}

TEST(RayIntersect, AVisitorWalkedAgainKeepsOnlyTheLastWalksContact)
{
    ThreePanelBoard board;
    JovFaceVisitorRayIntersect visitor(1, JovRay(Point_3(5, 5, 10), Point_3(5, 5, 0)));
    board.shape->ProcessFaceVisitor(&visitor, IDENTITY_T, nullptr, nullptr, nullptr);
    board.shape->ProcessFaceVisitor(&visitor, IDENTITY_T, nullptr, nullptr, nullptr);
    EXPECT_TRUE(visitor.HasContact());
    EXPECT_TRUE(visitor.GetTriangles().empty());
    EXPECT_TRUE(visitor.GetSegments().empty());
}

TEST(ComputeIntersection, TracesASolidOnTheBoardInFlatCoordinates)
{
    PlacedChain chain;
    // A vertical wall x + y = 12 across faces 1 and 2, reaching above and below the board.
    const std::vector<Triangle_3> wall = {Triangle_3(Point_3(12, 0, -5), Point_3(0, 12, -5), Point_3(0, 12, 5)),
                                          Triangle_3(Point_3(12, 0, -5), Point_3(0, 12, 5), Point_3(12, 0, 5))};
    JovStrategyFoldStatus flat(0.0);
    std::vector<Segment_2> trace = {Segment_2(Point_2(99, 99), Point_2(98, 98))};
    ASSERT_TRUE(chain.board->ComputeIntersection(wall, chain.solid, &flat, trace, nullptr));
    double length = 0.0;
    for (const Segment_2& s : trace)
    {
        for (const Point_2& p : {s.source(), s.target()})
            EXPECT_NEAR(p.x() + p.y(), 12.0, 1e-6) << s;
        length += std::sqrt(s.squared_length());
    }
    // From (12, 0) to (2, 10): over face 1 and the strip of face 2 below its hole.
    EXPECT_NEAR(length, 10.0 * std::sqrt(2.0), 1e-6);

    const std::vector<Triangle_3> far = {Triangle_3(Point_3(100, 0, 0), Point_3(101, 0, 0), Point_3(100, 1, 0))};
    EXPECT_FALSE(chain.board->ComputeIntersection(far, chain.solid, &flat, trace, nullptr));
    EXPECT_TRUE(trace.empty());
}

TEST(ComputeIntersection, ClockwiseMeshTrianglesTraceLikeTheirTwins)
{
    ThreePanelBoard board;
    const std::vector<Triangle_3> wall = {Triangle_3(Point_3(5, -1, -5), Point_3(5, 11, -5), Point_3(5, 11, 5)),
                                          Triangle_3(Point_3(5, -1, -5), Point_3(5, 11, 5), Point_3(5, -1, 5))};
    std::vector<Segment_2> ccw, cw;
    JovFaceVisitorComputeIntersection a(wall, &ccw);
    board.shape->ProcessFaceVisitor(&a, IDENTITY_T, nullptr, nullptr, nullptr);

    BoardTests::WrapperFactoryScope wrappers;
    JovFactory document;
    JovFace* face = new JovFace(1);
    auto* loop = new JovBasics::JovLoop();
    for (const Point_2& p : {Point_2(0, 0), Point_2(0, 10), Point_2(10, 10), Point_2(10, 0)})
        loop->AddPoint(p, false);
    face->AddLoop(loop);
    JovShapeFoldable single(2, &document);
    single.AddFace(face);
    single.SetAnchoredFace(face);
    JovFaceVisitorComputeIntersection b(wall, &cw);
    single.ProcessFaceVisitor(&b, IDENTITY_T, nullptr, nullptr, nullptr);
    ASSERT_FALSE(ccw.empty());
    ASSERT_FALSE(cw.empty());
    double lengthA = 0, lengthB = 0;
    for (const Segment_2& s : ccw)
        lengthA += std::sqrt(s.squared_length());
    for (const Segment_2& s : cw)
        lengthB += std::sqrt(s.squared_length());
    EXPECT_NEAR(lengthA, 10.0, 1e-6);
    EXPECT_NEAR(lengthB, 10.0, 1e-6);
}

TEST(PointCoord, LiftsThePointToTheSidesSurfaceAndCarriesItWithItsFace)
{
    PlacedChain chain;
    chain.board->SetFoldRelativePosition(0.25);
    JovStrategyFoldStatus flat(0.0), folded(1.0);
    const Point_3 flatPoint(5, 5, 99);
    EXPECT_TRUE(Near(
        chain.board->GetPointCoord(chain.solid, &flat, flatPoint, JovPointAdditionalData(1, -1, CGAL::eSide::EXTERIOR)),
        Point_3(5, 5, 1.5)));
    EXPECT_TRUE(Near(
        chain.board->GetPointCoord(chain.solid, &flat, flatPoint, JovPointAdditionalData(1, -1, CGAL::eSide::INTERIOR)),
        Point_3(5, 5, -0.5)));
    // Face 2 at 90 degrees: the board's hinge lies at z = 0 for this visitor.
    EXPECT_TRUE(Near(chain.board->GetPointCoord(chain.solid, &folded, Point_3(15, 5, 0),
                                                JovPointAdditionalData(2, -1, CGAL::eSide::EXTERIOR)),
                     Point_3(11.5, 5, -5)));
    EXPECT_EQ(MessageOf([&] { chain.board->GetPointCoord(nullptr, &flat, flatPoint, JovPointAdditionalData(1)); }),
              "JovShapeFoldable::GetPointCoord() expects a solid");
}

TEST(ComputeIntersection, SolidsTraceTheOtherSolidOnTheOnlyFoldableOne)
{
    PlacedChain chain;
    JovShapeTessellated* wall = chain.document.CreateNewShapeTessellated("Wall", 0, false);
    const Vector_3 n(1, 1, 0);
    wall->AddFacet(Point_3(12, 0, -5), Point_3(0, 12, -5), Point_3(0, 12, 5), n);
    wall->AddFacet(Point_3(12, 0, -5), Point_3(0, 12, 5), Point_3(12, 0, 5), n);
    JovAssembly* assembly = chain.document.GetAssemblyById(chain.solid->GetAssemblyId());
    JovSolid* wallSolid = assembly->CreateNewSolid(wall);
    JovStrategyFoldStatus flat(0.0);

    // Either order: the board is found whichever solid it is.
    for (const auto& pair : {std::make_pair(chain.solid, wallSolid), std::make_pair(wallSolid, chain.solid)})
    {
        std::vector<Segment_2> trace;
        ASSERT_TRUE(JovSolid::ComputeIntersection(pair.first, pair.second, &flat, trace, nullptr));
        double length = 0.0;
        for (const Segment_2& s : trace)
            length += std::sqrt(s.squared_length());
        EXPECT_NEAR(length, 10.0 * std::sqrt(2.0), 1e-6);
    }

    std::vector<Segment_2> trace;
    EXPECT_EQ(MessageOf([&] { JovSolid::ComputeIntersection(wallSolid, wallSolid, &flat, trace, nullptr); }),
              "Cannot handle this kind of intersection");
    EXPECT_EQ(MessageOf([&] { JovSolid::ComputeIntersection(chain.solid, chain.solid, &flat, trace, nullptr); }),
              "Cannot handle this kind of intersection");
}
