/*
 * Tests placements made of a point and a unit quaternion, then the layers built on them:
 * visibility and fold status, and an optional owned linkage to solids and faces. Rotations are
 * checked against matrices, quaternions and Euler angles from a data file, and against CGAL
 * transformations composed by hand. Most rotation checks go through ExpectSameRotation, because a
 * quaternion and its negative describe the same turn. The linkage tests concentrate on ownership:
 * copies must hold their own linkage, and self-assignment or handing over the same pointer twice
 * must not destroy it. Null documents are passed throughout, so no scene is needed.
 */
#include <JovFactory/JovLinkage.h>
#include <JovBasics/AngleMath.h>
#include <JovFactory/JovPositionLink.h>

#include <JovBasics/TransformationHelpers.h>

#include <TestSupport/AssignToItself.h>
#include <TestSupport/RotationFixture.h>

#include <gtest/gtest.h>

#include <cmath>

using JovBasics::TransformationHelpers;
using JovEntities::JovLinkage;
using JovEntities::JovPosition;
using JovEntities::JovPositionBase;
using JovEntities::JovPositionLink;

namespace
{
const double POSITION_PI = JovBasics::AngleMath::kPi;

// Takes the scalar part first, while the constructor wants the vector part first. The values are
// stored as given, without normalising: the AdjustRotation check passes components that are not of
// unit length and reads 0.3 back exactly.
_3dmath::unitquaternion Unit(double w, double x, double y, double z)
{
    return _3dmath::unitquaternion(_3dmath::vector(x, y, z), w);
}

// The sign of the four-dimensional dot product tells whether b has to be negated first. For (1, 0,
// 0, 0) against (-1, 0, 0, 0) the product is -1, so b is flipped and the two match. The tolerance
// applies to each component, not to the angle between the rotations.
void ExpectSameRotation(const _3dmath::unitquaternion& a, const _3dmath::unitquaternion& b, double tol)
{
    // q and -q are one rotation.
    const double sign = (a.w() * b.w() + a.x() * b.x() + a.y() * b.y() + a.z() * b.z()) < 0 ? -1.0 : 1.0;
    EXPECT_NEAR(a.w(), sign * b.w(), tol);
    EXPECT_NEAR(a.x(), sign * b.x(), tol);
    EXPECT_NEAR(a.y(), sign * b.y(), tol);
    EXPECT_NEAR(a.z(), sign * b.z(), tol);
}

} // namespace

TEST(JovPositionBase, QuaternionFromTransformationMatchesTheFixture)
{
    const auto rows = RotationFixture::Load(JOV_SOURCE_DIR "/JovBasics/tests/data/rotations.csv");
    // Without this check an empty fixture would skip the loop and the test would pass having
    // compared nothing from it.
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows)
    {
        const auto& m = row.m;
        // The constructor reads three rows of four numbers, the translation being last in each
        // row. The rotation is thus m[0] to m[8] row by row, and the point is (7, 8, 9).
        const Aff_transformation_3 T(m[0], m[1], m[2], 7, m[3], m[4], m[5], 8, m[6], m[7], m[8], 9);
        ExpectSameRotation(JovPositionBase::TransformationToQuaternion(T), Unit(row.q[0], row.q[1], row.q[2], row.q[3]),
                           1e-12);
        // And back: the placement's transformation is T itself.
        const JovPositionBase p(T);
        EXPECT_EQ(p.Point(), Point_3(7, 8, 9));
        EXPECT_LT(RotationFixture::MaxDifference(p.ToTransformation(), T), 1e-12);
        // Euler angles of the fixture build the same orientation.
        const JovPositionBase fromAngles(Point_3(1, 2, 3), Vector_3(row.euler[0], row.euler[1], row.euler[2]));
        ExpectSameRotation(fromAngles.Quaternion(), Unit(row.q[0], row.q[1], row.q[2], row.q[3]), 1e-12);
    }
    // Every branch of the conversion: half turns about each axis and a turn near them.
    for (const Vector_3& axis : {Vector_3(1, 0, 0), Vector_3(0, 1, 0), Vector_3(0, 0, 1)})
        for (double angle : {POSITION_PI, POSITION_PI - 0.3, -POSITION_PI + 0.01})
        {
            // At a half turn the scalar part of the quaternion is 0 and the trace of the matrix is
            // -1, so a conversion that divides by the scalar part would break down. It then has to
            // work from the largest diagonal element, which is a different one for each of the
            // three axes.
            const Aff_transformation_3 T =
                TransformationHelpers::ComputeAngleAxisRotationRad(angle, axis, CGAL::ORIGIN);
            const _3dmath::unitquaternion q(angle, _3dmath::vector(axis.x(), axis.y(), axis.z()));
            ExpectSameRotation(JovPositionBase::TransformationToQuaternion(T), q, 1e-12);
        }
}

