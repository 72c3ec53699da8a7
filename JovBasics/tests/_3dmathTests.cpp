/*
 * Tests the quaternion, vector and matrix types of _3dmath against a table of rotations, against
 * hand-worked values and against TransformationHelpers. Rotations are mostly compared as nine
 * numbers in row order, which the RowsOf overloads extract from either matrix type, so two forms
 * of the same rotation compare equal. Quaternion components are listed with w first throughout,
 * while angle-axis constructors take radians and the Euler functions use degrees. Several tests
 * use quaternions of other lengths on purpose, to fix which operations normalise and which do not.
 */
#include <JovBasics/_3dmath.h>
#include <JovBasics/AngleMath.h>
#include <JovBasics/TransformationHelpers.h>

#include <TestSupport/RotationFixture.h>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <random>
#include <sstream>

using _3dmath::quaternion;
using _3dmath::tmatrix;
using _3dmath::unitquaternion;
using _3dmath::vector;

namespace
{
const double PI = JovBasics::AngleMath::kPi;

// The file is loaded once, on the first call; each caller then gets its own copy of the rows.
std::vector<RotationFixture::Row> Rotations()
{
    static const std::vector<RotationFixture::Row> rows =
        RotationFixture::Load(JOV_SOURCE_DIR "/JovBasics/tests/data/rotations.csv");
    return rows;
}

// The row stores w first, whereas this constructor takes the vector part first. It does not
// normalise, so the row has to hold a unit quaternion already.
unitquaternion Unit(const std::array<double, 4>& q) { return unitquaternion(vector(q[1], q[2], q[3]), q[0]); }

// The rotation matrix of q, read from its storage row after row.
std::array<double, 9> RowsOf(const tmatrix& m)
{
    // The storage has four numbers per row; indices 3, 7 and 11 are the fourth column and are left
    // out.
    const double* p = m;
    return {p[0], p[1], p[2], p[4], p[5], p[6], p[8], p[9], p[10]};
}

// Same order as the overload above, so MaxDiff can compare the results of both.
std::array<double, 9> RowsOf(const Aff_transformation_3& t)
{
    std::array<double, 9> r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[3 * i + j] = t.cartesian(i, j);
    return r;
}

double MaxDiff(const std::array<double, 9>& a, const std::array<double, 9>& b)
{
    double d = 0.0;
    for (size_t k = 0; k < 9; ++k)
        d = std::max(d, std::fabs(a[k] - b[k]));
    return d;
}

// Takes degrees, as EulerAnglesDeg returns them, which lets the tests rebuild a rotation from
// angles just read.
Aff_transformation_3 FromAngles(double a1, double a2, double a3)
{
    return JovBasics::TransformationHelpers::EulerAnglesToTransformation(CGAL::ORIGIN, Vector_3(a1, a2, a3));
}

// The default tolerance of zero demands equal values, though 0.0 and -0.0 still count as equal.
void ExpectQuaternion(const quaternion& q, double w, double x, double y, double z, double tol = 0.0)
{
    EXPECT_NEAR(q.w(), w, tol);
    EXPECT_NEAR(q.x(), x, tol);
    EXPECT_NEAR(q.y(), y, tol);
    EXPECT_NEAR(q.z(), z, tol);
}
} // namespace

// The tests that loop over the rows would pass on an empty table, so the row count is checked
// here.
TEST(RotationFixture, HasEveryRow) { ASSERT_EQ(Rotations().size(), 200u); }

TEST(Quaternion, RotationMatrixStorageRunsRowAfterRowAndAccessorsSeeItTransposed)
{
    for (const auto& row : Rotations())
    {
        const unitquaternion q = Unit(row.q);
        EXPECT_LT(MaxDiff(RowsOf(q.getRotMatrix()), row.m), 1e-12);
        // The qualified name calls the base class version even on a unitquaternion. For unit
        // length its division changes nothing, so both versions must give the same matrix.
        EXPECT_LT(MaxDiff(RowsOf(static_cast<const quaternion&>(q).quaternion::getRotMatrix()), row.m), 1e-12);
        const tmatrix m = q.getRotMatrix();
        // Element (i, j) is read from storage index 4 * j + i. So m(1, 0) is index 1, the second
        // number of the rotation's first row, and m(0, 2) is index 8, the start of its third row.
        EXPECT_NEAR(m(1, 0), row.m[1], 1e-12); // (0, 1) of the rotation
        EXPECT_NEAR(m(0, 2), row.m[6], 1e-12); // (2, 0) of the rotation
    }
}

