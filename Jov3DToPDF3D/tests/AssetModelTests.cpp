/*
 * Builds small shape assets in code, runs them through the scene builder and checks the models,
 * names, texture coordinates and messages that come out. A test adds materials, meshes and nodes
 * to the asset, places it as a solid and then calls Build, after which the scene and the listener
 * hold the results. The asset must be complete before Build, and the tests address meshes by the
 * order in which they were added.
 */
#include "SceneDesign.h"

#include <JovFactory/JovAssetFace.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovShapeAsset.h>

#include <gtest/gtest.h>

#include <algorithm>

using PDF3DTest::SceneDesign;

namespace
{
// Adds one asset to the shared scene fixture. The helpers fill the asset; nodes are added by the
// tests themselves, because the hierarchy is part of what they examine.
struct AssetDesign : SceneDesign
{
    // The base is constructed first, so its document already exists when the asset is created in
    // it.
    AssetDesign() : asset(document.CreateNewShapeAsset("Pot", 0, false)) {}

    // A mesh of `vertices` vertices (0 makes it invalid) and the given triangles, textured on
    // layer 0 when asked, with uv (0.25, 0.4) at every vertex.
    void AddMesh(uint32_t vertices, const std::vector<std::vector<uint32_t>>& triangles, bool textured = false,
                 uint32_t material = 0)
    {
        auto* mesh = new JovEntities::JovAssetMesh(asset);
        // Just layer 0 can get a nonzero kind, and the coordinates below are set under the same
        // flag, so allocation and filling agree.
        const uint32_t kinds[4] = {textured ? 2u : 0u, 0, 0, 0};
        mesh->Allocate(vertices, static_cast<uint32_t>(triangles.size()), kinds);
        for (uint32_t v = 0; v < vertices; ++v)
        {
            // The alternating y keeps the usual triangle from collapsing: vertices 0, 1 and 2 lie
            // at (0, 0), (1, 1) and (2, 0).
            mesh->SetPoint(v, Point_3(v, v % 2, 0));
            mesh->SetNormal(v, Vector_3(0, 0, 1));
            if (textured)
                mesh->SetTextureCoord(0, v, Point_2(0.25, 0.4));
        }
        for (std::size_t t = 0; t < triangles.size(); ++t)
            mesh->SetFace(static_cast<uint32_t>(t), JovEntities::JovAssetFace(3, triangles[t].data()));
        // The default 0 refers to the first material added. The indices of the triangles are not
        // checked against the vertex count here, which lets a test build a mesh with bad ones.
        mesh->SetMaterialIndex(material);
        asset->AddMesh(mesh);
    }

    // A material with an image-less texture on layer 0 when textured.
    void AddMaterial(bool textured, bool mirrorX = false, bool mirrorY = false)
    {
        // The flag decides both whether layer 0 has a wrapper and what is passed to AddMaterial as
        // textured, so the two cannot disagree.
        const JovEntities::JovTextureWrapperSingle* layers[4] = {textured ? new TestSupport::StubSingle() : nullptr,
                                                                 nullptr, nullptr, nullptr};
        asset->AddMaterial(JovEntities::JovMaterial(JovEntities::JovMaterial::RUBY), layers, textured, mirrorX,
                           mirrorY);
    }

    // "Generated mesh" lines, in order.
    std::vector<std::string> Announced() const
    {
        // Matching on the prefix leaves out other messages, such as "Processing node 4". Repeats
        // are kept, since the tests count how often a mesh is named.
        std::vector<std::string> lines;
        for (const std::string& info : listener.infos)
            if (info.rfind("Generated mesh ", 0) == 0)
                lines.push_back(info);
        return lines;
    }

    JovEntities::JovShapeAsset* asset;
};

const std::vector<std::vector<uint32_t>> kTriangle{{0, 1, 2}};
} // namespace

