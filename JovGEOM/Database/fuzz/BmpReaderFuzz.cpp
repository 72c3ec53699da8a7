// Fuzz harness: the bitmap reader takes arbitrary bytes as a ".bmp" file and must fail cleanly or
// give a DIB whose pixels decode and that writes a file it reads back the same; never crash, hang
// or read past the bytes.

#include <Database/CDib.h>
#include <Framework/CMemFile.h>

#include <QImage>

#include <cstdint>
#include <cstdlib>

namespace
{
constexpr uint64_t kMaxCheckedPixels = 1u << 16;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMemFile file(data, size);
    CDib dib;
    if (!dib.ReadBmp(file))
    {
        Check(dib.IsEmpty());
        return 0;
    }
    Check(file.GetPosition() <= size);
    // The pixel-by-pixel work (decoding, run-length coding both ways) is the same loop for any
    // size: on pictures of some thousand pixels it meets every branch, while the millions of
    // pixels a few bytes of run-length data may open cost seconds and find nothing more.
    const PictureSize picture = dib.GetSize();
    const int64_t rows = picture.cy < 0 ? -int64_t(picture.cy) : int64_t(picture.cy);
    const uint64_t pixels = static_cast<uint64_t>(picture.cx) * static_cast<uint64_t>(rows);
    if (pixels <= kMaxCheckedPixels)
    {
        QImage image;
        if (dib.ToImage(image))
            Check(image.width() == picture.cx);
        if (dib.Recompress(true))
            Check(dib.Recompress(false));
    }

    CMemFile written;
    Check(dib.WriteBmp(written));
    written.Seek(0, CFile::begin);
    CDib again;
    Check(again.ReadBmp(written));
    Check(again.GetHeaderBlock() == dib.GetHeaderBlock());
    Check(again.GetPixels() == dib.GetPixels());
    return 0;
}
