#pragma once

#include <string>

class QImage;

namespace ImageSave
{
// Encodes image as one GIF89a frame (GIF87a when nothing is transparent). Up to 256 colours are
// kept exactly; a picture with more gets a median-cut palette of 256 and Floyd-Steinberg
// dithering, so gradients and photographs keep their look. Pixels under half opacity become the
// transparent entry. False, with encoded empty, for a null picture or a side above 65535.
bool EncodeGif(const QImage& image, std::string& encoded);
} // namespace ImageSave
