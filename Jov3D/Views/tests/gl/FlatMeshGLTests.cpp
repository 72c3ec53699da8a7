// The hidden-edges mode draws an asset's faces through the renderer's DrawMeshFlat, one batch for
// the whole mesh. Its picture must be the one the base class's drawing gives, one DrawTriangle per
// face, which the hidden-edges mode used before: the oracle here.
#include "GLTestSupport.h"

#include <JovFactory/JovAssetFace.h>
#include <JovFactory/JovMaterial.h>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
// Seeded faces over the scene overlapping in depth: triangles and quads (whose first triangle is
// drawn), faces of fewer than three corners and faces with a corner past the vertex count, which
// draw nothing.
struct FlatFaces
{
    explicit FlatFaces(unsigned seed)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> xy(-48, 48), z(-5, 5), unit(-1, 1);
        for (int v = 0; v < 240; ++v)
        {
            points.emplace_back(xy(random), xy(random), z(random));
            normals.emplace_back(unit(random), unit(random), 1);
        }
        std::uniform_int_distribution<uint32_t> corner(0, 239), kind(0, 9);
        for (int f = 0; f < 160; ++f)
        {
            const uint32_t k = kind(random);
            const uint32_t count = k == 0 ? 2 : k < 3 ? 4 : 3;
            uint32_t index[4] = {corner(random), corner(random), corner(random), corner(random)};
            if (k == 9)
                index[1] = 240 + f; // past the vertex count
            faces.emplace_back(count, index);
        }
    }
    std::vector<JovEntities::JovAssetFace> faces;
    std::vector<Point_3> points;
    std::vector<Vector_3> normals;
};

TEST(FlatMesh, OneBatchDrawsWhatOneTriangleAFaceDrew)
{
    TestView view;
    const JovEntities::JovMaterial material(JovEntities::JovMaterial::RUBY);
    for (const unsigned seed : {1u, 2u, 3u})
        for (const bool lit : {false, true})
            for (const bool reversed : {false, true})
            {
                SCOPED_TRACE(testing::Message()
                             << "seed " << seed << (lit ? " lit" : " pen") << (reversed ? " reversed" : ""));
                const FlatFaces mesh(seed);
                const auto draw = [&](bool batch) {
                    view.scene = [&, batch](TestView& v) {
                        glEnable(GL_DEPTH_TEST);
                        glDepthFunc(GL_LESS);
                        if (lit)
                            v.renderer.SetMaterial(material, nullptr);
                        else
                            v.renderer.SetPen(0x808080, 1.0f, JovEntities::JovGraphics::PenStyleSolid);
                        const auto count = static_cast<unsigned int>(mesh.faces.size());
                        const uint32_t vertices = 240;
                        if (batch)
                            v.renderer.DrawMeshFlat(count, mesh.faces.data(), mesh.points.data(), mesh.normals.data(),
                                                    vertices, reversed);
                        else
                            v.renderer.JovEntities::JovGraphics::DrawMeshFlat(
                                count, mesh.faces.data(), mesh.points.data(), mesh.normals.data(), vertices, reversed);
                    };
                    return view.Render();
                };
                const QImage perFace = draw(false);
                const QImage batch = draw(true);
                EXPECT_TRUE(batch == perFace);
                EXPECT_NE(TestView::At(perFace, 0, 0), qRgb(255, 255, 255)) << "the faces cover the middle";
            }
}
} // namespace
