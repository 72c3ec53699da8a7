/*
 * Paints a single catalogue preview into a rectangle: a plain grey cell when there is nothing to
 * draw, otherwise a background with the drawing on top.
 */
#include "CataloguePreview.h"

#include <Database/CSuperBase.h>
#include <Dialogs/CatalogueItems.h>
#include <Framework/CPainterDC.h>
#include <Framework/QtPen.h>

#include <QPainter>
#include <QRect>

void PaintCatalogueCell(QPainter& painter, const QRect& cell, CSuperBase* drawing, int32_t inset, bool withConstruction,
                        int32_t fill)
{
    if (!drawing || drawing->GetCount() == 0)
    {
        painter.fillRect(cell, ToQColor(kEmptyCellColour));
        return;
    }
    const bool white = WhitePreviewBackground();
    painter.fillRect(cell, fill >= 0 ? ToQColor(fill) : (white ? QColor(Qt::white) : QColor(Qt::black)));
    CPainterDC dc(painter);
    // QRect::right() is the last pixel inside, so 1 is added: left 10 and width 50 give right() 59
    // and a box edge of 60.
    const DeviceRect box{cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1};
    DrawCatalogueDrawing(&dc, box, inset, drawing, withConstruction);
}
