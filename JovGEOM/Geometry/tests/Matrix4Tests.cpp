/*
 * Checks the 4x4 transforms, the change of frame, the intersection of lines in space and the
 * labels of the geometry classes, using inputs whose images can be worked out by hand. The matrix
 * builders fill a matrix together with its inverse, and several tests send a point through one and
 * back through the other. Where a builder can refuse its input, it returns 1 on success and 0 for
 * a direction that is too short. ExpectPoint and ExpectIdentity carry the shared tolerance.
 */
#include <Geometry/CChgRepere.h>
#include <Geometry/CMat.h>
#include <Geometry/CPT.h>
#include <Geometry/CVect.h>
#include <Geometry/Matrix4.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
const double Pi = 3.14159265358979323846;

// A tolerance of 0 demands exact values; the tests use it to show that a refused call left its
// argument alone.
void ExpectPoint(const double v[3], double x, double y, double z, double tol = 1e-12)
{
    EXPECT_NEAR(v[0], x, tol);
    EXPECT_NEAR(v[1], y, tol);
    EXPECT_NEAR(v[2], z, tol);
}

void ExpectIdentity(const double m[16])
{
    // The diagonal of the flat array sits at 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], i % 5 == 0 ? 1.0 : 0.0, 1e-12) << "element " << i;
}

TEST(Matrix4, AxisRotationsTurnCounterClockwise)
{
    double m[16], inv[16];
    Mat4RotationZ(Pi / 2, m, inv);
    double p[3] = {1, 0, 0};
    Mat4TransformPoint(m, p);
    ExpectPoint(p, 0, 1, 0);
    // Points are transformed in place, so p now holds (0, 1, 0) and the inverse has to bring it
    // back to the start.
    Mat4TransformPoint(inv, p);
    ExpectPoint(p, 1, 0, 0);

    Mat4RotationX(Pi / 2, m, inv);
    double q[3] = {0, 1, 0};
    Mat4TransformPoint(m, q);
    ExpectPoint(q, 0, 0, 1);

    // Counter-clockwise about Y takes Z to X, the cyclic order of a right-handed frame.
    Mat4RotationY(Pi / 2, m, inv);
    double r[3] = {0, 0, 1};
    Mat4TransformPoint(m, r);
    ExpectPoint(r, 1, 0, 0);

    double product[16];
    Mat4Multiply(m, inv, product);
    ExpectIdentity(product);
}

TEST(Matrix4, ProductsApplyInTheirOrder)
{
    double t[16], tInv[16], r[16], rInv[16];
    const double d[3] = {10, 0, 0};
    Mat4Translation(d, t, tInv);
    Mat4RotationZ(Pi / 2, r, rInv);

    // Mat4Multiply(A, B) applies B first: rotate (1,0,0) to (0,1,0), then translate.
    double rt[16];
    Mat4Multiply(t, r, rt);
    double p[3] = {1, 0, 0};
    Mat4TransformPoint(rt, p);
    ExpectPoint(p, 10, 1, 0);

    // The product replaces the second argument, so a copy is passed and r stays available for the
    // checks below. The point goes from (1, 0, 0) to (11, 0, 0) and then turns to (0, 11, 0).
    double pre[16];
    std::copy(r, r + 16, pre);
    Mat4PreMultiply(t, pre); // translate, then rotate
    double q[3] = {1, 0, 0};
    Mat4TransformPoint(pre, q);
    ExpectPoint(q, 0, 11, 0);

    double post[16];
    std::copy(r, r + 16, post);
    Mat4PostMultiply(t, post); // rotate, then translate
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(post[i], rt[i]);

    // Directions ignore the translation.
    double v[3] = {1, 0, 0};
    Mat4TransformVector(rt, v);
    ExpectPoint(v, 0, 1, 0);

    // The result may be one of the operands.
    Mat4Multiply(t, r, r);
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(r[i], rt[i]);

    // The translation is the difference (3, 2, 1); t and tInv are overwritten here.
    const double from[3] = {1, 2, 3}, to[3] = {4, 4, 4};
    Mat4TranslationBetween(from, to, t, tInv);
    double w[3] = {1, 2, 3};
    Mat4TransformPoint(t, w);
    ExpectPoint(w, 4, 4, 4);
    Mat4TransformPoint(tInv, w);
    ExpectPoint(w, 1, 2, 3);
}

