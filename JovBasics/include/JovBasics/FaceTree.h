#pragma once

#include <JovBasics/FaceTreeNode.h>

#include <string>

namespace JovBasics
{
// The fold structure of a foldable design by face ids. Two designs match when their trees
// have the same shape once the root's outer loop is rotated (and possibly reversed).
class FaceTree
{
public:
    FaceTree();
    FaceTree(const FaceTree& other);
    FaceTree& operator=(const FaceTree& other);
    virtual ~FaceTree();

    // False when the tree has a root already.
    bool InsertRoot(const unsigned int& id);
    // False when the tree is empty, no node has parentId, or position is negative.
    bool InsertNode(const unsigned int& parentId, const int& position, const unsigned int& id);
    unsigned int NoRotations() const;
    void Rotate();
    void Reverse();
    void Reset();
    // -1 when the face is not in the tree or has no match.
    int GetMatchingFaceId(const unsigned int& id) const;
    // Tries every rotation of other's root loop, then of its reverse, printing each attempt on
    // standard output; 0 on a match (this tree then holds the matching ids), -1 otherwise.
    // other is left in the order of the last attempt.
    int Compare(FaceTree& other);
    std::string ToString(const bool& withMatching) const;

private:
    FaceTreeNode* _root;
};
} // namespace JovBasics
