#include <JovBasics/TransformationHelpers.h>
#include <JovBasics/t_2d_3d.h>
#include <JovBasics/t_3d_2d.h>

#include <TestSupport/RotationFixture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using JovBasics::TransformationHelpers;

namespace
{
void ExpectPoint(const Point_3& p, double x, double y, double z, double tol = 1e-12)
{
    EXPECT_NEAR(p.x(), x, tol);
    EXPECT_NEAR(p.y(), y, tol);
    EXPECT_NEAR(p.z(), z, tol);
}

Aff_transformation_3 FromAngles(double a1, double a2, double a3, const Point_3& p = CGAL::ORIGIN)
{
    return TransformationHelpers::EulerAnglesToTransformation(p, Vector_3(a1, a2, a3));
}
} // namespace

TEST(TransformationHelpers, RotationsTranslationsAndTheirOrder)
{
    ExpectPoint(TransformationHelpers::ComputeAngleAxisRotationDeg(90, Vector_3(0, 0, 1), Point_3(1, 0, 0))
                    .transform(Point_3(2, 0, 0)),
                1, 1, 0);
    ExpectPoint(FromAngles(0, 0, 90, Point_3(1, 2, 3)).transform(Point_3(1, 0, 0)), 1, 3, 3);
    // z first, then x.
    ExpectPoint(FromAngles(90, 0, 90).transform(Point_3(1, 0, 0)), 0, 0, 1);
    ExpectPoint(TransformationHelpers::EulerAnglesToTransformationOffset(Point_3(1, 0, 0), Vector_3(0, 0, 90))
                    .transform(CGAL::ORIGIN),
                0, -1, 0);
    // Offset form: translate, then turn back by z, y, x.
    const Aff_transformation_3 offset =
        TransformationHelpers::EulerAnglesToTransformationOffset(Point_3(1, 2, 3), Vector_3(10, 20, 30));
    const auto turn = [](double deg, const Vector_3& axis) {
        return TransformationHelpers::ComputeAngleAxisRotationDeg(deg, axis, CGAL::ORIGIN);
    };
    const Aff_transformation_3 expected = turn(-10, Vector_3(1, 0, 0)) * turn(-20, Vector_3(0, 1, 0)) *
                                          turn(-30, Vector_3(0, 0, 1)) *
                                          Aff_transformation_3(CGAL::TRANSLATION, Vector_3(1, 2, 3));
    EXPECT_LT(RotationFixture::MaxDifference(offset, expected), 1e-12);
}

TEST(TransformationHelpers, EulerTransformationsMatchTheFixture)
{
    const auto rows = RotationFixture::Load(JOV_SOURCE_DIR "/JovBasics/tests/data/rotations.csv");
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows)
    {
        const Aff_transformation_3 t = FromAngles(row.euler[0], row.euler[1], row.euler[2], Point_3(4, 5, 6));
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(t.cartesian(i, j), row.m[3 * i + j], 1e-12);
        Point_3 position;
        Vector_3 angles;
        TransformationHelpers::TransformationToEulerAngles(t, position, angles);
        EXPECT_EQ(position, Point_3(4, 5, 6));
        EXPECT_NEAR(angles.x(), row.euler[0], 1e-9);
        EXPECT_NEAR(angles.y(), row.euler[1], 1e-9);
        EXPECT_NEAR(angles.z(), row.euler[2], 1e-9);
    }
}

TEST(TransformationHelpers, EulerRoundTripOnRandomAnglesIncludingGimbalLock)
{
    RotationFixture::RandomEulerAngles random(11);
    int locked = 0;
    for (int i = 0; i < 10000; ++i)
    {
        const RotationFixture::EulerSample e = random.Next();
        const Point_3 p(random.Angle(), random.Angle(), random.Angle());
        const Aff_transformation_3 t = FromAngles(e.a, e.b, e.c, p);
        Point_3 position;
        Vector_3 angles;
        TransformationHelpers::TransformationToEulerAngles(t, position, angles);
        ASSERT_EQ(position, p);
        ASSERT_LT(RotationFixture::MaxDifference(FromAngles(angles.x(), angles.y(), angles.z(), position), t), 1e-8)
            << angles.x() << " " << angles.y() << " " << angles.z();
        if (e.locked)
        {
            ++locked;
            EXPECT_EQ(angles.x(), 0.0);
            EXPECT_EQ(angles.y(), e.b);
        }
    }
    EXPECT_GT(locked, 1000);
    Point_3 position;
    Vector_3 angles;
    TransformationHelpers::TransformationToEulerAngles(FromAngles(0, 0, 30, Point_3(1, 2, 3)), position, angles);
    EXPECT_EQ(position, Point_3(1, 2, 3));
    EXPECT_NEAR(angles.x(), 0, 1e-12);
    EXPECT_NEAR(angles.y(), 0, 1e-12);
    EXPECT_NEAR(angles.z(), 30, 1e-12);
}

