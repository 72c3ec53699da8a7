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
void Check(bool condition)
{
    if (!condition)
        std::abort();
}
}  // namespace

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
    QImage image;
    if (dib.ToImage(image))
        Check(image.width() == dib.GetSize().cx);
    if (dib.Recompress(true))
        Check(dib.Recompress(false));

    CMemFile written;
    Check(dib.WriteBmp(written));
    written.Seek(0, CFile::begin);
    CDib again;
    Check(again.ReadBmp(written));
    Check(again.GetHeaderBlock() == dib.GetHeaderBlock());
    Check(again.GetPixels() == dib.GetPixels());
    return 0;
}
