/*
 * Draws new 2D entities from a sequence of input points: segments, polylines, rectangles, circles
 * and two kinds of arc. The base handlers turn clicks and entered points into AddPoint calls and
 * mouse moves into OnMovingPoint calls, and the shapes supply those two. Each shape keeps its
 * progress in _phase, stores provisional geometry as the mouse moves and shows it in Draw. A
 * completed shape goes through a create command, with the pen, group and layer current at that
 * moment. PointAdded must follow each accepted point, since it records the last point for the
 * shared state.
 */
#include <Jov3DViews/JovStateCreate2D.h>

#include <Jov3DViews/JovStateManager2D.h>
#include <Jov3DViews/Win32Input.h>

#include <Jov3D/CommandCreateEntity2D.h>
#include <Jov3D/Jov3DStrings.h>

#include <JovBasics/VectorHelpers.h>
#include <JovFactory/JovGraphics.h>
#include <JovFactory/JovPen.h>

#include <CGAL/intersections.h>

#include <algorithm>
#include <cmath>

namespace
{
using JovBasics::VectorHelpers;

constexpr unsigned long kCutColour = 0x0000FF;
constexpr unsigned long kCreaseColour = 0xFF0000;

// What a state may use from a move or a click: the snap switch only, not the pan.
constexpr unsigned int kButtons = Win32Input::MK_LBUTTON | Win32Input::MK_RBUTTON | Win32Input::MK_MBUTTON;

// Redraws the overlay for provisional geometry on mouse moves; accepted points use UpdateView
// instead.
void Refresh(JovTools::JovStateManager* manager)
{
    if (auto* m = dynamic_cast<JovStateManager2D*>(manager))
        m->RefreshOverlay();
}

// Angles are in degrees, counter-clockwise from the x axis: centre (1, 1), radius 2 and 90 degrees
// give (1, 3), up to rounding.
Point_2 OnCircle(const Point_2& centre, const double& radius, const double& degrees)
{
    const double a = degrees * M_PI / 180.0;
    return Point_2(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a));
}
} // namespace

JovStateCreate2D::JovStateCreate2D(const int& stateId) : JovStateDefault2D(stateId) { _pointEntry = true; }

void JovStateCreate2D::OnLButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                     unsigned int y)
{
    int kind = 5;
    // Holding Shift turns snapping off for this click. OnMouseMove makes the same call, so the
    // preview and the click agree on the point.
    const Point_2 point = PickInputPoint2D(this, manager, x, y, (flags & Win32Input::MK_SHIFT) == 0, kind);
    // The default button handler is not called here, so the button state and mouse position are
    // recorded directly.
    _leftButtonDown = true;
    _lastMouseX = static_cast<int>(x);
    _lastMouseY = static_cast<int>(y);
    AddPoint(manager, point);
}

void JovStateCreate2D::OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                   unsigned int y)
{
    int kind = 5;
    const Point_2 point = PickInputPoint2D(this, manager, x, y, (flags & Win32Input::MK_SHIFT) == 0, kind);
    // Kind 5 means that nothing was snapped to, so marking is switched off.
    SetSelectionMarking(kind != 5, kind);
    // Draw gets no manager and cannot ask for the pen, so the code is stored here, before
    // OnMovingPoint triggers a redraw.
    _penCode = GetCurrentPenCode(manager);
    OnMovingPoint(manager, point);
    JovStateDefault2D::OnMouseMove(manager, flags & kButtons, x, y);
}

void JovStateCreate2D::OnPointEntered(JovTools::JovStateManager* manager, const Point_2& point)
{
    AddPoint(manager, point);
}

// The flag tells whether a further point continues the current shape: true after the first corner
// of a rectangle, false after the one that completes it. A polyline starts its next segment at
// _lastPoint, so call this after the old value has been used.
void JovStateCreate2D::PointAdded(const Point_2& point, bool sequenceGoesOn)
{
    _lastPoint = point;
    _previousPoint = sequenceGoesOn;
    _pointEntry = true;
}

