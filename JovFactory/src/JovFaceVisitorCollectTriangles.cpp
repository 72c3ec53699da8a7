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
        std::vector<Point_3> up, down;
        for (const auto& pointAndFlag : loop)
        {
            up.push_back(JovFaceVisitorDrawing::Point_2ToPoint_3(pointAndFlag.first, top, T));
            down.push_back(JovFaceVisitorDrawing::Point_2ToPoint_3(pointAndFlag.first, bottom, T));
        }
        // Edge i - 1 -> i, then the closing edge n - 1 -> 0.
        for (std::size_t k = 1; k <= n; ++k)
        {
            const std::size_t i = k % n;
            _triangles.emplace_back(up[k - 1], down[k - 1], up[i]);
            _triangles.emplace_back(up[i], down[k - 1], down[i]);
        }
    }
}

void JovFaceVisitorCollectTriangles::Finish() {}
} // namespace JovEntities
