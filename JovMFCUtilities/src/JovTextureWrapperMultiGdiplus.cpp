/*
 * Composes several placed pictures into one texture bitmap. GetTempBitmap does the work: it fills
 * the background, converts the corners of each item to pixels with ConvertCoord and draws the
 * picture through an affine map. The pixel getters and Write each build a fresh bitmap, turn it
 * into their output and discard it, so nothing is cached between calls. Row 0 shows the lowest y
 * of the design unless mirrorY is set.
 */
#include <JovMFCUtilities/JovTextureWrapperMultiGdiplus.h>
#include <JovBasics/AngleMath.h>

#include "HostProfile.h"
#include "ImageFileWriter.h"
#include "TextureOutput.h"

#include <JovMFCUtilities/JovImageGdiPlus.h>

#include <JovFactory/JovTextureItem.h>

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QTransform>

#include <cmath>
#include <memory>

namespace
{
constexpr int kDefaultBackgroundColor = 0xFFFFFF;
constexpr int kDefaultSize = 2048;
// Corners further out than this are no drawable placement (an item of zero width or height).
constexpr double kMaxPixelCoordinate = 1.0e7;

struct PixelPoint
{
    int x;
    int y;
};

// Drops the fraction, so 12.9 becomes 12. Returns false and leaves pixel alone when the point is
// too far out.
bool Truncate(const QPointF& point, PixelPoint& pixel)
{
    // Written as a negation so that NaN is refused too: it fails both comparisons. An extent of
    // zero gives NaN or infinity in ConvertCoord, and converting those to int is undefined.
    if (!(std::fabs(point.x()) < kMaxPixelCoordinate && std::fabs(point.y()) < kMaxPixelCoordinate))
        return false;
    pixel = {static_cast<int>(point.x()), static_cast<int>(point.y())};
    return true;
}
} // namespace

// Both profile values are read once, here; a later change in the profile does not reach an
// existing wrapper.
JovTextureWrapperMultiGdiplus::JovTextureWrapperMultiGdiplus()
{
    const auto colour =
        static_cast<unsigned int>(HostProfile::GetInt("Texture", "BackgroundColor", kDefaultBackgroundColor));
    // The lowest byte is red: 0x0000FF gives {1, 0, 0, 1}.
    _backgroundColor = {static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                        static_cast<float>((colour >> 16) & 0xFF) / 255.0f, 1.0f};
    const int size = HostProfile::GetInt("TextureOpenGL", "Size", kDefaultSize);
    SetPixelSize(size, size);
}

// Deletes OpenGL names if there are any, so the context that holds them must be current when the
// wrapper is destroyed.
JovTextureWrapperMultiGdiplus::~JovTextureWrapperMultiGdiplus() { JovTextureWrapperMultiGdiplus::ClearTextures(); }

// Scales a design point to pixels without turning y over. With items from x 0 to 200 and 2048
// pixels, x 100 lands on 100 / 200 * 2048 + 1 = 1025. TEXTURE_FILL measures against the wrapper's
// own origin and size in place of the items' extents.
QPointF JovTextureWrapperMultiGdiplus::ConvertCoord(const double& x, const double& y) const
{
    double width = _itemsMaxX - _itemsMinX;
    double height = _itemsMaxY - _itemsMinY;
    Point_2 origin(_itemsMinX, _itemsMinY);
    if (_textureType == TEXTURE_FILL)
    {
        width = GetWidth();
        height = GetHeight();
        origin = _origin;
    }
    return QPointF((x - origin.x()) / width * _pixelWidth + 1.0, (y - origin.y()) / height * _pixelHeight + 1.0);
}

