#pragma once

#include <cstdint>

// 4x4 matrices of doubles stored row by row (element (r, c) at index 4r + c). Points and
// directions are row vectors multiplied on the left, p' = p x M, with the translation in
// row 3; applying A and then B is the product A x B. Angles are radians. A 3-vector is three
// doubles (x, y, z). Every function that builds a transformation also writes its inverse.

void Mat4Identity(double m[16]);
void Mat4RotationX(double angle, double m[16], double inverse[16]);
void Mat4RotationY(double angle, double m[16], double inverse[16]);
void Mat4RotationZ(double angle, double m[16], double inverse[16]);
void Mat4RotationXSinCos(double sine, double cosine, double m[16], double inverse[16]);
void Mat4RotationYSinCos(double sine, double cosine, double m[16], double inverse[16]);
void Mat4RotationZSinCos(double sine, double cosine, double m[16], double inverse[16]);
void Mat4Translation(const double d[3], double m[16], double inverse[16]);
// Moves p onto q.
void Mat4TranslationBetween(const double p[3], const double q[3], double m[16], double inverse[16]);

// result := b x a (b applied first, then a). result may be a or b.
void Mat4Multiply(const double a[16], const double b[16], double result[16]);
// dst := m x dst (m applied before dst).
void Mat4PreMultiply(const double m[16], double dst[16]);
// dst := dst x m (m applied after dst).
void Mat4PostMultiply(const double m[16], double dst[16]);
// In place: v := v x m, without (vector) or with (point) the translation.
void Mat4TransformVector(const double m[16], double v[3]);
void Mat4TransformPoint(const double m[16], double v[3]);

double DotProduct3(const double u[3], const double v[3]);
// result := u x v; 0 when the product is the zero vector.
int32_t CrossProduct3(const double u[3], const double v[3], double result[3]);
// n := u x v normalised, length := its length; 0 (n left unnormalised) below 0.001.
int32_t NormalizedCross3(const double u[3], const double v[3], double n[3], double& length);
// XY plane only: n := (0, 0, +-1) along u x v, length := |u.x v.y - u.y v.x|; 0 at most 0.001.
int32_t PlanarNormal(const double u[3], const double v[3], double n[3], double& length);
// Signed angle from u to v in the XY plane; sine 0 and cosine 1 for parallel or zero vectors.
void PlanarAngleSinCos(const double u[3], const double v[3], double& sine, double& cosine);

// The rotation about Y that brings v into the YZ plane.
int32_t Mat4TurnIntoYZPlane(const double v[3], double m[16], double inverse[16]);
// The rotation that takes d onto +Z; d is normalised in place. 0 when |d|^2 < 0.001.
int32_t Mat4AlignToZ(double d[3], double m[16], double inverse[16]);
// World to and from the frame whose Z axis is the line through point along d.
int32_t Mat4AxisFrame(const double point[3], double d[3], double toAxis[16], double fromAxis[16]);
// Rotation by angle (counter-clockwise seen from the tip of d) about the line through point.
int32_t Mat4RotationAboutAxis(const double point[3], double d[3], double angle, double m[16], double inverse[16]);
// Rotation about the same line that turns direction p onto direction q (both carried into the
// axis frame in place).
int32_t Mat4RotationBetweenAboutAxis(const double point[3], double d[3], double p[3], double q[3], double m[16],
                                     double inverse[16]);

// Status of IntersectLines3.
enum IntersectLinesStatus : int32_t
{
    IntersectLinesMeet = 0,
    IntersectLinesParallel = 1,
    IntersectLinesApart = 2
};

// The lines point1 + t d1 and point2 + s d2: 1 with parameter t and the intersection on the
// first line, or 0 with status parallel (also for directions too small to form a frame) or
// apart.
int32_t IntersectLines3(const double point1[3], const double d1[3], const double point2[3], const double d2[3],
                        double intersection[3], double& parameter, int32_t& status);
