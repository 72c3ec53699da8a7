#pragma once

#include <QImage>

#include <memory>

// Conversions between pictures and the suite's pixel arrays. A pixel value is 0xAARRGGBB, so in
// memory its bytes are blue, green, red, alpha; rows run top to bottom without gaps.
class ImagePixels
{
public:
    // width x height values 0xAARRGGBB of image.
    static std::unique_ptr<unsigned int[]> ToValues(const QImage& image);
    // width x height x 4 bytes: blue, green, red, alpha, or red, green, blue, alpha with redFirst.
    static std::unique_ptr<unsigned char[]> ToBytes(const QImage& image, bool redFirst);
    // A copy of the pixels that draws opaque: the alpha bytes are ignored.
    static QImage OpaqueCopy(const unsigned int& width, const unsigned int& height, const unsigned int* pixels);
};
