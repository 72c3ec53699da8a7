#pragma once

#include <Database/CImage.h>
#include <Framework/CObject.h>

#include <cstdint>
#include <string>
#include <vector>

class CDC;
class CFile;
class QImage;
struct DevicePoint;

// A device-independent bitmap as a ".bmp" file holds it: the information header (40 bytes, or a
// longer version of it), the colour table (4 bytes an entry: blue, green, red, 0) and the pixel
// rows, each padded to 4 bytes, bottom row first for a positive height. Our own code reads,
// writes, palettes and run-length-compresses it; Qt only receives the decoded pixels.
class CDib : public CObject
{
public:
    CDib();
    // An uncompressed DIB of size and bitCount with a zeroed colour table of the bit count's
    // size (2, 16, 256 entries; none above 8 bits) and no pixels yet.
    CDib(PictureSize size, int32_t bitCount);
    ~CDib() override;
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    void Clear();
    bool IsEmpty() const { return m_header.empty(); }
    // (width, height) of the header; (0, 0) when empty.
    PictureSize GetSize() const;
    int32_t GetBitCount() const;
    int32_t GetCompression() const;
    int32_t GetColorCount() const { return m_colorCount; }
    uint32_t GetImageSize() const { return m_imageSize; }
    // Bytes of one uncompressed pixel row: bits x width rounded up to 32 bits.
    uint32_t GetRowLength() const;
    // The information header followed by the colour table.
    const std::vector<uint8_t>& GetHeaderBlock() const { return m_header; }
    // Entry i of the colour table as 0x00RRGGBB; 0 outside the table.
    uint32_t GetColor(int32_t index) const;
    void SetColor(int32_t index, uint32_t rgb);
    std::vector<uint8_t>& GetPixels() { return m_pixels; }
    const std::vector<uint8_t>& GetPixels() const { return m_pixels; }
    // The palette built from the colour table (0x00RRGGBB entries); empty without one.
    const std::vector<uint32_t>& GetPalette() const { return m_palette; }

    // Takes a block of header, colour table and pixels (copied); false when it does not hold a
    // DIB that its sizes describe.
    bool SetFromMemory(const uint8_t* block, std::size_t size);
    // Reads the ".bmp" file at path through a read-only mapping (shareRead is kept for the
    // callers: files here have no share modes). An empty or unreadable file gives the message
    // "Fichier Bitmap vide", one that is not a bitmap "Fichier Bitmap Invalide"; false then.
    bool OpenMappedFile(const std::string& path, bool shareRead);
    // Writes the DIB as a ".bmp" file at path, through a temporary file renamed over it; false
    // when it could not be written (the previous file then stays).
    bool SaveAsMappedFile(const std::string& path) const;
    // Reads a ".bmp" file from its current position; false with a message on failure, the DIB
    // then empty. Every size in the headers is checked against the file's length.
    bool ReadBmp(CFile& file);
    // Writes the file header, the information header with the colour table and the pixels;
    // false with the message "write error" when the file refuses a write.
    bool WriteBmp(CFile& file) const;
    // The whole bitmap stretched onto the rectangle (origin, size); false when empty or when its
    // pixels cannot be decoded.
    bool Draw(CDC* dc, DevicePoint origin, PictureSize size) const;
    // The palette from the colour table; false when the DIB has no colour table.
    bool BuildPalette();
    // 4- and 8-bit DIBs only: compress gives RLE4 or RLE8 pixels, otherwise plain rows; false
    // (and nothing changed) for other bit counts or pixels that cannot be decoded.
    bool Recompress(bool compress);
    // The pixels decoded (RLE included) into image; false when they cannot be.
    bool ToImage(QImage& image) const;

private:
    bool TakeHeader(std::vector<uint8_t> header);
    void UpdateLayout();
    // Colour indices of every row, bottom row first, one byte a pixel; false on damaged data.
    bool DecodeIndices(std::vector<uint8_t>& indices) const;
    uint32_t ReadHeaderU32(std::size_t offset) const;
    void WriteHeaderU32(std::size_t offset, uint32_t value);

    std::vector<uint8_t> m_header;
    std::vector<uint8_t> m_pixels;
    std::vector<uint32_t> m_palette;
    std::size_t m_colorTableOffset = 0;
    uint32_t m_imageSize = 0;
    int32_t m_colorCount = 0;
};

// The header block (40-byte information header, a colour table of always 256 entries, zero, and
// 24-bit pixel rows bottom row first) of a bitmap; empty for compression other than 0 (no
// device compresses for us) or an empty bitmap.
std::vector<uint8_t> BitmapToDib(const QImage& bitmap, int32_t compression);
// Writes block behind a 14-byte file header whose pixel offset is 14 + 40 + 1024 = 1078, through
// a temporary file renamed over path; 1 when written, 0 otherwise.
int32_t WriteDibFile(const std::string& path, const std::vector<uint8_t>& block);
