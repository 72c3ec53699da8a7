#pragma once

#include <JovFactory/JovGraphics.h>

namespace JovEntities
{
class JovEntity3D;
class JovFace;
class JovFoldingStrategy;
class JovShapeFoldable;

// What the two drawing face visitors share.
namespace FaceDrawingSteps
{
// Pure red, the outline of the selected face.
constexpr unsigned long SELECTION_COLOUR = 255;

bool IsThicknessAware(const JovGraphics* renderer);
bool IsSelected(const JovGraphics* renderer, const JovShapeFoldable* shape, const JovFace* face);
// The folds of face that do not join it to from: each fold is drawn once, by the face reached first.
void DrawFoldsNotTo(JovGraphics* renderer, const JovFoldingStrategy* strategy, const JovFace* face, const JovFace* from,
                    const JovShapeFoldable* shape, const JovEntity3D* entity);

// The face's transformation, and its pick name in the picking passes, for the life of the
// object: popped again also when the drawing throws.
class Frame
{
public:
    Frame(JovGraphics* renderer, const JovFace* face, const Aff_transformation_3& T);
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame();

private:
    JovGraphics* _pRenderer;
    bool _named;
};
} // namespace FaceDrawingSteps
} // namespace JovEntities
