#pragma once

#include <Jov3DToPDF3D/PdfDocument.h>

#include <array>
#include <cstdint>
#include <vector>

class PDF3DIntermediateScene;
class PDF3DRigidAnimation;

// The picture a PDF reader without 3D shows in place of the 3D annotation: the scene's triangles
// as the default view sees them, drawn by a small depth-buffered rasteriser of our own (a console
// converter has no display to open a GL context on). Each triangle takes its texture where it has
// one, else its material's diffuse colour, lit by a lamp at the camera on both sides, over the
// background shaded from the top colour to the bottom colour.
namespace PDF3DExport
{
struct PosterImage
{
    int width = 0;
    int height = 0;
    // Red, green, blue bytes, rows top to bottom.
    std::vector<uint8_t> rgb;
    // Pixels the model covers.
    std::size_t covered = 0;
};

// The scene seen by view (its /C2W matrix and field of view, the smaller side spanning the
// angle) in a picture of width x height pixels; background holds the top, then the bottom colour
// (0 to 1). With pose, each model it moves stands where its movement's last key frame puts it
// (the end of the animation). A picture with a side of 0 or above 4096 pixels is empty.
PosterImage RenderPoster(const PDF3DIntermediateScene& scene, const AnnotationView& view, int width, int height,
                         const std::array<double, 6>& background, const PDF3DRigidAnimation* pose = nullptr);

// Where a camera looking along look, with up above it, sees the scene framed as the 3D program's
// "fit" frames it: every model, as the scene places it and, with pose, at every key frame of its
// movements (or at the last one only, with lastFrameOnly), fills a width x height view of
// viewAngle degrees (the smaller side spans the angle) with a small margin, the camera on the
// axis of the box around them. Sets the camera's position and the box's centre; false, both
// untouched, when the scene holds no geometry.
struct FittedCamera
{
    std::array<double, 3> position{0, 0, 0};
    std::array<double, 3> centre{0, 0, 0};
};
bool FitCamera(const PDF3DIntermediateScene& scene, const PDF3DRigidAnimation* pose, bool lastFrameOnly,
               const std::array<double, 3>& look, const std::array<double, 3>& up, double viewAngle, double width,
               double height, FittedCamera& camera);

// The converter's page is 500 units square; an animated export keeps a strip along its foot for
// the control buttons. The 3D view's rectangle on it: left, bottom, right, top.
std::array<double, 4> ViewRectangle(bool animated);

// Where the page's picture is seen from when no camera is given: looking along look, with up
// above it, at the scene as its animation leaves it (pose), framed in the page's 3D view.
bool FitPosterCamera(const PDF3DIntermediateScene& scene, const PDF3DRigidAnimation& pose, bool animated,
                     const std::array<double, 3>& look, const std::array<double, 3>& up, FittedCamera& camera);
} // namespace PDF3DExport
