#include <Jov3DToPDF3D/FoldBandStrips.h>

#include <JovTools/JovSolidMeshBuilder.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace PDF3DExport
{
namespace
{
typedef std::array<double, 3> Vec;
// Columns.
typedef std::array<Vec, 3> Rotation;

constexpr double DEGREES_TO_RADIANS = 3.14159265358979323846 / 180.0;
// A strip's width never quite vanishes (flat fold), so that its frame stays invertible.
constexpr double NARROWEST = 1e-6;

Vec ToVec(const Vector_3& v) { return {CGAL::to_double(v.x()), CGAL::to_double(v.y()), CGAL::to_double(v.z())}; }
Vec ToVec(const Point_3& p) { return {CGAL::to_double(p.x()), CGAL::to_double(p.y()), CGAL::to_double(p.z())}; }
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec Times(const Rotation& m, const Vec& v)
{
    return {m[0][0] * v[0] + m[1][0] * v[1] + m[2][0] * v[2], m[0][1] * v[0] + m[1][1] * v[1] + m[2][1] * v[2],
            m[0][2] * v[0] + m[1][2] * v[1] + m[2][2] * v[2]};
}
Vec TransposedTimes(const Rotation& m, const Vec& v) { return {Dot(m[0], v), Dot(m[1], v), Dot(m[2], v)}; }

// The strip's own axes: the one along the fold, the radial one and the one across the bend, each
// the child axis (signed) nearest its direction on the flat board, so that a reader that plays
// nothing sees the strips lying along their folds. Indices into x, y, z, and the signs.
struct Axes
{
    int along, radial, across;
    Vec alongAxis, radialAxis, acrossAxis;
};

Vec Unit(int index, double sign)
{
    Vec v{0, 0, 0};
    v[static_cast<std::size_t>(index)] = sign < 0 ? -1.0 : 1.0;
    return v;
}

int Nearest(const Vec& direction, int skip)
{
    int best = -1;
    for (int i = 0; i < 3; ++i)
        if (i != skip && (best < 0 || std::fabs(direction[i]) > std::fabs(direction[best])))
            best = i;
    return best;
}

Axes OwnAxes(const Vec& along, const Vec& radial)
{
    Axes a;
    a.radial = Nearest(radial, -1);
    a.radialAxis = Unit(a.radial, radial[a.radial]);
    a.along = Nearest(along, a.radial);
    a.alongAxis = Unit(a.along, along[a.along]);
    a.across = 3 - a.radial - a.along;
    a.acrossAxis = Cross(a.alongAxis, a.radialAxis);
    return a;
}

// Rotation about a unit axis (radians), as columns.
Rotation AboutAxis(const Vec& u, double radians)
{
    const double c = std::cos(radians), s = std::sin(radians), k = 1.0 - c;
    return {Vec{c + u[0] * u[0] * k, u[1] * u[0] * k + u[2] * s, u[2] * u[0] * k - u[1] * s},
            Vec{u[0] * u[1] * k - u[2] * s, c + u[1] * u[1] * k, u[2] * u[1] * k + u[0] * s},
            Vec{u[0] * u[2] * k + u[1] * s, u[1] * u[2] * k - u[0] * s, c + u[2] * u[2] * k}};
}

struct Frame
{
    Axes axes;
    Rotation turn; // the strip's own axes to the face's frame
};

// The frame of the strip when the bend has turned by bend degrees: its radial axis through the
// middle of its share of the bend.
Frame FrameAt(const JovTools::JovFoldBandStrip& strip, double bend)
{
    const Vec axis = ToVec(strip.axis);
    const Vec radial = ToVec(strip.radial);
    Frame f;
    f.axes = OwnAxes(axis, radial);
    const Vec across = Cross(axis, radial);
    // The flat frame: own axes onto the hinge axis, the radial and the across directions.
    Rotation flat{};
    for (int c = 0; c < 3; ++c)
    {
        const Vec e = Unit(c, 1.0);
        for (int r = 0; r < 3; ++r)
            flat[c][r] = axis[r] * Dot(f.axes.alongAxis, e) + radial[r] * Dot(f.axes.radialAxis, e) +
                         across[r] * Dot(f.axes.acrossAxis, e);
    }
    const double middle = bend * (strip.ring - 0.5) / strip.rings * DEGREES_TO_RADIANS;
    const Rotation about = AboutAxis(axis, middle);
    for (int c = 0; c < 3; ++c)
        f.turn[c] = Times(about, flat[c]);
    return f;
}

// Axis and angle (radians) of a rotation.
void AxisAngle(const Rotation& m, Vec& axis, double& angle)
{
    // m[c][r]: row r, column c.
    const double trace = m[0][0] + m[1][1] + m[2][2];
    std::array<double, 4> q; // w, x, y, z
    if (trace > 0)
    {
        const double s = 2.0 * std::sqrt(1.0 + trace);
        q = {0.25 * s, (m[1][2] - m[2][1]) / s, (m[2][0] - m[0][2]) / s, (m[0][1] - m[1][0]) / s};
    }
    else if (m[0][0] > m[1][1] && m[0][0] > m[2][2])
    {
        const double s = 2.0 * std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]);
        q = {(m[1][2] - m[2][1]) / s, 0.25 * s, (m[1][0] + m[0][1]) / s, (m[2][0] + m[0][2]) / s};
    }
    else if (m[1][1] > m[2][2])
    {
        const double s = 2.0 * std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]);
        q = {(m[2][0] - m[0][2]) / s, (m[1][0] + m[0][1]) / s, 0.25 * s, (m[2][1] + m[1][2]) / s};
    }
    else
    {
        const double s = 2.0 * std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]);
        q = {(m[0][1] - m[1][0]) / s, (m[2][0] + m[0][2]) / s, (m[2][1] + m[1][2]) / s, 0.25 * s};
    }
    const double sine = std::sqrt(q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (!(sine > 1e-15))
    {
        axis = {0, 0, 1};
        angle = 0.0;
        return;
    }
    axis = {q[1] / sine, q[2] / sine, q[3] / sine};
    angle = 2.0 * std::atan2(sine, q[0]);
}
} // namespace