TEST(TransformationHelpers, IncrementGlobalRotation)
{
    struct Case
    {
        double rx, ry, rz, dx, dy, dz;
        double ex, ey, ez;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 90, 0, 0, 90},
        {10, 20, 30, 0, 0, 0, 10, 20, 30}, // no increment leaves the angles as they are
        {10, 120, 30, 0, 0, 0, 10, 120, 30}, {100, -30, 200, 0, 0, 0, 100, -30, 200},
    };
    for (const Case& c : cases)
    {
        double rx = c.rx, ry = c.ry, rz = c.rz;
        TransformationHelpers::IncrementGlobalRotation(rx, ry, rz, c.dx, c.dy, c.dz);
        EXPECT_NEAR(rx, c.ex, 1e-9);
        EXPECT_NEAR(ry, c.ey, 1e-9);
        EXPECT_NEAR(rz, c.ez, 1e-9);
    }
    double rx = 0, ry = 0, rz = 0;
    TransformationHelpers::IncrementGlobalRotation(rx, ry, rz, 0, 90, 0);
    EXPECT_EQ(ry, 91.0);

    // The increment turns about the solid's own axis: R becomes R * G, read back in the same
    // convention (away from the one-degree band around +-90).
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> angle(-170.0, 170.0);
    std::uniform_real_distribution<double> step(-15.0, 15.0);
    for (int i = 0; i < 1000; ++i)
    {
        double a = angle(rng), b = angle(rng) / 2.0, c = angle(rng);
        const double d = step(rng);
        const int axis = i % 3;
        const Aff_transformation_3 before = FromAngles(a, b, c);
        TransformationHelpers::IncrementGlobalRotation(a, b, c, axis == 0 ? d : 0, axis == 1 ? d : 0,
                                                       axis == 2 ? d : 0);
        if (std::fabs(std::fabs(b) - 91.0) < 1e-12)
            continue;
        const Vector_3 unit = axis == 0 ? Vector_3(1, 0, 0) : (axis == 1 ? Vector_3(0, 1, 0) : Vector_3(0, 0, 1));
        const Aff_transformation_3 g = TransformationHelpers::ComputeAngleAxisRotationDeg(d, unit, CGAL::ORIGIN);
        ASSERT_LT(RotationFixture::MaxDifference(FromAngles(a, b, c), before * g), 1e-9) << i;
    }
}

TEST(TransformationHelpers, ColumnMajorArrays)
{
    double gl[16];
    TransformationHelpers::ComputeGLMatrix(Aff_transformation_3(CGAL::TRANSLATION, Vector_3(1, 2, 3)), gl);
    const double expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(gl[k], expected[k]) << k;
    float asFloats[16];
    for (int k = 0; k < 16; ++k)
        asFloats[k] = static_cast<float>(gl[k]);
    asFloats[3] = asFloats[7] = asFloats[11] = 99.0f; // ignored
    ExpectPoint(TransformationHelpers::GetTransformationFromArray(asFloats).transform(Point_3(1, 1, 1)), 2, 3, 4);

    const Aff_transformation_3 t = FromAngles(10, 20, 30, Point_3(4, 5, 6));
    TransformationHelpers::ComputeGLMatrix(t, gl);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(gl[4 * k + r], t.cartesian(r, k));
    for (int k = 0; k < 16; ++k)
        asFloats[k] = static_cast<float>(gl[k]);
    EXPECT_LT(RotationFixture::MaxDifference(TransformationHelpers::GetTransformationFromArray(asFloats), t), 1e-6);
}

TEST(TransformationHelpers, ShadowProjectionFlattensAlongTheLight)
{
    float out[4][4];
    TransformationHelpers::ComputeShadowProjectionMatrix(Vector_3(0, 0, 1), 0.0, Vector_3(0, 0, 1), out);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out[j][i], (i == j && i != 2) ? 1.0f : 0.0f) << j << " " << i;

    // A general plane and light: every point lands on the plane, moved along the light.
    const Vector_3 normal(0.0, 0.6, 0.8);
    const double offset = 2.0;
    const Vector_3 light(1.0, 2.0, 3.0);
    TransformationHelpers::ComputeShadowProjectionMatrix(normal, offset, light, out);
    const double points[3][3] = {{0, 0, 0}, {5, -1, 2}, {-3, 4, 10}};
    for (const auto& p : points)
    {
        double h[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                h[i] += out[j][i] * (j < 3 ? p[j] : 1.0);
        const Vector_3 q(h[0] / h[3], h[1] / h[3], h[2] / h[3]);
        EXPECT_NEAR(q * normal, offset, 1e-4);
        const Vector_3 moved = q - Vector_3(p[0], p[1], p[2]);
        EXPECT_NEAR(CGAL::cross_product(moved, light).squared_length(), 0.0, 1e-6);
    }
}

