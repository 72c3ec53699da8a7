/*
 * Computes circles tangent to given lines and circles or passing through given points, and hands
 * each one to a Candidates collector. A return of 0 means unusable input or geometry; 1 means the
 * search ran, even if it found nothing. Centres at known distances come from a linear system or
 * the law of cosines, centres on a known direction from a quadratic, and the remaining cases from
 * inversion, which turns circles through a pole into lines. CalcCrclTg3Crcls and
 * CalcCrclTgDrt2Crcls first shrink the smallest circle to a point, then check the results against
 * the real circles.
 */
#include "ConstructionCandidates.h"

#include <Database/CBdd.h>
#include <Geometry/MathFunctions.h>
#include <Input/ConstructionKernels.h>
#include <Database/OffsetIntersections.h>

#include <algorithm>
#include <cmath>
#include <vector>

using ConstructionKernels::Candidates;
using ConstructionKernels::IsArc;
using ConstructionKernels::IsSegment;
using ConstructionKernels::SignedDistance;

namespace
{
struct Circle
{
    float x = 0.0f;
    float y = 0.0f;
    float r = 0.0f;
};

Circle CircleOf(const CBdd* entity) { return {entity->GetX(), entity->GetY(), entity->GetRadius()}; }

// A circle through the inversion's pole P, given by its centre and its signed m.
struct PoleCircle
{
    float x = 0.0f;
    float y = 0.0f;
    // The radius is |m|; the sign tells on which side of P the centre lies along the normal (-sin,
    // cos) of the line.
    float m = 0.0f;
};

// The inversion about P with power k: circles through P are the images of lines.
struct Inversion
{
    float px = 0.0f;
    float py = 0.0f;
    // Negative when the pole lies inside the circle to be kept; images then fall on the opposite
    // side of P.
    float k = 0.0f;

    // The image of the line of direction theta through T; false when the line passes through P
    // (its image is itself).
    bool ImageOfLine(float tx, float ty, float theta, PoleCircle* image) const
    {
        // The line's nearest point, at distance h from P, maps to distance k / h, which is the
        // diameter of the image. With k = 8 and h = 2, m is 2: the centre is 2 from P and the far
        // point 4.
        const float h = SignedDistance(tx, ty, px, py, theta);
        if (h == 0.0f)
            return false;
        const float m = (k / 2.0f) / h;
        *image = {px - m * SinDegF(theta), py + m * CosDegF(theta), m};
        // A line almost through P makes m overflow; it is refused like one that passes through it.
        return std::isfinite(image->x) && std::isfinite(image->y) && std::isfinite(m);
    }