TEST(Quaternion, RotationMatrixOfUnnormalisedQuaternionDividesByNormButUnitOneDoesNot)
{
    const quaternion q(2.0, 0.0, 0.0, 0.0);
    const tmatrix plain = q.getRotMatrix();
    const tmatrix unit = unitquaternion(vector(0, 0, 0), 2.0).getRotMatrix();
    // A zero quaternion has no length to divide by; the identity is expected instead of NaN.
    const quaternion zero(0.0, 0.0, 0.0, 0.0);
    const tmatrix fromZero = zero.getRotMatrix();
    for (int k = 0; k < 16; ++k)
    {
        // In 4 x 4 storage the diagonal has the indices 0, 5, 10 and 15, the multiples of 5.
        const double identity = (k % 5 == 0) ? 1.0 : 0.0;
        EXPECT_EQ(static_cast<const double*>(plain)[k], identity);
        EXPECT_EQ(static_cast<const double*>(unit)[k], identity);
        EXPECT_EQ(static_cast<const double*>(fromZero)[k], identity);
    }
    // s = 2 with a length of 2: 1 - 2 (x^2 + y^2) for a quaternion (0, 2, 0, 0).
    const tmatrix scaledByTwo = unitquaternion(vector(2, 0, 0), 0.0).getRotMatrix();
    // With x = 2 this diagonal element is 1 - 2 * 4 = -7, not a value a rotation matrix can hold:
    // the unit version takes the length on trust.
    EXPECT_EQ(static_cast<const double*>(scaledByTwo)[5], 1.0 - 2.0 * 4.0);
    // Here the squares are divided by the squared length 4, so the same element becomes 1 - 2 * 1
    // = -1, a half turn about x.
    const tmatrix normalised = quaternion(0, 2, 0, 0).getRotMatrix();
    EXPECT_EQ(static_cast<const double*>(normalised)[5], -1.0);
}

TEST(Quaternion, HamiltonProductComposesRotationsLikeTheirMatrices)
{
    const auto rows = Rotations();
    // Takes the rows in separate pairs, 0 with 1, 2 with 3 and so on.
    for (size_t i = 0; i + 1 < rows.size(); i += 2)
    {
        const unitquaternion a = Unit(rows[i].q);
        const unitquaternion b = Unit(rows[i + 1].q);
        // The product is a plain quaternion; converting it to unitquaternion normalises it before
        // the matrix is built.
        const std::array<double, 9> ab = RowsOf(unitquaternion(a * b).getRotMatrix());
        // Has to start at zero, as the loops add up the matrix product of row i and row i + 1.
        // Applied to a column vector, a * b thus turns by b first and then by a.
        std::array<double, 9> expected{};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 3; ++k)
                    expected[3 * r + c] += rows[i].m[3 * r + k] * rows[i + 1].m[3 * k + c];
        EXPECT_LT(MaxDiff(ab, expected), 1e-12);
    }
    // i j = k, j i = -k.
    ExpectQuaternion(quaternion(0, 1, 0, 0) * quaternion(0, 0, 1, 0), 0, 0, 0, 1);
    ExpectQuaternion(quaternion(0, 0, 1, 0) * quaternion(0, 1, 0, 0), 0, 0, 0, -1);
    quaternion q(1, 2, 3, 4);
    // Dividing by itself multiplies by the inverse and leaves 1. The squared length is 30, whose
    // reciprocal is not exact in binary, hence the small tolerance.
    q /= quaternion(1, 2, 3, 4);
    ExpectQuaternion(q, 1, 0, 0, 0, 1e-15);
}

