#pragma once

#include <JovFactory/JovFaceVisitor.h>

namespace JovEntities
{
// Carries a point given in one face's coordinates (flat x, y; height in the board) to where
// that face is folded.
class JovFaceVisitorCoord : public JovFaceVisitor
{
public:
    JovFaceVisitorCoord(const Point_3& point, const int& faceId);

    void Initialize(const JovShapeFoldable* shape) override;
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) override;
    void Finish() override;
    // (0, 0, 0) until the face is met.
    const Point_3& GetResult() const { return _result; }

private:
    Point_3 _point;
    Point_3 _result{0.0, 0.0, 0.0};
    int _faceId;
};
} // namespace JovEntities
