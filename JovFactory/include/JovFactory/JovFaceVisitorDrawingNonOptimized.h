#pragma once

#include <JovFactory/JovFaceVisitor.h>

namespace JovEntities
{
class JovEntity3D;
class JovFoldingStrategy;
class JovGraphics;

// Draws each face directly, without display caches (the shadow pass), with the same outline
// and pick names as the cached drawing. A face whose drawing fails is skipped; the renderer's
// stacks stay balanced.
class JovFaceVisitorDrawingNonOptimized : public JovFaceVisitor
{
public:
    // T is not used: the walk hands each face its own transformation.
    JovFaceVisitorDrawingNonOptimized(JovGraphics* renderer, const JovFoldingStrategy* strategy,
                                      const Aff_transformation_3& T, const JovEntity3D* entity);

    void Initialize(const JovShapeFoldable* shape) override;
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) override;
    void Finish() override;
    // False only in the hidden-edges mode, which draws the faces flat.
    bool IsThicknessAware() const override;

private:
    JovGraphics* _pRenderer;
    const JovEntity3D* _pEntity;
    const JovFoldingStrategy* _pStrategy;
};
} // namespace JovEntities