TEST(JovPositionBase, PlacementMapsLocalPointsByRotationThenPoint)
{
    const JovPositionBase p(Point_3(1, 2, 3), _3dmath::unitquaternion(POSITION_PI / 2, _3dmath::Z_AXIS));
    // The quarter turn about Z takes (1, 0, 0) to (0, 1, 0), and adding the point (1, 2, 3) gives
    // (1, 3, 3). Adding the point before turning would give another result.
    const Point_3 q = p.ToTransformation().transform(Point_3(1, 0, 0));
    EXPECT_NEAR(q.x(), 1, 1e-15);
    EXPECT_NEAR(q.y(), 3, 1e-15);
    EXPECT_NEAR(q.z(), 3, 1e-15);

    // ApplyTransformation composes on the left, ApplyRotation between point and rotation.
    const Aff_transformation_3 turn =
        TransformationHelpers::ComputeAngleAxisRotationDeg(30, Vector_3(1, 0, 0), CGAL::ORIGIN);
    JovPositionBase moved(p);
    moved.ApplyTransformation(turn);
    EXPECT_LT(RotationFixture::MaxDifference(moved.ToTransformation(), turn * p.ToTransformation()), 1e-12);
    // Unlike ApplyTransformation, which also carries the point around the origin, ApplyRotation
    // leaves the point where it is and changes the orientation alone.
    JovPositionBase turned(p);
    turned.ApplyRotation(turn);
    EXPECT_EQ(turned.Point(), p.Point());
    EXPECT_LT(RotationFixture::MaxDifference(turned.ToTransformation(), p.Translation() * turn * p.Rotation()), 1e-12);

    JovPositionBase r(p);
    r.Reset();
    EXPECT_EQ(r.Point(), Point_3(0, 0, 0));
    EXPECT_TRUE(r.Quaternion() == _3dmath::unitquaternion());
    EXPECT_TRUE(JovPositionBase().Quaternion() == _3dmath::unitquaternion());
}

TEST(JovPositionBase, GLMatricesAreTransposesAndFloatArraysRoundTrip)
{
    const JovPositionBase p(Point_3(4, -5, 6), Vector_3(10, 20, 30));
    // ToGLMatrix fills its array row by row, so the translation sits at indices 3, 7 and 11.
    // getOpenGlArray goes column by column, which puts the same numbers at 12, 13 and 14.
    double rows[16], columns[16];
    p.ToGLMatrix(rows);
    p.getOpenGlArray(columns);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(rows[4 * i + j], columns[4 * j + i]);
    EXPECT_EQ(rows[3], 4.0);
    EXPECT_EQ(rows[15], 1.0);
    EXPECT_EQ(rows[12], 0.0);

    float point[3], quaternion[4];
    p.getPointQuaternionArrays(point, quaternion);
    // setFloatVector expects the point first, then the quaternion with its scalar part in front,
    // the same order in which getPointQuaternionArrays fills its two arrays.
    const float v[7] = {point[0], point[1], point[2], quaternion[0], quaternion[1], quaternion[2], quaternion[3]};
    JovPositionBase back;
    back.setFloatVector(v);
    // The coordinates 4, -5 and 6 are exact in float, so they must come back unchanged. The
    // quaternion is rounded to float on the way, hence the looser tolerance of 1e-7 below.
    EXPECT_EQ(back.Point(), Point_3(4, -5, 6));
    ExpectSameRotation(back.Quaternion(), p.Quaternion(), 1e-7);
    // A quaternion of length 2 is normalised on input: (2, 0, 0, 0) becomes the identity (1, 0, 0,
    // 0).
    const float unnormalised[7] = {0, 0, 0, 2, 0, 0, 0};
    back.setFloatVector(unnormalised);
    EXPECT_TRUE(back.Quaternion() == _3dmath::unitquaternion());
}

