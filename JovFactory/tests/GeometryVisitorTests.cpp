#include "BoardFixture.h"
#include "MeshChecks.h"

#include <JovFactory/JovFaceVisitorCollectTriangles.h>
#include <JovFactory/JovFaceVisitorCoord.h>
#include <JovFactory/JovFaceVisitorGatherEdges.h>
#include <JovFactory/JovFaceVisitorGatherTriangles.h>
#include <JovFactory/JovFaceVisitorGetBoundingBox.h>
#include <JovFactory/JovFaceVisitorTransformation.h>
#include <JovFactory/JovStrategyFoldStatus.h>

#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <locale>
#include <sstream>

using namespace JovEntities;
using BoardTests::ThreePanelBoard;

namespace
{
const Aff_transformation_3 IDENTITY_T(CGAL::IDENTITY);

// One square face 0..10 x 0..10, thickness 2, fold relative position 0.5.
struct SquareBoard
{
    SquareBoard() : shape(std::make_unique<JovShapeFoldable>(1, &document))
    {
        face = new JovFace(1);
        face->AddLoop(BoardTests::Rectangle(0, 0, 10, 10));
        shape->AddFace(face);
        shape->SetAnchoredFace(face);
        shape->SetThickness(2.0);
    }
    BoardTests::WrapperFactoryScope wrappers;
    JovFactory document;
    std::unique_ptr<JovShapeFoldable> shape;
    JovFace* face;
};

bool Near(const Point_3& a, const Point_3& b) { return CGAL::squared_distance(a, b) < 1e-18; }

// The three panels folded +90 at x = 10 and -90 at x = 20, thickness 2. Face 2 hangs down from
// the hinge at z = 0; the -90 hinge of a visitor that is not thickness aware sits at z = 2 in
// face 2's frame, which puts face 3 flat again, 12 below face 1.
struct FoldedChain : ThreePanelBoard
{
    FoldedChain() : strategy(1.0)
    {
        shape->SetThickness(2.0);
        folds[0]->SetAngleSteps({{0, 0.0}, {1, 90.0}}, 1);
        folds[1]->SetAngleSteps({{0, 0.0}, {1, -90.0}}, 1);
    }
    // Where a point of face id, in its own coordinates, ends up.
    static Point_3 Placed(unsigned int id, const Point_3& p)
    {
        if (id == 1)
            return p;
        if (id == 2)
            return Point_3(10 + p.z(), p.y(), 10 - p.x());
        return Point_3(p.x() - 8, p.y(), p.z() - 12);
    }
    JovStrategyFoldStatus strategy;
};

void WriteAsciiStl(const std::filesystem::path& path, const std::vector<Triangle_3>& triangles)
{
    std::ofstream out(path);
    out.imbue(std::locale::classic());
    out.precision(17);
    out << "solid board\n";
    for (const Triangle_3& t : triangles)
    {
        const Vector_3 n = CGAL::cross_product(t[1] - t[0], t[2] - t[0]);
        out << "facet normal " << n.x() << ' ' << n.y() << ' ' << n.z() << "\nouter loop\n";
        for (int i = 0; i < 3; ++i)
            out << "vertex " << t[i].x() << ' ' << t[i].y() << ' ' << t[i].z() << '\n';
        out << "endloop\nendfacet\n";
    }
    out << "endsolid board\n";
}
} // namespace

