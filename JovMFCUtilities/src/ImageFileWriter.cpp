/*
 * Picks an encoder from a path's extension and hands the picture to ImageSave. Save drives the
 * chain: MimeTypeForPath turns the extension into a MIME type, GetEncoderClsid turns that into a
 * format name, and only then is writing attempted. A step that fails is logged and ends the call
 * with false.
 */
#include "ImageFileWriter.h"

#include <JovMFCUtilities/CPath.h>

#include <ImageSave/ImageSave.h>
#include <Journal/CGlobalLog.h>

#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <cctype>

namespace
{
void LogError(const char* function, const std::string& text)
{
    Journal::CGlobalLog::writeLog(__FILE__, __LINE__, function, nsCLog::ERROR, text);
}
} // namespace

std::string ImageFileWriter::MimeTypeForPath(const std::string& path)
{
    std::string extension = nsPath::CPath::FromStoredText(path).GetExtension();
    // The unsigned char parameter matters: std::toupper is undefined for negative values other
    // than EOF, which a plain char outside ASCII may hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (extension == "BMP")
        return "image/bmp";
    if (extension == "GIF")
        return "image/gif";
    if (extension == "JPG" || extension == "JPEG")
        return "image/jpeg";
    if (extension == "PNG")
        return "image/png";
    return std::string();
}

int ImageFileWriter::GetEncoderClsid(const std::string& mimeType, std::string& format)
{
    // Qt's writers, then the GIF encoder of the image layer, which Qt does not list.
    QList<QByteArray> mimeTypes = QImageWriter::supportedMimeTypes();
    // Appending at the end leaves the indexes of Qt's own entries unchanged.
    if (!mimeTypes.contains("image/gif"))
        mimeTypes.append("image/gif");
    const int index = static_cast<int>(mimeTypes.indexOf(QByteArray::fromStdString(mimeType)));
    if (index < 0)
        return -1;
    format = ImageSave::FormatForMimeType(mimeType);
    // A listed type for which ImageSave has no format name also counts as having no encoder.
    return format.empty() ? -1 : index;
}

bool ImageFileWriter::Save(const QImage* image, const std::string& path, long quality, const char* function)
{
    if (image == nullptr || image->isNull())
    {
        LogError(function, "No picture to write to " + path);
        return false;
    }
    const std::string mimeType = MimeTypeForPath(path);
    std::string format;
    if (mimeType.empty() || GetEncoderClsid(mimeType, format) < 0)
    {
        LogError(function, "No image encoder for " + path);
        return false;
    }
    // Clamped while still a long, so narrowing to int cannot change the value: 250 becomes 100, -5
    // becomes 0. The other formats get -1 whatever the caller passed.
    const int qualityArgument = mimeType == "image/jpeg" ? static_cast<int>(std::clamp(quality, 0L, 100L)) : -1;
    std::string error;
    if (!ImageSave::SaveImage(*image, path, format.c_str(), qualityArgument, &error))
    {
        LogError(function, "Failed to write image " + path + " (" + error + ")");
        return false;
    }
    return true;
}
