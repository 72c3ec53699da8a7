#pragma once

#include <Jov3DViews/JovStateDefault2D.h>

// The base of the states that draw new lines: a click or a typed point ("Define point", key X)
// adds a point, snapped to the special point of a visible entity under the cursor unless Shift
// is held; the moving point follows the cursor the same way for the rubber band. Every entity is
// made with the view's current pen, group and layer as one undo step. Shift and Control do not
// pan here (Shift is the snap switch); a drag with a button held still does.
class JovStateCreate2D : public JovStateDefault2D
{
public:
    explicit JovStateCreate2D(const int& stateId);

    void OnLButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void OnPointEntered(JovTools::JovStateManager* manager, const Point_2& point) override;

    // One step of the state's sequence.
    virtual void AddPoint(JovTools::JovStateManager* manager, const Point_2& point) = 0;

    int GetPhase() const { return _phase; }
    // The point the state waits for: first, second, then third.
    std::string GetStatusText() const override;

protected:
    // The moving point has changed.
    virtual void OnMovingPoint(JovTools::JovStateManager* manager, const Point_2& point) = 0;
    // Every added point: the last point, the sequence flag and point entry.
    void PointAdded(const Point_2& point, bool sequenceGoesOn);
    // The rubber band's pen, in the colour of the current pen code.
    void SetBandPen(JovEntities::JovGraphics* renderer) const;
    static void SetConstructionPen(JovEntities::JovGraphics* renderer);
    // The cursor kinds of the segment and circle states: 2 without marking.
    int MarkingCursorKind() const;

    bool CreateSegment(JovTools::JovStateManager* manager, const int& commandId, const Point_2& p0, const Point_2& p1);
    bool CreateArc(JovTools::JovStateManager* manager, const int& commandId, const Point_2& centre,
                   const double& radius, const double& angle0, const double& angle1);

    int _phase = 0;
    // The pen code of the last rubber band (read from the toolbar at each move).
    unsigned char _penCode = 1;
};

// Two points give a segment; equal points give nothing.
class JovStateCreateSegment2D : public JovStateCreate2D
{
public:
    static constexpr int kStateId = 32936;
    explicit JovStateCreateSegment2D(const int& stateId = kStateId) : JovStateCreate2D(stateId) {}

    void AddPoint(JovTools::JovStateManager* manager, const Point_2& point) override;
    void Draw(JovEntities::JovGraphics* renderer) const override;
    std::string GetStatusText() const override;
    int GetCursorKind(bool flag) const override;

protected:
    void OnMovingPoint(JovTools::JovStateManager* manager, const Point_2& point) override;

private:
    Point_2 _first = Point_2(0, 0);
    Point_2 _second = Point_2(0, 0);
};

// Each point after the first gives a segment from the previous one, until the state is left; a
// point equal to the previous one gives nothing.
class JovStateCreatePolyline2D : public JovStateCreate2D
{
public:
    static constexpr int kStateId = 32937;
    explicit JovStateCreatePolyline2D(const int& stateId = kStateId) : JovStateCreate2D(stateId) {}

    void AddPoint(JovTools::JovStateManager* manager, const Point_2& point) override;
    void Draw(JovEntities::JovGraphics* renderer) const override;
    std::string GetStatusText() const override;

protected:
    void OnMovingPoint(JovTools::JovStateManager* manager, const Point_2& point) override;

private:
    Point_2 _moving = Point_2(0, 0);
};

// Two corners give four axis-parallel segments, four undo steps; corners that share an x or a y
// give nothing.
class JovStateCreateRectangle2D : public JovStateCreate2D
{
public:
    static constexpr int kStateId = 32938;
    explicit JovStateCreateRectangle2D(const int& stateId = kStateId) : JovStateCreate2D(stateId) {}

    void AddPoint(JovTools::JovStateManager* manager, const Point_2& point) override;
    void Draw(JovEntities::JovGraphics* renderer) const override;

protected:
    void OnMovingPoint(JovTools::JovStateManager* manager, const Point_2& point) override;

private:
    Point_2 _first = Point_2(0, 0);
    Point_2 _second = Point_2(0, 0);
};

// A centre and a point on the circle; a point on the centre gives nothing.
class JovStateCreateCircle2D : public JovStateCreate2D
{
public:
    static constexpr int kStateId = 32939;
    explicit JovStateCreateCircle2D(const int& stateId = kStateId) : JovStateCreate2D(stateId) {}

    void AddPoint(JovTools::JovStateManager* manager, const Point_2& point) override;
    void Draw(JovEntities::JovGraphics* renderer) const override;
    int GetCursorKind(bool flag) const override;

protected:
    void OnMovingPoint(JovTools::JovStateManager* manager, const Point_2& point) override;

private:
    Point_2 _centre = Point_2(0, 0);
    double _radius = 0.0;
};

// A centre, a radius point (the start direction) and an end direction, counter-clockwise; a
// radius point on the centre is not taken.
class JovStateCreateArc2D : public JovStateCreate2D
{
public:
    static constexpr int kStateId = 32940;
    explicit JovStateCreateArc2D(const int& stateId = kStateId) : JovStateCreate2D(stateId) {}

    void AddPoint(JovTools::JovStateManager* manager, const Point_2& point) override;
    void Draw(JovEntities::JovGraphics* renderer) const override;

protected:
    void OnMovingPoint(JovTools::JovStateManager* manager, const Point_2& point) override;

private:
    Point_2 _centre = Point_2(0, 0);
    Point_2 _radiusPoint = Point_2(0, 0);
    double _radius = 0.0;
    double _startAngle = 0.0;
    Point_2 _endPoint = Point_2(0, 0);
    double _endAngle = 0.0;
};

// Three points on the arc, counter-clockwise from the first to the third; points on one line
// give nothing.
class JovStateCreateArc3Pts2D : public JovStateCreate2D
{
public:
    static constexpr int kStateId = 32941;
    explicit JovStateCreateArc3Pts2D(const int& stateId = kStateId) : JovStateCreate2D(stateId) {}

    void AddPoint(JovTools::JovStateManager* manager, const Point_2& point) override;
    void Draw(JovEntities::JovGraphics* renderer) const override;
    std::string GetStatusText() const override;

    // True when the three points define a circle; angles in degrees.
    static bool ComputeArc(const Point_2& first, const Point_2& second, const Point_2& third, Point_2& centre,
                           double& radius, double& startAngle, double& endAngle);

protected:
    void OnMovingPoint(JovTools::JovStateManager* manager, const Point_2& point) override;

private:
    Point_2 _points[3] = {Point_2(0, 0), Point_2(0, 0), Point_2(0, 0)};
};
