/*
 * Records drawing calls as text and then passes them on to CDC, which keeps the drawing state.
 * That second step matters: the lines CDC draws come back through PaintLine, which stores them
 * with the pen and raster operation in force. So one list holds what was asked for and the other
 * what was drawn, and an override that skipped its base call would put them out of step.
 */
#include <TestSupport/RecordingDC.h>

#include <QImage>

#include <cstdio>

namespace TestSupport
{
namespace
{
// Pads to six hex digits, so 255 gives 0x0000ff. A negative colour shows as eight digits through
// the cast, which still fits the buffer.
std::string Colour(int32_t colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06x", static_cast<unsigned>(colour));
    return text;
}

std::string Point(int32_t x, int32_t y) { return std::to_string(x) + " " + std::to_string(y); }
} // namespace

CPen RecordingDC::SelectPen(const CPen& pen)
{
    m_calls.push_back("SelectPen " + std::to_string(pen.GetStyle()) + " " + std::to_string(pen.GetWidth()) + " " +
                      Colour(pen.GetColour()));
    return CDC::SelectPen(pen);
}

int32_t RecordingDC::SetROP2(int32_t rasterOp)
{
    m_calls.push_back("SetROP2 " + std::to_string(rasterOp));
    return CDC::SetROP2(rasterOp);
}

void RecordingDC::MoveTo(int32_t x, int32_t y)
{
    m_calls.push_back("MoveTo " + Point(x, y));
    // CDC has to hear of the move, as the next LineTo starts from the position it holds.
    CDC::MoveTo(x, y);
}

void RecordingDC::LineTo(int32_t x, int32_t y)
{
    m_calls.push_back("LineTo " + Point(x, y));
    CDC::LineTo(x, y);
}

void RecordingDC::SetPixel(int32_t x, int32_t y, int32_t colour)
{
    m_calls.push_back("SetPixel " + Point(x, y) + " " + Colour(colour));
    CDC::SetPixel(x, y, colour);
}

// The parameter is a reference to an array of exactly four points, so the line always has eight
// numbers.
void RecordingDC::PolyBezier(const DevicePoint (&points)[4])
{
    std::string call = "PolyBezier";
    for (const DevicePoint& p : points)
        call += " " + Point(p.x, p.y);
    m_calls.push_back(call);
    CDC::PolyBezier(points);
}

void RecordingDC::Polyline(const DevicePoint* points, int32_t count)
{
    std::string call = "Polyline " + std::to_string(count);
    // A null pointer records the count alone, as in "Polyline 3", and so does a count of zero or
    // less.
    for (int32_t i = 0; points && i < count; ++i)
        call += " " + Point(points[i].x, points[i].y);
    m_calls.push_back(call);
    CDC::Polyline(points, count);
}

void RecordingDC::Arc(const DeviceRect& box, DevicePoint start, DevicePoint end)
{
    m_calls.push_back("Arc " + Point(box.left, box.top) + " " + Point(box.right, box.bottom) + " " +
                      Point(start.x, start.y) + " " + Point(end.x, end.y));
    CDC::Arc(box, start, end);
}

void RecordingDC::TextOut(int32_t x, int32_t y, std::string_view text)
{
    // The text comes last, so any spaces in it cannot be mistaken for the gaps between fields. It
    // is copied to a string because a string_view cannot be joined with +.
    m_calls.push_back("TextOut " + Point(x, y) + " " + std::string(text));
    CDC::TextOut(x, y, text);
}

void RecordingDC::DrawPicture(const DeviceRect& box, const QImage& picture)
{
    // Only the picture's size is recorded, so two pictures of equal size in the same box give the
    // same line.
    m_calls.push_back("DrawPicture " + Point(box.left, box.top) + " " + Point(box.right, box.bottom) + " " +
                      std::to_string(picture.width()) + "x" + std::to_string(picture.height()));
    CDC::DrawPicture(box, picture);
}

void RecordingDC::FillSolidRect(const DeviceRect& box, int32_t colour)
{
    m_calls.push_back("FillSolidRect " + Point(box.left, box.top) + " " + Point(box.right, box.bottom) + " " +
                      Colour(colour));
    CDC::FillSolidRect(box, colour);
}

TextFont RecordingDC::SelectFont(const TextFont& font)
{
    // A face name may contain spaces, so the five numbers are best read from the end of the line.
    m_calls.push_back("SelectFont " + font.face + " " + std::to_string(font.height) + " " +
                      std::to_string(font.escapement) + " " + std::to_string(font.weight) + " " +
                      std::to_string(font.italic) + " " + std::to_string(font.underline));
    return CDC::SelectFont(font);
}

int32_t RecordingDC::SetTextColor(int32_t colour)
{
    m_calls.push_back("SetTextColor " + Colour(colour));
    return CDC::SetTextColor(colour);
}

int32_t RecordingDC::SetTextAlign(int32_t align)
{
    m_calls.push_back("SetTextAlign " + std::to_string(align));
    return CDC::SetTextAlign(align);
}

int32_t RecordingDC::SetBkMode(int32_t mode)
{
    m_calls.push_back("SetBkMode " + std::to_string(mode));
    return CDC::SetBkMode(mode);
}

int32_t RecordingDC::SetMapMode(int32_t mode)
{
    m_calls.push_back("SetMapMode " + std::to_string(mode));
    return CDC::SetMapMode(mode);
}

// Empties the two lists only. The pen, raster operation and other state in CDC stay, so a line
// drawn next still uses the pen selected before.
void RecordingDC::Clear()
{
    m_calls.clear();
    m_lines.clear();
}

void RecordingDC::PaintLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // The pen is stored by value at the time of drawing, so selecting another pen later does not
    // change lines already recorded.
    m_lines.push_back({x1, y1, x2, y2, GetCurrentPen(), GetROP2()});
}
} // namespace TestSupport
