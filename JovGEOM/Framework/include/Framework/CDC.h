#pragma once

#include <Framework/CObject.h>
#include <Framework/CPen.h>

#include <cstdint>
#include <string>
#include <string_view>

class QImage;

// Raster operations: how a line's pixels combine with what the surface holds.
enum RasterOp : int32_t
{
    R2_BLACK = 1,      // black whatever the pen's colour
    R2_XORPEN = 7,     // surface xor pen
    R2_NOTXORPEN = 10, // not (surface xor pen): drawing twice gives the surface back
    R2_COPYPEN = 13,   // the pen's colour
    R2_WHITE = 16      // white whatever the pen's colour
};

// A point in device pixels.
struct DevicePoint
{
    int32_t x = 0;
    int32_t y = 0;
};

// A rectangle in device pixels: left and top inside, right and bottom just outside.
struct DeviceRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// Text alignment flags of TextOut (the point is the text's left, top corner by default).
constexpr int32_t TA_LEFT = 0;
constexpr int32_t TA_TOP = 0;
constexpr int32_t TA_RIGHT = 2;
constexpr int32_t TA_CENTER = 6;
constexpr int32_t TA_BASELINE = 24;
constexpr int32_t TRANSPARENT = 1;
constexpr int32_t OPAQUE = 2;
constexpr int32_t MM_TEXT = 1;

// The font of TextOut: an empty face is the device's own font. height is the character height in
// pixels, escapement the text's direction in tenths of degrees counter-clockwise.
struct TextFont
{
    std::string face;
    int32_t height = 0;
    int32_t escapement = 0;
    int32_t weight = 400;
    int32_t italic = 0;
    int32_t underline = 0;
};

// The measures of a text in the current font, in pixels.
struct TextExtent
{
    int32_t width = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
};

// The device context the entities draw on, in device pixels (y downward). It keeps the current
// pen, raster operation and position; an implementation paints (or records) the lines, cubics
// and pixels. A surface starts with a solid black one-pixel pen, R2_COPYPEN and the position (0, 0).
class CDC : public CObject
{
public:
    // Makes pen current; answers the pen it replaces.
    virtual CPen SelectPen(const CPen& pen);
    const CPen& GetCurrentPen() const { return m_pen; }
    // Answers the operation it replaces; values other than the four RasterOps are kept as given
    // and paint as R2_COPYPEN.
    virtual int32_t SetROP2(int32_t rasterOp);
    int32_t GetROP2() const { return m_rasterOp; }
    virtual void MoveTo(int32_t x, int32_t y);
    // A line with the current pen and raster operation from the current position to (x, y),
    // which becomes the current position.
    virtual void LineTo(int32_t x, int32_t y);
    // The cubic Bezier curve from points[0], pulled towards points[1] and points[2], to
    // points[3], with the current pen and raster operation. The current position is neither used
    // nor moved (a caller that wants it at the start moves there first).
    virtual void PolyBezier(const DevicePoint (&points)[4]);
    // One pixel of the colour (0x00BBGGRR), whatever the pen and raster operation.
    virtual void SetPixel(int32_t x, int32_t y, int32_t colour);
    // Lines joining the count points in order, with the current pen and raster operation; the
    // current position is neither used nor moved. Fewer than two points draw nothing.
    virtual void Polyline(const DevicePoint* points, int32_t count);
    // The outline of the ellipse inscribed in box, counter-clockwise from the ray through start
    // to the ray through end (from the box's centre); equal rays give the whole ellipse.
    virtual void Arc(const DeviceRect& box, DevicePoint start, DevicePoint end);
    // The whole picture, upright, stretched into box (a picture with no pixels draws nothing).
    // The raster operation does not apply: the picture's pixels replace the surface's.
    virtual void DrawPicture(const DeviceRect& box, const QImage& picture);
    // Fills box with one colour (0x00BBGGRR), whatever the pen and raster operation.
    virtual void FillSolidRect(const DeviceRect& box, int32_t colour);
    // Text at (x, y) in the text colour, placed by the text alignment.
    virtual void TextOut(int32_t x, int32_t y, std::string_view text);
    // Makes font the font of the texts; answers the font it replaces.
    virtual TextFont SelectFont(const TextFont& font);
    const TextFont& GetFont() const { return m_font; }
    // The measures of text in the current font. Without a painter they are estimated from the
    // font's height: half of it per character, four fifths of it above the baseline.
    virtual TextExtent MeasureText(std::string_view text);
    virtual int32_t SetTextColor(int32_t colour);
    int32_t GetTextColor() const { return m_textColour; }
    virtual int32_t SetTextAlign(int32_t align);
    int32_t GetTextAlign() const { return m_textAlign; }
    virtual int32_t SetBkMode(int32_t mode);
    int32_t GetBkMode() const { return m_bkMode; }
    // Only plain pixel mapping (MM_TEXT) is drawn; the mode is kept as given.
    virtual int32_t SetMapMode(int32_t mode);
    int32_t GetMapMode() const { return m_mapMode; }
    // Whether the context draws a print; a print draws no closing pixels.
    bool IsPrinting() const { return m_printing; }
    void SetPrinting(bool printing) { m_printing = printing; }
    // The part of the surface that a paint may change: a painter's context starts with its whole
    // device, a recording one with an empty box.
    const DeviceRect& GetClipBox() const { return m_clipBox; }
    void SetClipBox(const DeviceRect& box) { m_clipBox = box; }
    int32_t GetCurrentX() const { return m_x; }
    int32_t GetCurrentY() const { return m_y; }

protected:
    CDC() = default;
    virtual void PaintLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    virtual void PaintPixel(int32_t x, int32_t y, int32_t colour) = 0;
    virtual void PaintBezier(const DevicePoint (&points)[4]) = 0;
    // By default one PaintLine per piece.
    virtual void PaintPolyline(const DevicePoint* points, int32_t count);
    virtual void PaintArc(const DeviceRect&, DevicePoint, DevicePoint) {}
    virtual void PaintText(int32_t, int32_t, std::string_view) {}
    virtual void PaintPicture(const DeviceRect&, const QImage&) {}
    virtual void PaintFill(const DeviceRect&, int32_t) {}

private:
    CPen m_pen;
    TextFont m_font;
    int32_t m_rasterOp = R2_COPYPEN;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_textColour = 0;
    int32_t m_textAlign = TA_LEFT | TA_TOP;
    int32_t m_bkMode = OPAQUE;
    int32_t m_mapMode = MM_TEXT;
    bool m_printing = false;
    DeviceRect m_clipBox;
};
