/*
 * Collects nodes, meshes and materials while an export runs and then hands them over as one
 * aiScene. A mesh or material is known by its position in m_meshes or m_materials; nodes and
 * meshes store that number, and Release copies both vectors in the same order, so entries must not
 * be reordered or removed in between. The tree under m_root, the meshes and the materials are
 * owned here until Release passes them to the scene. SetInformation has to come before Release for
 * its entries to reach the metadata.
 */
#include <Jov3DToFBX/FBX_Scene.h>

#include <assimp/material.h>
#include <assimp/mesh.h>
#include <assimp/metadata.h>
#include <assimp/scene.h>

#include <JovBasics/JovMesh3D.h>

#include <algorithm>
#include <memory>

namespace FBX
{
aiMesh* FBX_Scene::MakeMesh(const JovBasics::JovMesh3D& source, const std::string& name, const unsigned int& material,
                            const bool& textured)
{
    auto mesh = std::make_unique<aiMesh>();
    mesh->mName = aiString(name);
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    mesh->mMaterialIndex = material;
    const unsigned int points = source.GetNoPoints();
    mesh->mNumVertices = points;
    mesh->mVertices = new aiVector3D[points];
    mesh->mNormals = new aiVector3D[points];
    // The arrays belonging to the texture channel are allocated only for textured meshes, so an
    // untextured one carries no UV set at all rather than one filled with zeros.
    if (textured)
    {
        mesh->mTextureCoords[0] = new aiVector3D[points];
        mesh->mNumUVComponents[0] = 2;
        mesh->mTextureCoordsNames = new aiString*[AI_MAX_NUMBER_OF_TEXTURECOORDS]();
        mesh->mTextureCoordsNames[0] = new aiString("DiffuseUV");
    }
    for (unsigned int i = 0; i < points; ++i)
    {
        const Point_3& p = source.GetPoint(i);
        const Vector_3& n = source.GetNormal(i);
        mesh->mVertices[i] =
            aiVector3D(static_cast<ai_real>(CGAL::to_double(p.x())), static_cast<ai_real>(CGAL::to_double(p.y())),
                       static_cast<ai_real>(CGAL::to_double(p.z())));
        mesh->mNormals[i] =
            aiVector3D(static_cast<ai_real>(CGAL::to_double(n.x())), static_cast<ai_real>(CGAL::to_double(n.y())),
                       static_cast<ai_real>(CGAL::to_double(n.z())));
        if (textured)
        {
            // The vertical texture coordinate is mirrored: a source value of 0.25 is stored as
            // 0.75.
            const Point_2& t = source.GetTextureCoord(i);
            mesh->mTextureCoords[0][i] = aiVector3D(static_cast<ai_real>(CGAL::to_double(t.x())),
                                                    static_cast<ai_real>(1.0 - CGAL::to_double(t.y())), 0);
        }
    }
    const unsigned int triangles = source.GetNoTriangles();
    mesh->mNumFaces = triangles;
    mesh->mFaces = new aiFace[triangles];
    for (unsigned int k = 0; k < triangles; ++k)
    {
        const JovBasics::Tri_& tri = source.GetTriangle(k);
        aiFace& face = mesh->mFaces[k];
        face.mNumIndices = 3;
        face.mIndices = new unsigned int[3]{tri.first, tri.second, tri.third};
    }
    return mesh.release();
}
FBX_Scene::FBX_Scene() : m_root(new aiNode("RootNode")) {}

// Nodes refer to meshes by index, so deleting the tree frees no mesh and the two loops must do it.
// After Release the vectors are empty and only the replacement root is left to delete.
FBX_Scene::~FBX_Scene()
{
    delete m_root;
    for (aiMesh* mesh : m_meshes)
        delete mesh;
    for (aiMaterial* material : m_materials)
        delete material;
}

aiNode* FBX_Scene::AddNode(aiNode* parent, const std::string& name)
{
    aiNode* node = new aiNode(name);
    parent->addChildren(1, &node);
    return node;
}

// Moves a node by hand because addChildren does not detach it from its old parent. Left in both
// child arrays it would be deleted twice, as an aiNode deletes its children. A node without a
// parent, or already in place, is left alone.
void FBX_Scene::Reparent(aiNode* node, aiNode* parent)
{
    aiNode* old = node->mParent;
    if (old == nullptr || old == parent)
        return;
    aiNode** end = old->mChildren + old->mNumChildren;
    aiNode** at = std::find(old->mChildren, end, node);
    if (at == end)
        return;
    // Closes the gap without reallocating: removing A from A, B, C gives B, C, C, and the lowered
    // count hides the last slot.
    std::copy(at + 1, end, at);
    --old->mNumChildren;
    parent->addChildren(1, &node);
}

unsigned int FBX_Scene::AddMaterial(aiMaterial* material)
{
    m_materials.push_back(material);
    return static_cast<unsigned int>(m_materials.size() - 1);
}

void FBX_Scene::AddMesh(aiNode* node, aiMesh* mesh)
{
    m_meshes.push_back(mesh);
    // A node's index array has no spare room, so it is copied into one a slot longer. For a first
    // mesh the copied range is empty.
    unsigned int* indices = new unsigned int[node->mNumMeshes + 1];
    std::copy(node->mMeshes, node->mMeshes + node->mNumMeshes, indices);
    indices[node->mNumMeshes] = static_cast<unsigned int>(m_meshes.size() - 1);
    delete[] node->mMeshes;
    node->mMeshes = indices;
    ++node->mNumMeshes;
}

void FBX_Scene::SetInformation(const std::vector<std::pair<std::string, std::string>>& entries, const double& unitScale)
{
    m_information = entries;
    m_unitScale = unitScale;
}

std::unique_ptr<aiScene> FBX_Scene::Release()
{
    auto scene = std::make_unique<aiScene>();
    scene->mRootNode = m_root;
    // A fresh root keeps this object usable and gives the destructor something of its own to
    // delete.
    m_root = new aiNode("RootNode");
    // Writers expect at least one material.
    if (m_materials.empty())
        m_materials.push_back(new aiMaterial());
    scene->mNumMeshes = static_cast<unsigned int>(m_meshes.size());
    scene->mMeshes = new aiMesh*[std::max<size_t>(m_meshes.size(), 1)];
    std::copy(m_meshes.begin(), m_meshes.end(), scene->mMeshes);
    scene->mNumMaterials = static_cast<unsigned int>(m_materials.size());
    scene->mMaterials = new aiMaterial*[m_materials.size()];
    std::copy(m_materials.begin(), m_materials.end(), scene->mMaterials);
    // The scene now owns these pointers; leaving them here would have the destructor delete them a
    // second time.
    m_meshes.clear();
    m_materials.clear();

    // One slot more than the entries is for the unit scale: two entries take 0 and 1, and the
    // scale takes 2.
    aiMetadata* data = aiMetadata::Alloc(static_cast<unsigned int>(m_information.size() + 1));
    unsigned int k = 0;
    for (const auto& entry : m_information)
        data->Set(k++, entry.first, aiString(entry.second));
    data->Set(k, "UnitScaleFactor", m_unitScale);
    scene->mMetaData = data;
    return scene;
}
} // namespace FBX