TEST(Quaternion, EulerAnglesMatchTheFixtureConvention)
{
    for (const auto& row : Rotations())
    {
        double a1 = 0, a2 = 0, a3 = 0;
        Unit(row.q).EulerAnglesDeg(a1, a2, a3);
        EXPECT_NEAR(a1, row.euler[0], 1e-9);
        EXPECT_NEAR(a2, row.euler[1], 1e-9);
        EXPECT_NEAR(a3, row.euler[2], 1e-9);
        // And they are the angles EulerAnglesToTransformation builds the same rotation from.
        EXPECT_LT(MaxDiff(RowsOf(FromAngles(a1, a2, a3)), row.m), 1e-12);
    }
}

TEST(Quaternion, EulerAnglesRebuildTheRotationAlsoAtGimbalLock)
{
    RotationFixture::RandomEulerAngles random(7);
    const double toRad = PI / 180.0;
    int locked = 0;
    for (int i = 0; i < 10000; ++i)
    {
        const auto [a, b, c, isLocked] = random.Next();
        // Rx(a) Ry(b) Rz(c) as a product of quaternions, scaled to show the length is ignored.
        const quaternion q = quaternion(unitquaternion(a * toRad, _3dmath::X_AXIS)) *
                             quaternion(unitquaternion(b * toRad, _3dmath::Y_AXIS)) *
                             quaternion(unitquaternion(c * toRad, _3dmath::Z_AXIS)) * 3.0;
        // The start values are far from any expected angle, so an output left unwritten would
        // rebuild a different rotation below.
        double a1 = 12345, a2 = 12345, a3 = 12345;
        q.EulerAnglesDeg(a1, a2, a3);
        ASSERT_TRUE(std::isfinite(a1) && std::isfinite(a2) && std::isfinite(a3));
        // The matrices are compared, not the angles, because different triples can describe one
        // rotation: (a, b, c) and (a + 180, 180 - b, c + 180) are the same turn.
        ASSERT_LT(MaxDiff(RowsOf(FromAngles(a1, a2, a3)), RowsOf(FromAngles(a, b, c))), 1e-8)
            << a << " " << b << " " << c << " read as " << a1 << " " << a2 << " " << a3;
        if (isLocked)
        {
            ++locked;
            // At gimbal lock the first and third turns share an axis, so only their sum or
            // difference is determined. The rule is to report the first as exactly 0 and put
            // everything into the third, with the middle angle exact.
            EXPECT_EQ(a1, 0.0);
            EXPECT_EQ(a2, b);
        }
    }
    // Makes sure that the generator really produced locked cases, well over a tenth of the runs.
    EXPECT_GT(locked, 1000);
}

TEST(Quaternion, EulerAnglesOfSimpleTurns)
{
    // The turn is given in radians and the expected angles in degrees, so PI / 6 about y reads as
    // 0, 30, 0.
    struct Case
    {
        double angle;
        vector axis;
        double a1, a2, a3;
    } cases[] = {
        {0.0, vector(1, 0, 0), 0, 0, 0},     {PI / 2, vector(0, 0, 1), 0, 0, 90},   {PI / 2, vector(1, 0, 0), 90, 0, 0},
        {PI / 2, vector(0, 1, 0), 0, 90, 0}, {-PI / 2, vector(0, 1, 0), 0, -90, 0}, {PI / 6, vector(0, 1, 0), 0, 30, 0},
    };
    for (const Case& c : cases)
    {
        double a1 = -1, a2 = -1, a3 = -1;
        unitquaternion(c.angle, c.axis).EulerAnglesDeg(a1, a2, a3);
        EXPECT_NEAR(a1, c.a1, 1e-12);
        EXPECT_NEAR(a2, c.a2, 1e-12);
        EXPECT_NEAR(a3, c.a3, 1e-12);
    }
}

TEST(UnitQuaternion, SlerpAgreesWithTheFixture)
{
    for (const auto& row : Rotations())
    {
        // Components are compared, not rotations. Since q and -q are the same rotation, this also
        // fixes the sign that slerp returns.
        const unitquaternion s = unitquaternion::slerp(Unit(row.q), Unit(row.q2), row.t);
        ExpectQuaternion(s, row.slerp[0], row.slerp[1], row.slerp[2], row.slerp[3], 1e-9);
    }
}

