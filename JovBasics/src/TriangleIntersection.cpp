#include "TriangleIntersection.h"

#include <cmath>

namespace JovBasics
{
namespace
{
const double RAY_EPSILON = 1e-6;
// Compared in double against single-precision plane values, as the test was tuned.
const double PLANE_EPSILON = 1e-6;

template <class T>
inline void Sub(T r[3], const T a[3], const T b[3])
{
    r[0] = a[0] - b[0];
    r[1] = a[1] - b[1];
    r[2] = a[2] - b[2];
}

template <class T>
inline void Cross(T r[3], const T a[3], const T b[3])
{
    r[0] = a[1] * b[2] - a[2] * b[1];
    r[1] = a[2] * b[0] - a[0] * b[2];
    r[2] = a[0] * b[1] - a[1] * b[0];
}

template <class T>
inline T Dot(const T a[3], const T b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline void Copy(float r[3], const float a[3])
{
    r[0] = a[0];
    r[1] = a[1];
    r[2] = a[2];
}

// The plane n . x + d = 0 of triangle t (n not normalised); returns d.
inline float PlaneOf(const float* t[3], float n[3])
{
    float e1[3], e2[3];
    Sub(e1, t[1], t[0]);
    Sub(e2, t[2], t[0]);
    Cross(n, e1, e2);
    return -Dot(n, t[0]);
}

// Signed plane values of the three points p against the plane (n, d); values within the
// tolerance count as on the plane. False when all three lie strictly on one side.
inline bool PlaneValues(const float n[3], float d, const float* p0, const float* p1, const float* p2, float dist[3])
{
    dist[0] = Dot(n, p0) + d;
    dist[1] = Dot(n, p1) + d;
    dist[2] = Dot(n, p2) + d;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(dist[i]) < PLANE_EPSILON)
            dist[i] = 0.0f;
    return !(dist[0] * dist[1] > 0.0f && dist[0] * dist[2] > 0.0f);
}

// The interval end and 3D point on the edges from the lone vertex L towards X and Y.
inline void InterpolateFromLoneVertex(const float L[3], const float X[3], const float Y[3], float pL, float pX,
                                      float pY, float dL, float dX, float dY, float* end0, float* end1, float point0[3],
                                      float point1[3])
{
    float s = dL / (dL - dX);
    *end0 = pL + (pX - pL) * s;
    for (int i = 0; i < 3; ++i)
        point0[i] = L[i] + (X[i] - L[i]) * s;
    s = dL / (dL - dY);
    *end1 = pL + (pY - pL) * s;
    for (int i = 0; i < 3; ++i)
        point1[i] = L[i] + (Y[i] - L[i]) * s;
}

// Returns true when all three plane values are 0 (coplanar triangles).
bool ComputeIntervalsWithSegment(const float* V[3], const float p[3], const float d[3], float* end0, float* end1,
                                 float point0[3], float point1[3])
{
    const float d0d1 = d[0] * d[1];
    const float d0d2 = d[0] * d[2];
    int lone, x, y;
    if (d0d1 > 0.0f)
        lone = 2, x = 0, y = 1;
    else if (d0d2 > 0.0f)
        lone = 1, x = 0, y = 2;
    else if (d[1] * d[2] > 0.0f || d[0] != 0.0f)
        lone = 0, x = 1, y = 2;
    else if (d[1] != 0.0f)
        lone = 1, x = 0, y = 2;
    else if (d[2] != 0.0f)
        lone = 2, x = 0, y = 1;
    else
        return true;
    InterpolateFromLoneVertex(V[lone], V[x], V[y], p[lone], p[x], p[y], d[lone], d[x], d[y], end0, end1, point0,
                              point1);
    return false;
}

// Edge (a0, a1) against edge (b0, b1) in the projection (i0, i1), end points included.
inline bool EdgeEdge(const float a0[3], const float a1[3], const float b0[3], const float b1[3], int i0, int i1)
{
    const float Ax = a1[i0] - a0[i0];
    const float Ay = a1[i1] - a0[i1];
    const float Bx = b0[i0] - b1[i0];
    const float By = b0[i1] - b1[i1];
    const float Cx = a0[i0] - b0[i0];
    const float Cy = a0[i1] - b0[i1];
    const float f = Ay * Bx - Ax * By;
    const float d = By * Cx - Bx * Cy;
    if ((f > 0 && d >= 0 && d <= f) || (f < 0 && d <= 0 && d >= f))
    {
        const float e = Ax * Cy - Ay * Cx;
        if (f > 0)
            return e >= 0 && e <= f;
        return e <= 0 && e >= f;
    }
    return false;
}

// The three edge-line values of p against triangle (t0, t1, t2) share one sign.
inline bool PointStrictlyInTriangle(const float p[3], const float* t[3], int i0, int i1)
{
    float d[3];
    for (int k = 0; k < 3; ++k)
    {
        const float* a = t[k];
        const float* b = t[(k + 1) % 3];
        const float la = b[i1] - a[i1];
        const float lb = -(b[i0] - a[i0]);
        const float lc = -la * a[i0] - lb * a[i1];
        d[k] = la * p[i0] + lb * p[i1] + lc;
    }
    return d[0] * d[1] > 0.0 && d[0] * d[2] > 0.0;
}

int CoplanarTriangleTriangle(const float N[3], const float* V[3], const float* U[3])
{
    const float A[3] = {std::fabs(N[0]), std::fabs(N[1]), std::fabs(N[2])};
    int i0, i1;
    if (A[0] > A[1])
    {
        if (A[0] > A[2])
            i0 = 1, i1 = 2;
        else
            i0 = 0, i1 = 1;
    }
    else if (A[2] > A[1])
        i0 = 0, i1 = 1;
    else
        i0 = 0, i1 = 2;

    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            if (EdgeEdge(V[a], V[(a + 1) % 3], U[b], U[(b + 1) % 3], i0, i1))
                return 1;
    if (PointStrictlyInTriangle(V[0], U, i0, i1) || PointStrictlyInTriangle(U[0], V, i0, i1))
        return 1;
    return 0;
}

inline void Sort(float interval[2], bool& swapped)
{
    swapped = interval[0] > interval[1];
    if (swapped)
    {
        const float t = interval[0];
        interval[0] = interval[1];
        interval[1] = t;
    }
}
} // namespace

int IntersectRayTriangle(const double orig[3], const double dir[3], const double v0[3], const double v1[3],
                         const double v2[3], double* t, double* u, double* v)
{
    double e1[3], e2[3], p[3], w[3], q[3];
    Sub(e1, v1, v0);
    Sub(e2, v2, v0);
    Cross(p, dir, e2);
    const double det = Dot(e1, p);
    // Near zero: the line is parallel to the plane or the triangle is degenerate.
    if (det >= -RAY_EPSILON && det <= RAY_EPSILON)
        return 0;
    // Two-sided: for det < 0 the bounds mirror, [det, 0] instead of [0, det].
    auto within = [det](double x) { return det > 0 ? (x >= 0.0 && x <= det) : (x <= 0.0 && x >= det); };
    Sub(w, orig, v0);
    const double uu = Dot(w, p);
    if (!within(uu))
        return 0;
    Cross(q, w, e1);
    const double vv = Dot(dir, q);
    if (!within(vv) || !within(uu + vv))
        return 0;
    *t = Dot(e2, q) / det;
    *u = uu / det;
    *v = vv / det;
    return 1;
}

int TriangleTriangleIntersect(const float V0[3], const float V1[3], const float V2[3], const float U0[3],
                              const float U1[3], const float U2[3], int* coplanar, float end1[3], float end2[3])
{
    const float* V[3] = {V0, V1, V2};
    const float* U[3] = {U0, U1, U2};
    float N1[3], N2[3], du[3], dv[3];

    // Reject by the plane of each triangle before any interval is computed.
    if (!PlaneValues(N1, PlaneOf(V, N1), U0, U1, U2, du))
        return 0;
    if (!PlaneValues(N2, PlaneOf(U, N2), V0, V1, V2, dv))
        return 0;

    float D[3];
    Cross(D, N1, N2);
    int axis = 0;
    float largest = std::fabs(D[0]);
    if (std::fabs(D[1]) > largest)
    {
        largest = std::fabs(D[1]);
        axis = 1;
    }
    if (std::fabs(D[2]) > largest)
        axis = 2;
    const float vp[3] = {V0[axis], V1[axis], V2[axis]};
    const float up[3] = {U0[axis], U1[axis], U2[axis]};

    float isect1[2], isect2[2];
    float pointA1[3], pointA2[3], pointB1[3], pointB2[3];
    if (ComputeIntervalsWithSegment(V, vp, dv, &isect1[0], &isect1[1], pointA1, pointA2))
    {
        *coplanar = 1;
        return CoplanarTriangleTriangle(N1, V, U);
    }
    *coplanar = 0;
    ComputeIntervalsWithSegment(U, up, du, &isect2[0], &isect2[1], pointB1, pointB2);

    bool swapped1, swapped2;
    Sort(isect1, swapped1);
    Sort(isect2, swapped2);
    if (isect1[1] < isect2[0] || isect2[1] < isect1[0])
        return 0;

    // Points belonging to the sorted interval ends.
    const float* startA = swapped1 ? pointA2 : pointA1;
    const float* finishA = swapped1 ? pointA1 : pointA2;
    const float* startB = swapped2 ? pointB2 : pointB1;
    const float* finishB = swapped2 ? pointB1 : pointB2;
    if (isect2[0] < isect1[0])
    {
        Copy(end1, startA);
        Copy(end2, isect2[1] < isect1[1] ? finishB : finishA);
    }
    else
    {
        Copy(end1, startB);
        Copy(end2, isect2[1] > isect1[1] ? finishA : finishB);
    }
    return 1;
}
} // namespace JovBasics
