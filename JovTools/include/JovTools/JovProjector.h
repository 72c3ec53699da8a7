#pragma once

#include <JovBasics/JovJob.h>
#include <JovBasics/JovKernel.h>

namespace JovEntities
{
class JovFaceVisitorDrawing;
class JovFoldingStrategy;
class JovShapeFoldable;
} // namespace JovEntities

namespace JovTools
{
// Walks a drawing face visitor over a foldable shape placed by a strategy and a
// transformation; the caller then reads the projected edges from its visitor. Nothing is owned.
class JovProjector : public JovBasics::JovJob
{
public:
    JovProjector(JovEntities::JovShapeFoldable* shape, JovEntities::JovFaceVisitorDrawing* visitor,
                 JovEntities::JovFoldingStrategy* strategy, const Aff_transformation_3& T);

protected:
    // 1 when the visitor holds a segment afterwards.
    unsigned int DoWork() override;

private:
    JovEntities::JovFaceVisitorDrawing* _pVisitor;
    JovEntities::JovShapeFoldable* _pShape;
    Aff_transformation_3 _transformation;
    JovEntities::JovFoldingStrategy* _pStrategy;
};
} // namespace JovTools
