/*
 * Builds a tree in which each node owns its children, points back to its parent and carries mesh
 * indices and a transformation. AddChild makes both links at once, and InsertNode and Clone go
 * through it.
 */
#include <JovFactory/JovAssetNode.h>

namespace JovEntities
{
JovAssetNode::JovAssetNode(const uint32_t& id) : _id(id), _pParent(nullptr), _transformation(CGAL::IDENTITY) {}

JovAssetNode::JovAssetNode(const uint32_t& id, const std::vector<uint32_t>& meshIndices, const Aff_transformation_3& T)
    : _id(id), _pParent(nullptr), _meshIndices(meshIndices), _transformation(T)
{
}

// Children go first to last.
JovAssetNode::~JovAssetNode()
{
    for (auto& child : _children)
        child.reset();
}

// Takes ownership, so the child must be allocated with new and have no other owner.
JovAssetNode* JovAssetNode::AddChild(JovAssetNode* child)
{
    child->_pParent = this;
    _children.emplace_back(child);
    return child;
}

// Searches depth first, and the first node whose id equals parentId gets the new child. When none
// matches, nothing is created and the result is false.
bool JovAssetNode::InsertNode(const uint32_t& id, const uint32_t& parentId, const std::vector<uint32_t>& meshIndices,
                              const Aff_transformation_3& T)
{
    if (_id == parentId)
    {
        AddChild(new JovAssetNode(id, meshIndices, T));
        return true;
    }
    for (auto& child : _children)
        if (child->InsertNode(id, parentId, meshIndices, T))
            return true;
    return false;
}

// Copies the whole subtree. The top of the copy has a null parent until it is added somewhere.
JovAssetNode* JovAssetNode::Clone() const
{
    auto* clone = new JovAssetNode(_id, _meshIndices, _transformation);
    clone->_name = _name;
    for (const auto& child : _children)
        clone->AddChild(child->Clone());
    return clone;
}
} // namespace JovEntities
