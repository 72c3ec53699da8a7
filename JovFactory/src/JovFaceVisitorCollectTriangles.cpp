/*
 * Turns each visited face into a thin solid made of triangles, placed in space by the face's
 * transformation. Initialize empties the list, then every ProcessFace call appends an upper
 * surface, a lower surface and the walls along the loops. The two heights come from _pShape, which
 * must be set before the walk.
 */
#include <JovFactory/JovFaceVisitorCollectTriangles.h>

#include "FaceWalkHelpers.h"

#include <JovFactory/JovFace.h>
#include <JovFactory/JovShapeFoldable.h>

#include <JovBasics/JovLoop.h>
#include <JovBasics/JovMesh2D.h>

namespace JovEntities
{
void JovFaceVisitorCollectTriangles::Initialize(const JovShapeFoldable*) { _triangles.clear(); }

void JovFaceVisitorCollectTriangles::ProcessFace(const JovFace* face, const JovFace*, const Aff_transformation_3& T)
{
    const double top = FaceWalkHelpers::ExteriorHeight(*_pShape);
    const double bottom = FaceWalkHelpers::InteriorHeight(*_pShape);
    // Without a mesh the face adds no surfaces, but its walls are still built.
    if (const JovBasics::JovMesh2D* mesh = face->GetMesh2D())
    {
        const unsigned int n = mesh->GetNoTriangles();
        for (unsigned int i = 0; i < n; ++i)
        {
            const Triangle_2 t = mesh->GetTriangleFull(i);
            _triangles.push_back(FaceWalkHelpers::Place(t[0], t[1], t[2], top, T));
        }
        // Swapped so that the interior surface faces the other way.
        for (unsigned int i = 0; i < n; ++i)
        {
            const Triangle_2 t = mesh->GetTriangleFull(i);
            _triangles.push_back(FaceWalkHelpers::Place(t[0], t[2], t[1], bottom, T));
        }
    }
    for (std::size_t l = 0; l < face->GetNoLoops(); ++l)
    {
        const JovBasics::JovLoop& loop = *face->GetLoop(l);
        const std::size_t n = loop.size();
        if (n == 0)
            continue;
        // Walls face away from the material whichever way a loop was drawn: the outer contour is
        // walked counter-clockwise, the holes clockwise.
        double twiceArea = 0.0;
        for (std::size_t i = 0; i < n; ++i)
        {
            // Just the first member of each loop entry is read, so walls run straight from one
            // entry's point to the next.
            const Point_2& a = loop[static_cast<unsigned int>(i)].first;
            const Point_2& b = loop[static_cast<unsigned int>((i + 1) % n)].first;
            twiceArea += a.x() * b.y() - b.x() * a.y();
        }
        const bool outer = l == 0;
        // The square (0,0), (1,0), (1,1), (0,1) gives twiceArea = 2: kept as drawn when it is loop
        // 0, walked backwards when it is a hole.
        const bool reverse = outer ? twiceArea < 0.0 : twiceArea > 0.0;
        std::vector<Point_3> up, down;
        for (std::size_t i = 0; i < n; ++i)
        {
            const Point_2& p = loop[static_cast<unsigned int>(reverse ? n - 1 - i : i)].first;
            up.push_back(JovFaceVisitorDrawing::Point_2ToPoint_3(p, top, T));
            down.push_back(JovFaceVisitorDrawing::Point_2ToPoint_3(p, bottom, T));
        }
        // Edge i - 1 -> i, then the closing edge n - 1 -> 0.
        for (std::size_t k = 1; k <= n; ++k)
        {
            const std::size_t i = k % n;
            // Each edge becomes a quad split into two triangles, so a loop of n points adds 2n.
            // This vertex order points the normal to the right of the walking direction, which is
            // why the direction was settled first.
            _triangles.emplace_back(up[k - 1], down[k - 1], up[i]);
            _triangles.emplace_back(up[i], down[k - 1], down[i]);
        }
    }
}

void JovFaceVisitorCollectTriangles::Finish() {}
} // namespace JovEntities