    // The image of a circle that does not pass through P.
    bool ImageOfCircle(const Circle& c, Circle* image) const
    {
        float phi = 0.0f;
        float d = 0.0f;
        GetSegmentAngleLength(px, py, c.x, c.y, &phi, &d);
        // The power of P with respect to the circle; 0 means the circle passes through P and its
        // image would be a line.
        const float p = d * d - c.r * c.r;
        if (p == 0.0f)
            return false;
        // Centre distance and radius scale by the same k / p. For d = 5 and r = 3, p is 16: k = 32
        // gives an image centred at 10 with radius 6, and k = 16 gives the circle itself.
        const float f = d * k / p;
        *image = {px + f * CosDegF(phi), py + f * SinDegF(phi), std::fabs(c.r * k / p)};
        return true;
    }
};

// Taking k equal to the power of P makes k / p equal to 1 for this circle, so it is its own image.
// A result tangent to it before the inversion is still tangent to it afterwards.
Inversion KeepingInPlace(float px, float py, const Circle& c)
{
    const float dx = c.x - px;
    const float dy = c.y - py;
    return {px, py, dx * dx + dy * dy - c.r * c.r};
}

// The common tangents of circle c and circle image, each as its direction and its contact
// point on c, the inner ones (j = -1) first.
template <class Fn>
void CommonTangents(const Circle& c, const Circle& image, Fn&& tangent)
{
    float phi = 0.0f;
    float d = 0.0f;
    GetSegmentAngleLength(c.x, c.y, image.x, image.y, &phi, &d);
    // Concentric circles have no common tangent, and the division below needs d above zero.
    if (!(d > 0.0f))
        return;
    for (int j = -1; j <= 1; j += 2)
    {
        // The sine of the angle between the tangent and the line of centres: the difference of the
        // radii over d for j = -1, their sum for j = 1. Equal radii give q = 0 for j = -1, so
        // those tangents run parallel to the line of centres. Beyond 1 there is no tangent for
        // that j.
        const float q = (static_cast<float>(j) * image.r + c.r) / d;
        if (std::fabs(q) > 1.0f)
            continue;
        const float alpha = AsinDeg(q);
        // The two values of t are mirror images about the line of centres. When |q| is 1 they meet
        // in one tangent, which is then reported twice.
        for (int t = -1; t <= 1; t += 2)
        {
            const float theta = phi + static_cast<float>(t) * alpha;
            const float tr = static_cast<float>(t) * c.r;
            tangent(theta, c.x + tr * SinDegF(theta), c.y - tr * CosDegF(theta), t);
        }
    }
}

// The circles through P tangent to both circles, c1 being the one the inversion keeps.
std::vector<PoleCircle> TangentThroughPoint(const Circle& c1, const Circle& c2, float px, float py)
{
    std::vector<PoleCircle> found;
    const Inversion inversion = KeepingInPlace(px, py, c1);
    Circle image;
    // A pole on either circle gives no result: k is 0 when it lies on c1, and c2 has no circle for
    // image when it lies on c2.
    if (inversion.k == 0.0f || !inversion.ImageOfCircle(c2, &image))
        return found;
    // A line tangent to both c1 and the image of c2 inverts into a circle through P tangent to c1
    // and c2. At most four come out; a tangent through P is dropped, as its image is a straight
    // line.
    CommonTangents(c1, image, [&](float theta, float tx, float ty, int) {
        PoleCircle circle;
        if (inversion.ImageOfLine(tx, ty, theta, &circle))
            found.push_back(circle);
    });
    return found;
}

// Within 0.01 of touching the circle from outside or from inside.
bool Touches(const Circle& c, float x, float y, float rho)
{
    // For radii 5 and 2 the centres must be 7 apart when touching from outside, 3 from inside.
    const float d = Distance2D(c.x, c.y, x, y);
    return std::fabs(c.r + rho - d) < 0.01f || std::fabs(std::fabs(c.r - rho) - d) < 0.01f;
}

// The roots of the quadratic whose centres on the direction b from I are rho = |t sin delta|
// from a line and tangent to the circle at distance d, direction phi from I.
void CentresOnDirection(const Candidates& out, float ix, float iy, float phi, float d, const Circle& c, float b,
                        float delta)
{
    const float cd = CosDegF(delta);
    const float sd = SinDegF(delta);
    float t1 = 0.0f;
    float t2 = 0.0f;
    if (SolveQuadratic(cd * cd, 2.0f * (c.r * sd - d * CosDegF(phi - b)), d * d - c.r * c.r, &t1, &t2) == 0)
        return;
    // A double root comes back in both t1 and t2, so its circle is added twice.
    for (const float t : {t1, t2})
        out.AddCircle(ix + t * CosDegF(b), iy + t * SinDegF(b), std::fabs(t * sd));
}
} // namespace

// Matrices are stored row by row. The return value is 1 for a matrix too near singular, leaving
// inverse unset, and 0 on success. The two arrays must be distinct, since m is still read after
// inverse has begun to change.
int32_t Inverse2x2(const float m[4], float inverse[4])
{
    // When the rows are unit normals, this is the sine of the angle between the two lines, so
    // nearly parallel lines are refused.
    const float det = m[0] * m[3] - m[1] * m[2];
    if (std::fabs(det) < 1e-4f)
        return 1;
    inverse[0] = m[3] / det;
    inverse[1] = -m[1] / det;
    inverse[2] = -m[2] / det;
    inverse[3] = m[0] / det;
    return 0;
}

void MulMat2x2Vec(const float m[4], float a, float b, float* out1, float* out2)
{
    *out1 = m[0] * a + m[1] * b;
    *out2 = m[2] * a + m[3] * b;
}

