#pragma once

#include <PDF3D/PDF3DModel.h>

#include <JovBasics/JovKernel.h>

#include <string>

namespace JovBasics
{
class JovMesh3D;
}

namespace JovEntities
{
class JovEntity3D;
class JovFace;
} // namespace JovEntities

namespace PDF3DExport
{
// The rules every model visitor of the program follows.

// The kit's 12 numbers of T: the rotation part column by column (m00, m10, m20, m01, ...),
// then the translation (m03, m13, m23).
PDF3DModel::Matrix ToKitMatrix(const Aff_transformation_3& T);

// The names the movements find their models by: prefix + "_" + the solid's extended name, and
// prefix + "_f" + the face id.
std::string SolidNodeName(const std::string& prefix, const JovEntities::JovEntity3D* solid);
std::string FaceNodeName(const std::string& prefix, const JovEntities::JovFace* face);
// prefix + "_" + i + "_" + j + "_" + k for the copy (i, j, k) of a repetition.
std::string RepetitionCopyName(const std::string& prefix, unsigned int i, unsigned int j, unsigned int k);

// A new model with its name and, unless parent is -1, its parent.
PDF3DModel MakeModel(const std::string& name, int parent);

// Mode 1, then positions, normals and triangles of the mesh; when textured, also texture mode 1,
// the texture coordinates and their indices 0 .. n-1.
void SetMeshGeometry(PDF3DModel& model, const JovBasics::JovMesh3D& mesh, bool textured);
} // namespace PDF3DExport
