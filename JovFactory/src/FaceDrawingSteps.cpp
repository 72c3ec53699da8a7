/*
 * Gives drawing code its per-face steps: reading the renderer's mode and selection, drawing folds,
 * and holding a face's transformation and pick name in a scoped Frame.
 */
#include "FaceDrawingSteps.h"

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFold.h>

namespace JovEntities
{
bool FaceDrawingSteps::IsThicknessAware(const JovGraphics* renderer)
{
    return renderer == nullptr || !renderer->ModeIs3DHiddenEdges();
}

bool FaceDrawingSteps::IsSelected(const JovGraphics* renderer, const JovShapeFoldable* shape, const JovFace* face)
{
    return renderer->GetDrawingContext()->IsFaceSelected(shape, static_cast<int>(face->GetId()));
}

// A null from draws every fold of the face; otherwise each fold touching from is skipped, even
// when several join the pair.
void FaceDrawingSteps::DrawFoldsNotTo(JovGraphics* renderer, const JovFoldingStrategy* strategy, const JovFace* face,
                                      const JovFace* from, const JovShapeFoldable* shape, const JovEntity3D* entity)
{
    for (const JovFold* fold : face->GetFolds())
        if (from == nullptr || !fold->HasFace(from))
            fold->Draw(renderer, strategy, face, shape, entity);
}

FaceDrawingSteps::Frame::Frame(JovGraphics* renderer, const JovFace* face, const Aff_transformation_3& T)
    : _pRenderer(renderer), _named(renderer->IsRenderingMode(JovGraphics::RenderingPickSubEntities) ||
                                   renderer->IsRenderingMode(JovGraphics::RenderingPickBoth))
{
    _pRenderer->PushTransformation(T);
    if (_named)
        _pRenderer->PushName(static_cast<int>(face->GetId()));
}

// Pops in the reverse order of the constructor; _named keeps the mode seen there, so a mode change
// in between cannot unbalance the name stack.
FaceDrawingSteps::Frame::~Frame()
{
    if (_named)
        _pRenderer->PopName();
    _pRenderer->PopTransformation();
}
} // namespace JovEntities