// Returns 1 when there are real roots and 0 when there are none; 1 doesn't tell one root from two,
// since a single root is written to both outputs. On 0 neither output is written.
int32_t SolveQuadratic(float a, float b, float c, float* r1, float* r2)
{
    // The linear case is a normal one here: CentresOnDirection reaches it when the direction is
    // perpendicular to the line.
    if (a == 0.0f)
    {
        if (b == 0.0f)
            return 0;
        *r1 = -c / b;
        *r2 = *r1;
        return 1;
    }
    const float delta = b * b - 4.0f * a * c;
    if (delta < 0.0f)
        return 0;
    if (delta == 0.0f)
    {
        *r1 = -b / (2.0f * a);
        *r2 = *r1;
        return 1;
    }
    // The root whose terms add comes from the sum, the other from the product c / a: the
    // difference of two near values would lose the small root of a nearly linear equation.
    const float root = std::sqrt(delta);
    // q can't be 0, because the discriminant is positive and the two terms have the same sign. For
    // 1, -5, 6 it is 3, giving 3 and then 6 / 3 = 2. The order of the outputs is fixed by the last
    // two assignments: r1 holds the root taken with +root, whatever the sign of b.
    const float q = b < 0.0f ? (root - b) / 2.0f : -(b + root) / 2.0f;
    const float large = q / a;
    const float small = c / q;
    *r1 = b < 0.0f ? large : small;
    *r2 = b < 0.0f ? small : large;
    return 1;
}

int32_t CalcCrclTgDrtCentre(CEG* engine, float x, float y, const CBdd* segment, CSuperBase* candidates, int32_t layer,
                            int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || !IsSegment(segment))
        return 0;
    // The centre is given, so the radius is simply its distance to the infinite line carrying the
    // segment.
    Candidates(engine, candidates, layer, group, lineType)
        .AddCircle(x, y, std::fabs(SignedDistance(x, y, segment->GetX(), segment->GetY(), segment->GetAngle())));
    return 1;
}

int32_t CalcCrclTgDrtPtRay(CEG* engine, float x, float y, float radius, const CBdd* segment, CSuperBase* candidates,
                           int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || !IsSegment(segment))
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    if (!(radius > 0.0f))
        return 1;
    const float a = segment->GetAngle();
    const float d = SignedDistance(x, y, segment->GetX(), segment->GetY(), a);
    // With the point on the line, contact is at the point itself, and the centres lie one radius
    // away on either side along the normal.
    if (std::fabs(d) < 0.001f)
    {
        const float nx = -SinDegF(a) * radius;
        const float ny = CosDegF(a) * radius;
        out.AddCircle(x - nx, y - ny, radius);
        out.AddCircle(x + nx, y + ny, radius);
        return 1;
    }
    // A circle of radius r touching the line reaches no farther than 2r from it.
    if (std::fabs(d) > 2.0f * radius + 0.001f)
        return 1;
    // q runs up to 2 (the point 2r from the line); only the 0.001 of slack beyond is clamped, so
    // that the centres stay r from the line.
    const float q = std::min(std::fabs(d) / radius, 2.0f);
    // The centre must lie at distance r from the line on the point's side, so cos(beta) is the
    // part of the radius along the normal. For r = 5 and d = 2, q = 0.4 and beta is about 53.13
    // degrees: the centre is 3 farther along the normal and 4 to either side. At d = 2r both signs
    // give the same circle.
    const float beta = 90.0f - AsinDeg(1.0f - q) * (d < 0.0f ? -1.0f : 1.0f);
    for (int j = -1; j <= 1; j += 2)
    {
        const float u = a + 90.0f + static_cast<float>(j) * beta;
        out.AddCircle(x + radius * CosDegF(u), y + radius * SinDegF(u), radius);
    }
    return 1;
}