TEST(UnitQuaternion, SlerpEnds)
{
    const unitquaternion q1(0.4, vector(1, 2, 3));
    const unitquaternion q2(2.0, vector(-1, 0, 1));
    const unitquaternion same = unitquaternion::slerp(q1, q1, 0.3);
    // Equal ends must return the very same numbers, without rounding, whatever t is given.
    ExpectQuaternion(same, q1.w(), q1.x(), q1.y(), q1.z());
    ExpectQuaternion(unitquaternion::slerp(q1, q2, 0.0), q1.w(), q1.x(), q1.y(), q1.z(), 1e-15);
    ExpectQuaternion(unitquaternion::slerp(q1, q2, 1.0), q2.w(), q2.x(), q2.y(), q2.z(), 1e-15);
    // On the other hemisphere the end is -q2: the shorter arc.
    const unitquaternion nq2(quaternion(-q2.w(), -q2.x(), -q2.y(), -q2.z()));
    ExpectQuaternion(unitquaternion::slerp(q1, nq2, 1.0), q2.w(), q2.x(), q2.y(), q2.z(), 1e-15);
    // Dot product above 0.9999995: t = 0.995 gives the plain mean, not normalised.
    const unitquaternion a;
    // A turn of 0.001 has w = cos(0.0005), about 0.999999875, which is also the dot product with
    // the identity and lies above the limit.
    const unitquaternion b(0.001, _3dmath::X_AXIS);
    ExpectQuaternion(unitquaternion::slerp(a, b, 0.995), (1.0 + b.w()) / 2.0, b.x() / 2.0, 0.0, 0.0);
}

TEST(UnitQuaternion, AngleAxisConstructionAndTextForm)
{
    // The axis of length 2 is scaled to one first. Half the angle is PI / 4, so w and z are both
    // the square root of 0.5.
    const unitquaternion q(PI / 2, vector(0, 0, 2));
    ExpectQuaternion(q, std::sqrt(0.5), 0, 0, std::sqrt(0.5), 1e-15);
    EXPECT_EQ(q.toString(), "(0.707;0;0;0.707)");
    EXPECT_EQ(unitquaternion().toString(), "(1;0;0;0)");
    // Numbers print with three significant digits, so 12.345 gives 12.3. Magnitudes up to 0.001
    // print as plain 0 without a sign, while -0.0011 is kept.
    EXPECT_EQ(quaternion(-0.0005, 0.001, -0.0011, 12.345).toString(), "(0;0;-0.0011;12.3)");
}

namespace
{
// Only the decimal point changes; digit grouping stays off, as in the base class.
struct CommaDecimal : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

// Installs a global locale for the lifetime of the object. The destructor restores the earlier one
// even when an ASSERT or an exception leaves the test early.
struct GlobalLocale
{
    std::locale previous;
    explicit GlobalLocale(const std::locale& l) : previous(std::locale::global(l)) {}
    ~GlobalLocale() { std::locale::global(previous); }
};
} // namespace

