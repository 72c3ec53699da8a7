#pragma once

#include <Framework/CPen.h>

#include <QColor>
#include <QPen>

// The Qt colour of a 0x00BBGGRR value (opaque).
QColor ToQColor(int32_t colour);
// The Qt pen that draws like the framework pen: its style (styles outside PS_SOLID..PS_DASHDOTDOT
// draw solid), its width in pixels (0 and negative widths give the one-pixel cosmetic pen) and
// its colour, with round ends and joins.
QPen ToQPen(const CPen& pen);
