#pragma once

#include <JovBasics/JovKernel.h>
#include <JovFactory/JovGraphics.h>

#include <memory>

class QPainter;
class QPen;
class QPoint;
class QSize;

namespace JovEntities
{
class JovShapeTessellated;
}

// Draws the flat drawing of a design in 2D through a painter, and converts between window pixels
// (y down) and drawing units (y up) for the 2D view's panning, zooming and picking. 3D
// operations do nothing. The painter is not owned; the pen is.
class CJovGraphicsGdiPlus : public JovEntities::JovGraphics
{
public:
    CJovGraphicsGdiPlus();
    // Shares the painter and copies the box and the window size; the copy has no pen until SetPen.
    CJovGraphicsGdiPlus(const CJovGraphicsGdiPlus& other);
    CJovGraphicsGdiPlus& operator=(const CJovGraphicsGdiPlus& other);
    ~CJovGraphicsGdiPlus() override;

    void OnTimerTick() override;
    void DrawSegment3D(const Point_3& a, const Point_3& b) const override;
    void DrawTriangle(const Point_3& p0, const Vector_3& n0, const Point_3& p1, const Vector_3& n1, const Point_3& p2,
                      const Vector_3& n2) const override;
    using JovEntities::JovGraphics::DrawTriangle;
    void DrawSegment2D(const Point_2& a, const Point_2& b) override;
    // Angles in degrees, counter-clockwise in drawing coordinates.
    void DrawArc(const Point_2& centre, const double& radius, const double& startAngle,
                 const double& endAngle) override;
    // Centred on position, size in points, in black; each byte of text is one character.
    void DrawTextA(const Point_2& position, const std::string& text, const unsigned int& size) override;
    using JovEntities::JovGraphics::DrawTextA;
    // The whole picture of a JovImageGdiPlus stretched over the rectangle whose lower-left corner
    // is corner; any other image draws nothing.
    void DrawImage(const JovEntities::JovImage* image, const Point_2& corner, const float& width,
                   const float& height) override;
    void SetMaterial(const JovEntities::JovMaterial& material,
                     const JovEntities::JovTextureWrapperBase* texture) override;
    // colour 0x00BBGGRR; width in pixels; every line is solid whatever the style.
    void SetPen(const unsigned long& colour, const float& width, const enuPenStyle& style) override;
    // No display lists in 2D: null.
    JovEntities::JovCache* CreateNewCache() override;
    virtual void DrawSolidTessellated(const JovEntities::JovShapeTessellated* shape,
                                      const JovEntities::JovPosition& position);

    // Not owned; a painter given here is cleared to opaque white.
    void SetGdiPlusGraphics(QPainter* graphics);
    QPainter* GetGraphics() const { return _pGraphics; }
    // Ignored when either dimension is 0; otherwise fits the drawing box to the new window.
    void SetSize(const QSize& size);
    // Stored after being fitted to the window, so that a unit covers as many pixels in x as in y.
    void SetDrawingBox(const Bbox_2& box);
    const Bbox_2& GetDrawingBox() const { return _drawingBox; }
    Point_2 ConvertMouseCoordinates(const QPoint& pixel) const;
    // The drawing point under the pixel and the picking radius ("Settings2D"
    // "PickingWidthInPixels" pixels, 10 by default); false, outputs unchanged, while the box is
    // less than one unit wide.
    bool GetPickingBox(const int& x, const int& y, Point_2& point, double& radius) const;
    // Drags the drawing by a pixel offset.
    void Pan(const int& dx, const int& dy);
    // Arrow keys 37 to 40 move by an eighth of the window width; other keys do nothing.
    void Pan(const int& key);
    // Shows (factor + 1) times the drawing's extent about the centre; refused below one unit.
    void Zoom(double factor);
    // As Zoom, keeping the drawing point under the pixel (x, y) there.
    void ZoomAtPoint(const double& factor, const unsigned int& x, const unsigned int& y);

    float X(const double& x) const;
    float Y(const double& y) const;
    float DX(const double& d) const;
    float DY(const double& d) const;

private:
    Bbox_2 FitToWindow(const Bbox_2& box) const;

    QPainter* _pGraphics;
    std::unique_ptr<QPen> _pPen;
    Bbox_2 _drawingBox;
    int _windowWidth;
    int _windowHeight;
};
