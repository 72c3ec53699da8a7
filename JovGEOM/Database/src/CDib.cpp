/*
 * Holds a bitmap as one header block (information header, any masks, colour table) and a separate
 * run of pixel bytes, and reads, writes, draws and run-length codes it. Reading from a file or
 * from memory goes through TakeHeader, which checks the fields, while UpdateLayout derives the
 * table offset and image size; pixels are taken only if that many bytes are present. ToImage and
 * Recompress both get palette pixels from DecodeIndices, one index a byte in stored row order.
 * BitmapToDib and WriteDibFile stand apart from the class and handle a snapshot block of their own
 * layout.
 */
#include <Database/CDib.h>

#include <Framework/CDC.h>
#include <Framework/CFile.h>
#include <SafeSave/SafeSaveFile.h>
#include <Services/MessageBox.h>

#include <Framework/CMemFile.h>

#include <QImage>

#include <algorithm>
#include <cstring>
#include <exception>
#include <string_view>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The object never keeps this header: reading strips it and WriteBmp builds a new one. Pixel
// offsets in a file count from its first byte, so these 14 bytes are part of them.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr uint16_t kBitmapType = 0x4D42; // "BM"
constexpr int32_t kRgb = 0;
constexpr int32_t kRle8 = 1;
constexpr int32_t kRle4 = 2;
constexpr int32_t kBitFields = 3;
// The snapshot's colour table always has 256 entries.
constexpr std::size_t kSnapshotTableSize = 256 * 4;
// Decoded pictures larger than this many pixels are refused, whatever the file claims.
constexpr uint64_t kMaxPixels = uint64_t(1) << 26;
// Run-length data bounds the picture it may open: a few bytes of skip codes must not make the
// reader fill tens of millions of pixels. Real pictures stay far inside this, blank areas
// included (4096 pixels for each stored byte, and always up to 4 million pixels).
constexpr uint64_t kRlePixelsPerByte = 4096;
// Equal to 1024 stored bytes at 4096 pixels each, so the ratio only matters for streams longer
// than that.
constexpr uint64_t kRleFreePixels = uint64_t(1) << 22;

// Field offsets in the information header.
constexpr std::size_t kWidth = 4;
// Signed: a positive height stores the bottom row first, a negative one the top row first.
constexpr std::size_t kHeight = 8;
constexpr std::size_t kPlanes = 12;
constexpr std::size_t kBitCount = 14;
constexpr std::size_t kCompression = 16;
constexpr std::size_t kSizeImage = 20;
constexpr std::size_t kColorsUsed = 32;
constexpr std::size_t kColorsImportant = 36;

