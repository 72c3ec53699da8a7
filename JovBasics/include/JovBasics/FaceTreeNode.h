#pragma once

#include <string>
#include <vector>

namespace JovBasics
{
// A face of a face tree, with the faces joined to it by folds grouped by the loop of the face
// they hang on (group 0 the outer boundary, group k hole k). A node owns its children.
class FaceTreeNode
{
public:
    explicit FaceTreeNode(const unsigned int& id);
    // Nodes own their subtrees; use Clone for a copy.
    FaceTreeNode(const FaceTreeNode&) = delete;
    FaceTreeNode& operator=(const FaceTreeNode&) = delete;
    virtual ~FaceTreeNode();

    // A deep copy without parent and without matching ids; the caller owns it.
    FaceTreeNode* Clone() const;
    // True only without any group (a node whose groups are all empty is not a leaf).
    bool IsLeaf() const { return _children.empty(); }
    // Appends node to group position (creating the groups up to it) and takes ownership.
    // A negative position is refused with std::invalid_argument (node is destroyed).
    void Insert(const int& position, FaceTreeNode* node);
    FaceTreeNode* FindById(const unsigned int& id);
    const FaceTreeNode* FindById(const unsigned int& id) const;
    unsigned int NoRotations() const;
    // Group 0 turns left by one.
    void Rotate();
    // Group 0 in reverse order.
    void Reverse();
    void Reset();
    int GetMatchingId() const { return _matchingId; }
    const unsigned int& GetId() const { return _id; }
    const FaceTreeNode* GetParent() const { return _parent; }
    // 0 when other's subtree has the same shape as this one: the same groups (trailing empty
    // groups aside) with the same numbers of children at every node. Sets the matching ids of
    // this subtree on success.
    int Compare(FaceTreeNode* other);
    std::string ToString(const std::string& prefix) const;
    std::string ToStringMatching(const std::string& prefix) const;

private:
    std::size_t NoSignificantGroups() const;
    std::string Text(const std::string& prefix, const bool& matching) const;

    unsigned int _id;
    int _matchingId;
    FaceTreeNode* _parent;
    std::vector<std::vector<FaceTreeNode*>> _children;
};
} // namespace JovBasics
