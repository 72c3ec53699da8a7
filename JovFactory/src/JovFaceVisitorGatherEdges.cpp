/*
 * Collects the sides of each loop of the visited faces as 3D segments, placed by the face's
 * transformation, and hands them out flattened to 2D.
 */
#include <JovFactory/JovFaceVisitorGatherEdges.h>

#include <JovFactory/JovFace.h>

#include <JovBasics/JovLoop.h>

namespace JovEntities
{
void JovFaceVisitorGatherEdges::Initialize(const JovShapeFoldable*) { _edges.clear(); }

void JovFaceVisitorGatherEdges::ProcessFace(const JovFace* face, const JovFace*, const Aff_transformation_3& T)
{
    for (std::size_t l = 0; l < face->GetNoLoops(); ++l)
    {
        const JovBasics::JovLoop& loop = *face->GetLoop(l);
        const unsigned int n = static_cast<unsigned int>(loop.size());
        // k % n closes the loop: with n = 4, k runs from 1 to 4 and gives 0-1, 1-2, 2-3 and 3-0.
        // An empty loop adds nothing.
        for (unsigned int k = 1; k <= n && n > 0; ++k)
            _edges.emplace_back(Point_2ToPoint_3(loop[k - 1].first, T), Point_2ToPoint_3(loop[k % n].first, T));
    }
}

void JovFaceVisitorGatherEdges::Finish() {}

std::vector<Segment_2> JovFaceVisitorGatherEdges::GetSegments() const
{
    std::vector<Segment_2> result;
    result.reserve(_edges.size());
    for (const Segment_3& s : _edges)
        result.emplace_back(Point_3ToPoint_2(s.source()), Point_3ToPoint_2(s.target()));
    return result;
}
} // namespace JovEntities