uint32_t GetU32(const uint8_t* p)
{
    // Put together byte by byte, lowest first, so neither the alignment of p nor the byte order of
    // the machine matters.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void PutU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void PutU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// units, hence 16 bytes.
uint64_t RowLength(uint64_t bits, uint64_t width) { return (bits * width + 31) / 32 * 4; }

// The colour count a bit count implies when the header gives none; -1 for bit counts that are
// not bitmaps.
int32_t DefaultColorCount(int32_t bits)
{
    switch (bits)
    {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    case 16:
    case 24:
    case 32:
        // Such pixels hold their colour directly, so no table is implied.
        return 0;
    default:
        return -1;
    }
}

void FileHeader(uint8_t out[kFileHeaderSize], uint64_t fileSize, uint64_t offset)
{
    PutU16(out, kBitmapType);
    PutU32(out + 2, static_cast<uint32_t>(fileSize));
    PutU16(out + 6, 0);
    PutU16(out + 8, 0);
    PutU32(out + 10, static_cast<uint32_t>(offset));
}

// One pixel row (one colour index a byte) in RLE8, or RLE4 when four: runs of one colour as
// encoded pairs, stretches of different colours in absolute mode, padded to whole words.
void EncodeRleRow(const uint8_t* row, int32_t n, bool four, std::vector<uint8_t>& out)
{
    int32_t i = 0;
    while (i < n)
    {
        int32_t run = 1;
        // The count has to fit in one byte, so a longer run is split after 255 pixels.
        while (i + run < n && run < 255 && row[i + run] == row[i])
            ++run;
        if (run >= 2)
        {
            // In RLE4 both halves of the value byte carry the colour, because a reader alternates
            // between them: colour 5 is written as 0x55.
            out.push_back(static_cast<uint8_t>(run));
            out.push_back(four ? static_cast<uint8_t>(row[i] << 4 | row[i]) : row[i]);
            i += run;
            continue;
        }
        // The stretch stops just before two equal neighbours, which the next turn codes as a run.
        // In RLE8 the row 7 8 9 5 5 gives 00 03 07 08 09 00 and then 02 05. The limit of 254 is
        // even, which suits RLE4 too.
        int32_t j = i;
        while (j < n && j - i < 254 && !(j + 1 < n && row[j + 1] == row[j]))
            ++j;
        // RLE4 absolute runs have an even length: some readers lose the last pixel of an odd one.
        const int32_t length = four ? std::max(j - i, 1) & ~1 : std::max(j - i, 1);
        // After a zero byte the counts 0, 1 and 2 mean end of line, end of bitmap and skip, so an
        // absolute stretch needs at least 3 pixels, or 4 where the length must be even.
        if (length < (four ? 4 : 3))
        {
            // An encoded pair covers one pixel (RLE8), or two alternating colours (RLE4).
            const int32_t pixels = four ? std::min(2, n - i) : 1;
            // In RLE4 the colours 3 and 10 become 02 3A; a single 3 left at the end of the row
            // becomes 01 30.
            out.push_back(static_cast<uint8_t>(pixels));
            out.push_back(four ? static_cast<uint8_t>(row[i] << 4 | (pixels == 2 ? row[i + 1] : 0)) : row[i]);
            i += pixels;
            continue;
        }
        out.push_back(0);
        out.push_back(static_cast<uint8_t>(length));
        const int32_t bytes = four ? length / 2 : length;
        for (int32_t k = 0; k < bytes; ++k)
            out.push_back(four ? static_cast<uint8_t>(row[i + 2 * k] << 4 | row[i + 2 * k + 1]) : row[i + k]);
        // Absolute data fills whole 16-bit words; the decoder steps over this byte in the same
        // way.
        if (bytes % 2)
            out.push_back(0);
        i += length;
    }
}
} // namespace

CDib::CDib() = default;

// Makes a header with a zeroed colour table but no pixels; WriteBmp supplies zeros for them. At 8
// bits the block is 40 + 4 * 256 = 1064 bytes. A bit count that is not a bitmap's gets no table,
// as the -1 is raised to 0.
CDib::CDib(PictureSize size, int32_t bitCount)
{
    const int32_t colors = std::max(DefaultColorCount(bitCount), 0);
    std::vector<uint8_t> header(kInfoHeaderSize + 4 * static_cast<std::size_t>(colors), 0);
    PutU32(header.data(), kInfoHeaderSize);
    PutU32(header.data() + kWidth, static_cast<uint32_t>(size.cx));
    PutU32(header.data() + kHeight, static_cast<uint32_t>(size.cy));
    PutU16(header.data() + kPlanes, 1);
    PutU16(header.data() + kBitCount, static_cast<uint16_t>(bitCount));
    PutU32(header.data() + kColorsUsed, static_cast<uint32_t>(colors));
    PutU32(header.data() + kColorsImportant, static_cast<uint32_t>(colors));
    m_header = std::move(header);
    m_colorCount = colors;
    UpdateLayout();
}

CDib::~CDib() { Clear(); }

// An empty m_header is what the other methods take as "no bitmap", so the derived values are reset
// with it.
void CDib::Clear()
{
    m_header.clear();
    m_pixels.clear();
    m_palette.clear();
    m_colorTableOffset = 0;
    m_imageSize = 0;
    m_colorCount = 0;
}

uint32_t CDib::ReadHeaderU32(std::size_t offset) const
{
    // Reading past the end gives 0, so an empty object reports no compression and a zero image
    // size without further tests.
    return offset + 4 <= m_header.size() ? GetU32(m_header.data() + offset) : 0;
}

