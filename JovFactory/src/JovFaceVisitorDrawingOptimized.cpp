/*
 * Draws each visited face through DrawOptimized, passing on the drawing mode and _forceRedraw. A
 * selected face gets up to two passes, body and then outline; any other face gets one, and folds
 * follow in the solid modes. Exceptions are not caught here, so they leave ProcessFace and reach
 * its caller.
 */
#include <JovFactory/JovFaceVisitorDrawingOptimized.h>

#include "FaceDrawingSteps.h"

#include <JovFactory/JovFace.h>
#include <JovFactory/JovGraphics.h>
#include <JovFactory/JovShapeFoldable.h>

namespace JovEntities
{
JovFaceVisitorDrawingOptimized::JovFaceVisitorDrawingOptimized(JovGraphics* renderer,
                                                               const JovFoldingStrategy* strategy,
                                                               const Aff_transformation_3&, const JovEntity3D* entity)
    : _pRenderer(renderer), _pEntity(entity), _pStrategy(strategy)
{
}

void JovFaceVisitorDrawingOptimized::Initialize(const JovShapeFoldable*) {}
void JovFaceVisitorDrawingOptimized::Finish() {}

bool JovFaceVisitorDrawingOptimized::IsThicknessAware() const { return FaceDrawingSteps::IsThicknessAware(_pRenderer); }

void JovFaceVisitorDrawingOptimized::ProcessFace(const JovFace* face, const JovFace* from,
                                                 const Aff_transformation_3& T)
{
    const FaceDrawingSteps::Frame frame(_pRenderer, face, T);
    const JovGraphics::enuDrawingMode mode = _pRenderer->GetDrawingMode();
    const JovShapeFoldable* shape = _pShape;
    if (FaceDrawingSteps::IsSelected(_pRenderer, shape, face))
    {
        // In wireframe mode the body pass is skipped, as the outline pass below already draws the
        // whole face in the selection colour.
        if (mode != JovGraphics::Mode3DWireframe)
        {
            // The selected face shows its outline rather than its edge overlay.
            const JovGraphics::enuDrawingMode solid =
                mode == JovGraphics::Mode3DSolidWEdges ? JovGraphics::Mode3DSolid : mode;
            face->DrawOptimized(_pRenderer, shape, solid, _forceRedraw);
        }
        _pRenderer->SetPen(FaceDrawingSteps::SELECTION_COLOUR, 1.0f, JovGraphics::PenStyleSolid);
        face->DrawOptimized(_pRenderer, shape, JovGraphics::Mode3DWireframe, _forceRedraw);
    }
    else
    {
        if (mode == JovGraphics::Mode3DWireframe)
            _pRenderer->SetPen(0, 1.0f, JovGraphics::PenStyleSolid);
        face->DrawOptimized(_pRenderer, shape, mode, _forceRedraw);
    }
    // Tests the renderer's own mode, not the lowered one, so a selected face gets its folds like
    // any other. Wireframe and hidden-edge drawing leave them out.
    if (mode == JovGraphics::Mode3DSolid || mode == JovGraphics::Mode3DSolidWEdges)
        FaceDrawingSteps::DrawFoldsNotTo(_pRenderer, _pStrategy, face, from, shape, _pEntity);
}
} // namespace JovEntities
