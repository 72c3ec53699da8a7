#include <JovFactory/JovFaceVisitorGetMaxStep.h>

#include <JovFactory/JovFold.h>
#include <JovFactory/JovShapeFoldable.h>

#include <algorithm>

namespace JovEntities
{
void JovFaceVisitorGetMaxStep::Initialize(const JovShapeFoldable*) { _maxStep = 0; }

void JovFaceVisitorGetMaxStep::ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3&)
{
    if (from == nullptr)
        return;
    const JovFold* fold = _pShape->GetFoldFromFaces(face, from);
    if (fold != nullptr)
        _maxStep = std::max(_maxStep, fold->GetMaxStep());
}

void JovFaceVisitorGetMaxStep::Finish() {}
} // namespace JovEntities
