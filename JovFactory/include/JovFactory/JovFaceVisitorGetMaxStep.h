#pragma once

#include <JovFactory/JovFaceVisitor.h>

namespace JovEntities
{
// The largest step number of the folds the walk crosses; 0 when there is none.
class JovFaceVisitorGetMaxStep : public JovFaceVisitor
{
public:
    JovFaceVisitorGetMaxStep() = default;

    void Initialize(const JovShapeFoldable* shape) override;
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) override;
    void Finish() override;
    const int& GetMaxStep() const { return _maxStep; }

private:
    int _maxStep = 0;
};
} // namespace JovEntities
