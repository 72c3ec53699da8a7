#pragma once

#include <JovBasics/JovKernel.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace JovEntities
{
// One node of an asset's tree: its placement in its parent's frame (the root: in the asset's
// frame), the meshes it shows (indices into the asset's list) and its children, which it owns.
class JovAssetNode
{
public:
    explicit JovAssetNode(const uint32_t& id);
    JovAssetNode(const uint32_t& id, const std::vector<uint32_t>& meshIndices, const Aff_transformation_3& T);
    JovAssetNode(const JovAssetNode&) = delete;
    JovAssetNode& operator=(const JovAssetNode&) = delete;
    virtual ~JovAssetNode();

    // Appends a new child to the first node of this subtree (depth first, a node before its
    // children) whose id is parentId; false when there is none.
    bool InsertNode(const uint32_t& id, const uint32_t& parentId, const std::vector<uint32_t>& meshIndices,
                    const Aff_transformation_3& T);
    // The whole subtree; the clone has no parent.
    JovAssetNode* Clone() const;

    const uint32_t& GetId() const { return _id; }
    const std::string& GetName() const { return _name; }
    void SetName(const std::string& name) { _name = name; }
    const JovAssetNode* GetParent() const { return _pParent; }
    const std::vector<std::unique_ptr<JovAssetNode>>& GetChildren() const { return _children; }
    const std::vector<uint32_t>& GetMeshIndices() const { return _meshIndices; }
    std::vector<uint32_t>& GetMeshIndices() { return _meshIndices; }
    const Aff_transformation_3& GetTransformation() const { return _transformation; }
    void SetTransformation(const Aff_transformation_3& T) { _transformation = T; }
    // Takes ownership of child, which becomes the last child.
    JovAssetNode* AddChild(JovAssetNode* child);

private:
    uint32_t _id;
    std::string _name;
    JovAssetNode* _pParent;
    std::vector<std::unique_ptr<JovAssetNode>> _children;
    std::vector<uint32_t> _meshIndices;
    Aff_transformation_3 _transformation;
};
} // namespace JovEntities
