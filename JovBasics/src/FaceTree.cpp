/*
 * Owns a tree of face ids through its root and compares it with another tree by trying each
 * rotation of the first child group under the other root, then the same again with that group
 * reversed. A comparison writes matching ids into the nodes of this tree; GetMatchingFaceId and
 * ToString read them until the next Reset or Compare.
 */
#include <JovBasics/FaceTree.h>

#include <iostream>

namespace JovBasics
{
FaceTree::FaceTree() : _root(nullptr) {}

FaceTree::FaceTree(const FaceTree& other) : _root(other._root != nullptr ? other._root->Clone() : nullptr) {}

FaceTree& FaceTree::operator=(const FaceTree& other)
{
    if (this == &other)
        return *this;
    // Cloned before the delete, so an exception while copying leaves this tree as it was.
    FaceTreeNode* copy = other._root != nullptr ? other._root->Clone() : nullptr;
    delete _root;
    _root = copy;
    return *this;
}

FaceTree::~FaceTree() { delete _root; }

bool FaceTree::InsertRoot(const unsigned int& id)
{
    if (_root != nullptr)
        return false;
    _root = new FaceTreeNode(id);
    return true;
}

bool FaceTree::InsertNode(const unsigned int& parentId, const int& position, const unsigned int& id)
{
    if (_root == nullptr || position < 0)
        return false;
    FaceTreeNode* parent = _root->FindById(parentId);
    if (parent == nullptr)
        return false;
    parent->Insert(position, new FaceTreeNode(id));
    return true;
}

unsigned int FaceTree::NoRotations() const { return _root != nullptr ? _root->NoRotations() : 0u; }

void FaceTree::Rotate()
{
    if (_root != nullptr)
        _root->Rotate();
}

void FaceTree::Reverse()
{
    if (_root != nullptr)
        _root->Reverse();
}

void FaceTree::Reset()
{
    if (_root != nullptr)
        _root->Reset();
}

int FaceTree::GetMatchingFaceId(const unsigned int& id) const
{
    if (_root == nullptr)
        return -1;
    const FaceTreeNode* node = _root->FindById(id);
    return node != nullptr ? node->GetMatchingId() : -1;
}

// Turns other in place: after a match it stays in the order that matched, and after a failure its
// first group stays reversed.
int FaceTree::Compare(FaceTree& other)
{
    if (_root == nullptr)
        return -1;
    unsigned int attempt = 0;
    const auto tryRotations = [&]() {
        for (unsigned int k = 0; k < other.NoRotations(); ++k)
        {
            // A failed attempt leaves matching ids on the subtrees that did agree, so they are
            // cleared before the next one.
            Reset();
            other.Reset();
            std::cout << "Attempt : " << ++attempt;
            if (_root->Compare(other._root) == 0)
            {
                std::cout << " -> OK\n";
                return true;
            }
            std::cout << " -> NOK\n";
            // A full round of failures brings the group back to its starting order: children 1 2 3
            // are tried as 1 2 3, 2 3 1 and 3 1 2.
            other.Rotate();
        }
        return false;
    };
    if (tryRotations())
        return 0;
    other.Reverse();
    std::cout << "Reversing loop...\n";
    return tryRotations() ? 0 : -1;
}

std::string FaceTree::ToString(const bool& withMatching) const
{
    std::string text = "***\n";
    if (_root != nullptr)
        text += _root->ToString("");
    if (withMatching)
    {
        text += "\n---\n";
        if (_root != nullptr)
            text += _root->ToStringMatching("");
    }
    return text + "\n***\n";
}
} // namespace JovBasics
