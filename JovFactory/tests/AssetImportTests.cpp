// An asset built the way the 3D program's importer builds one, from a small OBJ file read with
// assimp, and measured against what `assimp info` reports for the same file.
#include "BoxChecks.h"

#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovAssetNode.h>
#include <JovFactory/JovAssetNodeVisitor.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeAsset.h>

#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <assimp/cimport.h>
#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <fstream>
#include <locale>
#include <sstream>
#include <string>

namespace
{
using JovEntities::JovShapeAsset;

// Two objects; the top corners of Base belong to its quadrilateral only.
const char* const kObj = "o Base\n"
                         "v 0 0 0\nv 10 0 0\nv 10 20 0\nv 0 20 0\nv 0 0 4\nv 10 0 4\n"
                         "vn 0 0 1\n"
                         "f 1//1 2//1 3//1\nf 1//1 3//1 4//1\nf 1//1 2//1 6//1 5//1\n"
                         "o Lid\n"
                         "v -5 2 12\nv 3 2 12\nv 3 7 15\n"
                         "f 7//1 8//1 9//1\n";

// Both sides list the matrix row by row: a4, b4 and c4 hold the translation and land in the
// fourth, eighth and twelfth places, where CGAL expects it. The d row is dropped, which loses
// nothing as long as it is 0 0 0 1, as in an affine matrix.
Aff_transformation_3 ToTransformation(const aiMatrix4x4& m)
{
    return Aff_transformation_3(m.a1, m.a2, m.a3, m.a4, m.b1, m.b2, m.b3, m.b4, m.c1, m.c2, m.c3, m.c4);
}

// Walks the assimp nodes parent first, so a parent is already in the asset when its children name
// it by id. For this file the scene root gets id 1, Base 2 and Lid 3.
void AddNodes(JovShapeAsset& asset, const aiNode* node, const uint32_t& parentId)
{
    const uint32_t id = asset.GetNewNodeId();
    // The pointer pair copies the mesh indices; a node without meshes gives an empty range, and so
    // an empty list. The indices stay valid because Import adds the meshes in scene order.
    asset.AddNode(id, parentId, std::vector<uint32_t>(node->mMeshes, node->mMeshes + node->mNumMeshes),
                  ToTransformation(node->mTransformation));
    for (unsigned int c = 0; c < node->mNumChildren; ++c)
        AddNodes(asset, node->mChildren[c], id);
}

// Fills the asset in the order materials, meshes, nodes, sizes. Meshes refer to materials by index
// and nodes refer to meshes by index, so nothing from the scene may be skipped or reordered.
void Import(JovShapeAsset& asset, const aiScene& scene)
{
    // One default material for each scene material keeps mMaterialIndex pointing at an existing
    // entry; the looks of the material are not carried over.
    for (unsigned int m = 0; m < scene.mNumMaterials; ++m)
        asset.AddMaterial(JovEntities::JovMaterial(), nullptr, true, false, false);
    for (unsigned int m = 0; m < scene.mNumMeshes; ++m)
    {
        const aiMesh& source = *scene.mMeshes[m];
        uint32_t dimensions[4] = {0, 0, 0, 0};
        // A layer without coordinates counts as 0 components, whatever mNumUVComponents holds for
        // it. Only the first four layers are looked at, the number that Allocate is given.
        for (int layer = 0; layer < 4; ++layer)
            dimensions[layer] = source.mTextureCoords[layer] ? source.mNumUVComponents[layer] : 0;
        auto* mesh = new JovEntities::JovAssetMesh(&asset);
        mesh->Allocate(source.mNumVertices, source.mNumFaces, dimensions);
        mesh->SetMaterialIndex(source.mMaterialIndex);
        for (unsigned int v = 0; v < source.mNumVertices; ++v)
        {
            const aiVector3D& p = source.mVertices[v];
            mesh->SetPoint(v, Point_3(p.x, p.y, p.z));
            // assimp leaves mNormals null for a mesh without normals, so the pointer must be
            // tested before it is indexed.
            if (source.mNormals)
                mesh->SetNormal(v, Vector_3(source.mNormals[v].x, source.mNormals[v].y, source.mNormals[v].z));
        }
        for (unsigned int f = 0; f < source.mNumFaces; ++f)
        {
            const aiFace& face = source.mFaces[f];
            mesh->SetFace(f, JovEntities::JovAssetFace(face.mNumIndices, face.mIndices));
        }
        asset.AddMesh(mesh);
    }
    AddNodes(asset, scene.mRootNode, 0);
    // Comes last because the sizes are measured from the meshes as the nodes place them.
    asset.ResetDims(true);
}
} // namespace

