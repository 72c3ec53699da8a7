#pragma once

#include <JovBasics/JovKernel.h>

#include <vector>

// Geometry the DXF loader and serializer share: angle normalisation, polyline bulges and arcs
// placed by a block transformation.
namespace JovTools::DxfGeometry
{
// An angle or sweep in degrees brought into [0, 360]: values already inside stay as they are,
// larger ones keep their remainder (a whole multiple of 360 gives 360), negative ones gain
// whole turns. fmod, so huge values take no longer than small ones.
double NormalizeDegrees(const double& degrees);

// A counter-clockwise circular arc, angles in degrees (angle1 >= angle0).
struct Arc
{
    Point_2 center;
    double radius;
    double angle0;
    double angle1;
};

// The arc that a polyline bulge (tangent of a quarter of the included angle, positive for
// counter-clockwise) draws from p0 to p1. The caller handles a zero bulge as a straight line.
Arc ArcFromBulge(const Point_2& p0, const Point_2& p1, const double& bulge);

// A B-spline: control points, one weight each, and the full knot vector.
struct RationalCurve
{
    std::vector<Point_2> points;
    std::vector<double> weights;
    std::vector<double> knots;
};

// The elliptic arc c + u cos t + v sin t for t from t0 to t1 (radians, t1 > t0, at most one turn):
// u and v are conjugate half axes, so an ellipse, and an arc under any affine map, fit.
RationalCurve EllipticArc(const Point_2& c, const Vector_2& u, const Vector_2& v, const double& t0, const double& t1);

// The cubic through the fit points as CAD programs make it: chord-length parameters, the inner
// parameters as knots, end derivatives along the given tangents (estimated from five points when
// null) with the length of the fit polygon. Empty for fewer than two distinct points.
RationalCurve InterpolateFitPoints(const std::vector<Point_2>& fit, const Vector_2* startTangent,
                                   const Vector_2* endTangent);

// Whether t keeps circles circles (a rotation, a uniform scale, possibly mirrored).
bool IsSimilarity(const Aff_transformation_2& t);

// The arc under t, a similarity (rotation, uniform scale, translation, possibly mirrored).
Arc TransformArc(const Aff_transformation_2& t, const Arc& arc);
} // namespace JovTools::DxfGeometry
