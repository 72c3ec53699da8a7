/*
 * Draws the flat 2D view of a design through a QPainter and maps between drawing units (y up) and
 * window pixels (y down). The visible part of the drawing is one box with the window's
 * proportions; drawing, picking, panning and zooming read or replace that box. SetSize must supply
 * a window size before SetDrawingBox, because the fit divides by it. Lines and arcs are skipped
 * until SetGdiPlusGraphics and SetPen have supplied a painter and a pen. The 3D calls do nothing.
 */
#include <JovMFCUtilities/CJovGraphicsGdiPlus.h>

#include "HostProfile.h"

#include <JovMFCUtilities/JovImageGdiPlus.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QSize>

#include <cmath>
#include <limits>

namespace
{
constexpr int kDefaultPickingWidth = 10;
// The key values that Pan(key) understands. They are not Qt's key codes, so a Qt key has to be
// translated before it is passed there.
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;

// An inverted box, minimum above maximum, that holds no point; it stands until SetDrawingBox gives
// a real one.
Bbox_2 EmptyBox()
{
    const double inf = std::numeric_limits<double>::infinity();
    return Bbox_2(inf, inf, -inf, -inf);
}
} // namespace

CJovGraphicsGdiPlus::CJovGraphicsGdiPlus()
    : _pGraphics(nullptr), _drawingBox(EmptyBox()), _windowWidth(0), _windowHeight(0)
{
}

// The painter pointer is shared with the original, not owned. The pen is not copied, so the copy
// needs its own SetPen before it draws lines.
CJovGraphicsGdiPlus::CJovGraphicsGdiPlus(const CJovGraphicsGdiPlus& other)
    : JovEntities::JovGraphics(other), _pGraphics(other._pGraphics), _drawingBox(other._drawingBox),
      _windowWidth(other._windowWidth), _windowHeight(other._windowHeight)
{
}

CJovGraphicsGdiPlus& CJovGraphicsGdiPlus::operator=(const CJovGraphicsGdiPlus& other)
{
    if (this == &other)
        return *this;
    JovEntities::JovGraphics::operator=(other);
    _pGraphics = other._pGraphics;
    _drawingBox = other._drawingBox;
    _windowWidth = other._windowWidth;
    _windowHeight = other._windowHeight;
    return *this;
}

CJovGraphicsGdiPlus::~CJovGraphicsGdiPlus() = default;

void CJovGraphicsGdiPlus::OnTimerTick() {}

void CJovGraphicsGdiPlus::DrawSegment3D(const Point_3&, const Point_3&) const {}

void CJovGraphicsGdiPlus::DrawTriangle(const Point_3&, const Vector_3&, const Point_3&, const Vector_3&, const Point_3&,
                                       const Vector_3&) const
{
}

void CJovGraphicsGdiPlus::SetMaterial(const JovEntities::JovMaterial&, const JovEntities::JovTextureWrapperBase*) {}

JovEntities::JovCache* CJovGraphicsGdiPlus::CreateNewCache() { return nullptr; }

void CJovGraphicsGdiPlus::DrawSolidTessellated(const JovEntities::JovShapeTessellated*, const JovEntities::JovPosition&)
{
}

// With a box from 0 to 100 in a window 200 pixels wide, x = 25 lands on pixel 50.
float CJovGraphicsGdiPlus::X(const double& x) const
{
    return static_cast<float>((x - _drawingBox.xmin()) * _windowWidth / (_drawingBox.xmax() - _drawingBox.xmin()));
}

// Measured down from the box's top edge, which is pixel row 0: with a box from 0 to 100 and 200
// rows, y = 75 lands on row 50.
float CJovGraphicsGdiPlus::Y(const double& y) const
{
    return static_cast<float>((_drawingBox.ymax() - y) * _windowHeight / (_drawingBox.ymax() - _drawingBox.ymin()));
}

// For lengths rather than positions: scaled like X, but without the box's offset.
float CJovGraphicsGdiPlus::DX(const double& d) const
{
    return static_cast<float>(_windowWidth * d / (_drawingBox.xmax() - _drawingBox.xmin()));
}

float CJovGraphicsGdiPlus::DY(const double& d) const
{
    return static_cast<float>(_windowHeight * d / (_drawingBox.ymax() - _drawingBox.ymin()));
}

void CJovGraphicsGdiPlus::DrawSegment2D(const Point_2& a, const Point_2& b)
{
    if (_pGraphics == nullptr || _pPen == nullptr)
        return;
    _pGraphics->setPen(*_pPen);
    _pGraphics->drawLine(QPointF(X(a.x()), Y(a.y())), QPointF(X(b.x()), Y(b.y())));
}

