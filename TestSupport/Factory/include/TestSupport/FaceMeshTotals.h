#pragma once

#include <cstddef>

namespace JovEntities
{
class JovFoldingStrategy;
class JovShapeFoldable;
class JovSolid;
} // namespace JovEntities

namespace TestSupport
{
// What the scene exporters write for a board: per face its two sides, cut and fold edge bands,
// and the fold band to the face it hangs on, at the strategy's fold angle.
struct FaceMeshTotals
{
    std::size_t points = 0;
    std::size_t triangles = 0;
    std::size_t faces = 0;

    static FaceMeshTotals Of(const JovEntities::JovShapeFoldable& board,
                             const JovEntities::JovFoldingStrategy* strategy, const JovEntities::JovSolid* solid);
};
} // namespace TestSupport
