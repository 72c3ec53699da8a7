/*
 * Copies fold angles from a source shape to the visited one, fold by fold, using the tree to
 * translate face ids. Initialize must run first because it reads the source's step count. The tree
 * and the source are kept as pointers and must outlive the visitor.
 */
#include <JovFactory/JovFaceVisitorCopyFoldAngles.h>

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovShapeFoldable.h>

#include <JovBasics/FaceTree.h>

namespace JovEntities
{
JovFaceVisitorCopyFoldAngles::JovFaceVisitorCopyFoldAngles(const JovBasics::FaceTree& tree,
                                                           const JovShapeFoldable* source)
    : _pTree(&tree), _pSource(source)
{
}

void JovFaceVisitorCopyFoldAngles::Initialize(const JovShapeFoldable*)
{
    _maxStep = static_cast<unsigned int>(_pSource->GetMaxStep());
}

void JovFaceVisitorCopyFoldAngles::ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3&)
{
    // A face reached from no other has no fold to cross.
    if (from == nullptr)
        return;
    JovFold* fold = face->GetFoldToFace(from);
    if (fold == nullptr)
        return;
    JovFold::StepAngles pairs;
    const int a = _pTree->GetMatchingFaceId(face->GetId());
    const int b = _pTree->GetMatchingFaceId(from->GetId());
    const JovFold* source = nullptr;
    if (a != -1 && b != -1)
        source = _pSource->GetFoldByFaceIds(static_cast<unsigned int>(a), static_cast<unsigned int>(b));
    if (source != nullptr)
        pairs = source->GetAngleSteps();
    // Also runs when no source fold was found: the fold then receives an empty angle list with the
    // same _maxStep.
    fold->SetAngleSteps(pairs, _maxStep);
}

void JovFaceVisitorCopyFoldAngles::Finish() {}
} // namespace JovEntities
