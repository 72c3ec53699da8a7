/*
 * Turns mouse drags and keys into an orientation, kept in _current, and draws the ball's outline
 * during a drag in sphere mode. ClientAreaResize must come first, because the cursor is measured
 * from the window's centre in units of half its height. StartDrag, MouseMove and MouseUp frame a
 * drag: each move multiplies a small turn into _current and becomes the start of the next.
 * DrawBall and ReleaseGL need the view's OpenGL context current, as they share a display list.
 */
#include <Jov3DViews/BallController.h>

#include <JovBasics/_3dmath/vector.h>

#include <Qt>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace TrackBall
{
namespace
{
constexpr double kDegToRad = 0.01745329251994;
}

CBallController::CBallController() = default;

CBallController::~CBallController() = default;

void CBallController::ClientAreaResize(int width, int height)
{
    // At least 1, because both are used in divisions and a window can shrink to nothing.
    _clientWidth = std::max(1, width);
    _clientHeight = std::max(1, height);
    _centreX = width / 2;
    _centreY = height / 2;
}

// Both axes are divided by the height, so a circle stays round in a wide window, and y is flipped
// to grow upwards. In an 800 x 600 window the pixel (700, 150) gives (1.0, 0.5).
void CBallController::ToBallUnits(int x, int y, double& bx, double& by) const
{
    bx = (x - _centreX) * 2.0 / _clientHeight;
    by = (_centreY - y) * 2.0 / _clientHeight;
}

_3dmath::vector CBallController::ProjectToBall(double x, double y) const
{
    if (_sphereMode)
    {
        const double d = std::sqrt(x * x + y * y);
        // The height falls from 1 at the centre to 0 at distance 1 and stays 0 beyond it.
        return _3dmath::vector(x, y, std::cos(std::min(d, 1.0) * 1.570796325));
    }
    const double s = x * x + y * y;
    const double r2 = _radius * _radius;
    // A sphere near the centre and a hyperbola outside, so that a cursor beyond the ball still has
    // a point. The two meet at s = r2 / 2, where both give radius / sqrt(2); with radius 1, a
    // cursor at distance 2 gets z = 0.25.
    const double z = r2 / 2.0 > s ? std::sqrt(r2 - s) : r2 / (2.0 * std::sqrt(s));
    return _3dmath::vector(x, y, z);
}

void CBallController::StartDrag(int x, int y)
{
    ToBallUnits(x, y, _previousX, _previousY);
    // Kept for Escape, which goes back to it.
    _atDragStart = _current;
    _ballShown = _sphereMode;
    _dragging = true;
}

void CBallController::MouseMove(int x, int y)
{
    if (!_dragging)
        return;
    double cx = 0.0;
    double cy = 0.0;
    ToBallUnits(x, y, cx, cy);
    const _3dmath::vector previous = ProjectToBall(_previousX, _previousY);
    const _3dmath::vector current = ProjectToBall(cx, cy);
    if (_sphereMode)
    {
        _3dmath::quaternion step(previous * current, current ^ previous);
        _current *= _3dmath::unitquaternion(step);
    }
    else
    {
        _3dmath::vector axis = current ^ previous;
        axis.EpsilonCorrect(_3dmath::X_AXIS);
        // Half the chord over the radius is the sine of half the angle: with radius 1, a chord of
        // 1 gives 60 degrees. Points on the hyperbola can lie more than a diameter apart, and
        // without the clamp asin would return NaN.
        const double k = std::clamp((previous - current).length() / (2.0 * _radius), -1.0, 1.0);
        _current *= _3dmath::unitquaternion(2.0 * std::asin(k), axis);
    }
    _previousX = cx;
    _previousY = cy;
}

void CBallController::MouseUp()
{
    _dragging = false;
    _previousX = 0.0;
    _previousY = 0.0;
    _ballShown = false;
    _cachedMatrix = _current.getRotMatrix();
}

void CBallController::Turn(double degrees, const _3dmath::vector& axis)
{
    _current *= _3dmath::unitquaternion(degrees * kDegToRad, axis);
}

void CBallController::Key(int key, bool keypad)
{
    // The numeric pad reaches us as digits with the keypad modifier.
    if (keypad)
    {
        switch (key)
        {
        case Qt::Key_9:
            key = Qt::Key_PageUp;
            break;
        case Qt::Key_7:
            key = Qt::Key_Home;
            break;
        case Qt::Key_4:
            key = Qt::Key_Left;
            break;
        case Qt::Key_6:
            key = Qt::Key_Right;
            break;
        case Qt::Key_8:
            key = Qt::Key_Up;
            break;
        case Qt::Key_2:
            key = Qt::Key_Down;
            break;
        case Qt::Key_5:
            key = Qt::Key_Delete;
            break;
        default:
            break;
        }
    }
    switch (key)
    {
    case Qt::Key_PageUp:
        Turn(_keyStep, _3dmath::Z_AXIS);
        break;
    case Qt::Key_Home:
        Turn(-_keyStep, _3dmath::Z_AXIS);
        break;
    case Qt::Key_Left:
        Turn(-_keyStep, _3dmath::Y_AXIS);
        break;
    case Qt::Key_Right:
        Turn(_keyStep, _3dmath::Y_AXIS);
        break;
    case Qt::Key_Up:
        Turn(_keyStep, _3dmath::X_AXIS);
        break;
    case Qt::Key_Down:
        Turn(-_keyStep, _3dmath::X_AXIS);
        break;
    case Qt::Key_Delete:
        _current = _3dmath::unitquaternion();
        break;
    case Qt::Key_Escape:
        // Restored before MouseUp, which computes the cached matrix from _current. Without a
        // running drag this goes back to the start of the last one, dropping key turns made since.
        _current = _atDragStart;
        MouseUp();
        break;
    default:
        break;
    }
}

void CBallController::DrawBall()
{
    const double w = _clientWidth;
    const double h = _clientHeight;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The same units as ToBallUnits, so the outline lies where the cursor is measured.
    glOrtho(-w / h, w / h, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Compiled once with the radius of that moment; after ReleaseGL the next call builds it again.
    if (_ballList == 0)
    {
        _ballList = glGenLists(1);
        GLUquadric* quadric = gluNewQuadric();
        gluQuadricDrawStyle(quadric, GLU_LINE);
        gluQuadricNormals(quadric, GLU_NONE);
        glNewList(_ballList, GL_COMPILE);
        gluDisk(quadric, _radius, _radius, 128, 1);
        glEndList();
        gluDeleteQuadric(quadric);
    }
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    // _centreX and _centreY are whole pixels, so an odd size puts them slightly off the middle: a
    // width of 801 at height 600 shifts the ball by -1/600.
    glTranslated((2.0 * _centreX - w) / h, (h - 2.0 * _centreY) / h, 0.0);
    if (_ballShown)
    {
        glColor3d(_ballColour[0], _ballColour[1], _ballColour[2]);
        glCallList(_ballList);
        glBegin(GL_LINE_STRIP);
        // 64 steps of pi / 32 make a full turn, and the 65th point closes the circle.
        for (int i = 0; i <= 64; ++i)
        {
            const double a = i * M_PI / 32.0;
            glVertex2d(_radius * std::cos(a), _radius * std::sin(a));
        }
        glEnd();
    }
    glPopAttrib();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // The matrix mode is not among the saved attributes: the modelview matrix is current on
    // return, whatever was before.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void CBallController::ReleaseGL()
{
    if (_ballList != 0)
        glDeleteLists(_ballList, 1);
    // Zero marks the list as not built, so a second call does nothing.
    _ballList = 0;
}
} // namespace TrackBall
