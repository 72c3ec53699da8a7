#pragma once

#include <JovBasics/_3dmath/tmatrix.h>
#include <JovBasics/_3dmath/unitquaternion.h>

namespace TrackBall
{
// Turns mouse drags and key presses into the rotation of a 3D view. Window points are in pixels
// with y growing downwards; the ball spans the client height.
class CBallController
{
public:
    CBallController();
    virtual ~CBallController();

    // Set by the view when it is resized.
    void ClientAreaResize(int width, int height);

    void StartDrag(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp();
    // Qt key codes; the numeric pad counts as its arrow, Home and Page keys (see the table in
    // the source).
    void Key(int key, bool keypad = false);
    // Draws the ball outline while a drag shows it; the view's context must be current.
    void DrawBall();
    // The outline's display list, made on first drawing, belongs to the view's context.
    void ReleaseGL();

    const _3dmath::unitquaternion& GetRotation() const { return _current; }
    void SetRotation(const _3dmath::unitquaternion& rotation) { _current = rotation; }
    _3dmath::tmatrix GetRotationMatrix() const { return _current.getRotMatrix(); }
    const _3dmath::tmatrix& GetCachedMatrix() const { return _cachedMatrix; }

    bool IsDragging() const { return _dragging; }
    bool IsBallShown() const { return _ballShown; }
    bool IsSphereMode() const { return _sphereMode; }
    void SetSphereMode(bool on) { _sphereMode = on; }
    void ToggleSphereMode() { _sphereMode = !_sphereMode; }

private:
    void ToBallUnits(int x, int y, double& bx, double& by) const;
    _3dmath::vector ProjectToBall(double x, double y) const;
    void Turn(double degrees, const _3dmath::vector& axis);

    _3dmath::unitquaternion _current;
    _3dmath::unitquaternion _atDragStart;
    bool _dragging = false;
    bool _sphereMode = false;
    bool _ballShown = false;
    double _previousX = 0.0;
    double _previousY = 0.0;
    double _radius = 0.98;
    double _keyStep = 5.0;
    double _clientWidth = 1.0;
    double _clientHeight = 1.0;
    int _centreX = 0;
    int _centreY = 0;
    double _ballColour[3] = {0.0, 0.5, 1.0};
    unsigned int _ballList = 0;
    _3dmath::tmatrix _cachedMatrix;
};
} // namespace TrackBall