void CDib::WriteHeaderU32(std::size_t offset, uint32_t value)
{
    if (offset + 4 <= m_header.size())
        PutU32(m_header.data() + offset, value);
}

PictureSize CDib::GetSize() const
{
    if (m_header.empty())
        return {};
    return {static_cast<int32_t>(ReadHeaderU32(kWidth)), static_cast<int32_t>(ReadHeaderU32(kHeight))};
}

int32_t CDib::GetBitCount() const
{
    return m_header.size() >= kInfoHeaderSize ? GetU16(m_header.data() + kBitCount) : 0;
}

int32_t CDib::GetCompression() const { return static_cast<int32_t>(ReadHeaderU32(kCompression)); }

uint32_t CDib::GetRowLength() const
{
    // A negative width counts as 0, which keeps the conversion to unsigned from giving a huge row.
    const PictureSize size = GetSize();
    return static_cast<uint32_t>(
        RowLength(static_cast<uint64_t>(GetBitCount()), static_cast<uint64_t>(std::max(size.cx, 0))));
}

uint32_t CDib::GetColor(int32_t index) const
{
    // An index outside the table reads as black.
    if (index < 0 || index >= m_colorCount)
        return 0;
    const uint8_t* entry = m_header.data() + m_colorTableOffset + 4 * static_cast<std::size_t>(index);
    // Entries are stored blue, green, red: the bytes 10 20 30 (hex) come back as 0x302010.
    return uint32_t(entry[2]) << 16 | uint32_t(entry[1]) << 8 | entry[0];
}

// Changes the table in the header only; m_palette keeps the old colour until BuildPalette runs
// again.
void CDib::SetColor(int32_t index, uint32_t rgb)
{
    if (index < 0 || index >= m_colorCount)
        return;
    uint8_t* entry = m_header.data() + m_colorTableOffset + 4 * static_cast<std::size_t>(index);
    entry[0] = static_cast<uint8_t>(rgb);
    entry[1] = static_cast<uint8_t>(rgb >> 8);
    entry[2] = static_cast<uint8_t>(rgb >> 16);
    entry[3] = 0;
}

// Derives the table offset and image size from m_header alone, so it must run again whenever the
// header size, compression, dimensions or stated image size change.
void CDib::UpdateLayout()
{
    // A longer header (the later versions) keeps its colour table after its own size; bit-field
    // masks follow a 40-byte header.
    m_colorTableOffset = ReadHeaderU32(0);
    // Three masks of 4 bytes push the table from offset 40 to 52.
    if (m_colorTableOffset == kInfoHeaderSize && GetCompression() == kBitFields)
        m_colorTableOffset += 12;
    const uint32_t stated = ReadHeaderU32(kSizeImage);
    const PictureSize size = GetSize();
    // Negated in 64 bits, since the lowest 32-bit height has no positive 32-bit counterpart.
    const uint64_t rows = size.cy < 0 ? -static_cast<int64_t>(size.cy) : size.cy;
    // A stated size wins over the computed one. Run-length data relies on this, as its length
    // cannot be worked out from the dimensions.
    m_imageSize = stated != 0 ? stated : static_cast<uint32_t>(GetRowLength() * rows);
}

