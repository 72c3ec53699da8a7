#pragma once

#include <JovBasics/JovKernel.h>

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

// The arc under t, a similarity (rotation, uniform scale, translation, possibly mirrored).
Arc TransformArc(const Aff_transformation_2& t, const Arc& arc);
} // namespace JovTools::DxfGeometry