void JovStateCreate2D::SetBandPen(JovEntities::JovGraphics* renderer) const
{
    // A fold pen gets the crease colour; any other pen code gets the cut colour.
    renderer->SetPen(_penCode == JovEntities::JovPen::PENFOLD ? kCreaseColour : kCutColour, 1.0f,
                     JovEntities::JovGraphics::PenStyleSolid);
}

void JovStateCreate2D::SetConstructionPen(JovEntities::JovGraphics* renderer)
{
    renderer->SetPen(0, 1.0f, JovEntities::JovGraphics::PenStyleSolid);
}

// Snap modes 0 and 2 share cursor 6 and mode 1 has cursor 7. Other modes look the same as no
// marking at all.
int JovStateCreate2D::MarkingCursorKind() const
{
    if (!_selectionMarking)
        return 2;
    switch (_selectionMode)
    {
    case 0:
    case 2:
        return 6;
    case 1:
        return 7;
    default:
        return 2;
    }
}

// Returns false without running a command when the manager is not a 2D one. The shapes here ignore
// the result and end their sequence either way.
bool JovStateCreate2D::CreateSegment(JovTools::JovStateManager* manager, const int& commandId, const Point_2& p0,
                                     const Point_2& p1)
{
    const JovStateManager2D* m = dynamic_cast<JovStateManager2D*>(manager);
    if (m == nullptr)
        return false;
    return RunCommand2D(manager,
                        new UNDO::CommandCreateSegment(commandId, m->GetFactory(), GetCurrentPenCode(manager),
                                                       GetCurrentGroup(manager), GetCurrentLayer(manager), p0, p1));
}

// Angles are in degrees, with the end above the start: the callers add a counter-clockwise sweep
// to the start, so the end may exceed 360.
bool JovStateCreate2D::CreateArc(JovTools::JovStateManager* manager, const int& commandId, const Point_2& centre,
                                 const double& radius, const double& angle0, const double& angle1)
{
    const JovStateManager2D* m = dynamic_cast<JovStateManager2D*>(manager);
    if (m == nullptr)
        return false;
    return RunCommand2D(manager, new UNDO::CommandCreateArc(commandId, m->GetFactory(), GetCurrentPenCode(manager),
                                                            GetCurrentGroup(manager), GetCurrentLayer(manager), centre,
                                                            radius, angle0, angle1));
}

// Segment.

void JovStateCreateSegment2D::AddPoint(JovTools::JovStateManager* manager, const Point_2& point)
{
    if (_phase == 0)
    {
        // The second point starts on the first, so the band has no length until the mouse moves.
        _first = point;
        _second = point;
        _phase = 1;
        PointAdded(point, true);
    }
    else
    {
        _second = point;
        // Equal points make no segment: the first point waits for another second one.
        if (CGAL::squared_distance(_first, _second) > 0)
        {
            CreateSegment(manager, kStateId, _first, _second);
            _phase = 0;
            PointAdded(point, false);
        }
    }
    ShowStatusMessage(manager);
    UpdateView(manager);
}

void JovStateCreateSegment2D::OnMovingPoint(JovTools::JovStateManager* manager, const Point_2& point)
{
    // Stored in phase 0 too, where it does no harm: the first click overwrites it.
    _second = point;
    if (_phase == 1)
        Refresh(manager);
}

void JovStateCreateSegment2D::Draw(JovEntities::JovGraphics* renderer) const
{
    if (_phase != 1 || renderer == nullptr)
        return;
    SetBandPen(renderer);
    renderer->DrawSegment2D(_first, _second);
}

std::string JovStateCreate2D::GetStatusText() const
{
    // Phases 0, 1 and 2 give texts 263, 264 and 265; the clamp keeps any other phase inside that
    // range.
    return LoadJov3DString(263 + std::clamp(_phase, 0, 2)).value_or(std::string());
}

std::string JovStateCreateSegment2D::GetStatusText() const
{
    return LoadJov3DString(_phase == 0 ? 263 : 264).value_or(std::string());
}

// The pressed left button takes precedence over a snap marking.
int JovStateCreateSegment2D::GetCursorKind(bool) const { return _leftButtonDown ? 4 : MarkingCursorKind(); }

// Polyline.

