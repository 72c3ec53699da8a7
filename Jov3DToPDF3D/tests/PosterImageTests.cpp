// The poster's rasteriser on small scenes: what the default camera sees of a square, where its
// colour and the shaded background land, and what a movement's last key frame does to it.
#include <Jov3DToPDF3D/PosterImage.h>

#include <PDF3D/PDF3DIntermediateScene.h>
#include <PDF3D/PDF3DRigidAnimation.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace
{
// A red square of side 2 x half at z = 0, facing the default camera (0, 0, -1000) and a parent
// group model "square" above its mesh "square_0", so that a movement of the group moves it.
void AddSquare(PDF3DIntermediateScene& scene, double half)
{
    PDF3DModel group;
    group.SetName("square");
    const int parent = scene.AddModel(group);
    PDF3DMaterial* red = scene.CreateMaterial();
    red->SetDiffuse(1, 0, 0, 1);
    PDF3DModel mesh;
    mesh.SetName("square_0");
    mesh.SetParentIndex(parent);
    mesh.SetPositions({-half, -half, 0, half, -half, 0, half, half, 0, -half, half, 0});
    mesh.SetNormals({0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1});
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    mesh.SetMaterial(red);
    scene.AddModel(mesh);
}

// Whether the pixel is the colour, within the rounding of the lamp and the shading.
bool PixelIs(const PDF3DExport::PosterImage& image, int x, int y, const std::array<int, 3>& colour)
{
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
    for (int k = 0; k < 3; ++k)
        if (std::abs(image.rgb[at + k] - colour[k]) > 3)
            return false;
    return true;
}
} // namespace

TEST(PosterImage, TheDefaultCameraSeesTheSquareOverTheShadedBackground)
{
    PDF3DIntermediateScene scene;
    AddSquare(scene, 100);
    PDF3DExport::AnnotationView view;
    view.cameraToWorld = PDF3DExport::CameraToWorld({0, 0, -1000}, {0, 0, 1}, {0, 1, 0});
    // Blue at the top, green at the bottom.
    const std::array<double, 6> background{0, 0, 1, 0, 1, 0};
    const PDF3DExport::PosterImage image = PDF3DExport::RenderPoster(scene, view, 100, 80, background);
    ASSERT_EQ(image.width, 100);
    ASSERT_EQ(image.height, 80);
    ASSERT_EQ(image.rgb.size(), 100u * 80u * 3u);
    // The square, 200 of the 2 x 1000 tan(26.5 degrees) the smaller side spans, faces the lamp.
    const double side = 80 * 200 / (2000 * std::tan(26.5 * 3.14159265358979 / 180));
    EXPECT_NEAR(static_cast<double>(image.covered), side * side, 2 * 2 * side + 4);
    EXPECT_TRUE(PixelIs(image, 50, 40, {255, 0, 0}));
    EXPECT_TRUE(PixelIs(image, 0, 0, {0, 0, 255}));
    EXPECT_TRUE(PixelIs(image, 99, 79, {0, 255, 0}));
    // Half way down the background is half way between its colours.
    EXPECT_TRUE(PixelIs(image, 2, 40, {0, 129, 126}));
}

TEST(PosterImage, ViewAndPoseDecideWhatIsDrawn)
{
    struct Case
    {
        const char* name;
        std::array<double, 3> look;
        std::optional<PDF3DNodeTransform> pose;
        bool drawn;
    };
    PDF3DNodeTransform aside;
    aside.SetTranslation(5000, 0, 0);
    PDF3DNodeTransform edgeOn;
    // A quarter turn about y through the square's right edge: seen edge-on, to the camera's right.
    edgeOn.SetRotation(0, 1, 0, 3.14159265358979 / 2);
    edgeOn.SetCenterOfRotation(100, 0, 0);
    PDF3DNodeTransform still;
    const std::vector<Case> cases = {
        {"in view", {0, 0, 1}, std::nullopt, true}, {"looking away", {0, 0, -1}, std::nullopt, false},
        {"moved aside", {0, 0, 1}, aside, false},   {"turned edge-on", {0, 0, 1}, edgeOn, false},
        {"held in place", {0, 0, 1}, still, true},
    };
    for (const Case& c : cases)
    {
        PDF3DIntermediateScene scene;
        AddSquare(scene, 100);
        PDF3DRigidAnimation animation;
        if (c.pose)
        {
            PDF3DRANodeMovementData movement("square", 0);
            // The first frame holds the square in place; the last one decides.
            movement.AddKeyFrame(PDF3DRAKeyFrame(0));
            PDF3DRAKeyFrame last(0);
            last.SetTransform(*c.pose);
            movement.AddKeyFrame(last);
            animation.AddNodeMovement(movement);
        }
        PDF3DExport::AnnotationView view;
        view.cameraToWorld = PDF3DExport::CameraToWorld({0, 0, -1000}, c.look, {0, 1, 0});
        const PDF3DExport::PosterImage image =
            PDF3DExport::RenderPoster(scene, view, 64, 64, {1, 1, 1, 1, 1, 1}, &animation);
        EXPECT_EQ(image.covered > 50, c.drawn) << c.name << ": " << image.covered;
        EXPECT_LT(image.covered, c.drawn ? 400u : 64u) << c.name;
    }
}

TEST(PosterImage, PicturesOfNoSizeOrTooLargeAreEmpty)
{
    PDF3DIntermediateScene scene;
    AddSquare(scene, 100);
    const PDF3DExport::AnnotationView view;
    for (const std::array<int, 2> size : {std::array<int, 2>{0, 10}, {10, -1}, {5000, 10}})
    {
        const PDF3DExport::PosterImage image = PDF3DExport::RenderPoster(scene, view, size[0], size[1], {});
        EXPECT_EQ(image.width, 0);
        EXPECT_TRUE(image.rgb.empty());
    }
}