void CJovGraphicsGdiPlus::DrawArc(const Point_2& centre, const double& radius, const double& startAngle,
                                  const double& endAngle)
{
    if (_pGraphics == nullptr || _pPen == nullptr)
        return;
    const QRectF bounds(X(centre.x()) - DX(radius), Y(centre.y()) - DY(radius), 2 * DX(radius), 2 * DY(radius));
    // The painter's angles are counter-clockwise on the screen, in sixteenths of a degree; the
    // screen's y runs down as the drawing's runs up, so the drawing's angles carry over.
    _pGraphics->setPen(*_pPen);
    // Angles arrive in degrees and the span is their signed difference: 350 to 370 sweeps 320
    // sixteenths counter-clockwise, while 350 to 10 sweeps 5440 clockwise.
    _pGraphics->drawArc(bounds, static_cast<int>(std::lround(startAngle * 16)),
                        static_cast<int>(std::lround((endAngle - startAngle) * 16)));
}

void CJovGraphicsGdiPlus::DrawTextA(const Point_2& position, const std::string& text, const unsigned int& size)
{
    // Fonts need the GUI application object; a process without one draws no text.
    if (_pGraphics == nullptr || _pPen == nullptr ||
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    QFont font("Arial");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(size > 0 ? size : 1);
    _pGraphics->save();
    _pGraphics->setFont(font);
    _pGraphics->setPen(QPen(Qt::black));
    // A rectangle of no size with centred, unclipped text puts the middle of the text on the
    // position.
    _pGraphics->drawText(QRectF(X(position.x()), Y(position.y()), 0, 0), Qt::AlignCenter | Qt::TextDontClip,
                         QString::fromLatin1(text.data(), static_cast<int>(text.size())));
    _pGraphics->restore();
}

void CJovGraphicsGdiPlus::DrawImage(const JovEntities::JovImage* image, const Point_2& corner, const float& width,
                                    const float& height)
{
    const auto* picture = dynamic_cast<const JovImageGdiPlus*>(image);
    const QImage* bitmap = picture != nullptr ? picture->GetInnerBitmap() : nullptr;
    if (_pGraphics == nullptr || bitmap == nullptr)
        return;
    // The corner is the image's lower left in the drawing, but the painter wants the upper left,
    // hence the height taken off the pixel row.
    const QRectF target(X(corner.x()), Y(corner.y()) - DY(height), DX(width), DY(height));
    _pGraphics->drawImage(target, *bitmap, QRectF(bitmap->rect()));
}

void CJovGraphicsGdiPlus::SetPen(const unsigned long& colour, const float& width, const enuPenStyle&)
{
    // The colour is 0x00BBGGRR, red in the lowest byte: 0x0000FF is pure red.
    const QColor opaque(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                        static_cast<int>((colour >> 16) & 0xFF), 255);
    // Every entity sets its pen: keep the one there when nothing changes.
    if (_pPen != nullptr && _pPen->color() == opaque && _pPen->widthF() == width)
        return;
    _pPen = std::make_unique<QPen>(opaque, width, Qt::SolidLine);
}

// Call this at the start of a frame, before anything is drawn: it wipes the whole device to white.
// The painter stays the caller's and must outlive the drawing calls; null detaches it.
void CJovGraphicsGdiPlus::SetGdiPlusGraphics(QPainter* graphics)
{
    _pGraphics = graphics;
    if (_pGraphics == nullptr || _pGraphics->device() == nullptr)
        return;
    _pGraphics->save();
    _pGraphics->resetTransform();
    // Source mode overwrites the old pixels, alpha included, instead of blending over them; save
    // and restore keep this and the reset transform away from the caller's settings.
    _pGraphics->setCompositionMode(QPainter::CompositionMode_Source);
    _pGraphics->fillRect(QRect(0, 0, _pGraphics->device()->width(), _pGraphics->device()->height()),
                         QColor(255, 255, 255, 255));
    _pGraphics->restore();
}

void CJovGraphicsGdiPlus::SetSize(const QSize& size)
{
    // A minimised window can report a side of 0; the last usable size is kept, since the fit
    // divides by both sides.
    if (size.width() == 0 || size.height() == 0)
        return;
    _windowWidth = size.width();
    _windowHeight = size.height();
    _drawingBox = FitToWindow(_drawingBox);
}

void CJovGraphicsGdiPlus::SetDrawingBox(const Bbox_2& box) { _drawingBox = FitToWindow(box); }

// Widens the box about its centre on one axis until it has the window's proportions, so that one
// scale serves both axes and nothing of the box is cut off. A box of 100 x 50 in a window of 200 x
// 200 needs 0.5 units per pixel across and 0.25 down; the larger wins, and the height grows to
// 100, 25 on either side.
Bbox_2 CJovGraphicsGdiPlus::FitToWindow(const Bbox_2& box) const
{
    const double width = box.xmax() - box.xmin();
    const double height = box.ymax() - box.ymin();
    const double sx = width / _windowWidth;
    const double sy = height / _windowHeight;
    if (sx > sy)
    {
        const double newHeight = _windowHeight * width / _windowWidth;
        const double centre = (box.ymin() + box.ymax()) / 2;
        return Bbox_2(box.xmin(), centre - newHeight / 2, box.xmax(), centre + newHeight / 2);
    }
    const double newWidth = _windowWidth * height / _windowHeight;
    const double centre = (box.xmin() + box.xmax()) / 2;
    return Bbox_2(centre - newWidth / 2, box.ymin(), centre + newWidth / 2, box.ymax());
}

Point_2 CJovGraphicsGdiPlus::ConvertMouseCoordinates(const QPoint& pixel) const
{
    return Point_2(_drawingBox.xmin() + (_drawingBox.xmax() - _drawingBox.xmin()) * pixel.x() / _windowWidth,
                   _drawingBox.ymax() - (_drawingBox.ymax() - _drawingBox.ymin()) * pixel.y() / _windowHeight);
}

bool CJovGraphicsGdiPlus::GetPickingBox(const int& x, const int& y, Point_2& point, double& radius) const
{
    const double width = _drawingBox.xmax() - _drawingBox.xmin();
    // Written as a negation so that a NaN width, from a box not set up yet, is refused too. On
    // false, point and radius are left untouched.
    if (!(width >= 1.0))
        return false;
    point = ConvertMouseCoordinates(QPoint(x, y));
    // The picking width is set in pixels and turned into drawing units, so it feels the same at
    // every zoom: 10 pixels of a 400-pixel window showing 200 units give 5.
    radius = width * HostProfile::GetInt("Settings2D", "PickingWidthInPixels", kDefaultPickingWidth) / _windowWidth;
    return true;
}

// Moves the picture by dx, dy pixels, as when it is dragged, so the box moves the opposite way.
// With 100 units across 200 pixels, dx = 20 shifts the box by -10. The y shift keeps its sign
// because pixel rows run down.
void CJovGraphicsGdiPlus::Pan(const int& dx, const int& dy)
{
    const double shiftX = -(_drawingBox.xmax() - _drawingBox.xmin()) * dx / _windowWidth;
    const double shiftY = (_drawingBox.ymax() - _drawingBox.ymin()) * dy / _windowHeight;
    _drawingBox = Bbox_2(_drawingBox.xmin() + shiftX, _drawingBox.ymin() + shiftY, _drawingBox.xmax() + shiftX,
                         _drawingBox.ymax() + shiftY);
}

void CJovGraphicsGdiPlus::Pan(const int& key)
{
    // The vertical step is an eighth of the width too.
    const int step = _windowWidth / 8;
    switch (key)
    {
    // The left key uncovers what lies to the left, so the picture itself moves right; the other
    // keys follow the same rule.
    case kKeyLeft:
        Pan(step, 0);
        break;
    case kKeyUp:
        Pan(0, step);
        break;
    case kKeyRight:
        Pan(-step, 0);
        break;
    case kKeyDown:
        Pan(0, -step);
        break;
    default:
        break;
    }
}

// Scales the box about its centre by factor + 1: a factor of 1 doubles it (zoom out), -0.5 halves
// it (zoom in). A result under one unit on either side is refused and the view stays.
void CJovGraphicsGdiPlus::Zoom(double factor)
{
    const double width = (_drawingBox.xmax() - _drawingBox.xmin()) * (factor + 1);
    const double height = (_drawingBox.ymax() - _drawingBox.ymin()) * (factor + 1);
    if (width < 1.0 || height < 1.0)
        return;
    const double cx = (_drawingBox.xmin() + _drawingBox.xmax()) / 2;
    const double cy = (_drawingBox.ymin() + _drawingBox.ymax()) / 2;
    _drawingBox = Bbox_2(cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2);
}

void CJovGraphicsGdiPlus::ZoomAtPoint(const double& factor, const unsigned int& x, const unsigned int& y)
{
    if (_windowWidth == 0 || _windowHeight == 0)
        return;
    const Point_2 p = ConvertMouseCoordinates(QPoint(static_cast<int>(x), static_cast<int>(y)));
    const double width = (_drawingBox.xmax() - _drawingBox.xmin()) * (factor + 1);
    const double height = (_drawingBox.ymax() - _drawingBox.ymin()) * (factor + 1);
    if (width < 1.0 || height < 1.0)
        return;
    // Chosen so that the drawing point under the pixel stays there. Box 0 to 100 on both axes,
    // window 200 x 200, pixel (50, 50), factor -0.5: p is (25, 75), the new size 50, and the box
    // becomes 12.5 to 62.5 by 37.5 to 87.5, where that pixel is again (25, 75).
    const double minX = p.x() - x * width / _windowWidth;
    const double minY = p.y() + y * height / _windowHeight - height;
    _drawingBox = Bbox_2(minX, minY, minX + width, minY + height);
}