// Accepts a block that may run on past the colour table, as SetFromMemory passes its whole input.
// Fields are tested on the parameter first; the last tests need UpdateLayout, so the header is
// already stored by then and has to be cleared again on failure.
bool CDib::TakeHeader(std::vector<uint8_t> header)
{
    Clear();
    if (header.size() < kInfoHeaderSize)
        return false;
    const uint8_t* h = header.data();
    const uint32_t headerSize = GetU32(h);
    const int64_t width = static_cast<int32_t>(GetU32(h + kWidth));
    const int64_t height = static_cast<int32_t>(GetU32(h + kHeight));
    const int32_t bits = GetU16(h + kBitCount);
    const uint32_t compression = GetU32(h + kCompression);
    const uint32_t used = GetU32(h + kColorsUsed);
    const int32_t defaultColors = DefaultColorCount(bits);
    // The header's own size must lie within the block, since it becomes the offset of the colour
    // table.
    if (headerSize < kInfoHeaderSize || headerSize > header.size() || GetU16(h + kPlanes) != 1 || defaultColors < 0 ||
        width < 1 || height == 0)
        return false;
    const bool compressionFits = compression == kRgb || (compression == kRle8 && bits == 8) ||
                                 (compression == kRle4 && bits == 4) ||
                                 (compression == kBitFields && (bits == 16 || bits == 32));
    // Both factors are at most 2^31, so the 64-bit product below cannot overflow.
    const uint64_t rows = static_cast<uint64_t>(height < 0 ? -height : height);
    if (!compressionFits || static_cast<uint64_t>(width) * rows > kMaxPixels)
        return false;
    // Top-down rows cannot be run-length compressed.
    if (height < 0 && (compression == kRle8 || compression == kRle4))
        return false;
    // A stated size of 2000 bytes allows 2000 * 4096 = 8192000 pixels. Overstating the size does
    // not help a file, because the readers then require that many bytes to exist.
    if ((compression == kRle8 || compression == kRle4) &&
        static_cast<uint64_t>(width) * rows >
            std::max(kRleFreePixels, kRlePixelsPerByte * static_cast<uint64_t>(GetU32(h + kSizeImage))))
        return false;
    m_header = std::move(header);
    // Capped so that it fits the signed count; a header that asked for more is still refused
    // below.
    m_colorCount = used != 0 ? static_cast<int32_t>(std::min<uint32_t>(used, 1u << 24)) : defaultColors;
    UpdateLayout();
    const uint64_t tableEnd = m_colorTableOffset + 4 * static_cast<uint64_t>(m_colorCount);
    const uint64_t plain = RowLength(static_cast<uint64_t>(bits), static_cast<uint64_t>(width)) * rows;
    const bool compressed = compression == kRle8 || compression == kRle4;
    // Uncompressed pixels must cover every padded row: 5 by 3 pixels at 8 bits need 3 * 8 = 24
    // bytes, so a stated 20 is refused, while a stated 0 has already become 24. Compressed data
    // must state its size, as there is nothing to derive it from.
    if (used > (1u << 24) || tableEnd > m_header.size() || plain > UINT32_MAX || (!compressed && m_imageSize < plain) ||
        (compressed && GetU32(m_header.data() + kSizeImage) == 0))
    {
        Clear();
        return false;
    }
    return true;
}

// Expects the block to start at the information header, with the pixels directly after the colour
// table. Everything kept is copied, so the caller may release the block afterwards.
bool CDib::SetFromMemory(const uint8_t* block, std::size_t size)
{
    if (!block || !TakeHeader(std::vector<uint8_t>(block, block + size)))
        return false;
    const std::size_t headerLength = m_colorTableOffset + 4 * static_cast<std::size_t>(m_colorCount);
    // The subtraction cannot wrap: TakeHeader has made sure that the table ends within the block.
    if (size - headerLength < m_imageSize)
    {
        Clear();
        return false;
    }
    m_pixels.assign(block + headerLength, block + headerLength + m_imageSize);
    // TakeHeader stored the whole block, pixels included; from here on m_header ends with the
    // colour table.
    m_header.resize(headerLength);
    BuildPalette();
    return true;
}