TEST(Matrix4, VectorProducts)
{
    const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, twoX[3] = {2, 0, 0};
    double n[3];
    double length = 0;
    EXPECT_EQ(DotProduct3(x, twoX), 2.0);
    // The return value tells whether the product is usable: 1 for independent vectors, 0 for
    // parallel ones.
    EXPECT_EQ(CrossProduct3(x, y, n), 1);
    ExpectPoint(n, 0, 0, 1);
    EXPECT_EQ(CrossProduct3(x, twoX, n), 0);
    EXPECT_EQ(NormalizedCross3(x, twoX, n, length), 0);
    const double a[3] = {3, 0, 0}, b[3] = {0, 2, 0};
    EXPECT_EQ(NormalizedCross3(a, b, n, length), 1);
    // The length is that of the product before it was normalized, 3 x 2 = 6. Swapping the
    // operands, as the next call does, flips the normal but not the length.
    EXPECT_EQ(length, 6.0);
    ExpectPoint(n, 0, 0, 1);
    EXPECT_EQ(PlanarNormal(b, a, n, length), 1);
    ExpectPoint(n, 0, 0, -1);
    EXPECT_EQ(length, 6.0);

    // Neither a sine nor a cosine can be 5, so an output that was not written fails. From +X to -Y
    // is a quarter turn clockwise, hence a sine of -1.
    double s = 5, c = 5;
    const double down[3] = {0, -1, 0};
    PlanarAngleSinCos(x, down, s, c);
    EXPECT_DOUBLE_EQ(s, -1.0);
    EXPECT_DOUBLE_EQ(c, 0.0);
    const double zero[3] = {0, 0, 0};
    PlanarAngleSinCos(x, twoX, s, c);
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(c, 1.0);
    // A null vector has no direction; the result is then that of a zero angle, as for parallel
    // vectors.
    PlanarAngleSinCos(zero, y, s, c);
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(c, 1.0);
}

TEST(Matrix4, AlignToZ)
{
    double m[16], inv[16];
    // The direction is normalized in place: after the call d holds (0, 0, 1), not the 5 it came
    // with.
    double d[3] = {0, 0, 5};
    EXPECT_EQ(Mat4AlignToZ(d, m, inv), 1);
    ExpectIdentity(m);
    ExpectPoint(d, 0, 0, 1);

    double alongX[3] = {1, 0, 0};
    EXPECT_EQ(Mat4AlignToZ(alongX, m, inv), 1);
    double v[3] = {1, 0, 0};
    Mat4TransformVector(m, v);
    ExpectPoint(v, 0, 0, 1);
    EXPECT_NEAR(m[5], 1.0, 1e-12); // a rotation about Y alone

    double slanted[3] = {1, -2, 3};
    EXPECT_EQ(Mat4AlignToZ(slanted, m, inv), 1);
    // A fresh copy, because the call has normalized slanted. A rotation keeps lengths, so the
    // image on Z is the square root of 1 + 4 + 9.
    double w[3] = {1, -2, 3};
    Mat4TransformVector(m, w);
    ExpectPoint(w, 0, 0, std::sqrt(14.0));
    Mat4TransformVector(inv, w);
    ExpectPoint(w, 1, -2, 3);

    // The length is about 0.017, too short for a direction. The call returns 0 and must not
    // normalize the argument.
    double tiny[3] = {0.01, 0.01, 0.01};
    EXPECT_EQ(Mat4AlignToZ(tiny, m, inv), 0);
    ExpectPoint(tiny, 0.01, 0.01, 0.01, 0);
}

TEST(Matrix4, RotationAboutAnAxis)
{
    double m[16], inv[16];
    const double point[3] = {1, 1, 0};
    double axis[3] = {0, 0, 1};
    ASSERT_EQ(Mat4RotationAboutAxis(point, axis, Pi, m, inv), 1);
    // Relative to the axis at (1, 1) the point is (1, 0); half a turn makes that (-1, 0), which is
    // (0, 1) in the plane.
    double p[3] = {2, 1, 0};
    Mat4TransformPoint(m, p);
    ExpectPoint(p, 0, 1, 0);
    Mat4TransformPoint(inv, p);
    ExpectPoint(p, 2, 1, 0);

    // A quarter turn about the vertical through (1, 1) seen from above.
    double up[3] = {0, 0, 3};
    ASSERT_EQ(Mat4RotationAboutAxis(point, up, Pi / 2, m, inv), 1);
    double q[3] = {2, 1, 7};
    Mat4TransformPoint(m, q);
    ExpectPoint(q, 1, 2, 7);

    double none[3] = {0, 0, 0.01};
    EXPECT_EQ(Mat4RotationAboutAxis(point, none, Pi, m, inv), 0);
}

