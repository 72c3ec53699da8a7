// Face side and edge-band meshes, and the bent band of a fold, checked by their numbers and
// read back by assimp from OBJ files.
#include "BoardFixture.h"

#include <JovFactory/JovImageStore.h>

#include <TestSupport/FoldBoard.h>
#include <TestSupport/MemoryImageStore.h>
#include <TestSupport/RecordingGraphics.h>
#include <TestSupport/ObjWriter.h>
#include <TestSupport/ScopedTempDir.h>

#include <JovBasics/BendingFunctionBeamDeflection.h>
#include <JovBasics/JovMesh2D.h>
#include <JovBasics/JovMesh3D.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace JovEntities;

namespace
{
// One 10 x 10 face; fold flags per edge (edge k starts at corner k: (0,0), (10,0), (10,10), (0,10)).
struct SquareBoard
{
    // The corners run counter-clockwise, which the outward direction of the edge bands relies on.
    // The default thickness of 2 is the source of most heights expected from this board.
    explicit SquareBoard(std::vector<bool> folds = {false, false, false, false}, double thickness = 2.0)
        : shape(std::make_unique<JovShapeFoldable>(1, &document))
    {
        auto* loop = new JovBasics::JovLoop();
        const Point_2 corners[4] = {Point_2(0, 0), Point_2(10, 0), Point_2(10, 10), Point_2(0, 10)};
        for (int k = 0; k < 4; ++k)
            loop->AddPoint(corners[k], folds[k]);
        face = new JovFace(2);
        face->AddLoop(loop);
        shape->AddFace(face);
        shape->SetAnchoredFace(face);
        shape->SetThickness(thickness);
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The wrapper scope is in place before the document, and the document exists before
    // the shape that receives its address and outlives it.
    BoardTests::WrapperFactoryScope wrappers;
    JovFactory document;
    std::unique_ptr<JovShapeFoldable> shape;
    JovFace* face;
};

// An empty mesh passes without a single check, so the point count has to be tested separately.
void ExpectAllAt(const JovBasics::JovMesh3D& mesh, double z, const Vector_3& normal)
{
    for (unsigned int i = 0; i < mesh.GetNoPoints(); ++i)
    {
        EXPECT_DOUBLE_EQ(mesh.GetPoint(i).z(), z) << i;
        EXPECT_EQ(mesh.GetNormal(i), normal) << i;
    }
}

// Accepts a point on either surface but does not demand that both occur; a band lying wholly on
// one of them would pass.
void ExpectHeightsBetween(const JovBasics::JovMesh3D& mesh, double bottom, double top)
{
    for (unsigned int i = 0; i < mesh.GetNoPoints(); ++i)
    {
        const double z = mesh.GetPoint(i).z();
        EXPECT_TRUE(std::fabs(z - bottom) < 1e-12 || std::fabs(z - top) < 1e-12) << i << ": " << z;
    }
}
} // namespace

TEST(FaceMeshes, SquareSidesAndBandsByLayoutMode)
{
    // With thickness 2, layout 1 lowers the board by position times thickness: 0.25 * 2 = 0.5, so
    // the surfaces lie at -0.5 and 1.5. Layouts 0 and 7 leave them at 0 and 2, and row 7 shows
    // that the position is ignored there even when it is not the usual half.
    const struct
    {
        int layout;
        double relativePosition;
        double interior, exterior;
    } cases[] = {{0, 0.5, 0.0, 2.0}, {1, 0.25, -0.5, 1.5}, {7, 0.25, 0.0, 2.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.layout);
        SquareBoard board;
        board.shape->SetFoldRelativePosition(c.relativePosition);
        const JovBasics::JovMesh3D exterior = board.face->BuildMeshExterior(board.shape.get(), c.layout);
        const JovBasics::JovMesh3D interior = board.face->BuildMeshInterior(board.shape.get(), c.layout);
        const JovBasics::JovMesh2D* flat = board.face->GetMesh2D();
        ASSERT_NE(flat, nullptr);
        ASSERT_EQ(exterior.GetNoPoints(), flat->GetNoPoints());
        ASSERT_EQ(exterior.GetNoTriangles(), 2u);
        ExpectAllAt(exterior, c.exterior, Vector_3(0, 0, 1));
        ExpectAllAt(interior, c.interior, Vector_3(0, 0, -1));
        for (unsigned int i = 0; i < flat->GetNoTriangles(); ++i)
        {
            // Both sides reuse the flat triangulation. The interior swaps the second and third
            // index, which reverses the winding to match its downward normal.
            const JovBasics::Tri_& t = flat->GetTriangle(i);
            EXPECT_EQ(exterior.GetTriangle(i).second, t.second);
            EXPECT_EQ(interior.GetTriangle(i).second, t.third) << "interior triangles are reversed";
            EXPECT_EQ(interior.GetTriangle(i).third, t.second);
        }
        const JovBasics::JovMesh3D cut = board.face->BuildMeshEdgesCut(board.shape.get(), c.layout);
        // Each of the four cut edges has a quad of its own with 4 points and 2 triangles.
        // Neighbouring quads do not share corner points, as the normal changes from edge to edge.
        EXPECT_EQ(cut.GetNoPoints(), 16u);
        EXPECT_EQ(cut.GetNoTriangles(), 8u);
        ExpectHeightsBetween(cut, c.interior, c.exterior);
        EXPECT_EQ(board.face->BuildMeshEdgesFold(board.shape.get(), c.layout).GetNoPoints(), 0u);
    }
}

TEST(FaceMeshes, CutQuadsFaceOutwardsAndBothBandsMatchTheSeparateBuilders)
{
    // Edges 0 and 3 are folds, edges 1 and 2 are cuts, so each band has two quads, or four
    // triangles.
    SquareBoard board({true, false, false, true});
    const JovBasics::JovMesh3D cut = board.face->BuildMeshEdgesCut(board.shape.get(), 0);
    const JovBasics::JovMesh3D fold = board.face->BuildMeshEdgesFold(board.shape.get(), 0);
    ASSERT_EQ(cut.GetNoTriangles(), 4u);
    ASSERT_EQ(fold.GetNoTriangles(), 4u);
    // The first cut edge runs from (10, 0) to (10, 10) on a counter-clockwise outline: +x is out.
    EXPECT_EQ(cut.GetPoint(0), Point_3(10, 0, 0));
    // Within a quad, point 0 is the lower corner at the start of the edge and point 2 the upper
    // corner at its end. Triangle and texture checks rely on this order.
    EXPECT_EQ(cut.GetPoint(2), Point_3(10, 10, 2));
    const Vector_3 n = cut.GetNormal(0);
    EXPECT_NEAR(n.x(), 1.0, 1e-12);
    EXPECT_NEAR(n.y(), 0.0, 1e-12);
    // These indices pin the winding of the quad, which has to agree with the outward normal
    // checked above.
    EXPECT_EQ(cut.GetTriangle(0).first, 3u);
    EXPECT_EQ(cut.GetTriangle(1).third, 1u);

    // The two meshes start with sizes that do not fit the result, so BuildMeshEdges must resize
    // them and overwrite what they held.
    JovBasics::JovMesh3D bothCut(1, 1), bothFold(3, 3);
    board.face->BuildMeshEdges(board.shape.get(), 0, bothCut, bothFold);
    ASSERT_EQ(bothCut.GetNoPoints(), cut.GetNoPoints());
    ASSERT_EQ(bothFold.GetNoPoints(), fold.GetNoPoints());
    for (unsigned int i = 0; i < cut.GetNoPoints(); ++i)
    {
        EXPECT_EQ(bothCut.GetPoint(i), cut.GetPoint(i));
        EXPECT_EQ(bothFold.GetPoint(i), fold.GetPoint(i));
    }
    EXPECT_TRUE(board.face->HasEdgeCuts());
    EXPECT_TRUE(board.face->HasEdgeFolds());
    // The temporary board lives until the end of the full expression, so its face is still valid
    // during the call.
    EXPECT_FALSE(SquareBoard({true, true, true, true}).face->HasEdgeCuts());
    EXPECT_FALSE(SquareBoard().face->HasEdgeFolds());
}

TEST(FaceMeshes, ShortEdgesMakeNoQuadAndTheCountsAgreeWithTheLoop)
{
    BoardTests::WrapperFactoryScope wrappers;
    JovFactory document;
    JovShapeFoldable shape(1, &document);
    auto* loop = new JovBasics::JovLoop();
    loop->AddPoint(Point_2(0, 0), false);
    loop->AddPoint(Point_2(10, 0), false);
    loop->AddPoint(Point_2(10.03, 0), true); // 0.03 long: no band
    loop->AddPoint(Point_2(10, 10), true);
    loop->AddPoint(Point_2(0, 10), false);
    auto* face = new JovFace(2);
    face->AddLoop(loop);
    shape.AddFace(face);
    // The loop's counts and the mesh builders have to skip the same short edges. Comparing them
    // with each other catches a length limit changed in only one place; the fixed numbers below
    // catch a change in both.
    EXPECT_EQ(face->BuildMeshEdgesCut(&shape, 0).GetNoTriangles(), 2 * loop->countCutSegments());
    EXPECT_EQ(face->BuildMeshEdgesFold(&shape, 0).GetNoTriangles(), 2 * loop->countFoldSegments());
    // Of the five edges, three are cuts: (0, 0) to (10, 0), the short one from (10, 0), and the
    // closing one from (0, 10). The short one drops out, leaving 2. The edges from (10.03, 0) and
    // (10, 10) are the 2 folds.
    EXPECT_EQ(loop->countCutSegments(), 2u);
    EXPECT_EQ(loop->countFoldSegments(), 2u);
}

TEST(FaceMeshes, EdgeTextureFollowsTheFluteDirection)
{
    // Edge image 200 x 100 on a board of thickness 2: one copy spans L = 4 along the edge.
    const double L = 4.0;
    // The first cut edge goes from (10, 0) to (10, 10). Flute 0 measures along the outline, from
    // 10 to 20, so u runs from 2.5 to 5. Flute 1 takes x, which stays at 10, so u is 2.5 at both
    // ends. Flute 2 takes y, from 0 to 10, so u runs from 0 to 2.5. Flute 3 leaves all coordinates
    // at zero.
    const struct
    {
        int flute;
        double u0, u1;
    } cases[] = {{0, 10 / L, 20 / L}, {1, 10 / L, 10 / L}, {2, 0 / L, 10 / L}, {3, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flute);
        // The first edge is a fold edge, so the running length starts the first cut quad at 10.
        SquareBoard board({true, false, false, false});
        auto* store = new TestSupport::MemoryImageStore();
        board.document.SetImageStore(store);
        // The colour has no effect here; only the 2 to 1 proportion of the image enters the
        // coordinates.
        const std::vector<unsigned int> pixels(200 * 100, 0xff336699u);
        board.shape->GetTextureWrapperEdge()->SetImage(store->LoadFromPixelBuffer("edge", 200, 100, pixels.data()));
        board.shape->SetFluteDir(static_cast<JovShapeFoldable::enuFluteDir>(c.flute));
        const JovBasics::JovMesh3D cut = board.face->BuildMeshEdgesCut(board.shape.get(), 0);
        // Three cut edges with 4 points each; the fold edge adds none to this mesh.
        ASSERT_EQ(cut.GetNoPoints(), 12u);
        EXPECT_EQ(cut.GetTextureCoord(0), Point_2(c.u0, 0));
        EXPECT_EQ(cut.GetTextureCoord(1), Point_2(c.u1, 0));
        EXPECT_EQ(cut.GetTextureCoord(2), Point_2(c.u1, c.flute == 3 ? 0 : 1));
        EXPECT_EQ(cut.GetTextureCoord(3), Point_2(c.u0, c.flute == 3 ? 0 : 1));
    }
    SquareBoard untextured;
    const JovBasics::JovMesh3D cut = untextured.face->BuildMeshEdgesCut(untextured.shape.get(), 0);
    // Without an edge image there is no length to scale by, and the coordinates stay at zero.
    for (unsigned int i = 0; i < cut.GetNoPoints(); ++i)
        EXPECT_EQ(cut.GetTextureCoord(i), Point_2(0, 0));
}

TEST(FaceMeshes, SwitchingBendingOffOnAFaceNeverBentChangesOnlyTheFlag)
{
    SquareBoard board;
    // No bending function is given, so switching off must work without one, also when there is no
    // earlier bent state to discard.
    board.face->SetBending(false, Vector_2(1, 0), nullptr);
    EXPECT_FALSE(board.face->IsBending());
    TestSupport::RecordingGraphics renderer;
    board.face->DrawSolid(&renderer, board.shape.get());
    EXPECT_EQ(renderer.CallsStartingWith("DrawMesh").size(), 4u);
}

TEST(FaceMeshes, ABentFaceIsDrawnFromItsSlices)
{
    SquareBoard board;
    const JovBasics::BendingFunctionBeamDeflection law(10.0, 2.0);
    board.face->SetBending(true, Vector_2(1, 0), &law);
    ASSERT_TRUE(board.face->IsBending());
    TestSupport::RecordingGraphics renderer;
    board.face->DrawSolid(&renderer, board.shape.get());
    // The bent face takes as many DrawMesh calls as the flat one, so the caller sees the same
    // number of parts in both states.
    EXPECT_EQ(renderer.CallsStartingWith("DrawMesh").size(), 4u);
    board.face->DrawWireframe(&renderer, board.shape.get());
    const std::size_t bentSegments = renderer.CallsStartingWith("DrawSegment3D").size();
    // Bent, the outline follows the slices: far more than the flat square's 8 edges.
    EXPECT_GT(bentSegments, 8u);

    // The recorder keeps adding calls, so the bent segments must be cleared before the flat ones
    // are counted.
    renderer.ClearCalls();
    board.face->SetBending(false, Vector_2(1, 0), nullptr);
    board.face->DrawWireframe(&renderer, board.shape.get());
    // Switching bending off brings the flat outline back in full, two segments for each of the
    // four edges.
    EXPECT_EQ(renderer.CallsStartingWith("DrawSegment3D").size(), 8u);
    // The shape is required for drawing, and a null one is reported by an exception.
    EXPECT_THROW(board.face->DrawSolid(&renderer, nullptr), std::runtime_error);
}

namespace
{
// One fold along x = 10 from (10, 0) to (10, 10) between a left and a right panel.
struct FoldFixture
{
    // The left panel spans x from 0 to 10 and the right one from 10 to 20, so the fold lies on
    // their common edge. Thickness is not set; the heights expected below show that the shape
    // starts with 1. A curve of more than two points gives a fold of several segments.
    explicit FoldFixture(std::vector<Point_2> curve = {Point_2(10, 0), Point_2(10, 10)})
        : shape(std::make_unique<JovShapeFoldable>(1, &document))
    {
        left = new JovFace(2);
        left->AddLoop(BoardTests::Rectangle(0, 0, 10, 10));
        right = new JovFace(3);
        right->AddLoop(BoardTests::Rectangle(10, 0, 20, 10));
        shape->AddFace(left);
        shape->AddFace(right);
        fold = new JovFold(5);
        fold->SetFace1(left);
        fold->SetFace2(right);
        fold->AddFoldCurve(JovFoldCurve(curve));
        shape->AddFold(fold);
        shape->SetAnchoredFace(left);
    }

