#pragma once

#include <JovFactory/JovFaceVisitor.h>

namespace JovBasics
{
class FaceTree;
}

namespace JovEntities
{
// Gives every fold of the walked shape the angle steps of the matching fold of a source design.
// The tree is the walked design's, already matched against the source's; neither is owned and
// both must outlive the walk.
class JovFaceVisitorCopyFoldAngles : public JovFaceVisitor
{
public:
    JovFaceVisitorCopyFoldAngles(const JovBasics::FaceTree& tree, const JovShapeFoldable* source);

    // Reads the source's last step.
    void Initialize(const JovShapeFoldable* shape) override;
    // A fold without a matching source fold gets an empty table (every angle 0).
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) override;
    void Finish() override;

private:
    const JovBasics::FaceTree* _pTree;
    const JovShapeFoldable* _pSource;
    unsigned int _maxStep = 0;
};
} // namespace JovEntities