int32_t CalcCrclTg2DrtsRay(CEG* engine, const CBdd* segment1, const CBdd* segment2, float radius,
                           CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || !IsSegment(segment1) || !IsSegment(segment2))
        return 0;
    float m[4];
    float c1 = 0.0f;
    float c2 = 0.0f;
    // Each line becomes one equation, normal times centre = constant; moving the constant by the
    // radius moves the line to where the centre must lie.
    ConstructionKernels::NormalRow(segment1->GetX(), segment1->GetY(), segment1->GetAngle(), &m[0], &m[1], &c1);
    ConstructionKernels::NormalRow(segment2->GetX(), segment2->GetY(), segment2->GetAngle(), &m[2], &m[3], &c2);
    float inverse[4];
    // Parallel lines don't fix a centre, so the call fails instead of returning an empty search.
    if (Inverse2x2(m, inverse) != 0)
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    for (int j1 = -1; j1 <= 1; j1 += 2)
    {
        for (int j2 = -1; j2 <= 1; j2 += 2)
        {
            float x = 0.0f;
            float y = 0.0f;
            // One centre for each choice of sides: for the two axes and a radius of 2, these are
            // the four points (±2, ±2).
            MulMat2x2Vec(inverse, c1 + static_cast<float>(j1) * radius, c2 + static_cast<float>(j2) * radius, &x, &y);
            out.AddCircle(x, y, radius);
        }
    }
    return 1;
}

int32_t CalcCrclTg2CrclsRay(CEG* engine, const CBdd* circle1, const CBdd* circle2, float radius, CSuperBase* candidates,
                            int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || !IsArc(circle1) || !IsArc(circle2))
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    const Circle k1 = CircleOf(circle1);
    const Circle k2 = CircleOf(circle2);
    float phi0 = 0.0f;
    float d = 0.0f;
    GetSegmentAngleLength(k1.x, k1.y, k2.x, k2.y, &phi0, &d);
    for (int j1 = -1; j1 <= 1; j1 += 2)
    {
        // The centre lies at r1 + radius when the circles touch from outside, and at r1 - radius
        // when they touch from inside. A negative value does no harm: q changes sign with it, and
        // the point computed below is the same.
        const float rho1 = k1.r + static_cast<float>(j1) * radius;
        for (int j2 = -1; j2 <= 1; j2 += 2)
        {
            const float rho2 = k2.r + static_cast<float>(j2) * radius;
            // Concentric circles, or a radius equal to that of the first circle, leave no triangle
            // to solve.
            if (d * rho1 == 0.0f)
                continue;
            // Law of cosines in the triangle of the three centres. For two circles of radius 3
            // whose centres are 8 apart and a radius of 2, both sides are 5 and q = 32 / 40 = 0.8:
            // the centres lie 4 along the line of centres and 3 to either side.
            const float q = ((d * d + rho1 * rho1 - rho2 * rho2) / 2.0f) / (d * rho1);
            if (std::fabs(q) > 1.0f)
                continue;
            const float phi = AcosDeg(q);
            for (int k = -1; k <= 1; k += 2)
            {
                const float u = phi0 + static_cast<float>(k) * phi;
                out.AddCircle(k1.x + rho1 * CosDegF(u), k1.y + rho1 * SinDegF(u), radius);
            }
        }
    }
    return 1;
}

int32_t CalcCrclTg2CrclsPt(CEG* engine, const CBdd* circle1, const CBdd* circle2, float x, float y,
                           CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || circle1 == nullptr || circle2 == nullptr)
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    // The circles found already pass through the point, so |m| is their final radius with nothing
    // to grow back.
    for (const PoleCircle& c : TangentThroughPoint(CircleOf(circle1), CircleOf(circle2), x, y))
        out.AddCircle(c.x, c.y, std::fabs(c.m));
    return 1;
}

int32_t CalcCrclTg3Crcls(CEG* engine, const CBdd* circle1, const CBdd* circle2, const CBdd* circle3,
                         CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || !IsArc(circle1) || !IsArc(circle2) || !IsArc(circle3))
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    Circle c[3] = {CircleOf(circle1), CircleOf(circle2), CircleOf(circle3)};
    // The smallest circle shrinks to a point, the pole of the inversion.
    if (c[1].r < c[2].r)
        std::swap(c[1], c[2]);
    if (c[0].r < c[2].r)
        std::swap(c[0], c[2]);
    const float rhoC = c[2].r;
    int32_t added = 0;
    for (int sA = -1; sA <= 1; sA += 2)
    {
        // Both signs are tried, since the wanted circle may touch the small one and this one on
        // like or unlike sides. For radii 5, 3 and 1 the changed pair is 4 or 6 with 2 or 4.
        const Circle a = {c[0].x, c[0].y, c[0].r + static_cast<float>(sA) * rhoC};
        for (int sB = -1; sB <= 1; sB += 2)
        {
            const Circle b = {c[1].x, c[1].y, c[1].r + static_cast<float>(sB) * rhoC};
            // Circles through the centre of the small one and tangent to both changed circles.
            for (const PoleCircle& p : TangentThroughPoint(a, b, c[2].x, c[2].y))
            {
                for (int u = -1; u <= 1; u += 2)
                {
                    // Moving the radius by rhoC restores the contact with the small circle, whose
                    // centre is |m| away. Whether it must grow or shrink isn't known here, so both
                    // are tried and the test below decides.
                    const float rho = std::fabs(p.m + static_cast<float>(u) * rhoC);
                    if (!Touches(c[0], p.x, p.y, rho) || !Touches(c[1], p.x, p.y, rho))
                        continue;
                    out.AddCircle(p.x, p.y, rho);
                    // Three circles in general position have at most eight tangent circles.
                    if (++added == 8)
                        return 1;
                }
            }
        }
    }
    return 1;
}

