/*
 * Picks the multi-image wrapper of a board side and turns flat points into its texture
 * coordinates; a null wrapper is accepted throughout.
 */
#include "BoardTextures.h"

#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovTextureWrapperMulti.h>

namespace JovEntities
{
const JovTextureWrapperMulti* BoardTextures::RefreshedMulti(const JovShapeFoldable& shape, const CGAL::eSide& side)
{
    const auto* wrapper = dynamic_cast<const JovTextureWrapperMulti*>(shape.GetTextureWrapper(side));
    if (wrapper != nullptr)
        wrapper->ComputeMinMaxItems();
    return wrapper;
}

bool BoardTextures::HasTexture(const JovTextureWrapperBase* wrapper)
{
    return wrapper != nullptr && wrapper->GetTextureType() != JovTextureWrapperBase::TEXTURE_NONE;
}

// GetTexCoordinates throws for a wrapper without texture, so HasTexture must hold for a non-null
// one; a false return gives (0, 0).
Point_2 BoardTextures::TexCoordOf(const JovTextureWrapperMulti* wrapper, const Point_2& p, const CGAL::eSide& side)
{
    Point_2 uv(0.0, 0.0);
    if (wrapper == nullptr || !wrapper->GetTexCoordinates(p, side, uv))
        return Point_2(0.0, 0.0);
    return uv;
}
} // namespace JovEntities
