/*
 * Triangulates an outline with holes. The first polygon is the outline and each later one a hole;
 * all go into one triangulation as closed constraints, and a point inside each hole becomes a seed
 * for MarkDomain. The triangles are then emitted into a new mesh. Trouble with one polygon is
 * logged and the rest goes on, while a failure in marking ends the build.
 */
#include <JovBasics/JovLoop.h>
#include <JovBasics/JovMesh2D.h>
#include <JovBasics/JovMesh2DBuilder.h>

#include "Mesh2DTriangulation.h"

#include <Journal/CGlobalLog.h>

#include <memory>
#include <sstream>

namespace JovBasics
{
namespace
{
const char* const FUNCTION = "JovBasics::JovMesh2DBuilder::GetMesh";

void LogError(const std::string& text) { JOV_LOG(nsCLog::ERROR, FUNCTION, text); }

std::string VerticesText(const Polygon_2& polygon)
{
    std::ostringstream out;
    for (const Point_2& p : polygon.container())
        out << "(" << p.x() << "," << p.y() << ") ";
    return out.str();
}

std::string HoleText(const Polygon_2& polygon, bool simple)
{
    std::string text = "Polygon :";
    if (!simple)
        text += "not";
    text += " simple, ";
    if (!polygon.is_convex())
        text += "not";
    text += " convex\n";
    return text + PolygonHelpers::PgnToString(polygon);
}

bool IsEmptyOrSimple(const Polygon_2& polygon) { return polygon.is_empty() || polygon.is_simple(); }

// The centroid when it lies strictly inside, else an inside point of a simple hole.
bool FindSeed(const Polygon_2& hole, Point_2& seed)
{
    const bool simple = IsEmptyOrSimple(hole);
    // Simplicity is checked first because CGAL's bounded_side requires a simple polygon.
    if (!hole.is_empty() && simple)
    {
        const Point_2 centroid = PolygonHelpers::Centroid(hole);
        if (hole.bounded_side(centroid) == CGAL::ON_BOUNDED_SIDE)
        {
            seed = centroid;
            return true;
        }
    }
    // Logged whenever the centroid will not do, even if the fallback then finds a point. A hole
    // that is not simple gets no seed.
    LogError(HoleText(hole, simple));
    return simple && PolygonHelpers::FindPointInside(hole, seed);
}
} // namespace

JovMesh2DBuilder::JovMesh2DBuilder(const std::vector<Polygon_2*>& polygons)
{
    m_polygons.reserve(polygons.size());
    for (const Polygon_2* p : polygons)
        m_polygons.push_back(*p);
}

JovMesh2DBuilder::JovMesh2DBuilder(const std::vector<JovLoop*>& loops)
{
    m_polygons.reserve(loops.size());
    for (const JovLoop* loop : loops)
        m_polygons.push_back(loop->GetPolygon());
}

// The caller owns the returned mesh and must expect null when marking the domain fails.
const JovMesh2D* JovMesh2DBuilder::GetMesh() const
{
    Mesh2DTriangulation cdt;
    std::vector<Point_2> seeds;
    for (std::size_t k = 0; k < m_polygons.size(); ++k)
    {
        const Polygon_2& polygon = m_polygons[k];
        try
        {
            cdt.InsertClosedConstraint(polygon.container());
        }
        catch (const CGAL::Precondition_exception& e)
        {
            // What was inserted stays; the other polygons are still meshed.
            LogError("Exception (JovMesh2DBuilder) : " + VerticesText(polygon) + e.what());
        }
        Point_2 seed;
        if (k > 0 && FindSeed(polygon, seed))
            seeds.push_back(seed);
    }

    try
    {
        cdt.MarkDomain(seeds);
    }
    catch (const std::exception& e)
    {
        LogError(std::string("Exception (Mesher) : ") + e.what());
        return nullptr;
    }

    std::unique_ptr<JovMesh2D> mesh(new JovMesh2D(0u, 0u));
    cdt.Emit(mesh->m_points, mesh->m_triangles);
    // Emit fills the vectors directly, so the separate triangle count has to be brought in step
    // here.
    mesh->m_noTriangles = static_cast<unsigned int>(mesh->m_triangles.size());
    return mesh.release();
}
} // namespace JovBasics