    BoardTests::WrapperFactoryScope wrappers;
    JovFactory document;
    std::unique_ptr<JovShapeFoldable> shape;
    JovFace* left;
    JovFace* right;
    JovFold* fold;
};
} // namespace

TEST(FoldMesh, BandOfAStraightFold)
{
    FoldFixture board;
    const JovBasics::JovMesh3D band = board.fold->BuildMesh(board.shape.get(), board.left, nullptr, 90.0, 0);
    // The arc has six positions, A_0 to A_5, each with one point at either end of the fold: 6 * 2
    // = 12. The five strips between them take 2 triangles each. Position k therefore holds points
    // 2k and 2k + 1, and A_5 starts at point 10.
    ASSERT_EQ(band.GetNoPoints(), 12u);
    ASSERT_EQ(band.GetNoTriangles(), 10u);
    // A_0 on the exterior surface; A_5 at the hinge height, 0.5 from the hinge line.
    EXPECT_EQ(band.GetPoint(0), Point_3(10, 0, 1));
    EXPECT_NEAR(band.GetPoint(10).z(), 0.5, 1e-12);
    // The hinge sits at half the thickness, so the radius is 0.5. A quarter turn carries the arc
    // from straight above the hinge to level with it, which is why the height drops to 0.5 while x
    // moves by 0.5.
    EXPECT_NEAR(std::fabs(band.GetPoint(10).x() - 10.0), 0.5, 1e-12);
    EXPECT_NEAR(band.GetPoint(10).y(), 0.0, 1e-12);
    EXPECT_EQ(band.GetNormal(0), Vector_3(0, 0, 1));

    // A negative angle puts the band on the underside: it starts at height 0 with a downward
    // normal and still ends level with the hinge.
    const JovBasics::JovMesh3D under = board.fold->BuildMesh(board.shape.get(), board.left, nullptr, -90.0, 0);
    EXPECT_EQ(under.GetPoint(0).z(), 0.0);
    EXPECT_EQ(under.GetNormal(0), Vector_3(0, 0, -1));
    EXPECT_NEAR(under.GetPoint(10).z(), 0.5, 1e-12);

    // Drawn from the other face the band turns about the reversed axis: the mirror image in x.
    const JovBasics::JovMesh3D mirrored = board.fold->BuildMesh(board.shape.get(), board.right, nullptr, 90.0, 0);
    // Point 0 is now at y = 10, because the reversed axis begins at the other end of the fold.
    EXPECT_EQ(mirrored.GetPoint(0), Point_3(10, 10, 1));
    EXPECT_NEAR(mirrored.GetPoint(10).x() - 10.0, -(band.GetPoint(10).x() - 10.0), 1e-12);
}

TEST(FoldMesh, FlatFoldsRadiusAndOffset)
{
    FoldFixture board;
    // At an ordinary angle a position of 0.3 would put the hinge at height 0.3 and leave a radius
    // of 0.7. The value is chosen so that the flat case, which ignores it, gives clearly different
    // numbers.
    board.shape->SetFoldRelativePosition(0.3);
    // Folded flat: the hinge goes to the inner surface, the radius is the whole thickness.
    const JovBasics::JovMesh3D flat = board.fold->BuildMesh(board.shape.get(), board.left, nullptr, 179.5, 0);
    ASSERT_EQ(flat.GetNoPoints(), 12u);
    // The two points of a position differ only in y, so the even ones are enough. Distances are
    // taken from x = 10, z = 0, the hinge line on the inner surface.
    for (unsigned int i = 0; i < flat.GetNoPoints(); i += 2)
    {
        const Point_3& p = flat.GetPoint(i);
        EXPECT_NEAR(std::hypot(p.x() - 10.0, p.z()), 1.0, 1e-12) << "radius of point " << i;
    }

    board.shape->SetFoldRelativePosition(1.0);
    // Position 1 puts the hinge on the exterior surface itself. The radius becomes 0 and there is
    // no band to build, so the mesh is empty.
    EXPECT_EQ(board.fold->BuildMesh(board.shape.get(), board.left, nullptr, 90.0, 0).GetNoPoints(), 0u);

    board.shape->SetFoldRelativePosition(0.5);
    board.shape->SetThickness(2.0);
    const JovBasics::JovMesh3D raised = board.fold->BuildMesh(board.shape.get(), board.left, nullptr, 90.0, 0);
    const JovBasics::JovMesh3D lowered = board.fold->BuildMesh(board.shape.get(), board.left, nullptr, 90.0, 1);
    // Layout 1 lowers the band by position times thickness, 0.5 * 2 = 1, the same shift as for the
    // face meshes. Without it the band would not meet the panels.
    for (unsigned int i = 0; i < raised.GetNoPoints(); ++i)
        EXPECT_NEAR(raised.GetPoint(i).z() - lowered.GetPoint(i).z(), 1.0, 1e-12) << i;

    FoldFixture bent({Point_2(10, 0), Point_2(10, 5), Point_2(10, 10)});
    const JovBasics::JovMesh3D twice = bent.fold->BuildMesh(bent.shape.get(), bent.left, nullptr, 90.0, 0);
    // Each of the two segments brings a full band of 12 points and 10 triangles. Triangle 10 is
    // the first of the second segment, so its indices must start at 12 and not again at 0.
    EXPECT_EQ(twice.GetNoPoints(), 24u);
    EXPECT_EQ(twice.GetNoTriangles(), 20u);
    EXPECT_EQ(twice.GetTriangle(10).first, 12u) << "indices run on across segments";
}

TEST(FoldDrawing, BandCapsAndFoldLines)
{
    struct Case
    {
        bool edgeTexture;
        bool foldsShown;
        // The band itself takes 10 triangles. Without an edge image the caps add 10 more; with one
        // they are not drawn as plain triangles. The two segments are the fold lines, which appear
        // only when the renderer shows folds.
        std::size_t triangles, segments;
    } cases[] = {{false, false, 20, 0}, {false, true, 20, 2}, {true, false, 10, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.edgeTexture << c.foldsShown);
        FoldFixture fixture;
        if (c.edgeTexture)
        {
            auto* store = new TestSupport::MemoryImageStore();
            fixture.document.SetImageStore(store);
            const std::vector<unsigned int> pixels(4, 0xff000000u);
            fixture.shape->GetTextureWrapperEdge()->SetImage(store->LoadFromPixelBuffer("edge", 2, 2, pixels.data()));
        }
        TestSupport::RecordingGraphics renderer;
        renderer.ShowFolds(c.foldsShown);
        // The strategy finds the angle by fold id, and 5 is the id given to the fold in the
        // fixture.
        TestSupport::FoldAnglesById strategy({{5, 90.0}});
        fixture.fold->Draw(&renderer, &strategy, fixture.left, fixture.shape.get(), nullptr);
        EXPECT_EQ(renderer.CallsStartingWith("DrawTriangle").size(), c.triangles);
        EXPECT_EQ(renderer.CallsStartingWith("DrawSegment3D").size(), c.segments);
        // The material is set twice in every case, whether or not the caps or fold lines are
        // drawn.
        EXPECT_EQ(renderer.CallsStartingWith("SetMaterial").size(), 2u);
    }
}

TEST(FaceAndFoldMeshes, AssimpReadsTheSameCountsFromObj)
{
    TestSupport::ScopedTempDir dir;
    SquareBoard square;
    SquareBoard withFold({true, false, false, false});
    FoldFixture fold;
    const struct
    {
        const char* name;
        JovBasics::JovMesh3D mesh;
        int points, triangles;
    } cases[] = {
        {"exterior", square.face->BuildMeshExterior(square.shape.get(), 0), 4, 2},
        {"interior", square.face->BuildMeshInterior(square.shape.get(), 1), 4, 2},
        {"cut", square.face->BuildMeshEdgesCut(square.shape.get(), 0), 16, 8},
        {"fold_edges", withFold.face->BuildMeshEdgesFold(withFold.shape.get(), 0), 4, 2},
        {"band", fold.fold->BuildMesh(fold.shape.get(), fold.left, nullptr, 90.0, 0), 12, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The mesh is checked before it is written, so a later mismatch must come from writing or
        // reading the file.
        ASSERT_EQ(static_cast<int>(c.mesh.GetNoPoints()), c.points);
        ASSERT_EQ(static_cast<int>(c.mesh.GetNoTriangles()), c.triangles);
        const std::filesystem::path file = dir.Path() / (std::string(c.name) + ".obj");
        TestSupport::WriteObj(file, c.mesh);
        // Starting at -1 keeps counts the reader never filled in from passing as a result.
        int vertices = -1, faces = -1;
        ASSERT_TRUE(TestSupport::AssimpInfoCounts(file, vertices, faces));
        EXPECT_EQ(vertices, c.points);
        EXPECT_EQ(faces, c.triangles);
    }
}
