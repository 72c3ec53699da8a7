/*
 * Tests the meshes that JovSolidMeshBuilder makes for a foldable board. Hand-made meshes check
 * that triangles without area are dropped and that the others keep their corner data. The sample
 * carton then supplies a real board, whose face parts, fold bands and band strips are checked for
 * sides, suffixes and geometry. The fold tests set up the texture wrappers first, load the
 * document and take the board's first fold, which belongs to the document and is valid only as
 * long as that lives.
 */
#include <JovTools/JovDesLoader.h>
#include <JovTools/JovSolidMeshBuilder.h>

#include <TestSupport/StubTextureWrappers.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Gives each point a normal and a texture coordinate made from its index. Points at the same place
// can then still be told apart, so a corner that was swapped for its twin shows up in the checks.
// The normal uses i + 1 so that point 0 does not get a zero vector.
JovBasics::JovMesh3D Mesh(const std::vector<Point_3>& points, const std::vector<JovBasics::Tri_>& triangles)
{
    JovBasics::JovMesh3D mesh(static_cast<unsigned int>(points.size()), static_cast<unsigned int>(triangles.size()));
    for (unsigned int i = 0; i < points.size(); ++i)
    {
        mesh.SetPoint(i, points[i]);
        mesh.SetNormal(i, Vector_3(0, 0, i + 1.0));
        mesh.SetTextureCoord(i, Point_2(i, 0));
    }
    for (unsigned int t = 0; t < triangles.size(); ++t)
        mesh.SetTriangle(t, triangles[t]);
    return mesh;
}
} // namespace

// Zero-area triangles (a fold band at 0 degrees, a repeated corner) go, with the points only
// they used; thin real ones stay, whatever their size.
TEST(SolidMeshBuilder, ZeroAreaTrianglesAreLeftOutAndTheRestKeepTheirCorners)
{
    // Point 3 lies on the line through 0 and 1, and point 4 repeats the place of 1. Point 5 is
    // barely off that line, and 6 and 7 form a tiny triangle with 0.
    const std::vector<Point_3> points = {Point_3(0, 0, 0),    Point_3(100, 0, 0),  Point_3(0, 100, 0),
                                         Point_3(200, 0, 0),  Point_3(100, 0, 0),  Point_3(0, 1e-4, 0),
                                         Point_3(1e-5, 0, 0), Point_3(0, 1e-5, 0), Point_3(300, 0, 0)};
    struct Case
    {
        const char* what;
        std::vector<JovBasics::Tri_> triangles;
        std::vector<unsigned int> kept; // indices into triangles
    };
    // The sliver has an area of 200 x 1e-4 / 2 = 0.01 and the tiny triangle 1e-5 x 1e-5 / 2 =
    // 5e-11. Both have to stay, so a fixed area limit suited to large triangles would be wrong
    // here.
    const std::vector<Case> cases = {
        {"a plain triangle", {{0, 1, 2}}, {0}},
        {"collinear corners", {{0, 1, 3}}, {}},
        {"a corner twice", {{0, 1, 1}}, {}},
        {"two corners at one place", {{1, 4, 2}}, {}},
        {"one corner three times", {{2, 2, 2}}, {}},
        {"a sliver of 1e-6 of its length", {{0, 3, 5}}, {0}},
        {"a tiny real triangle", {{0, 6, 7}}, {0}},
        {"the good ones of a mix", {{0, 1, 3}, {0, 1, 2}, {4, 1, 8}, {0, 6, 7}}, {1, 3}},
    };
    for (const Case& c : cases)
    {
        const JovBasics::JovMesh3D mesh = Mesh(points, c.triangles);
        const JovBasics::JovMesh3D out = JovTools::JovSolidMeshBuilder::WithoutDegenerateTriangles(mesh);
        ASSERT_EQ(out.GetNoTriangles(), c.kept.size()) << c.what;
        unsigned int corners = 0;
        // Kept triangles come out in their input order: output k is compared with input kept[k].
        for (unsigned int k = 0; k < c.kept.size(); ++k)
        {
            const JovBasics::Tri_& before = c.triangles[c.kept[k]];
            const JovBasics::Tri_& after = out.GetTriangle(k);
            // Points may be renumbered when others are removed, so corners are compared by what
            // they hold and not by index. The order of corners within a triangle has to stay, as
            // it sets which way the triangle faces.
            const unsigned int b[3] = {before.first, before.second, before.third};
            const unsigned int a[3] = {after.first, after.second, after.third};
            for (int i = 0; i < 3; ++i)
            {
                EXPECT_EQ(out.GetPoint(a[i]), mesh.GetPoint(b[i])) << c.what;
                EXPECT_EQ(out.GetNormal(a[i]), mesh.GetNormal(b[i])) << c.what;
                EXPECT_EQ(out.GetTextureCoord(a[i]), mesh.GetTextureCoord(b[i])) << c.what;
                // The highest index in use plus one. It equals the number of points only if no
                // unused point is left at the end. In the mix, the kept triangles use points 0, 1,
                // 2, 6 and 7, five of the nine.
                corners = std::max(corners, a[i] + 1);
            }
        }
        // A mesh that loses triangles keeps only the points the rest use; one that loses none
        // comes back as it was.
        const bool whole = c.kept.size() == c.triangles.size();
        // The plain triangle uses three points, but as nothing is dropped its mesh keeps all nine.
        EXPECT_EQ(out.GetNoPoints(), whole ? mesh.GetNoPoints() : c.kept.empty() ? 0u : corners) << c.what;
    }
}

