#pragma once

#include <JovFactory/JovTextureWrapperMulti.h>

#include <string>

class QImage;
class QPointF;
class JovTextureWrapperFactoryGdiplus;

// A multi-image texture composed with Qt's painter: the items' pictures drawn in list order over
// the background colour on a square of "TextureOpenGL" "Size" pixels (2048 by default); the
// background comes from "Texture" "BackgroundColor" (0x00BBGGRR, white by default).
class JovTextureWrapperMultiGdiplus : public JovEntities::JovTextureWrapperMulti
{
public:
    // Deletes the renderer textures first: the context they were made in must be current.
    ~JovTextureWrapperMultiGdiplus() override;

    // A new array (delete[]) of width x height values 0xAARRGGBB, rows top to bottom.
    unsigned int* GetPixelBuffer() const override;
    // A new array (delete[]) of width x height x 4 bytes in the order red, green, blue, alpha.
    unsigned char* GetPixelBufferBGRA() const override;
    // As GetPixelBufferBGRA (red, green, blue, alpha), also giving the size and 4 bytes per pixel.
    unsigned char* GetPixelBufferRGB(int& width, int& height, int& bytesPerPixel) const override;
    void ClearTextures() override;
    // BMP, GIF, JPG/JPEG or PNG by the extension, mirrored as GetTempBitmap; false, logged, when
    // no encoder matches or the save fails.
    bool Write(const std::string& path, const long& quality, const bool& mirrorX, const bool& mirrorY) const override;

    // The composed texture, mirrored left to right and then top to bottom as asked; owned by the
    // caller; null when it cannot be made.
    QImage* GetTempBitmap(const bool& mirrorX, const bool& mirrorY) const;
    // A point of the flat layout in texture pixels; the pixel y grows with the drawing y.
    QPointF ConvertCoord(const double& x, const double& y) const;
    static int GetEncoderClsid(const std::string& mimeType, std::string& format);

protected:
    JovTextureWrapperMultiGdiplus();

    friend class JovTextureWrapperFactoryGdiplus;
};
