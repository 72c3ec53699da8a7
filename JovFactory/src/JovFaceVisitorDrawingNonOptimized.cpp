/*
 * Draws each visited face directly through the renderer, with steps chosen by the drawing mode:
 * flat for hidden edges, otherwise the solid, then a selection outline, then the folds. An
 * exception while drawing one face ends that face alone.
 */
#include <JovFactory/JovFaceVisitorDrawingNonOptimized.h>

#include "FaceDrawingSteps.h"

#include <JovFactory/JovFace.h>
#include <JovFactory/JovGraphics.h>
#include <JovFactory/JovShapeFoldable.h>

namespace JovEntities
{
JovFaceVisitorDrawingNonOptimized::JovFaceVisitorDrawingNonOptimized(JovGraphics* renderer,
                                                                     const JovFoldingStrategy* strategy,
                                                                     const Aff_transformation_3&,
                                                                     const JovEntity3D* entity)
    : _pRenderer(renderer), _pEntity(entity), _pStrategy(strategy)
{
}

void JovFaceVisitorDrawingNonOptimized::Initialize(const JovShapeFoldable*) {}
void JovFaceVisitorDrawingNonOptimized::Finish() {}

bool JovFaceVisitorDrawingNonOptimized::IsThicknessAware() const
{
    return FaceDrawingSteps::IsThicknessAware(_pRenderer);
}

void JovFaceVisitorDrawingNonOptimized::ProcessFace(const JovFace* face, const JovFace* from,
                                                    const Aff_transformation_3& T)
{
    // Lives until the function returns, so it spans the early return and the catch block too. It
    // is built outside the try, so a failure in its constructor does reach the caller.
    const FaceDrawingSteps::Frame frame(_pRenderer, face, T);
    const JovShapeFoldable* shape = _pShape;
    try
    {
        const JovGraphics::enuDrawingMode mode = _pRenderer->GetDrawingMode();
        if (mode == JovGraphics::Mode3DHiddenEdges)
        {
            // This mode ends here, so neither the selection outline nor the folds are drawn.
            face->DrawFlat(_pRenderer, shape);
            return;
        }
        if (mode == JovGraphics::Mode3DWireframe)
            _pRenderer->SetPen(0, 1.0f, JovGraphics::PenStyleSolid);
        face->DrawSolid(_pRenderer, shape);
        if (FaceDrawingSteps::IsSelected(_pRenderer, shape, face))
        {
            // The outline goes over the finished solid. The pen is set back afterwards so that
            // later drawing does not inherit the selection colour.
            _pRenderer->SetPen(FaceDrawingSteps::SELECTION_COLOUR, 1.0f, JovGraphics::PenStyleSolid);
            face->DrawWireframe(_pRenderer, shape);
            _pRenderer->SetPen(0, 1.0f, JovGraphics::PenStyleSolid);
        }
        FaceDrawingSteps::DrawFoldsNotTo(_pRenderer, _pStrategy, face, from, shape, _pEntity);
    }
    catch (...)
    {
        // The shadow pass goes on with the next face.
    }
}
} // namespace JovEntities
