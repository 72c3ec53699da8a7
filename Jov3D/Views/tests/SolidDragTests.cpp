/*
 * Checks the function that turns a handle number, a point and two mouse rays, at the start of the
 * drag and now, into a transformation and a status text. Handles 0 to 2 move along X, Y and Z,
 * handles 3 to 5 turn about those axes through the point, and other numbers do nothing. The tests
 * build the rays, apply the result to a known point and compare its image and the text.
 */
#include <Jov3DViews/JovStateEditSolids.h>

#include <JovBasics/JovRay.h>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace
{
const double kPi = std::acos(-1.0);

// A ray looking down the normal onto the point at the given in-plane offsets.
JovBasics::JovRay Down(const Vector_3& normal, const Point_3& target)
{
    // The ray starts ten normals away and passes through the target, so it meets the drag plane
    // exactly there. The difference of two targets is then the drag in the plane.
    return JovBasics::JovRay(target + normal * 10, target);
}

Point_3 Image(const Aff_transformation_3& t, const Point_3& p) { return t.transform(p); }
} // namespace

TEST(SolidDrag, MoveHandlesSlideAlongTheirAxisByWholeUnits)
{
    // Only the part of the drag along the handle's axis counts, rounded to a whole unit: (2.4, 0,
    // 5) on the X handle gives 2, and the 5 in Z is dropped. The text shows the point after the
    // move, here 1 + 2 = 3 in X, not the displacement.
    const Point_3 p(1, 2, 3);
    // Handle, the plane's normal, the offset dragged in that plane, the expected displacement.
    const struct
    {
        int handle;
        Vector_3 normal;
        Vector_3 drag;
        Vector_3 moved;
        const char* text;
    } cases[] = {
        {0, {0, 1, 0}, {2.4, 0, 5}, {2, 0, 0}, "xyz : (3  2  3)"},
        {0, {0, 1, 0}, {-2.6, 0, 0}, {-3, 0, 0}, "xyz : (-2  2  3)"},
        {1, {0, 0, 1}, {7, 0.49, 0}, {0, 0, 0}, "xyz : (1  2  3)"},
        {1, {0, 0, 1}, {0, 2.5, 0}, {0, 3, 0}, "xyz : (1  5  3)"},
        {2, {1, 0, 0}, {0, 4, -1.4}, {0, 0, -1}, "xyz : (1  2  2)"},
    };
    for (const auto& c : cases)
    {
        std::string text;
        const Aff_transformation_3 t =
            JovStateEditSolids::DragTransformation(c.handle, p, Down(c.normal, p), Down(c.normal, p + c.drag), text);
        // The image of the origin is the translation itself.
        const Point_3 q = Image(t, Point_3(0, 0, 0));
        EXPECT_NEAR(q.x(), c.moved.x(), 1e-9) << c.handle << " " << c.text;
        EXPECT_NEAR(q.y(), c.moved.y(), 1e-9) << c.handle << " " << c.text;
        EXPECT_NEAR(q.z(), c.moved.z(), 1e-9) << c.handle << " " << c.text;
        EXPECT_EQ(text, c.text);
    }
}

TEST(SolidDrag, AMoveSeenEdgeOnFollowsTheRaysStarts)
{
    // Looking down Z at the X handle, whose drag plane holds the rays.
    std::string text;
    // Both rays run parallel to the drag plane, so they have no single point in common with it.
    // The starts differ by 2.4 in X, which rounds to 2, and the 4 in Y is ignored.
    const Aff_transformation_3 t = JovStateEditSolids::DragTransformation(
        0, Point_3(0, 0, 0), JovBasics::JovRay(Point_3(1, 5, 50), Point_3(1, 5, 0)),
        JovBasics::JovRay(Point_3(3.4, 9, 50), Point_3(3.4, 9, 0)), text);
    EXPECT_EQ(Image(t, Point_3(0, 0, 0)), Point_3(2, 0, 0));
    EXPECT_EQ(text, "xyz : (2  0  0)");
}

TEST(SolidDrag, TurnHandlesSnapToOneDegreeBelowTenAndToFifteenFromThenOn)
{
    // The step is chosen from the dragged angle before rounding: 9.6 is below ten and gives 10,
    // not 15. From ten on, the halfway mark between 15 and 30 is 22.5, so 22 falls back and 23
    // goes up.
    const Point_3 p(5, 0, 0);
    // Dragged angle in degrees about the handle's axis, and the snapped angle.
    const struct
    {
        double dragged;
        double snapped;
    } cases[] = {{8.6, 9}, {22, 15}, {23, 30}, {-8.6, -9}, {-23, -30}, {0.4, 0}, {9.6, 10}};
    const Vector_3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const Vector_3 starts[3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    for (int i = 0; i < 3; ++i)
        for (const auto& c : cases)
        {
            const Vector_3& n = axes[i];
            const Vector_3& u = starts[i];
            // With the axis n and the start u perpendicular, w completes a right-handed frame, so
            // a positive angle turns from u towards w.
            const Vector_3 w = CGAL::cross_product(n, u);
            const double a = c.dragged * kPi / 180;
            const Vector_3 current = u * (4 * std::cos(a)) + w * (4 * std::sin(a));
            std::string text;
            const Aff_transformation_3 t =
                JovStateEditSolids::DragTransformation(3 + i, p, Down(n, p + u * 4), Down(n, p + current), text);
            // The start direction turns by the snapped angle about the axis through the point.
            const double s = c.snapped * kPi / 180;
            const Point_3 expected = p + u * std::cos(s) + w * std::sin(s);
            // The point p lies on the axis and would not move, so a point one unit off it is used
            // to make the turn visible.
            const Point_3 got = Image(t, p + u);
            EXPECT_NEAR(got.x(), expected.x(), 1e-9) << i << " " << c.dragged;
            EXPECT_NEAR(got.y(), expected.y(), 1e-9) << i << " " << c.dragged;
            EXPECT_NEAR(got.z(), expected.z(), 1e-9) << i << " " << c.dragged;
            std::ostringstream line;
            line << "rot/"
                 << "XYZ"[i] << " : " << c.snapped << "\u00B0";
            EXPECT_EQ(text, line.str());
        }
}

TEST(SolidDrag, AnyOtherHandleIsTheIdentityAndLeavesTheText)
{
    // The values just outside the range 0 to 5 on either side, and one far beyond it.
    for (int handle : {-1, 6, 1000})
    {
        std::string text = "kept";
        const Aff_transformation_3 t = JovStateEditSolids::DragTransformation(
            handle, Point_3(1, 1, 1), Down({0, 0, 1}, {0, 0, 0}), Down({0, 0, 1}, {5, 5, 0}), text);
        EXPECT_EQ(Image(t, Point_3(3, 4, 5)), Point_3(3, 4, 5));
        EXPECT_EQ(text, "kept");
    }
}
