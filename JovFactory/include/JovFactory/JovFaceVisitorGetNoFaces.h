/*
 * Keeps a face tally for one walk over a foldable shape, to be read through GetFaceCount after the
 * walk has ended.
 */
#pragma once

#include <JovFactory/JovFaceVisitor.h>

namespace JovEntities
{
// The number of faces the walk reaches.
class JovFaceVisitorGetNoFaces : public JovFaceVisitor
{
public:
    JovFaceVisitorGetNoFaces() = default;

    void Initialize(const JovShapeFoldable* shape) override;
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) override;
    void Finish() override;
    // 0 before the first walk; returned by value, so a stored result does not follow a later walk.
    unsigned int GetFaceCount() const { return _faceCount; }

private:
    unsigned int _faceCount = 0;
};
} // namespace JovEntities
