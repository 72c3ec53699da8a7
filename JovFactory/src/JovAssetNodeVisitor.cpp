/*
 * Gives the asset visitors a common base: the shape, an optional listener, and loops that lead
 * from a node through its mesh indices to meshes and triangles. The shape must be set before the
 * loops or the mesh and node names are used, because they dereference it unchecked. Finish and
 * PostProcessNode are empty, so a derived visitor overrides them only when it needs them.
 */
#include <JovFactory/JovAssetNodeVisitor.h>

#include <JovFactory/JovAssetMaterial.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovAssetNode.h>
#include <JovFactory/JovLogListener.h>
#include <JovFactory/JovShapeAsset.h>

namespace JovEntities
{
void JovAssetNodeVisitor::Initialize(const JovShapeAsset* asset) { _pShape = asset; }
void JovAssetNodeVisitor::Finish() {}
void JovAssetNodeVisitor::PostProcessNode(const JovAssetNode*, const Aff_transformation_3&) {}

// Without a listener the message is dropped silently.
void JovAssetNodeVisitor::writeInfo(const std::string& message) const
{
    if (_pListener != nullptr)
        _pListener->writeInfo(message);
}

void JovAssetNodeVisitor::writeError(const std::string& file, const long& line, const std::string& function,
                                     const std::string& message) const
{
    if (_pListener != nullptr)
        _pListener->writeError(file, line, function, message);
}

// Indices for which the shape returns no mesh are skipped. No transformation is applied, so the
// action has to place the points itself.
void JovAssetNodeVisitor::ForEachMesh(const JovAssetNode* node,
                                      const std::function<void(const JovAssetMesh&)>& action) const
{
    for (const uint32_t index : node->GetMeshIndices())
        if (const JovAssetMesh* mesh = _pShape->GetMesh(index))
            action(*mesh);
}

void JovAssetNodeVisitor::ForEachTriangle(
    const JovAssetNode* node, const std::function<void(const Point_3&, const Point_3&, const Point_3&)>& action) const
{
    ForEachMesh(node, [&](const JovAssetMesh& mesh) {
        for (uint32_t f = 0; f < mesh.GetNoTriangles(); ++f)
        {
            const JovAssetFace& face = mesh.GetFace(f);
            // Faces with more or fewer than three corners are left out, and the range test keeps
            // GetPoint from reading past the vertices.
            if (face.GetCount() == 3 && mesh.IsFaceInside(f))
                action(mesh.GetPoint(face.GetIndex(0)), mesh.GetPoint(face.GetIndex(1)),
                       mesh.GetPoint(face.GetIndex(2)));
        }
    });
}

// For a shape named chair, material 2 gives chair_2.png. An empty result means there is no shape,
// no such material or no texture on it.
std::string JovAssetNodeVisitor::GetTexturePath(const uint32_t& materialIndex) const
{
    if (_pShape == nullptr)
        return std::string();
    const JovAssetMaterial* material = _pShape->FindMaterial(materialIndex);
    if (material == nullptr || !material->HasAtLeastOneTexture())
        return std::string();
    return _pShape->GetNameExt() + "_" + std::to_string(materialIndex) + ".png";
}

// Mesh 3 of a shape named chair becomes chair_m_3; the infix keeps it apart from node names such
// as chair_node_3.
std::string JovAssetNodeVisitor::GetMeshName(const uint32_t& meshIndex) const
{
    return _pShape->GetNameExt() + "_m_" + std::to_string(meshIndex);
}

std::string JovAssetNodeVisitor::GetNodeName(const JovAssetNode* node) const
{
    return _pShape->GetNameExt() + "_node_" + std::to_string(node->GetId());
}
} // namespace JovEntities