TEST(TransformationHelpers, SegmentsIntoTheLocalPlane)
{
    std::vector<Segment_2> out{Segment_2(Point_2(9, 9), Point_2(8, 8))};
    TransformationHelpers::transformSetOfSegments({Segment_3(Point_3(0, 0, 5), Point_3(1, 0, 5))},
                                                  Aff_transformation_3(CGAL::TRANSLATION, Vector_3(0, 0, 5)), out);
    ASSERT_EQ(out.size(), 2u); // appended, not cleared
    EXPECT_EQ(out[1], Segment_2(Point_2(0, 0), Point_2(1, 0)));
    // A plane turned about x: its local y runs along world z.
    out.clear();
    TransformationHelpers::transformSetOfSegments({Segment_3(Point_3(1, 0, 0), Point_3(1, 0, 2))}, FromAngles(90, 0, 0),
                                                  out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].target().x(), 1.0, 1e-12);
    EXPECT_NEAR(out[0].target().y(), 2.0, 1e-12);
}

TEST(TransformationHelpers, FromToTurnsTheFirstDirectionOntoTheSecond)
{
    const Vector_3 pairs[][2] = {
        {Vector_3(1, 0, 0), Vector_3(2, 0, 0)},     {Vector_3(1, 0, 0), Vector_3(0, 1, 0)},
        {Vector_3(1, 0, 0), Vector_3(-3, 0, 0)},    {Vector_3(0, 0, 2), Vector_3(0, 0, -1)},
        {Vector_3(1, 2, 3), Vector_3(-2, -4, -6)},  {Vector_3(1, 2, 3), Vector_3(-4, 0.5, 7)},
        {Vector_3(1, 0, 0), Vector_3(-1, 1e-9, 0)},
    };
    for (const auto& p : pairs)
    {
        const Aff_transformation_3 t = TransformationHelpers::FromTo(p[0], p[1]);
        const Vector_3 u = p[0] / std::sqrt(p[0].squared_length());
        const Vector_3 v = p[1] / std::sqrt(p[1].squared_length());
        const Vector_3 turned = t.transform(u);
        EXPECT_NEAR(turned.x(), v.x(), 1e-9);
        EXPECT_NEAR(turned.y(), v.y(), 1e-9);
        EXPECT_NEAR(turned.z(), v.z(), 1e-9);
        // A rotation: orthonormal with determinant 1, no translation.
        double m[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[i][j] = t.cartesian(i, j);
        const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        EXPECT_NEAR(det, 1.0, 1e-12);
        EXPECT_EQ(t.transform(CGAL::ORIGIN), CGAL::ORIGIN);
    }
    // Perpendicular directions turn by a quarter turn, the axis u x v untouched.
    const Aff_transformation_3 quarter = TransformationHelpers::FromTo(Vector_3(1, 0, 0), Vector_3(0, 1, 0));
    const Vector_3 z = quarter.transform(Vector_3(0, 0, 1));
    EXPECT_NEAR(z.z(), 1.0, 1e-15);
    const Aff_transformation_3 same = TransformationHelpers::FromTo(Vector_3(1, 0, 0), Vector_3(2, 0, 0));
    EXPECT_LT(RotationFixture::MaxDifference(same, Aff_transformation_3(CGAL::IDENTITY)), 1e-15);
    const Aff_transformation_3 zero = TransformationHelpers::FromTo(Vector_3(0, 0, 0), Vector_3(2, 0, 0));
    EXPECT_LT(RotationFixture::MaxDifference(zero, Aff_transformation_3(CGAL::IDENTITY)), 0.0 + 1e-300);
}

TEST(FlatAndSpace, Conversions)
{
    using JovBasics::t_2d_3d;
    using JovBasics::t_3d_2d;
    const Triangle_3 t = t_2d_3d::convert(Triangle_2(Point_2(0, 0), Point_2(1, 0), Point_2(0, 1)), 2.0);
    EXPECT_EQ(t.vertex(0), Point_3(0, 0, 2));
    EXPECT_EQ(t.vertex(1), Point_3(1, 0, 2));
    EXPECT_EQ(t.vertex(2), Point_3(0, 1, 2));
    EXPECT_EQ(t_2d_3d::convert(Triangle_2(Point_2(0, 0), Point_2(1, 0), Point_2(0, 1))).vertex(1), Point_3(1, 0, 0));
    EXPECT_EQ(t_2d_3d::convert(Point_2(1, 2)), Point_3(1, 2, 0));
    EXPECT_EQ(t_2d_3d::convert(Point_2(1, 2), -4.0), Point_3(1, 2, -4));
    EXPECT_EQ(t_2d_3d::convert(Vector_2(1, 2)), Vector_3(1, 2, 0));
    EXPECT_EQ(t_2d_3d::convert(Segment_2(Point_2(1, 2), Point_2(3, 4))), Segment_3(Point_3(1, 2, 0), Point_3(3, 4, 0)));
    EXPECT_EQ(t_3d_2d::convert(Point_3(1, 2, 3)), Point_2(1, 2));
    EXPECT_EQ(t_3d_2d::convert(Vector_3(1, 2, 3)), Vector_2(1, 2));
}
