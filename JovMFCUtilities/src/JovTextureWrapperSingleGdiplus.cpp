/*
 * Serves one picture as a texture. The pixel getters and Write take a temporary copy of the
 * picture's opaque bitmap from GetTempBitmap, convert or save it and let it go. The picture keeps
 * its own size and orientation throughout.
 */
#include <JovMFCUtilities/JovTextureWrapperSingleGdiplus.h>

#include "ImageFileWriter.h"
#include "TextureOutput.h"

#include <JovMFCUtilities/JovImageGdiPlus.h>

#include <QImage>

#include <memory>

JovTextureWrapperSingleGdiplus::JovTextureWrapperSingleGdiplus() = default;

JovTextureWrapperSingleGdiplus::~JovTextureWrapperSingleGdiplus() { JovTextureWrapperSingleGdiplus::ClearTextures(); }

// The mirror flags have no effect. The caller owns the returned image, so deleting it does not
// touch the bitmap in the store item. Without an image of the expected type, or without its
// bitmap, the result is null.
QImage* JovTextureWrapperSingleGdiplus::GetTempBitmap(const bool&, const bool&) const
{
    const auto* image = dynamic_cast<const JovImageGdiPlus*>(_pImage.get());
    const QImage* bitmap = image != nullptr ? image->GetInnerBitmap() : nullptr;
    return bitmap != nullptr ? new QImage(bitmap->convertToFormat(QImage::Format_ARGB32)) : nullptr;
}

unsigned int* JovTextureWrapperSingleGdiplus::GetPixelBuffer() const
{
    const std::unique_ptr<QImage> bitmap(GetTempBitmap(false, false));
    return TextureOutput::Values(bitmap.get());
}

// Red comes first in these bytes, whereas GetPixelBufferRGB below puts blue first.
unsigned char* JovTextureWrapperSingleGdiplus::GetPixelBufferBGRA() const
{
    const std::unique_ptr<QImage> bitmap(GetTempBitmap(false, false));
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    return TextureOutput::Bytes(bitmap.get(), true, width, height, bytesPerPixel);
}

unsigned char* JovTextureWrapperSingleGdiplus::GetPixelBufferRGB(int& width, int& height, int& bytesPerPixel) const
{
    const std::unique_ptr<QImage> bitmap(GetTempBitmap(false, false));
    return TextureOutput::Bytes(bitmap.get(), false, width, height, bytesPerPixel);
}

// Needs the OpenGL context that holds the names to be current; the destructor comes through here
// as well.
void JovTextureWrapperSingleGdiplus::ClearTextures()
{
    TextureOutput::DeleteTextureNames(_textureIds);
    JovTextureWrapperSingle::ClearTextures();
}

// Ignores both mirror flags, unlike the wrapper for several pictures.
bool JovTextureWrapperSingleGdiplus::Write(const std::string& path, const long& quality, const bool&, const bool&) const
{
    const std::unique_ptr<QImage> bitmap(GetTempBitmap(false, false));
    return ImageFileWriter::Save(bitmap.get(), path, quality, "JovTextureWrapperSingleGdiplus::Write");
}

int JovTextureWrapperSingleGdiplus::GetEncoderClsid(const std::string& mimeType, std::string& format)
{
    return ImageFileWriter::GetEncoderClsid(mimeType, format);
}
