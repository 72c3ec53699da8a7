#pragma once
// A ".des3" holding one asset of 10^6 triangles (a grid in one mesh of its root node) with one solid of it in an
// assembly, written once per benchmark program into a folder removed at its end; smaller ones for tests.
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovTools/JovVisitorDesSerializer.h>

#include <TestSupport/ScopedTempDir.h>

#include <cstdlib>
#include <string>

namespace AssetDesign
{
constexpr uint32_t kTriangles = 1000000;

// The corners of triangle t of the grid of side x side vertices: its cell split in two.
inline void Corners(uint32_t side, uint32_t t, uint32_t out[3])
{
    const uint32_t cell = t / 2;
    const uint32_t x = cell % (side - 1);
    const uint32_t y = cell / (side - 1);
    const uint32_t a = y * side + x;
    const uint32_t corners[2][3] = {{a, a + 1, a + side}, {a + 1, a + side + 1, a + side}};
    for (int k = 0; k < 3; ++k)
        out[k] = corners[t % 2][k];
}

// Vertex v of the grid.
inline Point_3 GridPoint(uint32_t side, uint32_t v) { return Point_3(v % side, v / side, (v % 7) * 0.1); }

// Writes to file a design of one asset: a grid of side x side vertices in one mesh of its root
// node, its first triangles cells split in two, with one solid of it in an assembly.
inline bool Write(const std::string& file, uint32_t side, uint32_t triangles)
{
    JovEntities::JovFactory design;
    JovEntities::JovShapeAsset* asset = design.CreateNewShapeAsset("Mesh", 1, false);
    auto* mesh = new JovEntities::JovAssetMesh(asset);
    const uint32_t kinds[4] = {0, 0, 0, 0};
    mesh->Allocate(side * side, triangles, kinds);
    for (uint32_t v = 0; v < side * side; ++v)
    {
        mesh->SetPoint(v, GridPoint(side, v));
        mesh->SetNormal(v, Vector_3(0, 0, 1));
    }
    for (uint32_t t = 0; t < triangles; ++t)
    {
        uint32_t corners[3];
        Corners(side, t, corners);
        mesh->SetFace(t, JovEntities::JovAssetFace(3, corners));
    }
    asset->AddMesh(mesh);
    // The root node holds the mesh: without a node an asset draws nothing.
    asset->AddNode(1, 0, {0}, Aff_transformation_3(CGAL::IDENTITY));
    design.CreateNewAssembly(0, 0, "Default")->CreateNewSolid(asset, "solid", {JovEntities::JovPositionLink()});
    std::string error;
    return JovTools::JovVisitorDesSerializer::SaveDocument(design, file, error);
}

// The grid's side of the 10^6-triangle design: 2 * 708 * 708 cells >= 10^6.
constexpr uint32_t kSide = 709;

inline const std::string& Path()
{
    static TestSupport::ScopedTempDir dir;
    static const std::string path = [] {
        const std::string file = (dir.Path() / "asset.des3").string();
        if (!Write(file, kSide, kTriangles))
            std::abort();
        return file;
    }();
    return path;
}
} // namespace AssetDesign
