#pragma once

#include <Framework/CObject.h>
#include <Framework/CPen.h>

#include <cstdint>

// Raster operations: how a line's pixels combine with what the surface holds.
enum RasterOp : int32_t
{
    R2_BLACK = 1,      // black whatever the pen's colour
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
    int32_t GetCurrentX() const { return m_x; }
    int32_t GetCurrentY() const { return m_y; }

protected:
    CDC() = default;
    virtual void PaintLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    virtual void PaintPixel(int32_t x, int32_t y, int32_t colour) = 0;
    virtual void PaintBezier(const DevicePoint (&points)[4]) = 0;

private:
    CPen m_pen;
    int32_t m_rasterOp = R2_COPYPEN;
    int32_t m_x = 0;
    int32_t m_y = 0;
};