void JovStateCreatePolyline2D::AddPoint(JovTools::JovStateManager* manager, const Point_2& point)
{
    // The phase stays at 1 after the first point, so each further point extends the line. Points
    // A, B and C make segments AB and BC, each through its own command. A repeated point makes no
    // segment.
    if (_phase == 0)
        _phase = 1;
    else if (CGAL::squared_distance(_lastPoint, point) > 0)
        CreateSegment(manager, 32936, _lastPoint, point);
    _moving = point;
    SetStatusMessage(manager, std::string());
    // Must come after CreateSegment, because it replaces _lastPoint, the start of the segment just
    // made.
    PointAdded(point, true);
    UpdateView(manager);
}

void JovStateCreatePolyline2D::OnMovingPoint(JovTools::JovStateManager* manager, const Point_2& point)
{
    _moving = point;
    if (_phase == 1)
        Refresh(manager);
}

void JovStateCreatePolyline2D::Draw(JovEntities::JovGraphics* renderer) const
{
    if (_phase != 1 || renderer == nullptr)
        return;
    SetBandPen(renderer);
    renderer->DrawSegment2D(_lastPoint, _moving);
}

std::string JovStateCreatePolyline2D::GetStatusText() const
{
    return LoadJov3DString(_phase == 0 ? 263 : 266).value_or(std::string());
}

// Rectangle.

void JovStateCreateRectangle2D::AddPoint(JovTools::JovStateManager* manager, const Point_2& point)
{
    if (_phase == 0)
    {
        _first = point;
        _second = point;
        _phase = 1;
        PointAdded(point, true);
        ShowStatusMessageId(this, manager, 227);
    }
    else if (point.x() != _first.x() && point.y() != _first.y())
    {
        // Reached when the corners differ in both x and y. A corner level with the first, or
        // straight above or below it, would give sides of no length, so such a click leaves the
        // first corner waiting.
        _second = point;
        const Point_2& p = _first;
        const Point_2& q = _second;
        // Corners run around the outline: (0, 0) and (4, 3) give (0, 0), (4, 0), (4, 3), (0, 3).
        const Point_2 corners[4] = {p, Point_2(q.x(), p.y()), q, Point_2(p.x(), q.y())};
        // The modulo joins the last corner back to the first. The rectangle is stored as four
        // segments, each created by its own command.
        for (int k = 0; k < 4; ++k)
            CreateSegment(manager, kStateId, corners[k], corners[(k + 1) % 4]);
        _phase = 0;
        PointAdded(point, false);
        ShowStatusMessageId(this, manager, 226);
    }
    UpdateView(manager);
}

void JovStateCreateRectangle2D::OnMovingPoint(JovTools::JovStateManager* manager, const Point_2& point)
{
    _second = point;
    if (_phase == 1)
        Refresh(manager);
}

void JovStateCreateRectangle2D::Draw(JovEntities::JovGraphics* renderer) const
{
    if (_phase != 1 || renderer == nullptr)
        return;
    SetBandPen(renderer);
    DrawWindow2D(renderer, _first, _second);
}

// Circle.

void JovStateCreateCircle2D::AddPoint(JovTools::JovStateManager* manager, const Point_2& point)
{
    if (_phase == 0)
    {
        _centre = point;
        // Clears the radius of the previous circle, which Draw would otherwise show around the new
        // centre until the mouse moves.
        _radius = 0.0;
        _phase = 1;
        PointAdded(point, true);
        ShowStatusMessageId(this, manager, 229);
    }
    else
    {
        const double radius = std::sqrt(CGAL::squared_distance(_centre, point));
        // A point on the centre makes no circle: the centre waits for another point.
        if (radius > 0)
        {
            _radius = radius;
            const JovStateManager2D* m = dynamic_cast<JovStateManager2D*>(manager);
            if (m != nullptr)
                RunCommand2D(manager, new UNDO::CommandCreateCircle(
                                          kStateId, m->GetFactory(), GetCurrentPenCode(manager),
                                          GetCurrentGroup(manager), GetCurrentLayer(manager), _centre, _radius));
            // The sequence ends here even when the manager is not a 2D one and no circle was made.
            _phase = 0;
            PointAdded(point, false);
            ShowStatusMessageId(this, manager, 228);
        }
    }
    UpdateView(manager);
}