TEST(JovShapeAssetImport, AssetFromAnObjFileMeasuresAsAssimpDoes)
{
    // The folder has to live until the end of the test: the file in it is read twice, by the
    // assimp library and later by the tool.
    TestSupport::ScopedTempDir folder;
    const std::filesystem::path file = folder.Path() / "parts.obj";
    // The unnamed stream is closed at the end of this statement, so the text is completely written
    // before assimp opens the file.
    std::ofstream(file) << kObj;

    // No post-processing: the quadrilateral stays one face of four vertices.
    const aiScene* scene = aiImportFile(file.string().c_str(), 0);
    ASSERT_NE(scene, nullptr) << aiGetErrorString();
    JovEntities::JovFactory factory;
    JovShapeAsset* asset = factory.CreateNewShapeAsset("Parts", 0, false);
    Import(*asset, *scene);
    const unsigned int meshes = scene->mNumMeshes;
    unsigned int triangles = 0;
    // Base gives two triangles and one quadrilateral, Lid one triangle, so the count is 3 out of
    // four faces.
    for (unsigned int m = 0; m < meshes; ++m)
        for (unsigned int f = 0; f < scene->mMeshes[m]->mNumFaces; ++f)
            triangles += scene->mMeshes[m]->mFaces[f].mNumIndices == 3;
    // The scene and its arrays are gone after this call. The mesh and triangle counts were taken
    // before it, and the asset must hold copies of its own.
    aiReleaseImport(scene);

    EXPECT_EQ(asset->GetNoMeshes(), 2u);
    EXPECT_EQ(asset->GetTriangles(Aff_transformation_3(CGAL::IDENTITY)).size(), triangles);
    EXPECT_EQ(triangles, 3u) << "the quadrilateral is not a triangle";

    const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(file.string());
    // Stops the test here if the tool gave no box, since the numbers used next would mean nothing.
    ASSERT_TRUE(info.Read() && info.hasBox) << info.report;
    const Bbox_3 expected(info.minimum[0], info.minimum[1], info.minimum[2], info.maximum[0], info.maximum[1],
                          info.maximum[2]);
    BoxChecks::ExpectBox(asset->Bbox(nullptr, Aff_transformation_3(CGAL::IDENTITY), nullptr), expected, 1e-5);
    // The lowest corner has z 0 and the highest corner of Lid z 15, hence a height of 15.
    EXPECT_EQ(asset->GetSizes()[2], 15.0);

    // The importer's nodes give the exporters their names.
    class Names : public JovEntities::JovAssetNodeVisitor
    {
    public:
        void ProcessNode(const JovEntities::JovAssetNode* node, const JovEntities::JovAssetNode*,
                         const Aff_transformation_3&, const Aff_transformation_3&) override
        {
            // The node's own name goes first, then its meshes. The root shows no mesh, so it adds
            // one name, while Base and Lid add two each.
            names.push_back(GetNodeName(node));
            for (const uint32_t mesh : node->GetMeshIndices())
                names.push_back(GetMeshName(mesh));
        }
        std::vector<std::string> names;
    } names;
    asset->ProcessNodeVisitor(&names, Aff_transformation_3(CGAL::IDENTITY), nullptr);
    EXPECT_EQ(names.names,
              (std::vector<std::string>{"Parts_node_1", "Parts_node_2", "Parts_m_0", "Parts_node_3", "Parts_m_1"}));
}
