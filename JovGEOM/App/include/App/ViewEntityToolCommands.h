#pragma once

#include <App/ViewCommands.h>

#include <cstdint>

// The view's rows over entity tools of the drawing: copying picked entities (33325), inserting
// (33255) and resizing (33158) pictures, turning texts into title-block texts (33622) and back
// (33623), and the erasing of the entity drawn last (33130).
void AddEntityToolViewCommands(ViewCommandTable& table);