bool CDib::OpenMappedFile(const std::string& path, bool /*shareRead*/)
{
    Clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info
    {
    };
    // Stays at MAP_FAILED when the file cannot be opened, is not a regular file or is empty, so
    // one test below covers all these cases. A zero length must not reach mmap, which rejects it.
    void* view = MAP_FAILED;
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        view = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping stays valid after its descriptor is closed.
    if (fd >= 0)
        ::close(fd);
    if (view == MAP_FAILED)
    {
        ShowMessageBox("Fichier Bitmap vide");
        return false;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    const auto* bytes = static_cast<const uint8_t*>(view);
    // The sizes are tested left to right, so the type is not read from a file too short to hold
    // it. SetFromMemory copies what it needs, which lets the view be unmapped straight after.
    const bool taken = size >= kFileHeaderSize && GetU16(bytes) == kBitmapType &&
                       SetFromMemory(bytes + kFileHeaderSize, size - kFileHeaderSize);
    ::munmap(view, size);
    if (!taken)
        ShowMessageBox("Fichier Bitmap Invalide");
    return taken;
}

bool CDib::SaveAsMappedFile(const std::string& path) const
{
    // The complete file is built in memory first, so a bitmap that cannot be written never reaches
    // the target path.
    CMemFile file;
    if (!WriteBmp(file))
        return false;
    const std::vector<uint8_t>& bytes = file.GetBytes();
    return SafeSave::SaveFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool CDib::ReadBmp(CFile& file)
{
    Clear();
    // The bitmap starts at the current position, not necessarily at the start of the file; the
    // offset and remaining length are measured from here.
    const uint64_t start = file.GetPosition();
    const uint64_t length = file.GetLength() > start ? file.GetLength() - start : 0;
    uint8_t fileHeader[kFileHeaderSize];
    if (file.Read(fileHeader, kFileHeaderSize) != kFileHeaderSize)
    {
        ShowMessageBox("read error 1");
        return false;
    }
    if (GetU16(fileHeader) != kBitmapType)
    {
        ShowMessageBox("Invalid bitmap file");
        return false;
    }
    const uint64_t offset = GetU32(fileHeader + 10);
    // Checked before the header buffer is allocated, so its size stays within what the file really
    // holds.
    if (offset < kFileHeaderSize + kInfoHeaderSize || offset > length)
    {
        ShowMessageBox("Read error 1");
        return false;
    }
    // Everything up to the pixels counts as header, including any gap after the colour table. An
    // 8-bit file with 256 colours has offset 1078, which leaves 1064 bytes.
    std::vector<uint8_t> header(offset - kFileHeaderSize);
    if (file.Read(header.data(), static_cast<uint32_t>(header.size())) != header.size())
    {
        ShowMessageBox("Read error 1");
        return false;
    }
    if (!TakeHeader(std::move(header)))
    {
        ShowMessageBox("Invalid bitmap file");
        return false;
    }
    // Compared before the resize, so a stated size beyond the end of the file cannot cause a large
    // allocation. The offset is at most length, so the difference cannot wrap.
    if (m_imageSize > length - offset)
    {
        Clear();
        ShowMessageBox("Read error 1");
        return false;
    }
    m_pixels.resize(m_imageSize);
    if (m_imageSize > 0 && file.Read(m_pixels.data(), m_imageSize) != m_imageSize)
    {
        Clear();
        ShowMessageBox("Read error 1");
        return false;
    }
    BuildPalette();
    return true;
}

bool CDib::WriteBmp(CFile& file) const
{
    if (m_header.empty())
        return false;
    const uint64_t offset = kFileHeaderSize + m_header.size();
    uint8_t fileHeader[kFileHeaderSize];
    FileHeader(fileHeader, offset + m_imageSize, offset);
    // A bitmap made from a size and bit count has no pixels yet. The copy is filled with zeros up
    // to m_imageSize, so the data matches the size in the file header.
    std::vector<uint8_t> pixels(m_pixels);
    pixels.resize(m_imageSize, 0);
    // A throwing write is turned into a message and false; whatever was written before it stays in
    // the file.
    try
    {
        file.Write(fileHeader, kFileHeaderSize);
        file.Write(m_header.data(), static_cast<uint32_t>(m_header.size()));
        if (!pixels.empty())
            file.Write(pixels.data(), static_cast<uint32_t>(pixels.size()));
    }
    catch (const std::exception&)
    {
        ShowMessageBox("write error");
        return false;
    }
    return true;
}

// False means only that there is no colour table, as is usual at 16 bits and above; the readers do
// not treat it as a failure.
bool CDib::BuildPalette()
{
    m_palette.clear();
    if (m_colorCount == 0)
        return false;
    m_palette.reserve(static_cast<std::size_t>(m_colorCount));
    for (int32_t i = 0; i < m_colorCount; ++i)
        m_palette.push_back(GetColor(i));
    return true;
}

// Expands pixels of up to 8 bits, plain or run-length coded, without turning the rows over;
// ToImage does that. Indices are not checked against the colour count.
bool CDib::DecodeIndices(std::vector<uint8_t>& indices) const
{
    const int32_t bits = GetBitCount();
    const PictureSize size = GetSize();
    if (bits > 8 || size.cx < 1 || size.cy == 0)
        return false;
    const uint64_t width = static_cast<uint64_t>(size.cx);
    const uint64_t rows = static_cast<uint64_t>(size.cy < 0 ? -static_cast<int64_t>(size.cy) : size.cy);
    // Pixels that run-length data skips or never reaches keep index 0.
    indices.assign(width * rows, 0);
    const int32_t compression = GetCompression();
    // Bounds every read by both the bytes held and the size stated.
    const std::size_t available = std::min<std::size_t>(m_pixels.size(), m_imageSize);
    if (compression == kRgb)
    {
        const uint64_t rowLength = GetRowLength();
        if (rowLength * rows > available)
            return false;
        for (uint64_t r = 0; r < rows; ++r)
        {
            const uint8_t* row = m_pixels.data() + r * rowLength;
            uint8_t* out = indices.data() + r * width;
            for (uint64_t x = 0; x < width; ++x)
            {
                // The leftmost pixel sits in the highest bits. At 4 bits the byte 0x3A gives 3 and
                // then 10; at 1 bit, x = 10 is bit 5 of the second byte.
                if (bits == 8)
                    out[x] = row[x];
                else if (bits == 4)
                    out[x] = (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
                else
                    out[x] = (row[x / 8] >> (7 - x % 8)) & 1;
            }
        }
        return true;
    }
    if (compression != kRle8 && compression != kRle4)
        return false;
    const bool four = compression == kRle4;
    const uint8_t* data = m_pixels.data();
    std::size_t at = 0;
    uint64_t x = 0;
    uint64_t y = 0;
    const auto put = [&](uint8_t value) {
        // Pixels beyond the row are dropped, but x still advances, so an overlong run cannot spill
        // into the next row.
        if (x < width && y < rows)
            indices[y * width + x] = value;
        ++x;
    };
    // Every step consumes input, so the work is bounded by the data; data that ends without its
    // end mark keeps what was decoded.
    while (at + 2 <= available && y < rows)
    {
        const uint8_t count = data[at];
        const uint8_t value = data[at + 1];
        at += 2;
        // A count above 0 is an encoded pair. In RLE8, 03 07 00 02 01 00 02 08 sets x 0 to 2 to 7,
        // skips one pixel and sets x 4 and 5 to 8; x 3 stays 0.
        if (count > 0)
        {
            for (int32_t i = 0; i < count; ++i)
                put(four ? ((i % 2 == 0) ? value >> 4 : value & 0x0F) : value);
            continue;
        }
        if (value == 0)
        {
            x = 0;
            ++y;
        }
        else if (value == 1)
            break;
        else if (value == 2)
        {
            // A skip whose two distances are cut off ends the decoding but keeps the picture so
            // far.
            if (at + 2 > available)
                break;
            x += data[at];
            y += data[at + 1];
            at += 2;
        }
        else
        {
            // Five RLE4 pixels take 3 bytes and are padded to 4.
            const std::size_t bytes = four ? (value + 1u) / 2u : value;
            const std::size_t padded = bytes + (bytes % 2);
            // Unlike missing end marks, an absolute stretch that is cut short makes the whole
            // decoding fail.
            if (at + bytes > available)
                return false;
            for (int32_t i = 0; i < value; ++i)
                put(four ? ((i % 2 == 0) ? data[at + i / 2] >> 4 : data[at + i / 2] & 0x0F) : data[at + i]);
            // The padding byte may be missing at the very end of the data, so the step is held
            // within it.
            at += std::min(padded, available - at);
        }
    }
    return true;
}

// The caller's image is assigned only once the conversion has succeeded.
bool CDib::ToImage(QImage& image) const
{
    const PictureSize size = GetSize();
    const int32_t bits = GetBitCount();
    if (m_header.empty() || size.cx < 1 || size.cy == 0)
        return false;
    const int32_t rows = size.cy < 0 ? -size.cy : size.cy;
    const bool bottomUp = size.cy > 0;
    if (bits <= 8)
    {
        std::vector<uint8_t> indices;
        if (!DecodeIndices(indices))
            return false;
        QImage out(size.cx, rows, QImage::Format_Indexed8);
        if (out.isNull())
            return false;
        // Always 256 entries, since an index may exceed the bitmap's own colour count; those
        // pixels come out black.
        QList<QRgb> table(256, qRgb(0, 0, 0));
        for (int32_t i = 0; i < std::min(m_colorCount, 256); ++i)
            table[i] = 0xFF000000u | GetColor(i);
        out.setColorTable(table);
        for (int32_t r = 0; r < rows; ++r)
            std::memcpy(out.scanLine(bottomUp ? rows - 1 - r : r),
                        indices.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(size.cx),
                        static_cast<std::size_t>(size.cx));
        image = out;
        return true;
    }
    // Direct-colour pixels are converted only when no masks are involved, so a bit-field bitmap
    // gives false.
    if (GetCompression() != kRgb)
        return false;
    const uint64_t rowLength = GetRowLength();
    if (rowLength * static_cast<uint64_t>(rows) > std::min<std::size_t>(m_pixels.size(), m_imageSize))
        return false;
    QImage out(size.cx, rows, QImage::Format_RGB32);
    if (out.isNull())
        return false;
    for (int32_t r = 0; r < rows; ++r)
    {
        const uint8_t* row = m_pixels.data() + static_cast<uint64_t>(r) * rowLength;
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(bottomUp ? rows - 1 - r : r));
        for (int32_t x = 0; x < size.cx; ++x)
        {
            // Colour bytes are stored blue first, so red is the last of the three; the fourth byte
            // of a 32-bit pixel is ignored.
            if (bits == 24)
                line[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            else if (bits == 32)
                line[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
            else
            {
                // Five bits a colour with the top bit unused, scaled so that 31 becomes 255; a
                // value of 16 gives 16 * 255 / 31 = 131.
                const uint16_t v = GetU16(row + 2 * x);
                line[x] = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
            }
        }
    }
    image = out;
    return true;
}

// The size is that of the target rectangle, not of the bitmap. The picture is converted afresh on
// each call.
bool CDib::Draw(CDC* dc, DevicePoint origin, PictureSize size) const
{
    QImage image;
    if (!dc || m_header.empty() || !ToImage(image))
        return false;
    dc->DrawPicture({origin.x, origin.y, origin.x + size.cx, origin.y + size.cy}, image);
    return true;
}

// Switches a 4- or 8-bit bitmap between run-length and plain rows by expanding it to indices and
// coding these again. Top-down bitmaps are refused, in line with TakeHeader. Members change only
// after the new pixels are complete, so a failure leaves the bitmap as it was.
bool CDib::Recompress(bool compress)
{
    const int32_t bits = GetBitCount();
    const PictureSize size = GetSize();
    if ((bits != 4 && bits != 8) || size.cy < 1)
        return false;
    std::vector<uint8_t> indices;
    if (!DecodeIndices(indices))
    {
        if (compress)
            ShowMessageBox("Unable to compress this DIB");
        return false;
    }
    const auto width = static_cast<std::size_t>(size.cx);
    const auto rows = static_cast<std::size_t>(size.cy);
    std::vector<uint8_t> pixels;
    if (compress)
    {
        for (std::size_t r = 0; r < rows; ++r)
        {
            const uint8_t* row = indices.data() + r * width;
            EncodeRleRow(row, size.cx, bits == 4, pixels);
            // Each row closes with 00 00, except the last, which closes with the end-of-bitmap
            // mark 00 01 instead.
            pixels.push_back(0);
            pixels.push_back(r + 1 < rows ? 0 : 1);
        }
    }
    else
    {
        const std::size_t rowLength = GetRowLength();
        pixels.assign(rowLength * rows, 0);
        for (std::size_t r = 0; r < rows; ++r)
            for (std::size_t x = 0; x < width; ++x)
            {
                const uint8_t v = indices[r * width + x];
                uint8_t& out = pixels[r * rowLength + (bits == 8 ? x : x / 2)];
                // At 4 bits two pixels share a byte that starts at zero: 3 makes it 0x30, then 10
                // makes it 0x3A.
                out = bits == 8 ? v : static_cast<uint8_t>(out | (x % 2 == 0 ? v << 4 : v));
            }
    }
    if (pixels.empty() || pixels.size() > UINT32_MAX)
    {
        ShowMessageBox("Driver can't do compression");
        return false;
    }
    // Compression and size must both be in the header before UpdateLayout runs, because it takes
    // the stated size as m_imageSize.
    WriteHeaderU32(kCompression, static_cast<uint32_t>(compress ? (bits == 8 ? kRle8 : kRle4) : kRgb));
    WriteHeaderU32(kSizeImage, static_cast<uint32_t>(pixels.size()));
    m_pixels = std::move(pixels);
    UpdateLayout();
    BuildPalette();
    return true;
}

// Builds a 24-bit snapshot: header, a zeroed 256-entry table, then the pixels from byte 1064 on.
// The header's colour count stays 0, so it is the offset written by WriteDibFile that accounts for
// the table. A null bitmap or any compression gives an empty block.
std::vector<uint8_t> BitmapToDib(const QImage& bitmap, int32_t compression)
{
    if (compression != kRgb || bitmap.isNull())
        return {};
    const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB32);
    const int32_t width = rgb.width();
    const int32_t height = rgb.height();
    const uint64_t rowLength = RowLength(24, static_cast<uint64_t>(width));
    const uint64_t imageSize = rowLength * static_cast<uint64_t>(height);
    // Leaves room for all the headers, so that the full file size in WriteDibFile still fits in 32
    // bits.
    if (imageSize > UINT32_MAX - kInfoHeaderSize - kSnapshotTableSize - kFileHeaderSize)
        return {};
    std::vector<uint8_t> block(kInfoHeaderSize + kSnapshotTableSize + imageSize, 0);
    uint8_t* h = block.data();
    PutU32(h, kInfoHeaderSize);
    PutU32(h + kWidth, static_cast<uint32_t>(width));
    PutU32(h + kHeight, static_cast<uint32_t>(height));
    PutU16(h + kPlanes, 1);
    PutU16(h + kBitCount, 24);
    PutU32(h + kSizeImage, static_cast<uint32_t>(imageSize));
    uint8_t* pixels = h + kInfoHeaderSize + kSnapshotTableSize;
    for (int32_t r = 0; r < height; ++r)
    {
        // The height is positive, so the bottom line is stored first. The padding at the end of
        // each row stays zero from the block's initial fill.
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(height - 1 - r));
        uint8_t* out = pixels + static_cast<uint64_t>(r) * rowLength;
        for (int32_t x = 0; x < width; ++x)
        {
            out[3 * x] = static_cast<uint8_t>(qBlue(line[x]));
            out[3 * x + 1] = static_cast<uint8_t>(qGreen(line[x]));
            out[3 * x + 2] = static_cast<uint8_t>(qRed(line[x]));
        }
    }
    return block;
}

int32_t WriteDibFile(const std::string& path, const std::vector<uint8_t>& block)
{
    // Also catches the empty block that BitmapToDib returns when it fails.
    if (block.size() < kInfoHeaderSize + kSnapshotTableSize)
        return 0;
    std::string bytes(kFileHeaderSize, '\0');
    FileHeader(reinterpret_cast<uint8_t*>(bytes.data()), kFileHeaderSize + block.size(),
               kFileHeaderSize + kInfoHeaderSize + kSnapshotTableSize);
    bytes.append(reinterpret_cast<const char*>(block.data()), block.size());
    return SafeSave::SaveFile(path, bytes) ? 1 : 0;
}