// The six meshes are identical, so nothing but the index in the name can tell which one a node
// received.
TEST(JovAssetNodeVisitorPDF3DModels, NodeAndMeshModelsAreNamedByTheirIndexInTheAsset)
{
    AssetDesign design;
    design.AddMaterial(false);
    for (int m = 0; m < 6; ++m)
        design.AddMesh(3, kTriangle);
    // The mesh indices 2 and 5 and the node numbers 1 and 4 leave gaps on purpose: a name made
    // from a running count would give Pot_m_0 and Pot_m_1 here and fail the comparison.
    design.asset->AddNode(1, 0, {2, 5}, Aff_transformation_3(CGAL::TRANSLATION, Vector_3(1, 2, 3)));
    design.asset->AddNode(4, 1, {0}, Aff_transformation_3(CGAL::TRANSLATION, Vector_3(0, 0, 10)));
    design.Place(design.asset, "Shelf");
    const PDF3DIntermediateScene& scene = design.Build();

    // Pairs of model name and parent name. A node comes before its meshes, and these before its
    // child node. Meshes 1, 3 and 4 hang on no node and therefore get no model, although the check
    // pass names them.
    const std::vector<std::pair<std::string, std::string>> expected{{"_Shelf", ""},
                                                                    {"Pot_node_1", "_Shelf"},
                                                                    {"Pot_m_2", "Pot_node_1"},
                                                                    {"Pot_m_5", "Pot_node_1"},
                                                                    {"Pot_node_4", "Pot_node_1"},
                                                                    {"Pot_m_0", "Pot_node_4"}};
    EXPECT_EQ(design.Tree(), expected);
    // The check pass names every valid mesh, then the walk names the node's own.
    EXPECT_EQ(design.Announced(), (std::vector<std::string>{"Generated mesh Pot_m_0...", "Generated mesh Pot_m_1...",
                                                            "Generated mesh Pot_m_2...", "Generated mesh Pot_m_3...",
                                                            "Generated mesh Pot_m_4...", "Generated mesh Pot_m_5...",
                                                            "Generated mesh Pot_m_2...", "Generated mesh Pot_m_5...",
                                                            "Generated mesh Pot_m_0..."}));
    EXPECT_NE(std::find(design.listener.infos.begin(), design.listener.infos.end(), "Processing node 4"),
              design.listener.infos.end());
    // Node models carry their accumulated matrix; mesh models none.
    EXPECT_DOUBLE_EQ(design.Model("Pot_node_1").GetMatrix()[11], 3.0);
    // Element 11 is the z translation. Node 4 shifts by 10 inside node 1, which shifts by 3, so
    // the accumulated value is 13.
    EXPECT_DOUBLE_EQ(design.Model("Pot_node_4").GetMatrix()[11], 13.0);
    EXPECT_FALSE(design.Model("Pot_m_2").HasMatrix());
    EXPECT_EQ(scene.Check(), "");
}

TEST(JovAssetNodeVisitorPDF3DModels, InvalidMeshesAreSkippedInSilence)
{
    AssetDesign design;
    design.AddMaterial(false);
    // This mesh without vertices takes index 0, which moves the valid one to index 1.
    design.AddMesh(0, {});
    design.AddMesh(3, kTriangle);
    design.asset->AddNode(1, 0, {0, 1}, Aff_transformation_3(CGAL::IDENTITY));
    design.Place(design.asset, "Shelf");
    design.Build();
    // The check pass counts valid meshes only; the walk names the mesh by its index.
    EXPECT_EQ(design.Announced(), (std::vector<std::string>{"Generated mesh Pot_m_0...", "Generated mesh Pot_m_1..."}));
    // The announced Pot_m_0 was the check pass counting its first valid mesh, which is the one at
    // index 1. No model of that name may exist.
    EXPECT_EQ(design.scene.FindModel("Pot_m_0"), -1);
    EXPECT_NE(design.scene.FindModel("Pot_m_1"), -1);
    EXPECT_TRUE(design.listener.errors.empty());
}