void JovStateCreateCircle2D::OnMovingPoint(JovTools::JovStateManager* manager, const Point_2& point)
{
    // Before the centre is set there is no radius to measure and nothing to draw.
    if (_phase != 1)
        return;
    _radius = std::sqrt(CGAL::squared_distance(_centre, point));
    Refresh(manager);
}

void JovStateCreateCircle2D::Draw(JovEntities::JovGraphics* renderer) const
{
    if (_phase != 1 || renderer == nullptr)
        return;
    SetBandPen(renderer);
    renderer->DrawArc(_centre, _radius, 0.0, 360.0);
}

int JovStateCreateCircle2D::GetCursorKind(bool) const { return MarkingCursorKind(); }

// Arc from its centre.

void JovStateCreateArc2D::AddPoint(JovTools::JovStateManager* manager, const Point_2& point)
{
    // Three points build the arc: the centre, then a point that fixes both radius and start angle,
    // then one whose direction from the centre fixes the end.
    if (_phase == 0)
    {
        _centre = point;
        _phase = 1;
        PointAdded(point, true);
    }
    else if (_phase == 1)
    {
        const double radius = std::sqrt(CGAL::squared_distance(_centre, point));
        // A point on the centre has no direction and gives no radius, so the state stays in phase
        // 1.
        if (radius > 0)
        {
            _radiusPoint = point;
            _radius = radius;
            _startAngle = VectorHelpers::AngleDegFromPoints(point, _centre);
            // The end starts on the start direction, so the preview opens with an arc of no sweep.
            _endPoint = point;
            _endAngle = _startAngle;
            _phase = 2;
            PointAdded(point, true);
        }
    }
    else
    {
        // Only a direction counts: an end on the centre or on the start direction makes no arc.
        const double sweep = VectorHelpers::AngleDegBetweenVectors2(_radiusPoint - _centre, point - _centre);
        if (sweep > 0)
        {
            _endPoint = point;
            // Adding the sweep keeps the end above the start across the zero direction: a start of
            // 300 and a sweep of 90 end at 390, not at 30.
            _endAngle = _startAngle + sweep;
            CreateArc(manager, 32940, _centre, _radius, _startAngle, _endAngle);
            _phase = 0;
            PointAdded(point, false);
        }
    }
    UpdateView(manager);
}

void JovStateCreateArc2D::OnMovingPoint(JovTools::JovStateManager* manager, const Point_2& point)
{
    if (_phase == 0)
    {
        _centre = point;
        // No refresh is needed, since Draw shows nothing in phase 0.
        return;
    }
    if (_phase == 1)
    {
        _radiusPoint = point;
        _radius = std::sqrt(CGAL::squared_distance(_centre, point));
        _startAngle = VectorHelpers::AngleDegFromPoints(point, _centre);
    }
    else
    {
        _endPoint = point;
        // A plain direction here, unlike the start plus sweep that AddPoint stores. Draw uses it
        // for the end radius alone and works out the arc's sweep from the points again.
        _endAngle = VectorHelpers::AngleDegFromPoints(point, _centre);
    }
    Refresh(manager);
}

void JovStateCreateArc2D::Draw(JovEntities::JovGraphics* renderer) const
{
    if (_phase == 0 || renderer == nullptr)
        return;
    SetConstructionPen(renderer);
    renderer->DrawSegment2D(_centre, OnCircle(_centre, _radius, _startAngle));
    if (_phase != 2)
        return;
    // Taken at _radius, not at the mouse, because the distance of the end point does not count.
    renderer->DrawSegment2D(_centre, OnCircle(_centre, _radius, _endAngle));
    SetBandPen(renderer);
    renderer->DrawArc(_centre, _radius, _startAngle,
                      _startAngle +
                          VectorHelpers::AngleDegBetweenVectors2(_radiusPoint - _centre, _endPoint - _centre));
}

// Arc through three points.