TEST(UnitQuaternion, ParsesTheTextFormAndTheStoredDefaults)
{
    // Fields may be separated by semicolons or commas, and the brackets may be missing, doubled or
    // left open. The values come back as written, without normalising, and are compared with zero
    // tolerance, so parsing has to yield the same doubles as the literals.
    struct Case
    {
        const char* text;
        double w, x, y, z;
    } cases[] = {
        {"  (1;0;0;0)  ", 1, 0, 0, 0},
        {"(2;0;0;0)", 2, 0, 0, 0}, // not normalised
        {"(0.707;0;0;0.707)", 0.707, 0, 0, 0.707},
        {"(1.0, 0.0, 0.0, 0.0)", 1, 0, 0, 0},
        {"(1.0,0.,0.,0.)", 1, 0, 0, 0},
        {"(1; 0;0;0)", 1, 0, 0, 0},
        {"((0.5;-0.5;+0.5;.5))", 0.5, -0.5, 0.5, 0.5},
        {"1;2;3;4;junk", 1, 2, 3, 4}, // fields beyond the fourth are ignored
        {"(1;0;0;0", 1, 0, 0, 0},
        {"(1e-3;-2E2;0;0)", 0.001, -200, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ExpectQuaternion(unitquaternion::stringToQuaternion(c.text), c.w, c.x, c.y, c.z);
    }
    const unitquaternion special = unitquaternion::stringToQuaternion("(NaN;inf;-Infinity;0)");
    // NaN equals nothing, itself included, so it needs isnan, while the infinities can be compared
    // directly.
    EXPECT_TRUE(std::isnan(special.w()));
    EXPECT_EQ(special.x(), HUGE_VAL);
    EXPECT_EQ(special.y(), -HUGE_VAL);
}

TEST(UnitQuaternion, RejectsTextWithoutFourNumbersWithTheBadCastError)
{
    // Covers missing and empty fields, a blank inside a number, trailing letters, hexadecimal, a
    // value too large for a double and a doubled sign.
    const char* bad[] = {"",           "()",          "(1;0;0)",       "1;0",        "(1;;0;0)", "(;;;)", "(1 0;0;0;0)",
                         "(1x;0;0;0)", "(0x1;0;0;0)", "(1;0;0;1e400)", "(+-1;0;0;0)"};
    for (const char* text : bad)
    {
        SCOPED_TRACE(text);
        try
        {
            unitquaternion::stringToQuaternion(text);
            // Records the failure without leaving the loop, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "no exception";
        }
        catch (const boost::bad_lexical_cast& e)
        {
            EXPECT_STREQ(e.what(), "bad lexical cast: source type value could not be interpreted as target");
        }
    }
}

TEST(UnitQuaternion, TextFormIgnoresTheGlobalLocale)
{
    // The locale object takes over the facet created with new and deletes it when the last locale
    // using it is gone.
    GlobalLocale comma(std::locale(std::locale::classic(), new CommaDecimal));
    const unitquaternion q(PI / 2, vector(0, 0, 1));
    EXPECT_EQ(q.toString(), "(0.707;0;0;0.707)");
    ExpectQuaternion(unitquaternion::stringToQuaternion("(0.25;0.5;0;1)"), 0.25, 0.5, 0, 1);
}

TEST(UnitQuaternion, DivisionByAScalarDivides)
{
    // The length is far from 1, so an operator that normalised its result would show up in the
    // numbers: 8 / 2 = 4 and (2, 4, 6) / 2 = (1, 2, 3).
    const unitquaternion q(vector(2, 4, 6), 8);
    ExpectQuaternion(q / 2.0, 4, 1, 2, 3);
    ExpectQuaternion(q * 0.5, 4, 1, 2, 3);
    ExpectQuaternion(0.5 * q, 4, 1, 2, 3);
    ExpectQuaternion(q + q, 16, 4, 8, 12);
    ExpectQuaternion(q - q, 0, 0, 0, 0);
    ExpectQuaternion(quaternion(8, 2, 4, 6) / 2.0, 4, 1, 2, 3);
}

TEST(UnitQuaternion, NormalisationRules)
{
    quaternion tiny(0, 0, 0, 1e-13);
    // A length this small counts as zero: the quaternion becomes the identity, yet the return
    // value is still the length it had before.
    EXPECT_EQ(tiny.normalize(), 1e-13);
    ExpectQuaternion(tiny, 1, 0, 0, 0);
    ExpectQuaternion(unitquaternion(quaternion(0, 0, 3, 4)), 0, 0, 0.6, 0.8, 1e-15);
    // Only the constructor from a quaternion normalises.
    ExpectQuaternion(unitquaternion(vector(0, 0, 3), 4), 4, 0, 0, 3);
    unitquaternion u(vector(1, 2, 3), 4);
    // For the unit type the inverse only flips the vector part, even though the length here is the
    // square root of 30.
    u.inverse();
    ExpectQuaternion(u, 4, -1, -2, -3);
    // The general type divides by the squared length as well: 2 / 4 = 0.5.
    ExpectQuaternion(quaternion(2, 0, 0, 0).inversed(), 0.5, 0, 0, 0);
    ExpectQuaternion(quaternion(1, 2, 3, 4).Equivalent(), -1, -2, -3, -4);
    u *= 2.0;
    ExpectQuaternion(u, 8, -2, -4, -6);
}

TEST(UnitQuaternion, VectorsOnSphereArePerpendicularToTheAxisAndTurnedByTheRotation)
{
    for (const auto& row : Rotations())
    {
        const unitquaternion q = Unit(row.q); // w >= 0 in the fixture
        vector e1, e2;
        q.getVectorsOnSphere(e1, e2);
        const vector axis(q.x(), q.y(), q.z());
        EXPECT_NEAR(e1.length(), 1.0, 1e-12);
        EXPECT_NEAR(e1 * axis, 0.0, 1e-12);
        // The first vector is always chosen in the x-y plane, so its z must be exactly zero and
        // not merely small.
        EXPECT_EQ(e1.z(), 0.0);
        // Each component is one row of the rotation matrix times e1, so e2 is e1 after the turn.
        for (int r = 0; r < 3; ++r)
            EXPECT_NEAR(e2[r], row.m[3 * r] * e1.x() + row.m[3 * r + 1] * e1.y() + row.m[3 * r + 2] * e1.z(), 1e-12);
    }
    vector e1, e2;
    // With the axis along z every direction in the x-y plane is perpendicular to it; the y axis is
    // the fixed choice.
    unitquaternion(PI / 3, vector(0, 0, 1)).getVectorsOnSphere(e1, e2);
    EXPECT_TRUE(e1 == _3dmath::Y_AXIS);
    unitquaternion(vector(0, 0, 0), -1.0).getVectorsOnSphere(e1, e2);
    EXPECT_TRUE(e1 == -_3dmath::Y_AXIS); // negated for a negative w, e2 kept
    EXPECT_TRUE(e2 == _3dmath::Y_AXIS);
}

TEST(Vector, HelpersAndOperators)
{
    // Opposite vectors add up to zero and have no bisector, so the z axis is the agreed answer.
    EXPECT_TRUE(_3dmath::Bisect(vector(1, 0, 0), vector(-1, 0, 0)) == _3dmath::Z_AXIS);
    // The inputs are added at their own lengths: (2, 3, 0) has length sqrt(13), so x is 2 /
    // sqrt(13). Had they been normalised first, x would be sqrt(0.5).
    const vector b = _3dmath::Bisect(vector(2, 0, 0), vector(0, 3, 0));
    EXPECT_NEAR(b.x(), std::sqrt(4.0 / 13.0), 1e-15);
    vector c(5, -5, 0.5);
    _3dmath::clamp(c, 0, 1);
    EXPECT_TRUE(c == vector(1, 0, 0.5));
    vector inverted(0.5, 2, -3);
    _3dmath::clamp(inverted, 1, 0); // lo above hi: everything ends at hi
    EXPECT_TRUE(inverted == vector(0, 0, 0));
    EXPECT_TRUE((vector(1, 0, 0) ^ vector(0, 1, 0)) == vector(0, 0, 1));
    // Between two vectors * is the dot product, 4 + 10 + 18 = 32, and ^ is the cross product.
    EXPECT_EQ(vector(1, 2, 3) * vector(4, 5, 6), 32.0);
    vector from(1, 1, 1), to(2, 3, 4);
    EXPECT_TRUE(vector(from, to) == vector(1, 2, 3));
    vector n(3, 0, 4);
    // The return value is the length before scaling.
    EXPECT_EQ(n.normalize(), 5.0);
    EXPECT_TRUE(n == vector(0.6, 0, 0.8));
    vector small(1e-13, -1e-13, 0);
    // When all components are tiny the vector is replaced by the one passed in. The limit lies
    // between 1e-13 here and 1e-11 below, which is kept.
    small.EpsilonCorrect(_3dmath::X_AXIS);
    EXPECT_TRUE(small == _3dmath::X_AXIS);
    vector kept(1e-11, 0, 0);
    kept.EpsilonCorrect(_3dmath::X_AXIS);
    EXPECT_EQ(kept.x(), 1e-11);
    EXPECT_EQ(vector(1, 2, 3) != vector(1, 2, 3), 0);
    // The constant is cut to twelve decimals, so it is not the double nearest to half pi and must
    // not be compared exactly with one.
    EXPECT_EQ(_3dmath::G_HALF_PI, 1.570796326795);
    vector v(7, 8, 9);
    const double* q = v;
    EXPECT_EQ(q[2], 9.0);
    EXPECT_EQ(v[1], 8.0);
}

TEST(Vector, StreamForms)
{
    std::ostringstream os;
    os << vector(1, 2.5, -3) << "|" << quaternion(1, 0, 0.5, 0) << "|";
    tmatrix m;
    m.loadIdentity();
    // Row 0, column 3 through the accessor; it has to appear as the last number of the first
    // printed line.
    m(0, 3) = 7;
    os << m;
    EXPECT_EQ(os.str(),
              "[ 1 ; 2.5 ; -3 ]|< 1 , [ 0 ; 0.5 ; 0 ] >|[ 1 0 0 7 ]\n[ 0 1 0 0 ]\n[ 0 0 1 0 ]\n[ 0 0 0 1 ]\n");
}

TEST(TMatrix, StorageOrderProductAndInPlaceNegation)
{
    double values[16];
    for (int k = 0; k < 16; ++k)
        values[k] = k;
    // Both matrices get the same 16 numbers. Read as rows, element (0, 1) is values[1]; read as
    // columns, it is values[4].
    const tmatrix rowMajor(values, tmatrix::ROW_MAJOR);
    const tmatrix columnMajor(values, tmatrix::COLUMN_MAJOR);
    EXPECT_EQ(rowMajor(0, 1), 1.0);
    EXPECT_EQ(columnMajor(0, 1), 4.0);
    EXPECT_EQ(static_cast<const double*>(columnMajor)[4], 4.0);
    // Element (k, j) of the second matrix is values[4 * j + k], so the product pairs rows of the
    // array with each other. Element (0, 0) is 0 + 1 + 4 + 9 = 14; whole numbers this small stay
    // exact.
    const tmatrix product = rowMajor * columnMajor;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += values[4 * i + k] * values[4 * j + k];
            EXPECT_EQ(product(i, j), sum);
        }
    tmatrix m(2.0);
    -m;
    // The unary minus changes the matrix itself, so the statement above has an effect although its
    // result is dropped.
    EXPECT_EQ(m(3, 2), -2.0);
    m *= tmatrix(1.0);
    // A single number fills all 16 elements, so each product element is four times -2 * 1, which
    // is -8.
    EXPECT_EQ(m(1, 1), -8.0);
    EXPECT_EQ((m / 4.0)(2, 2), -2.0);
}