TEST(CollectTriangles, ASquareFaceGivesBothSurfacesAndItsWallsAsAClosedSolid)
{
    SquareBoard board;
    const std::vector<Triangle_3> triangles = board.shape->GetTriangles(nullptr, IDENTITY_T);
    ASSERT_EQ(triangles.size(), 12u);
    for (std::size_t i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_DOUBLE_EQ(triangles[i][k].z(), i < 2 ? 1.0 : -1.0);
    // The interior triangles are the exterior ones reversed.
    EXPECT_EQ(triangles[2][0].x(), triangles[0][0].x());
    EXPECT_EQ(triangles[2][1].x(), triangles[0][2].x());
    // The last wall closes the loop from the fourth point back to the first.
    EXPECT_TRUE(Near(triangles[10][0], Point_3(0, 10, 1)));
    EXPECT_TRUE(Near(triangles[10][2], Point_3(0, 0, 1)));
    EXPECT_TRUE(Near(triangles[11][2], Point_3(0, 0, -1)));

    const MeshChecks::Surface s = MeshChecks::Inspect(triangles);
    EXPECT_TRUE(s.closed);
    EXPECT_NEAR(s.volume, 200.0, 1e-9);

    JovFaceVisitorCollectTriangles visitor;
    EXPECT_TRUE(visitor.GetSegments().empty());
}

TEST(CollectTriangles, AChainFoldedAtPlusAndMinusNinetyMatchesTheHandComputedVertices)
{
    FoldedChain board;
    const std::vector<Triangle_3> triangles = board.shape->GetTriangles(&board.strategy, IDENTITY_T);
    // Faces 1 and 3: 2 mesh triangles and 4 loop points each; face 2: 8 and 8.
    ASSERT_EQ(triangles.size(), 12u + 32u + 12u);

    std::vector<Point_3> expected;
    const auto corners = [&](unsigned int id, double x0, double y0, double x1, double y1) {
        for (double x : {x0, x1})
            for (double y : {y0, y1})
                for (double z : {1.0, -1.0})
                    expected.push_back(FoldedChain::Placed(id, Point_3(x, y, z)));
    };
    corners(1, 0, 0, 10, 10);
    corners(2, 10, 0, 20, 10);
    corners(2, 13, 3, 17, 7);
    corners(3, 20, 0, 30, 10);
    std::vector<bool> met(expected.size(), false);
    for (const Triangle_3& t : triangles)
        for (int k = 0; k < 3; ++k)
        {
            auto it = std::find_if(expected.begin(), expected.end(), [&](const Point_3& p) { return Near(p, t[k]); });
            ASSERT_NE(it, expected.end()) << t[k];
            met[it - expected.begin()] = true;
        }
    EXPECT_EQ(std::count(met.begin(), met.end(), true), static_cast<long>(expected.size()));

    // The same soup as STL, read back by assimp: counts and extent.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "jov_collect_triangles";
    std::filesystem::create_directories(dir);
    const std::filesystem::path stl = dir / "chain.stl";
    WriteAsciiStl(stl, triangles);
    const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(stl.string());
    ASSERT_TRUE(info.Read() && info.hasBox) << info.report;
    EXPECT_EQ(info.faces, 56);
    const Bbox_3 want(0, 0, -13, 22, 10, 1);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(info.minimum[i], want.min(i), 1e-5) << "axis " << i;
        EXPECT_NEAR(info.maximum[i], want.max(i), 1e-5) << "axis " << i;
    }
    std::filesystem::remove_all(dir);
}

// The modifiable and the const walk place the faces alike, folds of both signs included, for a
// thickness-aware visitor (the solid) and for one that is not (the mid-plane triangles).
TEST(CollectTriangles, BothWalksGiveTheSameTriangles)
{
    const auto walks = [](auto makeVisitor, auto triangles) {
        FoldedChain board;
        auto modifiable = makeVisitor();
        board.shape->ProcessFaceVisitor(&modifiable, IDENTITY_T, &board.strategy, nullptr, nullptr);
        auto constant = makeVisitor();
        static_cast<const JovShapeFoldable&>(*board.shape)
            .ProcessFaceVisitor(&constant, IDENTITY_T, &board.strategy, nullptr, nullptr);
        const std::vector<Triangle_3> a = triangles(modifiable), b = triangles(constant);
        ASSERT_EQ(a.size(), b.size());
        ASSERT_FALSE(a.empty());
        for (std::size_t i = 0; i < a.size(); ++i)
            for (int k = 0; k < 3; ++k)
                EXPECT_TRUE(Near(a[i][k], b[i][k])) << "triangle " << i << ": " << a[i] << " / " << b[i];
    };
    walks([] { return JovFaceVisitorCollectTriangles(); },
          [](const JovFaceVisitorCollectTriangles& v) { return v.GetTriangles(); });
    walks([] { return JovFaceVisitorGatherTriangles(); },
          [](const JovFaceVisitorGatherTriangles& v) {
              std::vector<Triangle_3> out;
              for (const auto& t : v.GetTriangles())
                  out.push_back(t.triangle());
              return out;
          });
}

