/*
 * Turns a wrapper's temporary bitmap into arrays that outlive it, and releases OpenGL texture
 * names.
 */
#include "TextureOutput.h"

#include "ImagePixels.h"

#include <JovFactory/JovTextureWrapperBase.h>

#include <GL/gl.h>
#include <QImage>

unsigned int* TextureOutput::Values(const QImage* bitmap)
{
    return bitmap != nullptr ? ImagePixels::ToValues(*bitmap).release() : nullptr;
}

unsigned char* TextureOutput::Bytes(const QImage* bitmap, bool redFirst, int& width, int& height, int& bytesPerPixel)
{
    // The outputs are set even without a bitmap, so a caller may read them before testing the
    // result.
    width = bitmap != nullptr ? bitmap->width() : 0;
    height = bitmap != nullptr ? bitmap->height() : 0;
    bytesPerPixel = 4;
    return bitmap != nullptr ? ImagePixels::ToBytes(*bitmap, redFirst).release() : nullptr;
}

void TextureOutput::DeleteTextureNames(std::map<const JovEntities::JovGraphics*, unsigned int>& names)
{
    // Removing entries one by one keeps the counter in step with the names still held.
    while (!names.empty())
    {
        const GLuint name = names.begin()->second;
        glDeleteTextures(1, &name);
        --JovEntities::JovTextureWrapperBase::_textureCounter;
        names.erase(names.begin());
    }
}
