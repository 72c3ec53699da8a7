#include <ImageSave/ImageSave.h>

#include <SafeSave/SafeSaveFile.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <string_view>

namespace ImageSave
{
bool SaveImage(const QImage& image, const std::string& path, const char* format, int quality, std::string* error)
{
    // Encoded in memory first: the file layer then checks every byte that reaches the disk.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format, quality))
    {
        if (error != nullptr)
            *error = "cannot encode the picture";
        return false;
    }
    return SafeSave::SaveFile(path, std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())),
                              error);
}
} // namespace ImageSave
