#pragma once

// The previews of catalogue items that the catalogue dialogs share.

#include <cstdint>

class CSuperBase;
class QPainter;
class QRect;

// Paints one preview cell: grey for no drawing (an empty or missing item), else the background of
// the previews with the drawing fitted inside the cell shrunk by inset pixels. fill, when not
// negative, is the 0x00BBGGRR colour that replaces the background (a marked cell).
void PaintCatalogueCell(QPainter& painter, const QRect& cell, CSuperBase* drawing, int32_t inset,
                        bool withConstruction = true, int32_t fill = -1);
