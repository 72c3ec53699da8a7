/*
 * Moves pixels between QImage and plain arrays that hold rows top to bottom without padding.
 * ToValues and ToBytes first bring the picture to 32-bit ARGB, then copy it out; OpaqueCopy goes
 * the other way and drops transparency. The returned arrays carry no size, so callers must take
 * width and height from the image.
 */
#include "ImagePixels.h"

#include <climits>
#include <cstring>

namespace
{
QImage AsArgb(const QImage& image)
{
    // An image already in this format is returned as a shallow copy sharing its pixels; the
    // callers here only read it.
    return image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
}
} // namespace

std::unique_ptr<unsigned int[]> ImagePixels::ToValues(const QImage& image)
{
    const QImage argb = AsArgb(image);
    const size_t width = static_cast<size_t>(argb.width());
    const size_t height = static_cast<size_t>(argb.height());
    auto values = std::make_unique<unsigned int[]>(width * height);
    // Copied by row because a QImage may have a stride longer than width * 4. A null image has no
    // rows and yields an empty array, not a null pointer.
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
            // Pixel 0xFF102030 becomes 10 20 30 FF with redFirst, otherwise 30 20 10 FF.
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
    // The width limit keeps width * 4, the bytes in a row, within an int.
    if (pixels == nullptr || width == 0 || height == 0 || width > static_cast<unsigned int>(INT_MAX / 4) ||
        height > static_cast<unsigned int>(INT_MAX))
        return QImage();
    // Format_RGB32 expects 0xFF in the alpha byte; other values would leak into drawings. Qt's own
    // conversion sets it, keeping red, green and blue, row by row in one pass: a loop of ours per
    // pixel costs a picture's size in steps.
    const QImage view(reinterpret_cast<const uchar*>(pixels), static_cast<int>(width), static_cast<int>(height),
                      static_cast<qsizetype>(width) * 4, QImage::Format_ARGB32);
    // The view only borrows the caller's array. Converting to a different format allocates new
    // pixels, so the result outlives that array; a view already declared Format_RGB32 would be
    // returned still pointing into it.
    return view.convertToFormat(QImage::Format_RGB32);
}
