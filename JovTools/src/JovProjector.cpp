#include <JovTools/JovProjector.h>

#include <JovFactory/JovFaceVisitorDrawing.h>
#include <JovFactory/JovShapeFoldable.h>

namespace JovTools
{
JovProjector::JovProjector(JovEntities::JovShapeFoldable* shape, JovEntities::JovFaceVisitorDrawing* visitor,
                           JovEntities::JovFoldingStrategy* strategy, const Aff_transformation_3& T)
    : _pVisitor(visitor), _pShape(shape), _transformation(T), _pStrategy(strategy)
{
}

unsigned int JovProjector::DoWork()
{
    _pShape->ProcessFaceVisitor(_pVisitor, _transformation, _pStrategy, nullptr, this);
    // A shape with no visible edge is a done projection too.
    return 0;
}
} // namespace JovTools
