#pragma once

#include <JovFactory/JovImageStoreItem.h>

#include <memory>
#include <string>

class QImage;

// One picture of the image store, decoded and encoded by Qt's image layer. The pixels are
// width x height values 0xAARRGGBB (bytes in memory: blue, green, red, alpha), rows top to
// bottom without gaps. Pictures larger than 2048 pixels on a side are reduced by a power of two
// when they are read from a file.
class JovImageStoreItemGdiplus : public JovEntities::JovImageStoreItem
{
public:
    // JPEG quality of Write.
    static constexpr long kJpegQuality = 90;

    JovImageStoreItemGdiplus();
    // The copy builds its own bitmap when it needs one.
    JovImageStoreItemGdiplus(const JovImageStoreItemGdiplus& other);
    JovImageStoreItemGdiplus& operator=(const JovImageStoreItemGdiplus& other);
    ~JovImageStoreItemGdiplus() override;

    // The item's own 0xAARRGGBB values (owned by the item); null while empty.
    const unsigned int* GetPixelBuffer() const override;
    // A new array of width x height x 4 bytes in the order blue, green, red, alpha, owned by the
    // caller (delete[]); null while empty.
    const unsigned char* GetPixelBufferRGB() const override;
    // As above, also giving the width, the height and the bytes per pixel (4).
    virtual const unsigned char* GetPixelBufferRGB(int& width, int& height, int& bytesPerPixel) const;
    // PNG, JPEG, BMP, GIF or TIFF. False for a missing file (silently) or a file that is not a
    // picture (logged).
    bool LoadFromFile(const std::string& path) override;
    // Copies width x height values 0xAARRGGBB.
    bool LoadFromPixelBuffer(const unsigned int& width, const unsigned int& height,
                             const unsigned int* pixels) override;
    // The program's bitmap resource ":/bitmaps/<id>", not reduced in size.
    bool LoadFromResource(const unsigned int& resourceId) override;
    // BMP, GIF, JPG/JPEG (quality 90) or PNG by the extension; false, logged, when no encoder
    // matches, there is no picture or the save fails.
    bool Write(const std::string& path) const override;

    // The picture as a bitmap that draws opaque (alpha ignored), made on first use; owned by the
    // item; null while empty.
    const QImage* GetInnerBitmap() const;
    // The index of the image writer for mimeType, with its format name; -1 when there is none.
    static int GetEncoderClsid(const std::string& mimeType, std::string& format);

private:
    void ReleaseBitmap() const;

    mutable std::unique_ptr<QImage> _pBitmap;
};