TEST(InstanceCounters, ConstructionAndDestructionBalance)
{
    // Counts are compared with these starting values, not with zero, because constants such as the
    // axis vectors may be alive as well.
    const int vectors = vector::howMany();
    const int quaternions = quaternion::howMany();
    const int matrices = tmatrix::howMany();
    {
        quaternion q(1, 2, 3, 4);
        EXPECT_EQ(quaternion::howMany(), quaternions + 1);
        // A quaternion holds its vector part as a vector object, so creating one raises both
        // counters.
        EXPECT_EQ(vector::howMany(), vectors + 1);
        const unitquaternion u(PI, vector(0, 1, 0));
        EXPECT_EQ(quaternion::howMany(), quaternions + 2);
        const tmatrix m = u.getRotMatrix() * q.getRotMatrix();
        // The two factors are temporaries destroyed at the end of the statement above, which
        // leaves just the product.
        EXPECT_EQ(tmatrix::howMany(), matrices + 1);
        const unitquaternion s = unitquaternion::slerp(u, unitquaternion(), 0.5);
        (void)s;
        (void)m;
    }
    // The block has ended, so everything made in it is gone. A constructor that did not count
    // would push a total below its starting value, as each destructor still subtracts one.
    EXPECT_EQ(vector::howMany(), vectors);
    EXPECT_EQ(quaternion::howMany(), quaternions);
    EXPECT_EQ(tmatrix::howMany(), matrices);
}