int32_t CalcCrclTgCrcl2Pts(CEG* engine, const CBdd* circle, float x1, float y1, float x2, float y2,
                           CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || !IsArc(circle))
        return 0;
    const Circle k = CircleOf(circle);
    const Inversion inversion = KeepingInPlace(x1, y1, k);
    float phi = 0.0f;
    float d2 = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &phi, &d2);
    if (d2 < 0.001f)
        return 0;
    // The second point's image lies at k / d2 from the first, on the same ray when k is positive.
    // With the circle centred 5 away, radius 3, k is 16, so a point 8 away maps to 2.
    const float f = inversion.k / d2;
    const float ix = x1 + f * CosDegF(phi);
    const float iy = y1 + f * SinDegF(phi);
    float phi3 = 0.0f;
    float d3 = 0.0f;
    GetSegmentAngleLength(ix, iy, k.x, k.y, &phi3, &d3);
    // An image inside the circle has no tangent to it, and so no circle answers the request.
    if (!(d3 > 0.0f) || k.r / d3 > 1.0f)
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    const float alpha = AsinDeg(k.r / d3);
    for (int s = -1; s <= 1; s += 2)
    {
        PoleCircle c;
        // A tangent drawn from the image point inverts into a circle through both given points,
        // still tangent to the kept circle. The image point can stand for the contact point, as
        // any point of the line will do.
        if (inversion.ImageOfLine(ix, iy, phi3 + static_cast<float>(s) * alpha, &c))
            out.AddCircle(c.x, c.y, std::fabs(c.m));
    }
    return 1;
}

int32_t CalcCrclTgCrclCentre(CEG* engine, const CBdd* circle, float x, float y, CSuperBase* candidates, int32_t layer,
                             int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || !IsArc(circle))
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    const float d = Distance2D(circle->GetX(), circle->GetY(), x, y);
    // The nearest and farthest points of the circle give the two radii: for d = 7 and a radius of
    // 5 these are 2 and 12.
    out.AddCircle(x, y, std::fabs(d - circle->GetRadius()));
    out.AddCircle(x, y, d + circle->GetRadius());
    return 1;
}

int32_t CalcCrclTgCrclPtRay(CEG* engine, float x, float y, float radius, const CBdd* circle, CSuperBase* candidates,
                            int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || circle == nullptr)
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    const Circle k = CircleOf(circle);
    float phi = 0.0f;
    float d = 0.0f;
    GetSegmentAngleLength(k.x, k.y, x, y, &phi, &d);
    for (int s = 1; s >= -1; s -= 2)
    {
        // Distance from the circle's centre to the wanted one, for contact from outside and then
        // from inside.
        const float rho = std::fabs(radius + static_cast<float>(s) * k.r);
        for (int t = 1; t >= -1; t -= 2)
        {
            // Near zero the triangle collapses and the division below would be meaningless.
            if (!(d * rho > 0.001f))
                continue;
            // Triangle of sides d, rho and radius, the point being one radius from the wanted
            // centre. For a circle of radius 3, a radius of 2 and d = 5, rho = 5 gives 0.92 and
            // two centres, while rho = 1 gives 2.2 and none.
            const float q = ((d * d + rho * rho - radius * radius) / 2.0f) / (d * rho);
            if (std::fabs(q) > 1.0f)
                continue;
            const float u = phi + static_cast<float>(t) * AcosDeg(q);
            out.AddCircle(k.x + rho * CosDegF(u), k.y + rho * SinDegF(u), radius);
        }
    }
    return 1;
}

