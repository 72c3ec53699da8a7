#pragma once

#include <string>

class QImage;

// Writes pictures to image files, the format chosen by the file's extension: BMP, GIF, JPG or
// JPEG, PNG, compared without regard to case. Failures are logged at ERROR under the caller's
// function name and give false; the target stays as it was (temporary file and rename).
class ImageFileWriter
{
public:
    // "image/bmp", "image/gif", "image/jpeg", "image/png", or "" for any other extension.
    static std::string MimeTypeForPath(const std::string& path);
    // The index of the image writer for mimeType, with its format name; -1 when there is none.
    static int GetEncoderClsid(const std::string& mimeType, std::string& format);
    // quality 0 to 100 matters for JPEG only.
    static bool Save(const QImage* image, const std::string& path, long quality, const char* function);
};
