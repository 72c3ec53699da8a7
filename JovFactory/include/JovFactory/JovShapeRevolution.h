#pragma once

#include <JovFactory/JovShapeTessellated.h>

#include <vector>

namespace JovEntities
{
// A surface of revolution: profile segments turned about the axis through the axis point
// parallel to the profile's y, sampled at a number of angular positions from 0 to the angle
// (degrees). A profile point q at angle a is ((q - axis).x cos a, (q - axis).y, (q - axis).x sin a):
// angle 0 puts the profile in the XY plane and it turns from +X towards +Z.
// Fewer than 2 positions make no surface: no triangles, no lists, nothing drawn.
class JovShapeRevolution : public JovShapeTessellated
{
public:
    // Offered by the 3D program as "X" and "Y"; stored and copied, no geometry depends on it.
    enum enuRevAxis : int
    {
        REV_AXIS_X = 0,
        REV_AXIS_Y = 1
    };

    JovShapeRevolution(const unsigned int& id, JovFactoryBase* factory);
    ~JovShapeRevolution() override;

    JovEntity* Clone(JovFactory* target) const override;
    enuCode GetCode() const override;

    using JovShapeTessellated::Bbox;
    using JovShapeTessellated::GetTriangles;
    // The sampled positions of the profile's ends (the profile at angle 0 alone with fewer
    // than 2 positions).
    Bbox_3 Bbox(const Aff_transformation_3& T) const override;
    unsigned int GetNoTriangles() const override;
    std::vector<Triangle_3> GetTrianglesNoOffset(const Aff_transformation_3& T) const override;
    // One ring of points per position; a whole number of turns joins the last band to the
    // first ring instead of repeating it.
    bool GetTriangles(std::vector<Point_3>& points, std::vector<Vector_3>& normals, std::vector<Point_2>& textureCoords,
                      std::vector<int>& indices) const override;

    void DrawSolid(JovGraphics* renderer, const JovEntity3D* entity) const override;
    void DrawWireframe(JovGraphics* renderer, const JovEntity3D* entity) const override;
    void DrawFlat(JovGraphics* renderer, const JovEntity3D* entity) const override;

    void SetRevolution(const double& angle, const unsigned int& steps);
    const double& GetAngleRevolution() const { return _angle; }
    const unsigned int& GetNoSteps() const { return _steps; }
    void SetAxisRevolution(const Point_2& point, const enuRevAxis& direction);
    const Point_2& GetPointAxisRevolution() const { return _axisPoint; }
    const enuRevAxis& GetDirAxisRevolution() const { return _axisDirection; }
    void AddSegments(const std::vector<Segment_2>& segments);
    std::vector<Segment_2> GetSegments() const { return _segments; }

private:
    // The number of positions as a signed count; below 2 there is no surface.
    long long Positions() const { return static_cast<long long>(_steps); }
    bool HasSurface() const { return Positions() >= 2 && !_segments.empty(); }
    // Radians of position j.
    double Theta(const long long& j) const;
    Point_3 Turn(const Point_2& q, const double& theta) const;
    static Vector_3 Normal(const Segment_2& s, const double& theta);
    bool IsWholeTurn() const;
    void DrawProfileLines(JovGraphics* renderer) const;
    void DrawBands(JovGraphics* renderer) const;

    std::vector<Segment_2> _segments;
    double _angle = 0.0;
    unsigned int _steps = 0;
    Point_2 _axisPoint = Point_2(0.0, 0.0);
    enuRevAxis _axisDirection = REV_AXIS_Y;
};
} // namespace JovEntities
