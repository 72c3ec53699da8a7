/*
 * Turns a walk over the faces of a foldable into a tree of face ids. The face reached from nowhere
 * becomes the root; for the others the fold back to the face they came from is left out of its
 * loop, and the other folds add the face across them as a child, under the index of the loop they
 * lie on.
 */
#include <JovFactory/JovFaceVisitorFaceTree.h>

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFold.h>

#include <algorithm>
#include <iostream>

namespace JovEntities
{
void JovFaceVisitorFaceTree::Initialize(const JovShapeFoldable*) {}

void JovFaceVisitorFaceTree::ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3&)
{
    const JovFold* parentFold = nullptr;
    if (from == nullptr)
        _tree.InsertRoot(face->GetId());
    else
        parentFold = from->GetFoldToFace(face);

    std::vector<const JovFold*> remaining = face->GetFolds();
    for (std::size_t i = 0; i < face->GetNoLoops(); ++i)
    {
        std::vector<const JovFold*> onLoop = face->GetFoldsOnLoop(i, remaining);
        auto parent = std::find(onLoop.begin(), onLoop.end(), parentFold);
        if (parentFold != nullptr && parent != onLoop.end())
        {
            // The children start after the parent fold and keep their cyclic order: with parent p,
            // [a, p, b, c] becomes [p, b, c, a], and erasing the first gives [b, c, a].
            std::rotate(onLoop.begin(), parent, onLoop.end());
            onLoop.erase(onLoop.begin());
        }
        for (const JovFold* fold : onLoop)
            if (const JovFace* child = fold->GetOtherFace(face))
                _tree.InsertNode(face->GetId(), static_cast<int>(i), child->GetId());
    }
    for (const JovFold* fold : remaining)
    {
        const JovFace* child = fold->GetOtherFace(face);
        if (child == nullptr)
            continue;
        std::cout << "Adding remaining face " << child->GetId() << " to loop 0 ..." << std::endl;
        _tree.InsertNode(face->GetId(), 0, child->GetId());
    }
}

void JovFaceVisitorFaceTree::Finish() {}
} // namespace JovEntities
