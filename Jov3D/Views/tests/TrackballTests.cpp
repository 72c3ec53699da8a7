/*
 * Drives the trackball controller directly with window coordinates and Qt key codes, so no widget
 * is needed. A drag is StartDrag, then any number of MouseMove calls, then MouseUp, while keys
 * work both during a drag and outside one. The tests compare the resulting rotation with an
 * earlier or a computed one, and check when the ball is shown. Some of them run in both modes,
 * sphere and not.
 */
#include <Jov3DViews/BallController.h>

#include <JovBasics/_3dmath/vector.h>

#include <Qt>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double kDeg = M_PI / 180.0;

// The same rotation, whatever the sign of the quaternion.
void ExpectSameRotation(const _3dmath::unitquaternion& a, const _3dmath::unitquaternion& b)
{
    // A unit quaternion and its negative stand for the same rotation, so the absolute value of the
    // dot product is 1 exactly when the two rotations agree.
    const double dot = a.w() * b.w() + a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
    EXPECT_NEAR(std::fabs(dot), 1.0, 1e-9) << a << " against " << b;
}

TrackBall::CBallController Ball(bool sphere)
{
    TrackBall::CBallController ball;
    // The size puts the centre of the area at (200, 150), where several of the drags below begin.
    ball.ClientAreaResize(400, 300);
    ball.SetSphereMode(sphere);
    return ball;
}

struct Point
{
    int x;
    int y;
};

TEST(Trackball, DragBackAlongItsPathRestoresTheRotation)
{
    // Runs from the centre almost to a corner. The last point is about 230 pixels from the centre,
    // well beyond half the height of 150.
    const std::vector<Point> path = {{200, 150}, {230, 140}, {290, 100}, {340, 60}, {390, 20}};
    for (const bool sphere : {true, false})
    {
        SCOPED_TRACE(sphere ? "sphere" : "ball");
        auto ball = Ball(sphere);
        // Starting away from the identity shows that the way back restores the earlier rotation
        // and does not merely reset it.
        ball.SetRotation(_3dmath::unitquaternion(30 * kDeg, _3dmath::vector(1, 1, 0)));
        const _3dmath::unitquaternion before = ball.GetRotation();
        ball.StartDrag(path.front().x, path.front().y);
        for (const Point& p : path)
            ball.MouseMove(p.x, p.y);
        const _3dmath::unitquaternion turned = ball.GetRotation();
        const double dot =
            turned.w() * before.w() + turned.x() * before.x() + turned.y() * before.y() + turned.z() * before.z();
        // Without this check a controller that ignored the mouse would pass. A dot product of 0.99
        // is a turn of about 16 degrees, so the drag has to turn further than that.
        EXPECT_LT(std::fabs(dot), 0.99) << "the drag turned nothing";
        for (auto p = path.rbegin(); p != path.rend(); ++p)
            ball.MouseMove(p->x, p->y);
        ball.MouseUp();
        ExpectSameRotation(ball.GetRotation(), before);
    }
}

