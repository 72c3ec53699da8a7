#pragma once

// The 2D view of the state tests: a square window over a known drawing box, and the events the
// widget gets.
#include <Jov3DViews/Jov2DView.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSettings>
#include <QWheelEvent>

#include <cmath>

namespace Jov2DTest
{
using namespace JovEntities;

constexpr int kSide = 200;

// A square view over a drawing whose box is (-100, -100) to (100, 100) after the fit, so that a
// drawing unit is about one pixel.
struct ViewFixture
{
    ViewFixture()
    {
        QSettings().remove("Settings2D");
        group = doc.GetFactory().CreateNewGroup("G1");
        layer = doc.GetFactory().CreateNewLayer("L1");
    }
    JovSegment* Segment(double x0, double y0, double x1, double y1, unsigned char pen = JovPen::PENCUT)
    {
        JovSegment* s = doc.GetFactory().CreateNewSegment(pen, group, Point_2(x0, y0), Point_2(x1, y1));
        s->SetLayer(layer);
        return s;
    }
    void Show()
    {
        view.resize(kSide, kSide);
        view.OnInitialUpdate();
        view.GetRenderer().SetDrawingBox(Bbox_2(-100, -100, 100, 100));
        view.RefreshView();
    }
    QPoint Pixel(double x, double y)
    {
        return QPoint(static_cast<int>(std::lround(view.GetRenderer().X(x))),
                      static_cast<int>(std::lround(view.GetRenderer().Y(y))));
    }
    JovTools::JovState* State() { return view.GetStateManager().GetCurrentState(); }

    CJov3DDoc doc;
    JovGroup* group;
    JovLayer* layer;
    CJov2DView view{&doc};
};

inline QColor ColourOf(unsigned long bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

inline void Wheel(QWidget* widget, QPoint at, int delta)
{
    QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

inline void Move(QWidget* widget, QPoint at, Qt::MouseButtons buttons = Qt::NoButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton, buttons,
                      modifiers);
    QApplication::sendEvent(widget, &event);
}
} // namespace Jov2DTest
