#pragma once

#include <filesystem>
#include <string>

class TopoDS_Shape;

namespace SolidMesher
{
// The shape of an IGES (".igs", ".iges") or STEP (".stp", ".step") file, by its extension; IGES
// surfaces are sewn. False, with the reason on standard error, when nothing could be read.
bool ReadShape(const std::filesystem::path& input, TopoDS_Shape& shape);

// Reads input, meshes every face with the relative deflexion and writes one binary STL to output;
// 0, or 1 with the reason on standard error and no output file. Progress goes to standard output.
int Mesh(const std::filesystem::path& input, const std::string& output, double deflexion);
} // namespace SolidMesher