TEST(JovPositionBase, AdjustTriesTheCandidatesInOrder)
{
    struct Case
    {
        double value, tolerance, expected;
    } cases[] = {
        {0.25, 0.3, 0.5}, {0.3, 0.2, 0.3},    {0.5, 0.5, 0.5},    {0.75, 0.25, 0.75}, // distance equal: no snap
        {0.95, 0.1, 1.0}, {-0.02, 0.05, 0.0}, {-0.7, 0.25, -0.5}, {-0.99, 0.001, -0.99},
    };
    // The first case shows the order of the candidates: 0.25 is equally far from 0 and 0.5, and
    // 0.5 wins. A value snaps when its distance is strictly below the tolerance, so 0.75 with
    // tolerance 0.25 stays put. With no candidate near enough the value is returned unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(JovPositionBase::Adjust(c.value, c.tolerance), c.expected) << c.value << " " << c.tolerance;
    JovPositionBase p(Point_3(0, 0, 0), Unit(0.70710678, 0.0001, -0.49, 0.3));
    // Each component is snapped by itself: 0.0001 goes to 0 and -0.49 to -0.5, while 0.70710678
    // and 0.3 are more than 0.02 from any candidate. The exact comparisons also show that the
    // result is not normalised again.
    p.AdjustRotation(0.02);
    EXPECT_EQ(p.Quaternion().w(), 0.70710678);
    EXPECT_EQ(p.Quaternion().x(), 0.0);
    EXPECT_EQ(p.Quaternion().y(), -0.5);
    EXPECT_EQ(p.Quaternion().z(), 0.3);
}

TEST(JovPositionBase, ChangeReferenceTurnsTheAxesAndKeepsThePoint)
{
    const JovPositionBase start(Point_3(1, 2, 3), Vector_3(10, 20, 30));
    JovPositionBase same(start);
    // The two arguments are codes for the directions that the x and y axes are turned to; 1 stands
    // for +X, 3 for +Y and 5 for +Z. Asking for +X and +Y therefore changes nothing.
    same.ChangeReference(1, 3); // +X, +Y
    EXPECT_EQ(same.Point(), start.Point());
    ExpectSameRotation(same.Quaternion(), start.Quaternion(), 1e-12);

    JovPositionBase swapped(start);
    swapped.ChangeReference(3, 5); // x to +Y, y to +Z, z to +X, after the old orientation
    EXPECT_EQ(swapped.Point(), start.Point());
    for (const Vector_3& v : {Vector_3(1, 0, 0), Vector_3(0, 1, 0), Vector_3(0, 0, 1)})
    {
        // A vector that the old orientation maps to (a, b, c) must now end at (c, a, b), because
        // the axes are exchanged after the old rotation and not before it.
        const Vector_3 now = swapped.Rotation().transform(v);
        const Vector_3 before = start.Rotation().transform(v);
        EXPECT_NEAR(now.x(), before.z(), 1e-12);
        EXPECT_NEAR(now.y(), before.x(), 1e-12);
        EXPECT_NEAR(now.z(), before.y(), 1e-12);
    }
}

TEST(JovPositionBase, OffsetPositionsAndInterpolatedPoints)
{
    // The offset uses the inverse rotation: the 90 degree turn becomes -90, and that takes (1, 0,
    // 0) to (0, -1, 0). The point is turned but not negated, so this is not the inverse placement,
    // whose point would be (0, 1, 0).
    const JovPositionBase offset = JovPositionBase::PointEulerToPositionOffset(Point_3(1, 0, 0), Vector_3(0, 0, 90));
    EXPECT_NEAR(offset.Point().x(), 0, 1e-15);
    EXPECT_NEAR(offset.Point().y(), -1, 1e-15);
    ExpectSameRotation(offset.Quaternion(), _3dmath::unitquaternion(-POSITION_PI / 2, _3dmath::Z_AXIS), 1e-15);
    // The parameter is not limited to 0 to 1: 1.5 times (2, 4, 6) gives (3, 6, 9), beyond the
    // second point.
    EXPECT_EQ(JovPositionBase::PtInterp(Point_3(0, 0, 0), Point_3(2, 4, 6), 1.5), Point_3(3, 6, 9));
}

TEST(JovPosition, DefaultsNullPositionAndVisibility)
{
    const JovPosition p;
    EXPECT_EQ(p.GetVisibilityStatus(), JovPosition::VISIBLE);
    EXPECT_EQ(p.GetFoldStatus(), 0.0);
    EXPECT_TRUE(JovPosition::NULL_POSITION == p);
    EXPECT_TRUE(JovPosition::NULL_POSITION.Quaternion() == _3dmath::unitquaternion());
    JovPosition hidden(p);
    hidden.SetVisibilityStatus(JovPosition::HIDDEN);
    EXPECT_FALSE(hidden.IsVisible());
    // The value 7 matches neither VISIBLE nor HIDDEN, and such a position must count as visible.
    hidden.SetVisibilityStatus(static_cast<JovPosition::eVisibilityStatus>(7)); // as a file may hold
    EXPECT_TRUE(hidden.IsVisible());
    const JovPosition f =
        JovPosition::FromTransformation(Aff_transformation_3(CGAL::TRANSLATION, Vector_3(1, 2, 3)), 0.4);
    EXPECT_EQ(f.Point(), Point_3(1, 2, 3));
    EXPECT_EQ(f.GetFoldStatus(), 0.4);
    EXPECT_TRUE(f.IsVisible());
}