TEST(Matrix4, RotationBetweenDirectionsAboutAnAxis)
{
    double m[16], inv[16];
    const double point[3] = {5, 0, 0};
    double axis[3] = {0, 0, 1};
    double from[3] = {1, 0, 0}, to[3] = {0, 1, 0};
    ASSERT_EQ(Mat4RotationBetweenAboutAxis(point, axis, from, to, m, inv), 1);
    // From the axis point (5, 0, 0) this is (1, 0, 2). The quarter turn from X to Y gives (0, 1,
    // 2), and adding the axis point back gives (5, 1, 2).
    double p[3] = {6, 0, 2};
    Mat4TransformPoint(m, p);
    ExpectPoint(p, 5, 1, 2);
}

TEST(Matrix4, TurnIntoYZPlane)
{
    double m[16], inv[16];
    // The turn is about Y, so y keeps its 1 while x and z merge into the square root of 9 + 16,
    // which is 5.
    const double v[3] = {3, 1, 4};
    ASSERT_EQ(Mat4TurnIntoYZPlane(v, m, inv), 1);
    double w[3] = {3, 1, 4};
    Mat4TransformVector(m, w);
    ExpectPoint(w, 0, 1, 5);
    Mat4TransformVector(inv, w);
    ExpectPoint(w, 3, 1, 4);

    // Already in the plane on the Y axis: the identity, not a division by zero.
    const double onY[3] = {0, 2, 0};
    ASSERT_EQ(Mat4TurnIntoYZPlane(onY, m, inv), 1);
    ExpectIdentity(m);

    // This vector lies in the plane too, but on the negative side. It is turned by half a turn
    // onto +Z, which makes the z element -1.
    const double downZ[3] = {0, 0, -2};
    ASSERT_EQ(Mat4TurnIntoYZPlane(downZ, m, inv), 1);
    EXPECT_EQ(m[10], -1.0);
    const double zero[3] = {0, 0, 0};
    EXPECT_EQ(Mat4TurnIntoYZPlane(zero, m, inv), 0);
}

TEST(CChgRepere, ConvertsBetweenFrames)
{
    const double origin[3] = {1, 2, 3};
    const double u[3] = {1, 0, 0}, v[3] = {0, 1, 0}, w[3] = {0, 0, 1};
    const CChgRepere frame(origin, u, v, w);
    // A frame built without a label returns a null pointer, unlike a CPT whose label was set to
    // null, which returns an empty string.
    EXPECT_EQ(frame.GetLabel(), nullptr);
    double local[3];
    // Local coordinates count from the origin (1, 2, 3), so this point becomes (2, 3, 4).
    const double world[3] = {3, 5, 7};
    ASSERT_EQ(frame.ToLocal(world, local), 1);
    ExpectPoint(local, 2, 3, 4);

    // Oblique axes: the two conversions undo each other.
    const double a[3] = {2, 0, 0}, b[3] = {1, 1, 0}, c[3] = {0, 1, 3};
    const CChgRepere oblique(origin, a, b, c, "oblique");
    EXPECT_STREQ(oblique.GetLabel(), "oblique");
    // The world point is the origin plus 0.5 a - 2 b + 1.5 c, which comes to (0, 1.5, 7.5).
    const double l[3] = {0.5, -2, 1.5};
    double out[3], back[3];
    ASSERT_EQ(oblique.ToWorld(l, out), 1);
    ExpectPoint(out, 1 + 1 - 2, 2 - 2 + 1.5, 3 + 4.5);
    ASSERT_EQ(oblique.ToLocal(out, back), 1);
    ExpectPoint(back, 0.5, -2, 1.5);
}

TEST(CChgRepere, DegenerateFramesConvertNothing)
{
    const double origin[3] = {0, 0, 0};
    const double u[3] = {1, 0, 0}, v[3] = {0, 1, 0}, coplanar[3] = {1, 1, 0}, twoU[3] = {2, 0, 0};
    // The nines are compared exactly after each refused conversion, which proves that nothing was
    // written.
    double out[3] = {9, 9, 9};
    const double in[3] = {1, 1, 1};
    // Both third axes lie in the plane of u and v, one as their sum and one along u, so the three
    // span no volume and the frame has no inverse.
    for (const double* w : {coplanar, twoU})
    {
        const CChgRepere frame(origin, u, v, w);
        EXPECT_EQ(frame.ToLocal(in, out), 0);
        EXPECT_EQ(frame.ToWorld(in, out), 0);
        ExpectPoint(out, 9, 9, 9, 0);
    }
}