int32_t CalcCrclTgDrt2Crcls(CEG* engine, const CBdd* segment, const CBdd* circle1, const CBdd* circle2,
                            CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || !IsSegment(segment) || !IsArc(circle1) || !IsArc(circle2))
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    Circle a = CircleOf(circle1);
    Circle b = CircleOf(circle2);
    // Only the smaller circle shrinks to a point, so b must be that one.
    if (a.r < b.r)
        std::swap(a, b);
    const float angle = segment->GetAngle();
    const float sx = segment->GetX();
    const float sy = segment->GetY();
    const float nx = -SinDegF(angle);
    const float ny = CosDegF(angle);
    for (int s1 = -1; s1 <= 1; s1 += 2)
    {
        // Changing the large circle by b.r keeps tangency when the wanted circle is made to pass
        // through the centre of b.
        const Circle shrunk = {a.x, a.y, a.r + static_cast<float>(s1) * b.r};
        const Inversion inversion = KeepingInPlace(b.x, b.y, shrunk);
        for (int s2 = -1; s2 <= 1; s2 += 2)
        {
            // The line moved by the small circle's radius, towards one side or the other.
            const float shift = static_cast<float>(s2) * b.r;
            PoleCircle lineImage;
            // The moved line passes through the pole, so it has no circle for image.
            if (!inversion.ImageOfLine(sx + shift * nx, sy + shift * ny, angle, &lineImage))
                continue;
            const Circle image = {lineImage.x, lineImage.y, std::fabs(lineImage.m)};
            CommonTangents(shrunk, image, [&](float theta, float tx, float ty, int) {
                PoleCircle c;
                if (!inversion.ImageOfLine(tx, ty, theta, &c))
                    return;
                // Measured from the real line, not the moved one, which makes contact with it
                // exact. The moved line is |m| from the centre, so this value differs from |m| by
                // b.r, and contact with b follows.
                const float rho = std::fabs(SignedDistance(c.x, c.y, sx, sy, angle));
                // Contact with the large circle is the one that some choices of signs miss, hence
                // this test.
                if (Touches(a, c.x, c.y, rho))
                    out.AddCircle(c.x, c.y, rho);
            });
        }
    }
    return 1;
}

int32_t CalcCrclTgDrtCrclPt(CEG* engine, float x, float y, const CBdd* segment, const CBdd* circle,
                            CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || !IsSegment(segment) || !IsArc(circle))
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    const Circle k = CircleOf(circle);
    const Inversion inversion = KeepingInPlace(x, y, k);
    const float angle = segment->GetAngle();
    const float h = SignedDistance(segment->GetX(), segment->GetY(), x, y, angle);
    // A point on the line gives its image no finite radius, so the search ends without candidates.
    if (!(std::fabs(h) > 1e-8f))
        return 1;
    // Same formula as ImageOfLine: the line becomes a circle through the point, and its common
    // tangents with the kept circle lead back to the results.
    const float m1 = (inversion.k / 2.0f) / h;
    const Circle image = {x - m1 * SinDegF(angle), y + m1 * CosDegF(angle), std::fabs(m1)};
    CommonTangents(k, image, [&](float theta, float tx, float ty, int t) {
        const float hp = SignedDistance(tx, ty, x, y, theta);
        if (!(std::fabs(hp) > 1e-8f))
            return;
        PoleCircle c;
        if (!inversion.ImageOfLine(tx, ty, theta, &c))
            return;
        if (std::fabs(k.r - static_cast<float>(t) * std::fabs(c.m)) > 1e-8f)
            out.AddCircle(c.x, c.y, std::fabs(c.m));
    });
    return 1;
}

