#pragma once

#include <cstdint>
#include <string>

class QWidget;

// Saves what window shows as a ".bmp" file at path: (width - 2) x (height - 2) pixels from its
// top-left corner, 24 bits a pixel behind a 256-entry colour table (pixel rows at offset 1078).
// 1 when the file was written; 0 for no window, an empty one or a file that could not be
// written (the previous file then stays). The caller reports success.
int32_t SaveWindowAsBitmap(const std::string& path, QWidget* window);
