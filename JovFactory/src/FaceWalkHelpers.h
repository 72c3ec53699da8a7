#pragma once

#include <JovBasics/JovKernel.h>

#include <cstdint>
#include <vector>

namespace JovEntities
{
class JovFace;
class JovFold;
class JovShapeFoldable;

// What the face visitors share about a walked face.
namespace FaceWalkHelpers
{
// The first fold of the shape that joins face and from (null when none, or when from is null),
// found through the face's own folds so that a walk stays linear in the number of faces.
JovFold* Joining(const JovShapeFoldable& shape, const JovFace* face, const JovFace* from);

// The height in the board of the axis a fold at angle turns about, the same in every walk: the
// shape's fold relative position p for a thickness-aware visitor (0 for the others and for a
// fold turned flat, +-180), p x t for a positive angle and (1 - p) x t otherwise.
double HingeHeight(const JovShapeFoldable& shape, const double& angle, bool thicknessAware);

// Bumped by every change of who is joined to whom (faces' folds, fold faces and rules, face
// ids, a shape's faces, folds and anchor): what was derived from a walk is stale once it moves.
void TopologyChanged();
std::uint64_t TopologyGeneration();

// Heights of the exterior surface, (1 - p) x t above the faces' plane, and of the interior
// surface, p x t below it.
double ExteriorHeight(const JovShapeFoldable& shape);
double InteriorHeight(const JovShapeFoldable& shape);

// (a, b, c) lifted to height z and placed by T.
Triangle_3 Place(const Point_2& a, const Point_2& b, const Point_2& c, const double& z, const Aff_transformation_3& T);

// The cut of face's flat triangles, placed by T, with solid; appended to out in the flat layout.
void TraceSolid(const JovFace& face, const Aff_transformation_3& T, const std::vector<Triangle_3>& solid,
                std::vector<Segment_2>& out);
} // namespace FaceWalkHelpers
} // namespace JovEntities