int32_t CalcCrclTgDrtCrclRay(CEG* engine, const CBdd* segment, const CBdd* circle, float radius, CSuperBase* candidates,
                             int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || !IsSegment(segment) || !IsArc(circle))
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    const Circle k = CircleOf(circle);
    // Direction of the line's normal: adding 450 is a quarter turn plus a full one, which the
    // normalization removes.
    float nu = NormalizeAngle180(segment->GetAngle() + 450.0f);
    float h = (segment->GetX() - k.x) * CosDegF(nu) + (segment->GetY() - k.y) * SinDegF(nu);
    // Turning the normal round makes it point from the circle towards the line, so h is a plain
    // distance.
    if (h < 0.0f)
    {
        nu += 180.0f;
        h = -h;
    }
    for (int s1 = -1; s1 <= 1; s1 += 2)
    {
        for (int s2 = -1; s2 <= 1; s2 += 2)
        {
            const float rho = k.r + static_cast<float>(s2) * radius;
            if (rho == 0.0f)
                return 0;
            // The centre lies at h - radius or h + radius along the normal and at rho from the
            // circle's centre. With h = 6, a circle of radius 3 and a radius of 2, (6 - 2) / 5 =
            // 0.8: the centre is 4 along the normal and 3 to either side.
            const float q = (h + static_cast<float>(s1) * radius) / rho;
            if (!(std::fabs(q) > 0.0f) || std::fabs(q) > 1.0f)
                continue;
            const float spread = AcosDeg(q);
            for (int s3 = -1; s3 <= 1; s3 += 2)
            {
                const float u = nu + static_cast<float>(s3) * spread;
                out.AddCircle(k.x + rho * CosDegF(u), k.y + rho * SinDegF(u), radius);
            }
        }
    }
    return 1;
}

int32_t CalcCrclTgDrtCrclCentreDrt(CEG* engine, const CBdd* segment1, const CBdd* circle, const CBdd* segment2,
                                   CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || !IsSegment(segment1) || !IsArc(circle) || !IsSegment(segment2))
        return 0;
    float ix = 0.0f;
    float iy = 0.0f;
    // The two lines must cross, because the centres are measured along segment2 from that point.
    if (IntersectOffsetLines(segment1, segment2, 0.0f, 0.0f, &ix, &iy) == 0)
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    const Circle k = CircleOf(circle);
    float phi = 0.0f;
    float d = 0.0f;
    GetSegmentAngleLength(ix, iy, k.x, k.y, &phi, &d);
    const float a1 = segment1->GetAngle();
    const float a2 = segment2->GetAngle();
    // The angle between the two lines turns a distance t along segment2 into the radius |t sin
    // delta|.
    CentresOnDirection(out, ix, iy, phi, d, k, a2, a2 - a1);
    // The opposite direction with the same sine swaps contact from inside and from outside, so the
    // two calls together cover both.
    CentresOnDirection(out, ix, iy, phi, d, k, a2 + 180.0f, 180.0f - (a2 - a1));
    return 1;
}

int32_t CalcCrclTg2DrtsCrcl(CEG* engine, const CBdd* segment1, const CBdd* segment2, const CBdd* circle,
                            CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType)
{
    if (engine == nullptr || candidates == nullptr || !IsSegment(segment1) || !IsSegment(segment2) || !IsArc(circle))
        return 0;
    const float a1 = segment1->GetAngle();
    const float a2 = segment2->GetAngle();
    float ix = 0.0f;
    float iy = 0.0f;
    // Parallel lines have no crossing point to start from, and the call fails.
    if (!ConstructionKernels::CrossNormalLines(segment1->GetX(), segment1->GetY(), a1, segment2->GetX(),
                                               segment2->GetY(), a2, &ix, &iy))
        return 0;
    const Candidates out(engine, candidates, layer, group, lineType);
    const Circle k = CircleOf(circle);
    float phi = 0.0f;
    float d = 0.0f;
    GetSegmentAngleLength(ix, iy, k.x, k.y, &phi, &d);
    // Angle from either line to the first bisector; the other bisector makes 90 - half with them,
    // up to sign.
    const float half = (a2 - a1) / 2.0f;
    for (int i = 0; i < 4; ++i)
    {
        // The centres lie on the two bisectors, each taken in both directions so that contact from
        // inside and from outside are both found. Lines at 0 and 60 degrees give 30, 120, 210 and
        // 300, with delta 30, 60, 30 and 60.
        const float beta = (a1 + a2) / 2.0f + 90.0f * static_cast<float>(i);
        CentresOnDirection(out, ix, iy, phi, d, k, beta, i % 2 == 0 ? half : 90.0f - half);
    }
    return 1;
}
