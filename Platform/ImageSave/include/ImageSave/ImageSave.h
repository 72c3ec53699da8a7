#pragma once

#include <string>

class QImage;

namespace ImageSave
{
// Encodes image in the named Qt image format (quality -1: the format's default) and writes it
// in place of path through the safe save: a failed encoding or write leaves the old file as it
// was and no temporary behind. error, when given, receives the reason.
bool SaveImage(const QImage& image, const std::string& path, const char* format, int quality = -1,
               std::string* error = nullptr);
} // namespace ImageSave
