#pragma once

#include <string>

namespace TestSupport
{
// What Pillow (python3-pil) reads of a picture file that our code wrote, beside the picture it was
// made from. read is false, with the reason in error, when Pillow is missing or refuses the file.
struct PictureReadBack
{
    bool read = false;
    std::string format; // Pillow's name of the format: "GIF", "TIFF", "PNG", ...
    int width = 0;
    int height = 0;
    // The mean of the absolute differences of the red, green and blue values (0 to 255) of the
    // two pictures' pixels; -1 when their sizes differ.
    double meanError = -1;
    // The same over 3 x 3 box means of both: what the eye sees of a dithered picture.
    double blurredError = -1;
    std::string error;
};

// Reads written and reference (a lossless copy of the source picture, a PNG for example) with Pillow.
PictureReadBack ReadBackWithPillow(const std::string& written, const std::string& reference);
} // namespace TestSupport
