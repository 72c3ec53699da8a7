#pragma once

#include <App/ViewCommands.h>

#include <cstdint>

class QPoint;
class QWidget;

// The view's rows over entity tools of the drawing: copying picked entities (33325), inserting
// (33255) and resizing (33158) pictures, turning texts into title-block texts (33622) and back
// (33623), and the backspace command (33130).
void AddEntityToolViewCommands(ViewCommandTable& table);
