/*
 * Holds one picture as an array of pixel values and builds a QImage from it on demand. The array
 * is the master and keeps its alpha; the bitmap is an opaque cache made by GetInnerBitmap. Both
 * loaders decode to values and end in LoadFromPixelBuffer, which replaces the array. Code that
 * changes the array must call ReleaseBitmap as well, or the old picture would still be drawn.
 */
#include <JovMFCUtilities/JovImageStoreItemGdiplus.h>

#include "ImageFileWriter.h"
#include "ImagePixels.h"

#include <Journal/CGlobalLog.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <filesystem>

namespace
{
// Decoded pictures are brought within this many pixels on each side.
constexpr int kMaxSide = 2048;

// Builds a path in Qt's resource system: 7 becomes ":/bitmaps/7".
QString ResourcePath(unsigned int resourceId) { return QString(":/bitmaps/%1").arg(resourceId); }
} // namespace

JovImageStoreItemGdiplus::JovImageStoreItemGdiplus() = default;

// The base part starts fresh and is not copied from other.
JovImageStoreItemGdiplus::JovImageStoreItemGdiplus(const JovImageStoreItemGdiplus& other)
    : JovEntities::JovImageStoreItem()
{
    *this = other;
}

JovImageStoreItemGdiplus& JovImageStoreItemGdiplus::operator=(const JovImageStoreItemGdiplus& other)
{
    // Without this test a self-assignment would free the pixels before copying them.
    if (this == &other)
        return *this;
    ReleaseBitmap();
    _width = other._width;
    _height = other._height;
    _pixels.reset();
    if (other._pixels != nullptr)
    {
        const size_t count = static_cast<size_t>(_width) * _height;
        _pixels = std::make_unique<unsigned int[]>(count);
        std::copy(other._pixels.get(), other._pixels.get() + count, _pixels.get());
    }
    // Users and writes belong to the source: no handle points at the copy yet.
    return *this;
}

JovImageStoreItemGdiplus::~JovImageStoreItemGdiplus() = default;

// Pointers obtained from GetInnerBitmap dangle after this; the next call there builds a new
// bitmap.
void JovImageStoreItemGdiplus::ReleaseBitmap() const { _pBitmap.reset(); }

const unsigned int* JovImageStoreItemGdiplus::GetPixelBuffer() const { return _pixels.get(); }

const unsigned char* JovImageStoreItemGdiplus::GetPixelBufferRGB() const
{
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    return GetPixelBufferRGB(width, height, bytesPerPixel);
}

// Returns a new array, blue byte first, that the caller frees with delete[]. Without pixels the
// result is null and the three outputs keep their values.
const unsigned char* JovImageStoreItemGdiplus::GetPixelBufferRGB(int& width, int& height, int& bytesPerPixel) const
{
    if (_pixels == nullptr)
        return nullptr;
    width = static_cast<int>(_width);
    height = static_cast<int>(_height);
    bytesPerPixel = 4;
    // Straight from the values, so that the alpha bytes survive (the bitmap ignores them).
    const QImage view(reinterpret_cast<const uchar*>(_pixels.get()), width, height, width * 4, QImage::Format_ARGB32);
    ReleaseBitmap();
    return ImagePixels::ToBytes(view, false).release();
}

// Fails without touching the current picture when the file is missing or cannot be decoded.
bool JovImageStoreItemGdiplus::LoadFromFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::path(path), error))
        return false;
    QImage decoded(QString::fromStdString(path));
    // An image that Qt could not decode is null and has width 0.
    if (decoded.width() == 0)
    {
        Journal::CGlobalLog::writeLog(__FILE__, __LINE__, "JovImageStoreItemGdiplus::LoadFromFile", nsCLog::ERROR,
                                      "Failed to load bitmap from file " + path);
        return false;
    }
    // Halves until both sides fit, so the proportions stay: 5000 x 3000 needs divisor 4 and
    // becomes 1250 x 750. The division drops remainders, so 4097 already fits with divisor 2.
    int divisor = 1;
    while (decoded.width() / divisor > kMaxSide || decoded.height() / divisor > kMaxSide)
        divisor *= 2;
    // A very thin picture could divide down to 0 pixels, as 5000 x 1 would; max keeps a side at 1.
    if (divisor > 1)
        decoded = decoded.convertToFormat(QImage::Format_ARGB32)
                      .scaled(std::max(1, decoded.width() / divisor), std::max(1, decoded.height() / divisor),
                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const std::unique_ptr<unsigned int[]> values = ImagePixels::ToValues(decoded);
    return LoadFromPixelBuffer(static_cast<unsigned int>(decoded.width()), static_cast<unsigned int>(decoded.height()),
                               values.get());
}

// Copies the values, so the caller keeps its array. pixels must not point into this item's own
// buffer, which is freed before the copy.
bool JovImageStoreItemGdiplus::LoadFromPixelBuffer(const unsigned int& width, const unsigned int& height,
                                                   const unsigned int* pixels)
{
    ReleaseBitmap();
    _pixels.reset();
    _width = width;
    _height = height;
    // Widened before multiplying, so that large sizes do not overflow 32 bits.
    const size_t count = static_cast<size_t>(width) * height;
    // The item is left without pixels here, though the given width and height are already stored.
    if (pixels == nullptr || count == 0)
        return false;
    _pixels = std::make_unique<unsigned int[]>(count);
    std::copy(pixels, pixels + count, _pixels.get());
    // Builds the bitmap at once, so that true also means the picture can be drawn.
    return GetInnerBitmap() != nullptr;
}

bool JovImageStoreItemGdiplus::LoadFromResource(const unsigned int& resourceId)
{
    const QImage resource(ResourcePath(resourceId));
    // A missing resource shows as width 0; the item then keeps its old picture.
    if (resource.width() == 0)
    {
        Journal::CGlobalLog::writeLog(__FILE__, __LINE__, "JovImageStoreItemGdiplus::LoadFromResource", nsCLog::ERROR,
                                      "Failed to load bitmap from resource " + std::to_string(resourceId) + "\n");
        return false;
    }
    const std::unique_ptr<unsigned int[]> values = ImagePixels::ToValues(resource);
    return LoadFromPixelBuffer(static_cast<unsigned int>(resource.width()),
                               static_cast<unsigned int>(resource.height()), values.get());
}

// Saves the opaque bitmap, not the values, so the stored alpha has no effect on the file.
bool JovImageStoreItemGdiplus::Write(const std::string& path) const
{
    return ImageFileWriter::Save(GetInnerBitmap(), path, kJpegQuality, "JovImageStoreItemGdiplus::Write");
}

const QImage* JovImageStoreItemGdiplus::GetInnerBitmap() const
{
    // If no bitmap can be made the cache stays null, and the next call tries again.
    if (_pBitmap == nullptr && _pixels != nullptr)
    {
        QImage bitmap = ImagePixels::OpaqueCopy(_width, _height, _pixels.get());
        if (!bitmap.isNull())
            _pBitmap = std::make_unique<QImage>(std::move(bitmap));
    }
    return _pBitmap.get();
}

int JovImageStoreItemGdiplus::GetEncoderClsid(const std::string& mimeType, std::string& format)
{
    return ImageFileWriter::GetEncoderClsid(mimeType, format);
}
