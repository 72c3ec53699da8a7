#pragma once

#include <string>

class QImage;

namespace ImageSave
{
// Encodes image in the named image format (quality -1: the format's default) and writes it in
// place of path through the safe save: a failed encoding or write leaves the old file as it was
// and no temporary behind. error, when given, receives the reason. The formats are Qt's image
// writers' and "gif" (any case), which Qt has no writer for: our own encoder (GifEncoder.h).
bool SaveImage(const QImage& image, const std::string& path, const char* format, int quality = -1,
               std::string* error = nullptr);

// Whether SaveImage writes the format (compared without regard to case).
bool CanWrite(const std::string& format);

// The format SaveImage writes for a MIME type ("image/gif" → "gif"), or "" when none does.
std::string FormatForMimeType(const std::string& mimeType);
} // namespace ImageSave
