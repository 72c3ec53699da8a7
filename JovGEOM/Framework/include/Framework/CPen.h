#pragma once

#include <cstdint>

// Line styles of a pen, as the pen tables store them.
enum PenStyle : int32_t
{
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4
};

// A pen of the framework: line style, width in pixels (0 draws one pixel whatever the scale) and
// colour 0x00BBGGRR. A plain value; the drawing surfaces turn it into their own pens.
class CPen
{
public:
    CPen() = default;
    CPen(int32_t style, int32_t width, int32_t colour) : m_style(style), m_width(width), m_colour(colour) {}

    int32_t GetStyle() const { return m_style; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetColour() const { return m_colour; }

    bool operator==(const CPen& other) const
    {
        return m_style == other.m_style && m_width == other.m_width && m_colour == other.m_colour;
    }
    bool operator!=(const CPen& other) const { return !(*this == other); }

private:
    int32_t m_style = PS_SOLID;
    int32_t m_width = 0;
    int32_t m_colour = 0;
};
