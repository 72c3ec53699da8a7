#pragma once

#include <JovFactory/JovShapeTessellated.h>

#include <JovBasics/JovMesh2D.h>
#include <JovBasics/PolygonHelpers.h>

#include <memory>
#include <vector>

namespace JovEntities
{
// A prism: 2D profile segments swept along +Y from 0 to the length (a profile point (x, y) at
// height h is (x, h, y)), in a number of bands, with caps at both ends made from the first
// polygon set (outer contour, then holes) or given as triangles. A counter-clockwise profile
// gets outward walls, a cap facing down at 0 and one facing up at the length.
class JovShapeExtrusion : public JovShapeTessellated
{
public:
    // An outer contour and its holes, owned.
    typedef std::vector<std::unique_ptr<Polygon_2>> PolygonSet;

    JovShapeExtrusion(const unsigned int& id, JovFactoryBase* factory);
    ~JovShapeExtrusion() override;

    JovEntity* Clone(JovFactory* target) const override;
    enuCode GetCode() const override;

    using JovShapeTessellated::Bbox;
    using JovShapeTessellated::GetTriangles;
    Bbox_3 Bbox(const Aff_transformation_3& T) const override;
    unsigned int GetNoTriangles() const override;
    std::vector<Triangle_3> GetTrianglesNoOffset(const Aff_transformation_3& T) const override;
    bool GetTriangles(std::vector<Point_3>& points, std::vector<Vector_3>& normals, std::vector<Point_2>& textureCoords,
                      std::vector<int>& indices) const override;

    void DrawSolid(JovGraphics* renderer, const JovEntity3D* entity) const override;
    void DrawWireframe(JovGraphics* renderer, const JovEntity3D* entity) const override;
    void DrawFlat(JovGraphics* renderer, const JovEntity3D* entity) const override;

    void SetLength(const double& length);
    const double& GetLength() const { return _length; }
    void SetExtremitiesClosed(const bool& closed);
    const bool& AreExtremityClosed() const { return _closed; }
    // A negative count (a damaged file) becomes 0: no walls.
    void SetNumberOfSteps(const int& steps);
    const int& GetNoSteps() const { return _steps; }
    void AddSegments(const std::vector<Segment_2>& segments);
    std::vector<Segment_2> GetSegments() const { return _segments; }

    // Takes ownership of the polygons. The caps are not rebuilt.
    void AddLoopSet(const std::vector<Polygon_2*>& polygons);
    unsigned int GetNoLoopSets() const { return static_cast<unsigned int>(_loopSets.size()); }
    // std::out_of_range past the last set.
    const PolygonSet& GetLoopSet(const unsigned int& index) const { return _loopSets.at(index); }

    // The cap mesh, built from the first polygon set on first use and kept; null with neither.
    const JovBasics::JovMesh2D* GetMesh2D() const;
    // Replaces the cap mesh.
    void CreateExtremityMeshFromTriangles(const std::vector<Triangle_2>& triangles);
    std::vector<Triangle_2> GetExtremityTriangles() const;

private:
    struct Band
    {
        Point_3 a0, b0, a1, b1;
        Vector_3 w;
    };
    // The wall corners of segment s in band i.
    Band GetBand(const Segment_2& s, const int& i) const;
    // Caps exist when closed and a cap mesh can be had.
    const JovBasics::JovMesh2D* GetCaps() const;
    void GetCapTriangles(const Triangle_2& t, Triangle_3& bottom, Triangle_3& top) const;
    void DrawWalls(JovGraphics* renderer, const bool& safeNormals) const;
    void DrawCaps(JovGraphics* renderer) const;

    std::vector<Segment_2> _segments;
    std::vector<PolygonSet> _loopSets;
    mutable std::unique_ptr<const JovBasics::JovMesh2D> _capMesh;
    double _length = 0.0;
    int _steps = 1;
    bool _closed = true;
};
} // namespace JovEntities
