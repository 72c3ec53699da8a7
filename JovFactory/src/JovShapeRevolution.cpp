/*
 * Makes a surface by turning a profile of 2D segments about the local y axis, after shifting the
 * profile so that _axisPoint lies at the origin. Theta converts a position number to an angle,
 * Turn places a profile point at that angle and Normal gives the matching direction. Triangles,
 * box and drawing are computed from these three when asked for, not stored as facets. Two
 * neighbouring positions bound a band, which holds two triangles for each segment. Setters that
 * change the profile, angle or axis end with Clear.
 */
#include <JovFactory/JovShapeRevolution.h>
#include <JovBasics/AngleMath.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGraphics.h>

#include <JovBasics/BboxHelpers.h>

#include <cmath>

namespace JovEntities
{
using JovBasics::BboxHelpers;

namespace
{
const double PI = JovBasics::AngleMath::kPi;
const Point_2 NO_TEXTURE(0.0, 0.0);
} // namespace

JovShapeRevolution::JovShapeRevolution(const unsigned int& id, JovFactoryBase* factory)
    : JovShapeTessellated(id, factory)
{
}

JovShapeRevolution::~JovShapeRevolution() = default;

JovEntity* JovShapeRevolution::Clone(JovFactory* target) const
{
    auto clone = std::make_unique<JovShapeRevolution>(target->GetNewTypeId(), target);
    CopyShapeInto(*clone);
    // The parameters are all that has to be copied, because the surface is recomputed from them.
    clone->_segments = _segments;
    clone->_angle = _angle;
    clone->_steps = _steps;
    clone->_axisPoint = _axisPoint;
    clone->_axisDirection = _axisDirection;
    return clone.release();
}

JovEntity::enuCode JovShapeRevolution::GetCode() const { return CODE_SHAPE_REVOLUTION; }

void JovShapeRevolution::SetRevolution(const double& angle, const unsigned int& steps)
{
    _angle = angle;
    _steps = steps;
    Clear();
}

void JovShapeRevolution::SetAxisRevolution(const Point_2& point, const enuRevAxis& direction)
{
    _axisPoint = point;
    _axisDirection = direction;
    Clear();
}

// Appends to the profile already present; a segment given twice is kept twice and yields its
// triangles twice.
void JovShapeRevolution::AddSegments(const std::vector<Segment_2>& segments)
{
    _segments.insert(_segments.end(), segments.begin(), segments.end());
    Clear();
}

// Spreads the angle, given in degrees, evenly over the gaps between positions and returns radians.
// With 90 degrees and 4 positions there are 3 gaps, so j = 1 gives 30 degrees, about 0.5236. Fewer
// than two positions leave no gap to divide by, hence the early zero.
double JovShapeRevolution::Theta(const long long& j) const
{
    const long long n = Positions();
    if (n < 2)
        return 0.0;
    return (static_cast<double>(j) * _angle / static_cast<double>(n - 1)) * PI / 180.0;
}

// The x distance from _axisPoint becomes the radius and y is kept as the height. With _axisPoint
// (1, 0), the point (3, 5) has radius 2 and lands on (0, 5, 2) after a quarter turn. The axis
// point is not added back.
Point_3 JovShapeRevolution::Turn(const Point_2& q, const double& theta) const
{
    const Vector_2 v = q - _axisPoint;
    return Point_3(v.x() * std::cos(theta), v.y(), v.x() * std::sin(theta));
}

// Takes the profile's perpendicular (d.y, -d.x) and turns its x part with the surface. A segment
// from (2, 0) to (2, 4) gives (1, 0, 0) at angle zero, pointing away from the axis; reversing the
// segment flips the normal.
Vector_3 JovShapeRevolution::Normal(const Segment_2& s, const double& theta)
{
    const Vector_2 d = s.target() - s.source();
    const double length = std::sqrt(d.squared_length());
    // A segment of no length has no direction, so it gets a zero vector instead of a division by
    // zero. Written as a negation, the test also catches NaN.
    if (!(length > 0.0))
        return Vector_3(0.0, 0.0, 0.0);
    return Vector_3(d.y() * std::cos(theta), -d.x(), d.y() * std::sin(theta)) / length;
}

// The last position then falls on the first one.
bool JovShapeRevolution::IsWholeTurn() const
{
    // The remainder is taken to the nearest multiple, so 720 and -360 count as well, as does an
    // angle a rounding error short of 360. Zero is also a multiple and has to be excluded by
    // itself.
    return _angle != 0.0 && std::fabs(std::remainder(_angle, 360.0)) < 1e-9;
}

// Two triangles per segment and band: 3 segments at 5 positions give 3 * (2 * 5 - 2) = 24.
unsigned int JovShapeRevolution::GetNoTriangles() const
{
    if (Positions() < 2)
        return 0;
    return static_cast<unsigned int>(static_cast<long long>(_segments.size()) * (2 * Positions() - 2));
}

std::vector<Triangle_3> JovShapeRevolution::GetTrianglesNoOffset(const Aff_transformation_3& T) const
{
    std::vector<Triangle_3> triangles;
    if (!HasSurface())
        return triangles;
    for (long long i = 0; i + 1 < Positions(); ++i)
    {
        const double a0 = Theta(i), a1 = Theta(i + 1);
        for (const Segment_2& s : _segments)
        {
            const Point_3 p1 = T(Turn(s.source(), a0)), p2 = T(Turn(s.target(), a0));
            const Point_3 p3 = T(Turn(s.source(), a1)), p4 = T(Turn(s.target(), a1));
            // The two triangles share the diagonal p2 to p3 and run in the same sense around the
            // quad. DrawBands and the index list use the same corner order, so a change here
            // belongs there too.
            triangles.push_back(Triangle_3(p1, p2, p3));
            triangles.push_back(Triangle_3(p2, p4, p3));
        }
    }
    return triangles;
}

// Fills an indexed mesh in local coordinates, with neither T nor the offset transformation
// applied. Each segment gets its own two points per ring, so adjoining segments keep separate
// normals and the edge between them stays sharp. Indices count from zero, so points must be empty
// on entry. Without a surface nothing is added and the result is still true.
bool JovShapeRevolution::GetTriangles(std::vector<Point_3>& points, std::vector<Vector_3>& normals,
                                      std::vector<Point_2>& textureCoords, std::vector<int>& indices) const
{
    if (!HasSurface())
        return true;
    const long long m = static_cast<long long>(_segments.size());
    // On a whole turn the last position repeats the first, so its ring is left out and the last
    // band closes onto ring 0.
    const long long rings = IsWholeTurn() ? Positions() - 1 : Positions();
    for (long long r = 0; r < rings; ++r)
        for (const Segment_2& s : _segments)
        {
            const double theta = Theta(r);
            points.push_back(Turn(s.source(), theta));
            points.push_back(Turn(s.target(), theta));
            normals.insert(normals.end(), 2, Normal(s, theta));
            textureCoords.insert(textureCoords.end(), 2, NO_TEXTURE);
        }
    for (long long r = 0; r + 1 < Positions(); ++r)
        for (long long k = 0; k < m; ++k)
        {
            const int b = static_cast<int>(2 * m * r + 2 * k);
            // b and e are the segment's source points on the near and far ring. With 2 segments
            // and 5 positions over 360 degrees there are 4 rings; in band 3 the second segment has
            // b = 14 and e = 2, not 18, giving the triangles 14, 15, 2 and 15, 3, 2.
            const int e = static_cast<int>(r + 1 == rings ? 2 * k : 2 * m * (r + 1) + 2 * k);
            indices.insert(indices.end(), {b, b + 1, e, b + 1, e + 1, e});
        }
    return true;
}

Bbox_3 JovShapeRevolution::Bbox(const Aff_transformation_3& T) const
{
    Bbox_3 box;
    BboxHelpers::Initialize(box);
    // At least one position is used, so a profile that is not turned still gets a box, at angle
    // zero.
    const long long positions = Positions() < 2 ? 1 : Positions();
    for (const Segment_2& s : _segments)
        for (const Point_2& q : {s.source(), s.target()})
            for (long long j = 0; j < positions; ++j)
                BboxHelpers::Extend(box, T(Turn(q, Theta(j))));
    return box;
}

void JovShapeRevolution::DrawBands(JovGraphics* renderer) const
{
    for (long long i = 0; i + 1 < Positions(); ++i)
    {
        const double a0 = Theta(i), a1 = Theta(i + 1);
        for (const Segment_2& s : _segments)
        {
            // Each corner takes the normal of its own position, so shading can vary smoothly
            // around the turn.
            const Vector_3 n0 = Normal(s, a0), n1 = Normal(s, a1);
            const Point_3 p1 = Turn(s.source(), a0), p2 = Turn(s.target(), a0);
            const Point_3 p3 = Turn(s.source(), a1), p4 = Turn(s.target(), a1);
            renderer->DrawTriangle(p1, n0, p2, n0, p3, n1);
            renderer->DrawTriangle(p2, n0, p4, n1, p3, n1);
        }
    }
}

// The arcs of the profile's ends, then the profile at every position.
void JovShapeRevolution::DrawProfileLines(JovGraphics* renderer) const
{
    for (const Segment_2& s : _segments)
        for (const Point_2& q : {s.source(), s.target()})
        {
            if ((q - CGAL::ORIGIN).squared_length() < 1e-7)
                continue;
            Point_3 previous = Turn(q, 0.0);
            for (long long j = 0; j < Positions(); ++j)
            {
                const Point_3 next = Turn(q, Theta(j));
                renderer->DrawSegment3D(previous, next);
                previous = next;
            }
        }
    for (long long j = 0; j < Positions(); ++j)
        for (const Segment_2& s : _segments)
            renderer->DrawSegment3D(Turn(s.source(), Theta(j)), Turn(s.target(), Theta(j)));
}

void JovShapeRevolution::DrawSolid(JovGraphics* renderer, const JovEntity3D*) const
{
    renderer->SetMaterial(_material, nullptr);
    if (HasSurface())
        DrawBands(renderer);
}

void JovShapeRevolution::DrawWireframe(JovGraphics* renderer, const JovEntity3D*) const
{
    if (_segments.empty())
        return;
    renderer->SetPen(0, 1.0f, JovGraphics::PenStyleSolid);
    if (HasSurface())
        DrawProfileLines(renderer);
}

void JovShapeRevolution::DrawFlat(JovGraphics* renderer, const JovEntity3D*) const
{
    renderer->EnableOffsetFill(true);
    renderer->SetPen(0, 1.0f, JovGraphics::PenStyleSolid);
    if (HasSurface())
        DrawProfileLines(renderer);
    renderer->SetPen(0xffffff, 1.0f, JovGraphics::PenStyleSolid);
    if (HasSurface())
        DrawBands(renderer);
    renderer->EnableOffsetFill(false);
}
} // namespace JovEntities
