/*
 * Tests the camera described by a width, a ground centre and a rotation: its eye and axes,
 * interpolation between two views, and the view matrix. The matrix is compared with reference rows
 * read from a CSV file, then its two float layouts are compared with the matrix itself. A width of
 * zero gets its own test, because there the matrix comes from a fallback that is logged.
 */
#include <JovFactory/JovLookPosition.h>
#include <JovBasics/AngleMath.h>

#include <TestSupport/CapturingAppender.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

using JovEntities::JovLookPosition;

namespace
{
const double PI = JovBasics::AngleMath::kPi;

// One view with its expected matrix, stored row by row.
struct LookRow
{
    JovLookPosition look;
    double values[16];
};

std::vector<LookRow> LoadLookPositions()
{
    std::vector<LookRow> rows;
    std::ifstream in(JOV_TEST_DATA_DIR "/look_positions.csv");
    std::string line;
    // The first line is a heading and is thrown away.
    std::getline(in, line);
    while (std::getline(in, line))
    {
        std::vector<double> v;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ','))
            v.push_back(std::stod(cell));
        // A row has 1 width, 2 centre, 4 rotation and 16 matrix values, 23 in all. Other rows are
        // skipped silently, so the caller checks the number of rows.
        if (v.size() != 23)
            continue;
        LookRow r;
        r.look.width = v[0];
        r.look.centre = Point_2(v[1], v[2]);
        // Column 3 is the scalar part and goes last in this constructor. The overload taking an
        // angle and an axis has the opposite order.
        r.look.rotation = _3dmath::unitquaternion(_3dmath::vector(v[4], v[5], v[6]), v[3]);
        for (int k = 0; k < 16; ++k)
            r.values[k] = v[7 + k];
        rows.push_back(r);
    }
    return rows;
}

bool AllFinite(const _3dmath::tmatrix& m)
{
    const double* p = m;
    for (int k = 0; k < 16; ++k)
        if (!std::isfinite(p[k]))
            return false;
    return true;
}
} // namespace

TEST(JovLookPosition, ViewDataOfTheDefaultAndOfAPlacedView)
{
    const JovLookPosition d;
    Vector_3 eye, direction, up;
    EXPECT_TRUE(d.GetViewData(eye, direction, up));
    EXPECT_EQ(eye, Vector_3(0, 0, 0));
    EXPECT_EQ(direction, Vector_3(0, 0, 1));
    EXPECT_EQ(up, Vector_3(0, 1, 0));
    _3dmath::vector e, f, u;
    EXPECT_TRUE(d.GetViewData(e, f, u));
    // The two overloads disagree in sign: the direction above points along +z, this one along -z,
    // while up is the same.
    EXPECT_TRUE(f == _3dmath::vector(0, 0, -1));
    EXPECT_TRUE(u == _3dmath::vector(0, 1, 0));

    JovLookPosition placed;
    placed.width = 2.0;
    placed.centre = Point_2(3, 5);
    placed.rotation = _3dmath::unitquaternion(PI / 2, _3dmath::X_AXIS);
    placed.GetViewData(eye, direction, up);
    // The centre's y changes sign on the way to the eye, the height follows from the width, and
    // the rotation does not move the eye.
    EXPECT_EQ(eye, Vector_3(3, -5, 8));
    // The rotated z and y axes.
    EXPECT_NEAR(direction.y(), -1.0, 1e-15);
    // A quarter turn about x takes z to -y and y to z.
    EXPECT_NEAR(up.z(), 1.0, 1e-15);
}

TEST(JovLookPosition, InterpolationIsLinearWithSlerpAndNotClamped)
{
    JovLookPosition a, b;
    a.width = 2;
    b.width = 4;
    a.centre = Point_2(0, 10);
    b.centre = Point_2(4, 20);
    a.rotation = _3dmath::unitquaternion(_3dmath::vector(0, 0, 0), 2.0); // normalised on the way
    b.rotation = _3dmath::unitquaternion(PI / 2, _3dmath::Z_AXIS);
    // Halfway gives width 3, centre (2,15) and, from no rotation to 90 degrees about z, a turn of
    // 45 degrees.
    const JovLookPosition mid = JovLookPosition::interpolate(a, b, 0.5);
    EXPECT_EQ(mid.width, 3.0);
    EXPECT_EQ(mid.centre, Point_2(2, 15));
    const _3dmath::unitquaternion expected(PI / 4, _3dmath::Z_AXIS);
    EXPECT_NEAR(mid.rotation.w(), expected.w(), 1e-12);
    EXPECT_NEAR(mid.rotation.z(), expected.z(), 1e-12);
    // At 2.0 the line is simply extended: 2 + 2 * (4 - 2) = 6 for the width, and likewise (8,30)
    // for the centre.
    const JovLookPosition beyond = JovLookPosition::interpolate(a, b, 2.0);
    EXPECT_EQ(beyond.width, 6.0);
    EXPECT_EQ(beyond.centre, Point_2(8, 30));
}

TEST(JovLookPosition, CameraMatrixAgainstTheNumpyLookAt)
{
    const auto rows = LoadLookPositions();
    // Also catches a missing file, which would otherwise leave the loop empty and the test
    // passing.
    ASSERT_EQ(rows.size(), 40u);
    for (const LookRow& row : rows)
    {
        const _3dmath::tmatrix m = row.look.GetMatrix();
        const double* p = m;
        // The tolerance is absolute for small entries and grows with large ones.
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(p[k], row.values[k], 1e-9 * (1.0 + std::fabs(row.values[k]))) << k;
        float m16[16], m12[12];
        row.look.GetMatrix16(m16);
        row.look.GetMatrix12(m12);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
            {
                // The float array is column by column, so row i, column j moves from 4 * i + j to
                // 4 * j + i.
                EXPECT_EQ(m16[4 * j + i], static_cast<float>(p[4 * i + j]));
                // The 12-value form keeps three entries per column and leaves out the last row.
                if (i < 3)
                {
                    EXPECT_EQ(m12[3 * j + i], m16[4 * j + i]);
                }
            }
    }
}

TEST(JovLookPosition, WidthZeroFallsBackToAFiniteCameraAndLogsIt)
{
    TestSupport::CapturingAppender log;
    JovLookPosition flat;
    flat.centre = Point_2(1, 2);
    const _3dmath::tmatrix m = flat.GetMatrix();
    EXPECT_TRUE(AllFinite(m));
    EXPECT_TRUE(log.Contains(nsCLog::WARNING, "JovEntities::JovLookPosition::GetMatrix", "fallback"));
    // The orientation is that of any positive width; only the distance differs.
    JovLookPosition unit(flat);
    // The fallback matches a width of 0.25 in each entry, the distance included.
    unit.width = 0.25;
    const double* a = m;
    const _3dmath::tmatrix reference = unit.GetMatrix();
    const double* b = reference;
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(a[k], b[k], 1e-12) << k;
    Vector_3 eye, direction, up;
    EXPECT_TRUE(flat.GetViewData(eye, direction, up));
    // The fallback applies to the matrix alone; the view data still reports the eye at height 0.
    EXPECT_EQ(eye, Vector_3(1, -2, 0));

    // Removes the fallback message, so the counts below belong to the nonzero widths.
    log.Clear();
    JovLookPosition positive;
    positive.width = 5;
    EXPECT_TRUE(AllFinite(positive.GetMatrix()));
    EXPECT_EQ(log.Count(), 0u);
    JovLookPosition below;
    below.width = -5; // the eye below the ground is allowed
    EXPECT_TRUE(AllFinite(below.GetMatrix()));
    EXPECT_EQ(log.Count(), 0u);
}