// The bundled carton's board: a face's four parts in their order and sides, and the band of a
// fold at its face, wearing the side its outside shows, and nothing when the fold lies flat.
TEST(SolidMeshBuilder, FacePartsAndFoldBandsWearTheirSides)
{
    // Declared before the document, so that the wrappers are still there when the document is
    // destroyed.
    TestSupport::WrapperFactoryScope wrappers;
    JovEntities::JovFactory document;
    std::string error;
    ASSERT_TRUE(JovTools::JovDesLoader::LoadDocument(JOV_SOURCE_DIR "/samples/carton.des3", document, error)) << error;
    const JovEntities::JovAssembly* assembly = document.GetAssemblyById(0);
    // Checked step by step with assertions, because each following line dereferences or takes the
    // front of what was found.
    ASSERT_TRUE(assembly != nullptr && !assembly->GetSolids().empty());
    const auto* board = dynamic_cast<const JovEntities::JovShapeFoldable*>(assembly->GetSolids().front()->GetShape());
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->GetFolds().empty());
    const JovEntities::JovFold& fold = *board->GetFolds().front();
    const JovEntities::JovFace* face = fold.GetFace1();

    const std::vector<JovTools::JovFacePart> parts = JovTools::JovSolidMeshBuilder::FaceParts(board, face, 0);
    // Parts are compared by index, so their order counts. The two edge parts differ in side:
    // "_edgec" wears EDGE, while "_edgef" wears EXTERIOR.
    const std::vector<std::pair<CGAL::eSide, std::string>> expected = {{CGAL::eSide::INTERIOR, "_int"},
                                                                       {CGAL::eSide::EXTERIOR, "_ext"},
                                                                       {CGAL::eSide::EDGE, "_edgec"},
                                                                       {CGAL::eSide::EXTERIOR, "_edgef"}};
    ASSERT_EQ(parts.size(), expected.size());
    for (std::size_t p = 0; p < parts.size(); ++p)
    {
        EXPECT_EQ(parts[p].side, expected[p].first) << p;
        EXPECT_EQ(parts[p].suffix, expected[p].second) << p;
    }
    // Only the interior and exterior parts are required to have triangles; nothing is asked here
    // of the edge parts.
    EXPECT_GT(parts[0].mesh.GetNoTriangles(), 0u);
    EXPECT_GT(parts[1].mesh.GetNoTriangles(), 0u);

    // The sign of the angle decides the side: 90 shows the exterior and -90 the interior. At 0 the
    // band still reports a side, INTERIOR, but has no triangles.
    const struct
    {
        double angle;
        CGAL::eSide side;
        bool triangles;
    } cases[] = {
        {90, CGAL::eSide::EXTERIOR, true}, {-90, CGAL::eSide::INTERIOR, true}, {0, CGAL::eSide::INTERIOR, false}};
    for (const auto& c : cases)
    {
        const JovTools::JovFacePart band =
            JovTools::JovSolidMeshBuilder::FoldBand(board, fold, face, nullptr, c.angle, 0);
        EXPECT_EQ(band.suffix, "_edgeff");
        EXPECT_EQ(band.side, c.side) << c.angle;
        EXPECT_EQ(band.mesh.GetNoTriangles() > 0, c.triangles) << c.angle;
        // The count does not change when zero-area triangles are filtered out, so the band must
        // not contain such triangles itself.
        EXPECT_EQ(JovTools::JovSolidMeshBuilder::WithoutDegenerateTriangles(band.mesh).GetNoTriangles(),
                  band.mesh.GetNoTriangles())
            << c.angle;
    }
}

