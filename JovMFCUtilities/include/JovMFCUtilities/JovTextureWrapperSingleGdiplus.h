#pragma once

#include <JovFactory/JovTextureWrapperSingle.h>

#include <string>

class QImage;
class JovTextureWrapperFactoryGdiplus;

// A single-image texture served from its JovImageGdiPlus. Without such an image there is no
// bitmap: the buffers are null (size 0) and Write fails.
class JovTextureWrapperSingleGdiplus : public JovEntities::JovTextureWrapperSingle
{
public:
    // Deletes the renderer textures first: the context they were made in must be current.
    ~JovTextureWrapperSingleGdiplus() override;

    // A new array (delete[]) of width x height values 0xAARRGGBB, rows top to bottom.
    unsigned int* GetPixelBuffer() const override;
    // A new array (delete[]) of width x height x 4 bytes in the order red, green, blue, alpha.
    unsigned char* GetPixelBufferBGRA() const override;
    // A new array (delete[]) of bytes in the order blue, green, red, alpha, with the size and 4
    // bytes per pixel.
    unsigned char* GetPixelBufferRGB(int& width, int& height, int& bytesPerPixel) const override;
    void ClearTextures() override;
    // The image as it is (the mirror flags are not used); false, logged, without an image, when
    // no encoder matches or the save fails.
    bool Write(const std::string& path, const long& quality, const bool& mirrorX, const bool& mirrorY) const override;

    // A copy of the image's bitmap (flags not used), owned by the caller; null without image.
    QImage* GetTempBitmap(const bool& mirrorX, const bool& mirrorY) const;
    static int GetEncoderClsid(const std::string& mimeType, std::string& format);

protected:
    JovTextureWrapperSingleGdiplus();

    friend class JovTextureWrapperFactoryGdiplus;
};
