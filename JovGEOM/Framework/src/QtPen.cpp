/*
 * Turns pens and colours into their Qt forms; a colour holds red in its lowest byte, and an
 * unknown pen style becomes solid.
 */
#include <Framework/QtPen.h>

QColor ToQColor(int32_t colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

QPen ToQPen(const CPen& pen)
{
    Qt::PenStyle style = Qt::SolidLine;
    switch (pen.GetStyle())
    {
    case PS_DASH:
        style = Qt::DashLine;
        break;
    case PS_DOT:
        style = Qt::DotLine;
        break;
    case PS_DASHDOT:
        style = Qt::DashDotLine;
        break;
    case PS_DASHDOTDOT:
        style = Qt::DashDotDotLine;
        break;
    default:
        break;
    }
    QPen result(ToQColor(pen.GetColour()));
    result.setStyle(style);
    // Zero is Qt's cosmetic pen, one pixel wide under any transform; negative widths become that
    // too.
    result.setWidth(pen.GetWidth() > 0 ? pen.GetWidth() : 0);
    result.setCapStyle(Qt::RoundCap);
    result.setJoinStyle(Qt::RoundJoin);
    return result;
}
