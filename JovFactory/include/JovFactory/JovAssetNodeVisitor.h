#pragma once

#include <JovBasics/JovKernel.h>

#include <cstdint>
#include <functional>
#include <string>

namespace JovEntities
{
class JovAssetMesh;
class JovAssetNode;
class JovLogListener;
class JovShapeAsset;

// Receives the nodes of an asset's tree one by one (JovShapeAsset::ProcessNodeVisitor), each
// with its local transformation (what a renderer with a matrix stack pushes) and its
// accumulated one (which takes the node's mesh coordinates to the caller's frame). Also gives
// the export names every exporter uses for an asset's textures, meshes and nodes.
class JovAssetNodeVisitor
{
public:
    JovAssetNodeVisitor() = default;
    explicit JovAssetNodeVisitor(JovLogListener* listener) : _pListener(listener) {}
    JovAssetNodeVisitor(const JovAssetNodeVisitor& other) = default;
    JovAssetNodeVisitor& operator=(const JovAssetNodeVisitor& other) = default;
    virtual ~JovAssetNodeVisitor() = default;

    virtual void Initialize(const JovShapeAsset* asset);
    virtual void Finish();
    virtual void ProcessNode(const JovAssetNode* node, const JovAssetNode* parent, const Aff_transformation_3& local,
                             const Aff_transformation_3& accumulated) = 0;
    virtual void PostProcessNode(const JovAssetNode* node, const Aff_transformation_3& local);

    void SetShape(const JovShapeAsset* shape) { _pShape = shape; }
    const JovShapeAsset* GetShape() const { return _pShape; }
    void SetListener(JovLogListener* listener) { _pListener = listener; }
    void writeInfo(const std::string& message) const;
    void writeError(const std::string& file, const long& line, const std::string& function,
                    const std::string& message) const;

    // "<name>_<index>.png" when material index has a texture, else empty. The name is the
    // asset's export-safe one, so that a crafted name never leaves the output folder.
    std::string GetTexturePath(const uint32_t& materialIndex) const;
    // "<export-safe name>_m_<index>".
    std::string GetMeshName(const uint32_t& meshIndex) const;
    // "<export-safe name>_node_<node id>".
    std::string GetNodeName(const JovAssetNode* node) const;

protected:
    // The meshes node shows that the asset has, in order.
    void ForEachMesh(const JovAssetNode* node, const std::function<void(const JovAssetMesh&)>& action) const;
    // The faces of exactly three vertices (all of the mesh) of the meshes node shows, in mesh
    // coordinates, in order.
    void ForEachTriangle(const JovAssetNode* node,
                         const std::function<void(const Point_3&, const Point_3&, const Point_3&)>& action) const;

    const JovShapeAsset* _pShape = nullptr;
    JovLogListener* _pListener = nullptr;
};
} // namespace JovEntities
