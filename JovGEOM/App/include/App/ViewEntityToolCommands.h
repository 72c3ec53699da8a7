#pragma once

#include <App/ViewCommands.h>

#include <cstdint>

class QPoint;
class QWidget;

// The view's rows over entity tools of the drawing: copying picked entities (33325), inserting
// (33255) and resizing (33158) pictures, turning texts into title-block texts (33622) and back
// (33623), and the backspace command (33130).
void AddEntityToolViewCommands(ViewCommandTable& table);

// The backspace command for the widget under the mouse cursor at the global point: a line edit
// other than the view loses its trailing blanks and its last character, the caret at its end;
// otherwise, when the point lies inside the view, the last entity of the drawing is erased
// (GestBddEraseLast). 1 when the drawing changed, else 0.
int32_t BackspaceAt(ViewCommandContext& context, QWidget* under, const QPoint& global);
