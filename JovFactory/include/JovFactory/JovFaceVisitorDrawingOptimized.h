#pragma once

#include <JovFactory/JovFaceVisitor.h>

namespace JovEntities
{
class JovEntity3D;
class JovFoldingStrategy;
class JovGraphics;

// Draws each face of the folded board from its display caches, in its folded place, then the
// folds that hang on it; the selected face gets a red outline and, in the picking passes,
// every face is named by its id. Caches are rebuilt only when force redraw is set.
class JovFaceVisitorDrawingOptimized : public JovFaceVisitor
{
public:
    // T is not used: the walk hands each face its own transformation.
    JovFaceVisitorDrawingOptimized(JovGraphics* renderer, const JovFoldingStrategy* strategy,
                                   const Aff_transformation_3& T, const JovEntity3D* entity);

    void SetForceRedraw(const bool& force) { _forceRedraw = force; }

    void Initialize(const JovShapeFoldable* shape) override;
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) override;
    void Finish() override;
    // False only in the hidden-edges mode, which draws the faces flat.
    bool IsThicknessAware() const override;

private:
    JovGraphics* _pRenderer;
    bool _forceRedraw = false;
    const JovEntity3D* _pEntity;
    const JovFoldingStrategy* _pStrategy;
};
} // namespace JovEntities