// The caller owns the result, which is null when Qt cannot allocate the bitmap. Items without a
// usable picture or placement are passed over.
QImage* JovTextureWrapperMultiGdiplus::GetTempBitmap(const bool& mirrorX, const bool& mirrorY) const
{
    // Has to come first, because ConvertCoord reads the extents of the items.
    ComputeMinMaxItems();
    auto bitmap =
        std::make_unique<QImage>(static_cast<int>(_pixelWidth), static_cast<int>(_pixelHeight), QImage::Format_RGB32);
    if (bitmap->isNull())
        return nullptr;
    bitmap->fill(QColor(static_cast<int>(_backgroundColor[0] * 255), static_cast<int>(_backgroundColor[1] * 255),
                        static_cast<int>(_backgroundColor[2] * 255), 255));
    {
        // The inner block ends the painter before the bitmap is mirrored and reassigned below.
        QPainter painter(bitmap.get());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipRect(0, 0, bitmap->width(), bitmap->height());
        for (const auto& item : _items)
        {
            const auto* image = dynamic_cast<const JovImageGdiPlus*>(item->GetImage());
            const QImage* picture = image != nullptr ? image->GetInnerBitmap() : nullptr;
            if (picture == nullptr)
                continue;
            const double x0 = item->GetPosition().x();
            const double y0 = item->GetPosition().y();
            const double w = item->GetWidth();
            const double h = item->GetHeight();
            const double a = item->GetAngle() * JovBasics::AngleMath::kPi / 180.0;
            const double ca = std::cos(a);
            const double sa = std::sin(a);
            PixelPoint bl, br, tl, tr;
            // The position is the lower-left corner and the item turns counter-clockwise about it.
            // With w 40, h 20 and 90 degrees at (0, 0), the lower right goes to (0, 40), the upper
            // left to (-20, 0) and the upper right to (-20, 40).
            if (!Truncate(ConvertCoord(x0, y0), bl) || !Truncate(ConvertCoord(x0 + w * ca, y0 + w * sa), br) ||
                !Truncate(ConvertCoord(x0 - h * sa, y0 + h * ca), tl) ||
                !Truncate(ConvertCoord(x0 + w * ca - h * sa, y0 + w * sa + h * ca), tr))
                continue;
            // Where the picture's upper-left, upper-right and lower-left corners go.
            PixelPoint ul = tl, ur = tr, ll = bl;
            // InversedX swaps the upper and lower edges, InversedY swaps left and right, and both
            // together make a half turn.
            if (item->InversedX() && !item->InversedY())
                ul = bl, ur = br, ll = tl;
            else if (!item->InversedX() && item->InversedY())
                ul = tr, ur = tl, ll = br;
            else if (item->InversedX() && item->InversedY())
                ul = br, ur = bl, ll = tr;
            // Widens an upright item by a pixel on each side, which covers what truncation cut
            // off. Corners (1, 1) and (101, 101) become (0, 0) and (102, 102); "upper" has the
            // larger y because rows follow the design's y.
            const QPointF upperLeft(ul.x - 1, ul.y + 1);
            const QPointF upperRight(ur.x + 1, ur.y + 1);
            const QPointF lowerLeft(ll.x - 1, ll.y - 1);
            // The affine map of the picture's rectangle onto the parallelogram of the three corners.
            const double pw = picture->width();
            const double ph = picture->height();
            // The first pair is the step for one picture pixel to the right, the second for one
            // pixel down. A 100 pixel picture drawn 102 wide gets a first value of 1.02.
            const QTransform placement((upperRight.x() - upperLeft.x()) / pw, (upperRight.y() - upperLeft.y()) / pw,
                                       (lowerLeft.x() - upperLeft.x()) / ph, (lowerLeft.y() - upperLeft.y()) / ph,
                                       upperLeft.x(), upperLeft.y());
            painter.setTransform(placement);
            painter.drawImage(QPointF(0, 0), *picture);
            painter.resetTransform();
        }
    }
    // mirrorX swaps left and right, mirrorY top and bottom.
    if (mirrorX || mirrorY)
        *bitmap = bitmap->mirrored(mirrorX, mirrorY);
    return bitmap.release();
}

unsigned int* JovTextureWrapperMultiGdiplus::GetPixelBuffer() const
{
    const std::unique_ptr<QImage> bitmap(GetTempBitmap(false, false));
    return TextureOutput::Values(bitmap.get());
}

// Gives the same bytes as GetPixelBufferRGB, red first, and drops the size.
unsigned char* JovTextureWrapperMultiGdiplus::GetPixelBufferBGRA() const
{
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    return GetPixelBufferRGB(width, height, bytesPerPixel);
}

unsigned char* JovTextureWrapperMultiGdiplus::GetPixelBufferRGB(int& width, int& height, int& bytesPerPixel) const
{
    const std::unique_ptr<QImage> bitmap(GetTempBitmap(false, false));
    return TextureOutput::Bytes(bitmap.get(), true, width, height, bytesPerPixel);
}

// The OpenGL names are deleted before the base class clears its share, while the map still lists
// them.
void JovTextureWrapperMultiGdiplus::ClearTextures()
{
    TextureOutput::DeleteTextureNames(_textureIds);
    JovTextureWrapperMulti::ClearTextures();
}

bool JovTextureWrapperMultiGdiplus::Write(const std::string& path, const long& quality, const bool& mirrorX,
                                          const bool& mirrorY) const
{
    const std::unique_ptr<QImage> bitmap(GetTempBitmap(mirrorX, mirrorY));
    return ImageFileWriter::Save(bitmap.get(), path, quality, "JovTextureWrapperMultiGdiplus::Write");
}

int JovTextureWrapperMultiGdiplus::GetEncoderClsid(const std::string& mimeType, std::string& format)
{
    return ImageFileWriter::GetEncoderClsid(mimeType, format);
}