TEST(IntersectLines3, ParameterIntersectionAndStatus)
{
    const double origin[3] = {0, 0, 0}, xAxis[3] = {1, 0, 0};
    // The second line is vertical at x = 5 and starts below the X axis, so the lines meet at (5,
    // 0, 0).
    const double p2[3] = {5, -1, 0}, up[3] = {0, 1, 0};
    double at[3];
    double t = 0;
    int32_t status = -1;
    ASSERT_EQ(IntersectLines3(origin, xAxis, p2, up, at, t, status), 1);
    EXPECT_EQ(status, IntersectLinesMeet);
    EXPECT_NEAR(t, 5.0, 1e-12);
    ExpectPoint(at, 5, 0, 0);

    // The parameter counts in lengths of the first direction.
    const double twoX[3] = {2, 0, 0};
    ASSERT_EQ(IntersectLines3(origin, twoX, p2, up, at, t, status), 1);
    // The same meeting point at x = 5 is now 5 / 2 = 2.5 direction lengths away.
    EXPECT_NEAR(t, 2.5, 1e-12);

    EXPECT_EQ(IntersectLines3(origin, xAxis, p2, twoX, at, t, status), 0);
    EXPECT_EQ(status, IntersectLinesParallel);

    // Not parallel to the X axis, but 20000 away from it at the closest; the status keeps this
    // case apart from parallel lines.
    const double far[3] = {0, 0, 20000};
    EXPECT_EQ(IntersectLines3(origin, xAxis, far, up, at, t, status), 0);
    EXPECT_EQ(status, IntersectLinesApart);

    // Directions so short that their frame cannot be inverted.
    const double shortX[3] = {1e-4, 0, 0}, shortY[3] = {0, 1e-4, 0};
    EXPECT_EQ(IntersectLines3(origin, shortX, p2, shortY, at, t, status), 0);
    // The directions are perpendicular, yet the status is the one for parallel lines, so callers
    // cannot take it as proof of parallelism.
    EXPECT_EQ(status, IntersectLinesParallel);
}

TEST(Labels, AreBoundedTo79Bytes)
{
    const std::string longText(120, 'a');
    CPT p(1, 2, 3, longText.c_str());
    EXPECT_EQ(std::string(p.GetLabel()), std::string(79, 'a'));
    // A cut never splits a multi-byte character.
    const std::string accented = std::string(78, 'x') + u8"é" + "tail";
    // The accented letter takes bytes 79 and 80 in UTF-8, so the limit falls inside it. The whole
    // letter is dropped and 78 bytes remain.
    p.SetLabel(accented.c_str());
    EXPECT_EQ(std::string(p.GetLabel()), std::string(78, 'x'));
    p.SetLabel(nullptr);
    EXPECT_STREQ(p.GetLabel(), "");
    const CMat m(longText.c_str());
    EXPECT_EQ(std::string(m.GetLabel()).size(), 79u);
}

TEST(Labels, AssignmentKeepsTheOwnLabel)
{
    CPT a(1, 2, 3, "a");
    const CPT b(4, 5, 6, "b");
    // Copies the coordinates but not the label, so an object keeps its name when it receives a new
    // value.
    a = b;
    EXPECT_EQ(a.GetX(), 4.0f);
    EXPECT_EQ(a.GetZ(), 6.0f);
    EXPECT_STREQ(a.GetLabel(), "a");

    // The vector keeps its own label while its two points take over the labels of the source.
    // Plain CPT assignment would have kept the old point labels.
    CVect v("mine");
    const CVect other(CPT(0, 0, 0, "o"), CPT(1, 1, 1, "e"), "theirs");
    v = other;
    EXPECT_STREQ(v.GetLabel(), "mine");
    EXPECT_STREQ(v.GetOrigin().GetLabel(), "o");
    EXPECT_STREQ(v.GetEnd().GetLabel(), "e");
    EXPECT_EQ(v.GetEnd().GetY(), 1.0f);

    const double values[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    CMat m("left");
    // The right side is a temporary that ends with this statement; the values must have reached m
    // and its label must still be its own.
    m = CMat(values, "right");
    EXPECT_STREQ(m.GetLabel(), "left");
    EXPECT_EQ(m.GetValues()[4], 5.0);
}
} // namespace