TEST(JovPosition, EqualityIsOneNotion)
{
    // Points are compared with a tolerance that lies between 0.0005 and 0.002, but rotation, fold
    // and visibility must match exactly: a quaternion component off by 1e-15 is enough to make two
    // positions differ. A NaN in the point or the fold makes them unequal too.
    const JovPosition a(Point_3(1, 1, 1), _3dmath::unitquaternion(), JovPosition::VISIBLE, 0.5);
    struct Case
    {
        const char* what;
        JovPosition b;
        bool equal;
    } cases[] = {
        {"identical", a, true},
        {"0.0005 apart", JovPosition(Point_3(1.0005, 1, 1), _3dmath::unitquaternion(), JovPosition::VISIBLE, 0.5),
         true},
        {"0.002 apart", JovPosition(Point_3(1.002, 1, 1), _3dmath::unitquaternion(), JovPosition::VISIBLE, 0.5), false},
        {"other rotation", JovPosition(Point_3(1, 1, 1), Unit(1, 1e-15, 0, 0), JovPosition::VISIBLE, 0.5), false},
        {"other fold", JovPosition(Point_3(1, 1, 1), _3dmath::unitquaternion(), JovPosition::VISIBLE, 0.5 + 1e-12),
         false},
        {"hidden", JovPosition(Point_3(1, 1, 1), _3dmath::unitquaternion(), JovPosition::HIDDEN, 0.5), false},
        {"NaN fold", JovPosition(Point_3(1, 1, 1), _3dmath::unitquaternion(), JovPosition::VISIBLE, std::nan("")),
         false},
        {"NaN point", JovPosition(Point_3(std::nan(""), 1, 1), _3dmath::unitquaternion(), JovPosition::VISIBLE, 0.5),
         false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(a == c.b, c.equal) << c.what;
        // Testing != as well keeps the two operators exact opposites, including the NaN cases,
        // where a hand-written != could easily disagree with ==.
        EXPECT_EQ(a != c.b, !c.equal) << c.what;
    }
}

TEST(JovPosition, Interpolation)
{
    const JovPosition a(Point_3(0, 0, 0), _3dmath::unitquaternion(), JovPosition::VISIBLE, 0.0);
    const JovPosition b(Point_3(2, 4, 6), _3dmath::unitquaternion(POSITION_PI / 2, _3dmath::Z_AXIS),
                        JovPosition::HIDDEN, 1.0);
    const JovPosition start = JovPosition::interpolate(a, b, 0.0);
    EXPECT_EQ(start.Point(), a.Point());
    EXPECT_EQ(start.GetFoldStatus(), 0.0);
    EXPECT_TRUE(start.IsVisible());
    const JovPosition end = JovPosition::interpolate(a, b, 1.0);
    EXPECT_EQ(end.Point(), b.Point());
    EXPECT_EQ(end.GetFoldStatus(), 1.0);
    EXPECT_TRUE(end.IsVisible()); // a's visibility throughout
    const JovPosition mid = JovPosition::interpolate(a, b, 0.5);
    // Halfway between no turn and a quarter turn about Z is an eighth turn, so the angle itself is
    // interpolated.
    ExpectSameRotation(mid.Quaternion(), _3dmath::unitquaternion(POSITION_PI / 4, _3dmath::Z_AXIS), 1e-12);
    // A parameter of 2 extrapolates: the point becomes twice b's and the fold status reaches 2.0,
    // with no clamping to 1.
    const JovPosition beyond = JovPosition::interpolate(a, b, 2.0);
    EXPECT_EQ(beyond.Point(), Point_3(4, 8, 12));
    EXPECT_EQ(beyond.GetFoldStatus(), 2.0);

    std::vector<JovPositionLink> steps{JovPositionLink(a), JovPositionLink(b)};
    steps[0].SetLink(1, 2, 3, 4);
    // Index 0 with parameter 0.5 blends steps 0 and 1. With a null document the linkage set on
    // step 0 has no effect, and the result equals mid under the exact rotation comparison, so both
    // routes must compute alike.
    const JovPosition fromSteps = JovPositionLink::interpolate(steps, 0, 0.5, nullptr);
    EXPECT_TRUE(fromSteps == mid);
}

TEST(JovPositionLink, OwnsItsLinkage)
{
    JovPositionLink plain;
    EXPECT_EQ(plain.Point(), Point_3(0, 0, 0));
    EXPECT_EQ(plain.GetLink(), nullptr);
    EXPECT_FALSE(plain.Linked(nullptr));

    JovPositionLink linked(JovPosition(Point_3(1, 2, 3), Vector_3(0, 0, 0), JovPosition::VISIBLE, 0.3));
    linked.SetLink(5, 6, 7, 8);
    ASSERT_NE(linked.GetLink(), nullptr);
    EXPECT_TRUE(linked.Linked(nullptr));
    EXPECT_EQ(linked.GetLink()->GetAttachedSolidId(), 5);
    EXPECT_EQ(linked.GetLink()->GetBaseFaceId(), 8);

    JovPositionLink copy(linked);
    ASSERT_NE(copy.GetLink(), nullptr);
    // A copy gets a linkage object of its own. With a shared pointer, clearing the copy would also
    // unlink the original, or both would later delete the same object.
    EXPECT_NE(copy.GetLink(), linked.GetLink());
    copy.ClearLink();
    EXPECT_TRUE(linked.Linked(nullptr));
    EXPECT_FALSE(copy.Linked(nullptr));

    JovPositionLink assigned;
    assigned = linked;
    EXPECT_EQ(assigned.GetLink()->GetBaseSolidId(), 6);
    EXPECT_EQ(assigned.GetFoldStatus(), 0.3);
    // Assignment that deleted the old linkage before cloning the source would read freed memory
    // here, since source and target are one object.
    AssignToItself(assigned);
    EXPECT_EQ(assigned.GetLink()->GetBaseSolidId(), 6);
    assigned = plain;
    EXPECT_EQ(assigned.GetLink(), nullptr);

    // Handing over the linkage held already keeps it; a new one replaces it.
    JovLinkage* own = new JovLinkage(1, 2, -1, -1);
    // SetLink takes ownership of the pointer. The second call passes the one already held, and it
    // must not be deleted, or GetLink would return a dangling pointer.
    linked.SetLink(own);
    linked.SetLink(own);
    EXPECT_EQ(linked.GetLink(), own);
    linked.SetLink(new JovLinkage());
    EXPECT_NE(linked.GetLink(), nullptr);

    // A linkage without solid ids counts for a position without a document, but not as linked.
    JovPositionLink unset;
    unset.SetLink(new JovLinkage());
    EXPECT_TRUE(unset.Linked(nullptr));
    EXPECT_FALSE(unset.GetLink()->IsLinked(nullptr));

    // Growing the vector and erasing its first element runs the copy operations many times, so a
    // linkage shared by two elements would be freed twice. The expected id is -1 because linked
    // now holds the default linkage, not the earlier one with solid 5.
    std::vector<JovPositionLink> many(3, linked);
    many.push_back(linked);
    many.erase(many.begin());
    EXPECT_EQ(many.back().GetLink()->GetAttachedSolidId(), -1);
}

TEST(JovLinkage, CopiesCloneAndReset)
{
    // The arguments are the attached solid, the base solid, the attached face and the base face,
    // in that order; -1 marks an id that is not set.
    const JovLinkage l(1, 2, 3, 4);
    // Clone returns a new object that the caller owns, so it goes straight into a unique_ptr.
    std::unique_ptr<JovLinkage> clone(l.Clone());
    EXPECT_EQ(clone->GetAttachedSolidId(), 1);
    EXPECT_EQ(clone->GetBaseSolidId(), 2);
    EXPECT_EQ(clone->GetAttachedFaceId(), 3);
    EXPECT_EQ(clone->GetBaseFaceId(), 4);
    clone->Reset();
    EXPECT_EQ(clone->GetAttachedSolidId(), -1);
    EXPECT_EQ(clone->GetBaseFaceId(), -1);
    const JovLinkage d;
    EXPECT_EQ(d.GetBaseSolidId(), -1);
    EXPECT_FALSE(d.IsLinked(nullptr));
    // No document, no solid.
    EXPECT_EQ(l.GetSolidAttached(nullptr), nullptr);
    EXPECT_FALSE(l.IsValid(nullptr));
}
