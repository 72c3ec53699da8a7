#pragma once

#include <JovBasics/JovKernel.h>
#include <JovBasics/eSide.h>

namespace JovEntities
{
class JovShapeFoldable;
class JovTextureWrapperBase;
class JovTextureWrapperMulti;

// What the face meshes and the fold bands read of a board's textures.
namespace BoardTextures
{
// The side's wrapper when it is a multi-image one, its item bounds refreshed; else null.
const JovTextureWrapperMulti* RefreshedMulti(const JovShapeFoldable& shape, const CGAL::eSide& side);
bool HasTexture(const JovTextureWrapperBase* wrapper);
// The wrapper's texture coordinates of a flat point; (0, 0) without wrapper or extent.
Point_2 TexCoordOf(const JovTextureWrapperMulti* wrapper, const Point_2& p, const CGAL::eSide& side);
} // namespace BoardTextures
} // namespace JovEntities
