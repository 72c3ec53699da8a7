#pragma once

#include <memory>
#include <string>
#include <vector>

struct aiMaterial;
struct aiMesh;
struct aiNode;
struct aiScene;

namespace JovBasics
{
class JovMesh3D;
}

namespace FBX
{
// The scene one export builds: a node tree under the root, and the meshes and materials the
// nodes refer to by index. Owns everything until Release hands the finished aiScene over.
class FBX_Scene
{
public:
    FBX_Scene();
    ~FBX_Scene();
    FBX_Scene(const FBX_Scene&) = delete;
    FBX_Scene& operator=(const FBX_Scene&) = delete;

    // One mesh as Assimp holds it: points, their normals, (u, 1 - v) when textured, and every
    // triangle as one face. The caller owns it until AddMesh.
    static aiMesh* MakeMesh(const JovBasics::JovMesh3D& source, const std::string& name, const unsigned int& material,
                            const bool& textured);

    aiNode* Root() { return m_root; }
    // A new child of parent, named name; the parent owns it.
    aiNode* AddNode(aiNode* parent, const std::string& name);
    // Reattaches node, a child of the root made earlier, under parent.
    void Reparent(aiNode* node, aiNode* parent);
    // Takes ownership; the index for aiMesh::mMaterialIndex.
    unsigned int AddMaterial(aiMaterial* material);
    // Takes ownership and lists the mesh on node.
    void AddMesh(aiNode* node, aiMesh* mesh);
    unsigned int GetNoMeshes() const { return static_cast<unsigned int>(m_meshes.size()); }
    unsigned int GetNoMaterials() const { return static_cast<unsigned int>(m_materials.size()); }
    // Document information kept as the scene's metadata: key, value pairs.
    void SetInformation(const std::vector<std::pair<std::string, std::string>>& entries, const double& unitScale);
    // The finished scene; this object is empty afterwards.
    std::unique_ptr<aiScene> Release();

private:
    aiNode* m_root;
    std::vector<aiMesh*> m_meshes;
    std::vector<aiMaterial*> m_materials;
    std::vector<std::pair<std::string, std::string>> m_information;
    double m_unitScale = 1.0;
};
} // namespace FBX