// A band split at its rings: the strips hold the band's triangles, and each corner of strip k
// stands on its segment's hinge circle, turned bend (k - 1) / rings or bend k / rings from the
// radial direction.
TEST(SolidMeshBuilder, FoldBandStripsSplitTheBandAtItsRings)
{
    TestSupport::WrapperFactoryScope wrappers;
    JovEntities::JovFactory document;
    std::string error;
    ASSERT_TRUE(JovTools::JovDesLoader::LoadDocument(JOV_SOURCE_DIR "/samples/carton.des3", document, error)) << error;
    const auto* board = dynamic_cast<const JovEntities::JovShapeFoldable*>(
        document.GetAssemblyById(0)->GetSolids().front()->GetShape());
    ASSERT_NE(board, nullptr);
    const JovEntities::JovFold& fold = *board->GetFolds().front();
    // The second face of the fold; the test of whole bands above uses the first.
    const JovEntities::JovFace* face = fold.GetFace2();
    for (const int layout : {0, 1})
        for (const double angle : {90.0, -90.0, 45.0, 150.0, 0.0})
        {
            SCOPED_TRACE(std::to_string(angle) + " layout " + std::to_string(layout));
            const JovTools::JovFacePart band =
                JovTools::JovSolidMeshBuilder::FoldBand(board, fold, face, nullptr, angle, layout);
            const std::vector<JovTools::JovFoldBandStrip> strips =
                JovTools::JovSolidMeshBuilder::FoldBandStrips(board, fold, face, nullptr, angle, layout);
            unsigned int triangles = 0;
            for (const JovTools::JovFoldBandStrip& strip : strips)
                triangles += strip.mesh.GetNoTriangles();
            // Strips share out the triangles of the band: none may be lost or counted twice, at 0
            // degrees as well, where both sides are zero.
            EXPECT_EQ(triangles, band.mesh.GetNoTriangles());
            if (angle == 0.0)
            {
                EXPECT_TRUE(strips.empty());
                continue;
            }
            ASSERT_FALSE(strips.empty());
            for (const JovTools::JovFoldBandStrip& strip : strips)
            {
                // The bend is the size of the angle without its sign. Folding the other way has to
                // be expressed by the axis and radial directions, since the turn measured below is
                // expected to be positive for -90 too.
                EXPECT_NEAR(strip.bend, std::fabs(angle), 1e-9);
                EXPECT_GT(strip.radius, 0.0);
                // Completes a frame with the axis and the radial direction: a quarter turn about
                // the axis takes radial to across. Both inputs have to be perpendicular unit
                // vectors for the angle below to be right.
                const Vector_3 across = CGAL::cross_product(strip.axis, strip.radial);
                for (unsigned int i = 0; i < strip.mesh.GetNoPoints(); ++i)
                {
                    const Vector_3 d = strip.mesh.GetPoint(i) - strip.centre;
                    // Removes the part that runs along the hinge. What remains is the offset from
                    // the axis, and its length has to be the radius.
                    const Vector_3 off = d - (d * strip.axis) * strip.axis;
                    EXPECT_NEAR(std::sqrt(off.squared_length()), strip.radius, 1e-9);
                    // atan2 gives angles up to 180 degrees, which is enough for the largest bend
                    // tested, 150.
                    const double turned = std::atan2(off * across, off * strip.radial) * 180.0 / 3.14159265358979323846;
                    // Rings count from 1. With a bend of 90 and 3 rings, strip 2 reaches from 90 x
                    // 1 / 3 = 30 to 90 x 2 / 3 = 60 degrees.
                    const double before = strip.bend * (strip.ring - 1) / strip.rings;
                    const double after = strip.bend * strip.ring / strip.rings;
                    // A strip has corners on its two borders only, so each point must match one of
                    // the two angles; a point between them fails.
                    EXPECT_LT(std::min(std::fabs(turned - before), std::fabs(turned - after)), 1e-6)
                        << "ring " << strip.ring << " point " << i;
                }
            }
        }
}
