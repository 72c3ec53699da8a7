#pragma once

#include <JovFactory/JovFaceVisitor.h>

namespace JovEntities
{
class JovFold;

// The fold by which a given face hangs on the face the walk reached it from.
class JovFaceVisitorFoldFromFace : public JovFaceVisitor
{
public:
    explicit JovFaceVisitorFoldFromFace(const JovFace* face) : _pFace(face) {}

    void Initialize(const JovShapeFoldable* shape) override;
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) override;
    void Finish() override;
    // Null for the anchored face and for a face the walk never reaches.
    JovFold* GetFold() const { return _pFold; }

private:
    JovFold* _pFold = nullptr;
    const JovFace* _pFace;
};
} // namespace JovEntities