TEST(JovAssetNodeVisitorPDF3DModels, TextureCoordinatesFollowTheMaterialsMirrors)
{
    struct Case
    {
        bool mirrorX, mirrorY;
        double u, v;
    };
    // The stored (0.25, 0.4) as every exporter writes it: v flipped to the files' convention,
    // then mirrored.
    const Case cases[] = {
        {false, false, 0.25, 0.6},
        {true, false, 0.75, 0.6},
        {false, true, 0.25, 0.4},
        {true, true, 0.75, 0.4},
    };
    // With both mirrors, u becomes 1 - 0.25 = 0.75, while v goes from 0.4 to 0.6 by the flip and
    // back to 0.4 by the mirror. A fresh design per case keeps the materials apart.
    for (const Case& c : cases)
    {
        AssetDesign design;
        design.AddMaterial(true, c.mirrorX, c.mirrorY);
        design.AddMesh(3, kTriangle, true);
        design.asset->AddNode(1, 0, {0}, Aff_transformation_3(CGAL::IDENTITY));
        design.Place(design.asset, "Shelf");
        design.Build();
        const PDF3DModel& mesh = design.Model("Pot_m_0");
        // Three vertices with two coordinates each. The check is fatal because the next lines
        // index into the list.
        ASSERT_EQ(mesh.GetTextureCoordinates().size(), 6u);
        EXPECT_DOUBLE_EQ(mesh.GetTextureCoordinates()[0], c.u) << c.mirrorX << c.mirrorY;
        EXPECT_DOUBLE_EQ(mesh.GetTextureCoordinates()[1], c.v) << c.mirrorX << c.mirrorY;
        EXPECT_EQ(mesh.GetTextureMode(), 1);
        EXPECT_TRUE(mesh.HasTexture());
        EXPECT_EQ(design.scene.Check(), "");
    }

    // Without an applying layer: no coordinates, no texture, still the material.
    AssetDesign design;
    // The mesh still carries coordinates on layer 0 here; it is the material without a texture
    // that makes them drop out.
    design.AddMaterial(false);
    design.AddMesh(3, kTriangle, true);
    design.asset->AddNode(1, 0, {0}, Aff_transformation_3(CGAL::IDENTITY));
    design.Place(design.asset, "Shelf");
    design.Build();
    const PDF3DModel& mesh = design.Model("Pot_m_0");
    EXPECT_TRUE(mesh.GetTextureCoordinates().empty());
    EXPECT_FALSE(mesh.HasTexture());
    ASSERT_NE(mesh.GetMaterial(), nullptr);
    // The table holds floats, so the model's value is narrowed before the comparison.
    EXPECT_FLOAT_EQ(static_cast<float>(mesh.GetMaterial()->GetDiffuse()[0]),
                    JovEntities::JovMaterial::MaterialColors[JovEntities::JovMaterial::RUBY][4]);
}

TEST(JovAssetNodeVisitorPDF3DModels, TrianglesBeyondTheVerticesAreReportedAndDropped)
{
    AssetDesign design;
    design.AddMaterial(false);
    // Three vertices allow the indices 0 to 2. The second triangle is one past the end, the third
    // far beyond it in its first corner. The last is valid and shows that triangles after a bad
    // one are kept, with their winding.
    design.AddMesh(3, {{0, 1, 2}, {0, 1, 3}, {7, 1, 2}, {2, 1, 0}});
    design.asset->AddNode(1, 0, {0}, Aff_transformation_3(CGAL::IDENTITY));
    design.Place(design.asset, "Shelf");
    const PDF3DIntermediateScene& scene = design.Build();
    EXPECT_EQ(design.Model("Pot_m_0").GetTriangles(), (std::vector<int32_t>{0, 1, 2, 2, 1, 0}));
    EXPECT_EQ(scene.Check(), "");
    // Each bad triangle in the check pass, once for the mesh where it is dropped.
    EXPECT_EQ(
        design.listener.errors,
        (std::vector<std::string>{"JovAssetNodeVisitorPDF3DModels::BuildMeshes: Index exceeds number of vertices",
                                  "JovAssetNodeVisitorPDF3DModels::BuildMeshes: Index exceeds number of vertices",
                                  "JovAssetNodeVisitorPDF3DModels::BuildMesh: Index exceeds number of vertices"}));
}

// Placing an asset twice repeats its models under the same names, while the material is entered
// once.
TEST(JovAssetNodeVisitorPDF3DModels, TwoSolidsOfOneAssetShareNamesAndMaterials)
{
    AssetDesign design;
    design.AddMaterial(false);
    design.AddMesh(3, kTriangle);
    design.asset->AddNode(1, 0, {0}, Aff_transformation_3(CGAL::IDENTITY));
    design.Place(design.asset, "Left");
    design.Place(design.asset, "Right");
    const PDF3DIntermediateScene& scene = design.Build();
    // Collects the parent's name for each model called Pot_m_0. Names are not unique here, so a
    // lookup by name could not show both; the loop over the indices can.
    std::vector<std::string> meshes;
    for (std::size_t i = 0; i < scene.GetNoModels(); ++i)
        if (scene.GetModel(static_cast<int>(i)).GetName() == "Pot_m_0")
            meshes.push_back(scene.GetModel(scene.GetModel(static_cast<int>(i)).GetParentIndex()).GetName());
    EXPECT_EQ(meshes, (std::vector<std::string>{"Pot_node_1", "Pot_node_1"}));
    EXPECT_EQ(scene.GetNoMaterials(), 1u);
}
