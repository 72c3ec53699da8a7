/*
 * Encodes a picture in memory, then passes the finished bytes to SafeSave::SaveFile, so a failed
 * encoding never reaches the file layer. GIF goes to EncodeGif, other formats to Qt's image
 * writers, and CanWrite and FormatForMimeType repeat that split so their answers match what
 * SaveImage does.
 */
#include <ImageSave/ImageSave.h>

#include "GifEncoder.h"

#include <SafeSave/SafeSaveFile.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <string_view>

namespace ImageSave
{
namespace
{
bool IsGif(const std::string& format) { return QByteArray::fromStdString(format).toLower() == "gif"; }
} // namespace

bool SaveImage(const QImage& image, const std::string& path, const char* format, int quality, std::string* error)
{
    // Encoded in memory first: the file layer then checks every byte that reaches the disk.
    std::string encoded;
    bool ok = false;
    // The null test must precede IsGif, because building its std::string argument from a null
    // pointer is undefined.
    if (!image.isNull() && format != nullptr && IsGif(format))
        ok = EncodeGif(image, encoded);
    else if (!image.isNull())
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ok = buffer.open(QIODevice::WriteOnly) && image.save(&buffer, format, quality);
        encoded = bytes.toStdString();
    }
    if (!ok)
    {
        if (error != nullptr)
            *error = "cannot encode the picture";
        return false;
    }
    return SafeSave::SaveFile(path, std::string_view(encoded), error);
}

bool CanWrite(const std::string& format)
{
    // Qt lists its formats in lower case, so "PNG" is found only after toLower.
    return IsGif(format) || QImageWriter::supportedImageFormats().contains(QByteArray::fromStdString(format).toLower());
}

std::string FormatForMimeType(const std::string& mimeType)
{
    if (mimeType == "image/gif")
        return "gif";
    const QList<QByteArray> formats = QImageWriter::imageFormatsForMimeType(QByteArray::fromStdString(mimeType));
    // Empty when Qt has no writer for the type.
    return formats.isEmpty() ? std::string() : formats.first().toStdString();
}
} // namespace ImageSave
