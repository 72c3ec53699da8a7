#pragma once

// Triangle tests shared inside the library (triangle helpers, 3D meshes, intersection helpers).
// Plain arrays keep them free of allocation and of kernel handles in the inner loops.

namespace JovBasics
{
// Two-sided ray/triangle test of Möller and Trumbore. Edges and vertices count as hits and t
// is not tested (points behind the origin hit too). 1 for a hit, with t, u and v written.
int IntersectRayTriangle(const double orig[3], const double dir[3], const double v0[3], const double v1[3],
                         const double v2[3], double* t, double* u, double* v);

// Möller's triangle/triangle test in single precision, with the segment where the triangles
// cross. 1 when they intersect. Once both plane tests pass, coplanar is written; the end
// points only for crossing triangles that are not coplanar.
int TriangleTriangleIntersect(const float V0[3], const float V1[3], const float V2[3], const float U0[3],
                              const float U1[3], const float U2[3], int* coplanar, float end1[3], float end2[3]);
} // namespace JovBasics