TEST(Trackball, KeysTurnByFiveDegreeSteps)
{
    // The angle is presses times five degrees, with the sign giving the direction: 20 presses make
    // 100. The keypad flag matters, since 6 turns on the pad and does nothing off it. In the rows
    // with 0 degrees the axis has no effect.
    const struct
    {
        const char* name;
        int key;
        bool keypad;
        int presses;
        double degrees;
        _3dmath::vector axis;
    } cases[] = {
        {"right arrow", Qt::Key_Right, false, 20, 100, _3dmath::vector(0, 1, 0)},
        {"pad 6", Qt::Key_6, true, 20, 100, _3dmath::vector(0, 1, 0)},
        {"left arrow", Qt::Key_Left, false, 3, -15, _3dmath::vector(0, 1, 0)},
        {"page up", Qt::Key_PageUp, false, 2, 10, _3dmath::vector(0, 0, 1)},
        {"pad 7", Qt::Key_7, true, 1, -5, _3dmath::vector(0, 0, 1)},
        {"up arrow", Qt::Key_Up, false, 4, 20, _3dmath::vector(1, 0, 0)},
        {"pad 2", Qt::Key_2, true, 1, -5, _3dmath::vector(1, 0, 0)},
        {"tab", Qt::Key_Tab, false, 5, 0, _3dmath::vector(1, 0, 0)},
        {"digit 6 off the pad", Qt::Key_6, false, 5, 0, _3dmath::vector(1, 0, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto ball = Ball(true);
        for (int i = 0; i < c.presses; ++i)
            ball.Key(c.key, c.keypad);
        ExpectSameRotation(ball.GetRotation(), _3dmath::unitquaternion(c.degrees * kDeg, c.axis));
    }
}

TEST(Trackball, EscapeRestoresTheDragStartAndDeleteTheIdentity)
{
    const _3dmath::unitquaternion start(40 * kDeg, _3dmath::vector(0, 0, 1));
    // Escape during a drag ends it at the start rotation.
    auto ball = Ball(true);
    ball.SetRotation(start);
    ball.StartDrag(200, 150);
    ball.MouseMove(260, 120);
    ball.Key(Qt::Key_Escape);
    EXPECT_FALSE(ball.IsDragging());
    EXPECT_FALSE(ball.IsBallShown());
    ExpectSameRotation(ball.GetRotation(), start);
    // Escape after a drag goes back to where the last drag began, not to the identity.
    ball.StartDrag(200, 150);
    ball.MouseMove(260, 120);
    ball.MouseUp();
    // This turn comes after the drag has ended, and the Escape that follows undoes it together
    // with the drag.
    ball.Key(Qt::Key_Right);
    ball.Key(Qt::Key_Escape);
    ExpectSameRotation(ball.GetRotation(), start);
    // Delete, during a drag or not.
    for (const bool dragging : {false, true})
    {
        if (dragging)
            ball.StartDrag(10, 10);
        ball.Key(Qt::Key_Up);
        ball.Key(Qt::Key_Delete);
        ExpectSameRotation(ball.GetRotation(), _3dmath::unitquaternion());
    }
    // A move without a drag changes nothing.
    ball.MouseUp();
    // The loop's second pass began a drag, so without the MouseUp above this move would not test
    // the idle state.
    ball.MouseMove(300, 10);
    ExpectSameRotation(ball.GetRotation(), _3dmath::unitquaternion());
}

TEST(Trackball, OnlyTheSphereModeShowsTheBallWhileDragging)
{
    for (const bool sphere : {true, false})
    {
        auto ball = Ball(sphere);
        ball.StartDrag(200, 150);
        // The ball appears with StartDrag itself, before the first move. The other mode drags too
        // but keeps it hidden.
        EXPECT_EQ(ball.IsBallShown(), sphere);
        ball.MouseMove(250, 150);
        EXPECT_EQ(ball.IsBallShown(), sphere);
        ball.MouseUp();
        EXPECT_FALSE(ball.IsBallShown());
    }
}

TEST(Trackball, AHorizontalDragTurnsAboutTheVerticalAxis)
{
    // Moving right in sphere mode turns about y; the sign follows the cross product current x previous.
    auto ball = Ball(true);
    ball.StartDrag(200, 150);
    ball.MouseMove(230, 150);
    const _3dmath::unitquaternion q = ball.GetRotation();
    // The drag starts at the centre and keeps its height, so both vectors lie in the x-z plane.
    // With previous (0, 0, 1) and current (a, 0, c), current x previous is (0, -a, 0): x and z
    // vanish, and y is negative for a move to the right.
    EXPECT_NEAR(q.x(), 0.0, 1e-12);
    EXPECT_NEAR(q.z(), 0.0, 1e-12);
    EXPECT_LT(q.y(), 0.0);
    ball.MouseUp();
    // The matrix kept for drawing follows the rotation when the drag ends.
    const _3dmath::tmatrix m = ball.GetRotationMatrix();
    // The matrices are compared element by element, and only after MouseUp, when the cached one
    // has to be up to date.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_DOUBLE_EQ(ball.GetCachedMatrix()(i, j), m(i, j));
}
} // namespace
