#include "ImagePixels.h"

#include <cstring>

namespace
{
QImage AsArgb(const QImage& image)
{
    return image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
}
} // namespace

std::unique_ptr<unsigned int[]> ImagePixels::ToValues(const QImage& image)
{
    const QImage argb = AsArgb(image);
    const size_t width = static_cast<size_t>(argb.width());
    const size_t height = static_cast<size_t>(argb.height());
    auto values = std::make_unique<unsigned int[]>(width * height);
    for (size_t row = 0; row < height; ++row)
        std::memcpy(values.get() + row * width, argb.constScanLine(static_cast<int>(row)), width * 4);
    return values;
}

std::unique_ptr<unsigned char[]> ImagePixels::ToBytes(const QImage& image, bool redFirst)
{
    const QImage argb = AsArgb(image);
    const size_t width = static_cast<size_t>(argb.width());
    const size_t height = static_cast<size_t>(argb.height());
    auto bytes = std::make_unique<unsigned char[]>(width * height * 4);
    unsigned char* out = bytes.get();
    for (size_t row = 0; row < height; ++row)
    {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(static_cast<int>(row)));
        for (size_t column = 0; column < width; ++column, out += 4)
        {
            const QRgb pixel = line[column];
            out[0] = static_cast<unsigned char>(redFirst ? qRed(pixel) : qBlue(pixel));
            out[1] = static_cast<unsigned char>(qGreen(pixel));
            out[2] = static_cast<unsigned char>(redFirst ? qBlue(pixel) : qRed(pixel));
            out[3] = static_cast<unsigned char>(qAlpha(pixel));
        }
    }
    return bytes;
}

QImage ImagePixels::OpaqueCopy(const unsigned int& width, const unsigned int& height, const unsigned int* pixels)
{
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull() || pixels == nullptr)
        return QImage();
    for (unsigned int row = 0; row < height; ++row)
    {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(row)));
        const unsigned int* source = pixels + static_cast<size_t>(row) * width;
        // Format_RGB32 expects 0xFF in the alpha byte; other values would leak into drawings.
        for (unsigned int column = 0; column < width; ++column)
            line[column] = source[column] | 0xFF000000u;
    }
    return image;
}
