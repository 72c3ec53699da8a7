#pragma once

#include <JovBasics/JovKernel.h>

#include <memory>
#include <vector>

namespace JovBasics
{
class BendingFunction;
class BendingSlice;
class GBbox_2;
class JovLoop;
class JovMesh3D;

// Logs a CGAL failure at ERROR ("_CGAL_error_handler: CGAL error: <kind> violation!" ...);
// installed only while the mesher triangulates.
void _CGAL_error_handler(const char* type, const char* expression, const char* file, int line, const char* explanation);

// Meshes a face bent along a curved fold as a chain of flat strips between evenly spaced
// slice lines across the face's oriented box, each turned by the bending law.
class BendingFaceMesher
{
public:
    explicit BendingFaceMesher(const GBbox_2& box);
    // The chain has one owner: meshers are not copied.
    BendingFaceMesher(const BendingFaceMesher&) = delete;
    BendingFaceMesher& operator=(const BendingFaceMesher&) = delete;
    virtual ~BendingFaceMesher();

    // Replaces the chain by count slice lines turned by the law's angles (the law is read
    // during the call only). Throws std::invalid_argument for a count below 2 or no law.
    virtual void CreateSlices(const BendingFunction* law, const int& count);
    // loops[0] is the outer boundary, the others its holes. Triangulates every strip under
    // CGAL failure settings of its own, restored before returning; a strip that fails is
    // logged and skipped. Without a loop nothing changes.
    virtual void BuildSliceMeshes(const std::vector<JovLoop*>& loops);

    // Exterior and interior sides and edge walls of the bent face, the board thickness
    // apart; the factor plays no part. Without slices the meshes are left alone.
    void GetMeshes(const double& factor, const double& thickness, JovMesh3D& exterior, JovMesh3D& interior,
                   JovMesh3D& edges);
    // Two segments per boundary segment, on the interior and the exterior side; segments is
    // emptied first, or left alone without slices.
    void GetWireFrameSegments(const double& factor, const double& thickness, std::vector<Segment_3>& segments);

private:
    Point_2 m_pt00;
    Point_2 m_pt01;
    Point_2 m_pt10;
    Point_2 m_pt11;
    std::unique_ptr<BendingSlice> m_firstSlice;
    BendingSlice* m_lastSlice = nullptr;
};
} // namespace JovBasics