// Every wall of a face with a hole faces away from the board, whichever way either loop was
// drawn: a point just off a wall along its normal lies outside the material.
TEST(CollectTriangles, WallsFaceAwayFromTheMaterialWhateverTheLoopsWinding)
{
    const auto loop = [](double x0, double y0, double x1, double y1, bool counterClockwise) {
        JovBasics::JovLoop* l = BoardTests::Rectangle(x0, y0, x1, y1);
        if (counterClockwise)
            return l;
        auto* reversed = new JovBasics::JovLoop();
        for (unsigned int i = static_cast<unsigned int>(l->size()); i-- > 0;)
            reversed->AddPoint((*l)[i].first, (*l)[i].second);
        delete l;
        return reversed;
    };
    for (const bool outerCcw : {true, false})
        for (const bool holeCcw : {true, false})
        {
            BoardTests::WrapperFactoryScope wrappers;
            JovFactory document;
            JovShapeFoldable shape(1, &document);
            shape.SetThickness(2.0);
            auto* face = new JovFace(1);
            face->AddLoop(loop(0, 0, 10, 10, outerCcw));
            face->AddLoop(loop(4, 4, 6, 6, holeCcw));
            shape.AddFace(face);
            shape.SetAnchoredFace(face);
            const auto material = [](const Point_3& p) {
                const bool inOuter = p.x() > 0 && p.x() < 10 && p.y() > 0 && p.y() < 10;
                const bool inHole = p.x() > 4 && p.x() < 6 && p.y() > 4 && p.y() < 6;
                return inOuter && !inHole;
            };
            int walls = 0;
            for (const Triangle_3& t : shape.GetTriangles(nullptr, IDENTITY_T))
            {
                const Vector_3 n = CGAL::cross_product(t[1] - t[0], t[2] - t[0]);
                if (std::abs(n.z()) > 1e-9)
                    continue;
                ++walls;
                const Point_3 centre = CGAL::centroid(t[0], t[1], t[2]);
                const Vector_3 unit = n / std::sqrt(n.squared_length());
                EXPECT_FALSE(material(centre + 0.01 * unit))
                    << "outer " << (outerCcw ? "ccw" : "cw") << ", hole " << (holeCcw ? "ccw" : "cw") << ": " << t;
                EXPECT_TRUE(material(centre - 0.01 * unit));
            }
            EXPECT_EQ(walls, 16);
        }
}

TEST(GatherTriangles, DrawsContourEdgesOnlyUnlessAllEdgesAreAsked)
{
    SquareBoard board;
    for (const bool all : {false, true})
    {
        JovFaceVisitorGatherTriangles visitor(true, all);
        board.shape->ProcessFaceVisitor(&visitor, IDENTITY_T, nullptr, nullptr, nullptr);
        const std::vector<CGAL::Triangle_3Edges> triangles = visitor.GetTriangles();
        ASSERT_EQ(triangles.size(), 2u);
        int drawn = 0;
        for (const CGAL::Triangle_3Edges& t : triangles)
            for (int k = 0; k < 3; ++k)
            {
                EXPECT_DOUBLE_EQ(t[k].z(), 0.0);
                const bool onContour = visitor.IsSegmentOnALoopOfFace(board.face, Point_2(t[k].x(), t[k].y()),
                                                                      Point_2(t[k + 1].x(), t[k + 1].y()));
                EXPECT_EQ(t.edge(k), all || onContour);
                drawn += t.edge(k);
            }
        EXPECT_EQ(drawn, all ? 6 : 4);
        // Seen from above, the four contour edges are what is left.
        if (!all)
        {
            EXPECT_EQ(visitor.GetSegments().size(), 4u);
        }
    }
}

