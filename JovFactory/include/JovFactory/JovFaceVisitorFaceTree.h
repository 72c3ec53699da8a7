#pragma once

#include <JovFactory/JovFaceVisitor.h>

#include <JovBasics/FaceTree.h>

namespace JovEntities
{
// Records the walk as a tree of face ids whose children are listed loop by loop, each loop in
// contour order from just after the fold back to the parent: the tree does not depend on where
// the flat drawing started its contours, so two designs of one topology can be matched.
// Not reset by Initialize: a second walk adds to the same tree.
class JovFaceVisitorFaceTree : public JovFaceVisitor
{
public:
    JovFaceVisitorFaceTree() = default;

    void Initialize(const JovShapeFoldable* shape) override;
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) override;
    void Finish() override;
    const JovBasics::FaceTree& GetFaceTree() const { return _tree; }

private:
    JovBasics::FaceTree _tree;
};
} // namespace JovEntities
