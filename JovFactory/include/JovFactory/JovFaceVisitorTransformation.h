#pragma once

#include <JovFactory/JovFaceVisitor.h>

namespace JovEntities
{
// The placement of one face of the folded board.
class JovFaceVisitorTransformation : public JovFaceVisitor
{
public:
    explicit JovFaceVisitorTransformation(const int& faceId) : _faceId(faceId) {}

    void Initialize(const JovShapeFoldable* shape) override;
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) override;
    void Finish() override;
    bool IsThicknessAware() const override { return true; }
    // The identity until the face is met.
    const Aff_transformation_3& GetTransformation() const { return _transformation; }

private:
    Aff_transformation_3 _transformation{CGAL::IDENTITY};
    int _faceId;
};
} // namespace JovEntities