TEST(GatherEdges, GivesEveryLoopEdgeFoldedAndProjected)
{
    SquareBoard board;
    JovFaceVisitorGatherEdges visitor;
    board.shape->ProcessFaceVisitor(&visitor, IDENTITY_T, nullptr, nullptr, nullptr);
    ASSERT_EQ(visitor.GetEdges().size(), 4u);
    EXPECT_EQ(visitor.GetEdges().back(), Segment_3(Point_3(0, 10, 0), Point_3(0, 0, 0)));

    FoldedChain chain;
    JovFaceVisitorGatherEdges folded;
    chain.shape->ProcessFaceVisitor(&folded, IDENTITY_T, &chain.strategy, nullptr, nullptr);
    const std::vector<Segment_2> segments = folded.GetSegments();
    ASSERT_EQ(segments.size(), 4u + 8u + 4u);
    // Face 2 hangs straight down: its edges collapse onto the line x = 10 of the view from above.
    for (std::size_t i = 4; i < 12; ++i)
    {
        EXPECT_NEAR(segments[i].source().x(), 10.0, 1e-9);
        EXPECT_NEAR(segments[i].target().x(), 10.0, 1e-9);
    }
}

TEST(BoundingBoxes, TheFoldedBoxSpansZeroToThicknessAndTheFlatBoxIgnoresTheFolds)
{
    SquareBoard board;
    const Bbox_3 box = board.shape->Bbox(nullptr, IDENTITY_T, nullptr);
    EXPECT_EQ(box, Bbox_3(0, 0, 0, 10, 10, 2));

    ThreePanelBoard chain;
    JovStrategyFoldStatus flat(0.0), folded(1.0);
    // Thickness 1: the hinge of face 2 lies at z = 0.5, so its board reaches x = 10.5.
    EXPECT_NEAR(chain.shape->Bbox(&folded, IDENTITY_T, nullptr).xmax(), 10.5, 1e-9);
    EXPECT_NEAR(chain.shape->Bbox(&flat, IDENTITY_T, nullptr).xmax(), 30.0, 1e-9);
    EXPECT_EQ(chain.shape->GetFlatBoundingBox(), Bbox_2(0, 0, 30, 10));
    // Walked again, the visitors start from the empty box.
    JovFaceVisitorGetBoundingBox visitor;
    chain.shape->ProcessFaceVisitor(&visitor, IDENTITY_T, &flat, nullptr, nullptr);
    board.shape->ProcessFaceVisitor(&visitor, IDENTITY_T, nullptr, nullptr, nullptr);
    EXPECT_EQ(visitor.GetBoundingBox(), Bbox_3(0, 0, 0, 10, 10, 2));
}

TEST(PlacementVisitors, CarryAPointAndGiveAFacesTransformation)
{
    FoldedChain chain;
    // The shape's own queries walk it as const, which lifts the hinge for thickness-aware visitors.
    const JovShapeFoldable& shape = *chain.shape;
    JovFaceVisitorCoord coord(Point_3(15, 5, 1), 2);
    shape.ProcessFaceVisitor(&coord, IDENTITY_T, &chain.strategy, nullptr, nullptr);
    EXPECT_TRUE(Near(coord.GetResult(), FoldedChain::Placed(2, Point_3(15, 5, 1))));

    JovFaceVisitorCoord missing(Point_3(15, 5, 1), 9);
    shape.ProcessFaceVisitor(&missing, IDENTITY_T, &chain.strategy, nullptr, nullptr);
    EXPECT_EQ(missing.GetResult(), Point_3(0, 0, 0));

    // Thickness aware: the +90 hinge sits at p x t = 1 above the faces' plane.
    JovFaceVisitorTransformation placement(2);
    shape.ProcessFaceVisitor(&placement, IDENTITY_T, &chain.strategy, nullptr, nullptr);
    EXPECT_TRUE(Near(placement.GetTransformation()(Point_3(20, 0, 1)), Point_3(10, 0, -9)));
    JovFaceVisitorTransformation none(9);
    shape.ProcessFaceVisitor(&none, IDENTITY_T, &chain.strategy, nullptr, nullptr);
    EXPECT_TRUE(Near(none.GetTransformation()(Point_3(3, 4, 5)), Point_3(3, 4, 5)));
}