bool JovStateCreateArc3Pts2D::ComputeArc(const Point_2& first, const Point_2& second, const Point_2& third,
                                         Point_2& centre, double& radius, double& startAngle, double& endAngle)
{
    // Two equal points have no bisector between them. It also keeps the radius above zero for the
    // division below.
    if (first == second || second == third)
        return false;
    Line_2 a;
    Line_2 b;
    // The centre lies equally far from all three points, so it is where the two bisectors cross.
    VectorHelpers::ComputeMediantLine(first, second, a);
    VectorHelpers::ComputeMediantLine(second, third, b);
    const auto result = CGAL::intersection(a, b);
    // Points on one straight line have parallel bisectors that do not meet.
    if (!result)
        return false;
    const Point_2* c = boost::get<Point_2>(&*result);
    // Bisectors that coincide intersect in a line rather than a point, and the cast then gives
    // null. The finite tests reject a centre that overflowed, as nearly parallel bisectors can
    // cause.
    if (c == nullptr || !std::isfinite(c->x()) || !std::isfinite(c->y()))
        return false;
    centre = *c;
    radius = std::sqrt(CGAL::squared_distance(first, centre));
    const double dx = first.x() - centre.x();
    const double dy = first.y() - centre.y();
    // The arc cosine covers 0 to 180 degrees, so the sign of dy picks the half: a first point
    // straight below the centre gives 90, turned into -90.
    startAngle = std::acos(dx / radius) * 180.0 / M_PI;
    if (!(dy > 0))
        startAngle = -startAngle;
    // Arcs run counter-clockwise: when the middle point is not on the way from the first point
    // to the third, the arc through it runs from the third point round to the first.
    const double sweep = VectorHelpers::AngleDegBetweenVectors2(first - centre, third - centre);
    if (VectorHelpers::AngleDegBetweenVectors2(first - centre, second - centre) > sweep)
    {
        // With the points at 0, 270 and 90 degrees the sweep is 90 and the middle point lies
        // beyond it. The start moves to 90 and the end becomes 90 + 270 = 360, an arc that passes
        // 270.
        startAngle += sweep;
        endAngle = startAngle + (360.0 - sweep);
    }
    else
        endAngle = startAngle + sweep;
    return true;
}

void JovStateCreateArc3Pts2D::AddPoint(JovTools::JovStateManager* manager, const Point_2& point)
{
    // _phase is the index into _points, so it must stay between 0 and 2.
    _points[_phase] = point;
    PointAdded(point, _phase < 2);
    if (_phase < 2)
        ++_phase;
    else
    {
        // Reset before the arc is computed: three points that make no arc are dropped and the next
        // click starts again with the first.
        _phase = 0;
        Point_2 centre;
        double radius = 0.0;
        double start = 0.0;
        double end = 0.0;
        if (ComputeArc(_points[0], _points[1], _points[2], centre, radius, start, end))
            CreateArc(manager, 32940, centre, radius, start, end);
    }
    ShowStatusMessage(manager);
    UpdateView(manager);
}

void JovStateCreateArc3Pts2D::OnMovingPoint(JovTools::JovStateManager* manager, const Point_2& point)
{
    if (_phase != 2)
        return;
    // Provisional: the third click overwrites this slot with the accepted point.
    _points[2] = point;
    Refresh(manager);
}

void JovStateCreateArc3Pts2D::Draw(JovEntities::JovGraphics* renderer) const
{
    Point_2 centre;
    double radius = 0.0;
    double start = 0.0;
    double end = 0.0;
    // ComputeArc also serves the preview, so a mouse position that would make no arc shows
    // nothing.
    if (_phase != 2 || renderer == nullptr ||
        !ComputeArc(_points[0], _points[1], _points[2], centre, radius, start, end))
        return;
    SetConstructionPen(renderer);
    renderer->DrawSegment2D(centre, _points[0]);
    renderer->DrawSegment2D(centre, _points[2]);
    SetBandPen(renderer);
    renderer->DrawArc(centre, radius, start, end);
}

std::string JovStateCreateArc3Pts2D::GetStatusText() const
{
    return LoadJov3DString(263 + _phase).value_or(std::string());
}