std::string BandSegmentNodeName(const std::string& faceNode, unsigned int segment)
{
    return faceNode + "_fold" + std::to_string(segment);
}

std::string BandStripNodeName(const std::string& faceNode, const JovTools::JovFoldBandStrip& strip)
{
    return BandSegmentNodeName(faceNode, strip.segment) + "_" + std::to_string(strip.ring);
}

PDF3DModel::Matrix BandSegmentMatrix(const JovTools::JovFoldBandStrip& strip)
{
    const Vec c = ToVec(strip.centre);
    return {1, 0, 0, 0, 1, 0, 0, 0, 1, c[0], c[1], c[2]};
}

JovBasics::JovMesh3D BandStripLocalMesh(const JovTools::JovFoldBandStrip& strip)
{
    const Frame frame = FrameAt(strip, strip.bend);
    const Vec c = ToVec(strip.centre);
    JovBasics::JovMesh3D mesh = strip.mesh;
    for (unsigned int i = 0; i < mesh.GetNoPoints(); ++i)
    {
        Vec p = ToVec(mesh.GetPoint(i));
        for (int r = 0; r < 3; ++r)
            p[r] -= c[r];
        const Vec q = TransposedTimes(frame.turn, p);
        const Vec n = TransposedTimes(frame.turn, ToVec(mesh.GetNormal(i)));
        mesh.SetPoint(i, Point_3(q[0], q[1], q[2]));
        mesh.SetNormal(i, Vector_3(n[0], n[1], n[2]));
    }
    return mesh;
}

PDF3DNodeTransform BandStripPose(const JovTools::JovFoldBandStrip& strip, double builtAngle, double angle)
{
    // The bend at this angle, in the sense the strip's rings turn.
    const double bend = strip.bend * angle / builtAngle;
    const Frame frame = FrameAt(strip, bend);
    const double half = bend / (2.0 * strip.rings) * DEGREES_TO_RADIANS;
    const double builtHalf = strip.bend / (2.0 * strip.rings) * DEGREES_TO_RADIANS;
    // The rings stand radius cos(half) from the hinge through the strip's middle, radius
    // sin(half) to either side of it.
    double across = std::sin(half) / std::sin(builtHalf);
    if (std::fabs(across) < NARROWEST)
        across = across < 0 ? -NARROWEST : NARROWEST;
    Vec scale{1, 1, 1};
    scale[static_cast<std::size_t>(frame.axes.radial)] = std::cos(half) / std::cos(builtHalf);
    scale[static_cast<std::size_t>(frame.axes.across)] = across;

    PDF3DNodeTransform t;
    Vec axis;
    double radians = 0.0;
    AxisAngle(frame.turn, axis, radians);
    t.SetRotation(axis[0], axis[1], axis[2], radians);
    t.SetScale(scale[0], scale[1], scale[2]);
    return t;
}
} // namespace PDF3DExport
