#pragma once

#include <JovBasics/JovMesh3D.h>

#include <filesystem>

namespace TestSupport
{
// Writes the mesh as a Wavefront OBJ file: one vertex and one normal per mesh point, one face
// per triangle, numbers in the classic locale.
void WriteObj(const std::filesystem::path& path, const JovBasics::JovMesh3D& mesh);

// The "Vertices:" and "Faces:" totals of `assimp info` for the file; false when assimp refuses
// it or is not there.
bool AssimpInfoCounts(const std::filesystem::path& path, int& vertices, int& faces);
} // namespace TestSupport
