#pragma once

#include <map>
#include <memory>

class QImage;

namespace JovEntities
{
class JovGraphics;
}

// What both texture wrappers make of their temporary bitmap, and the release of the OpenGL
// texture names renderers made from a wrapper.
class TextureOutput
{
public:
    // New arrays owned by the caller (delete[]); null without a bitmap.
    static unsigned int* Values(const QImage* bitmap);
    // Bytes blue, green, red, alpha, or red, green, blue, alpha with redFirst. Sets the size and
    // 4 bytes per pixel; 0, 0, 4 without a bitmap.
    static unsigned char* Bytes(const QImage* bitmap, bool redFirst, int& width, int& height, int& bytesPerPixel);
    // Deletes every name in the current OpenGL context and lowers the model's texture counter.
    static void DeleteTextureNames(std::map<const JovEntities::JovGraphics*, unsigned int>& names);
};
