/*
 * Records drawing calls as a 16-bit Windows metafile instead of painting them. The Set and Paint
 * methods append to one byte buffer through Record, which also tracks the largest record, while
 * pens, fonts and brushes are recorded when a drawing needs them and are referred to by slot
 * numbers. Records play back in the order they were made, so settings must be made before the
 * drawing that depends on them. Close adds the header and the end record, and PlaceableMetafile
 * puts a placement header in front for WriteMetafileFile to save.
 */
#include <Output/MetafileDC.h>

#include <SafeSave/SafeSaveFile.h>

#include <QImage>

#include <algorithm>
#include <cstring>

namespace
{
// The record function numbers of the 16-bit metafile.
enum MetaFunction : uint16_t
{
    MetaEof = 0x0000,
    MetaSetBkMode = 0x0102,
    MetaSetMapMode = 0x0103,
    MetaSetRop2 = 0x0104,
    MetaSelectObject = 0x012D,
    MetaSetTextAlign = 0x012E,
    MetaDeleteObject = 0x01F0,
    MetaSetTextColor = 0x0209,
    MetaSetWindowOrg = 0x020B,
    MetaSetWindowExt = 0x020C,
    MetaLineTo = 0x0213,
    MetaMoveTo = 0x0214,
    MetaCreatePenIndirect = 0x02FA,
    MetaCreateFontIndirect = 0x02FB,
    MetaCreateBrushIndirect = 0x02FC,
    MetaRectangle = 0x041B,
    MetaStretchDib = 0x0F43,
    MetaPolyline = 0x0325,
    MetaSetPixel = 0x041F,
    MetaTextOut = 0x0521,
    MetaArc = 0x0817
};

constexpr uint32_t kHeaderWords = 9;
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
// The 16-bit metafile has no curve record, so a curve is recorded as this many chords.
constexpr int32_t kBezierChords = 16;
// Size of the face name field in a logical font, closing zero included.
constexpr size_t kFaceBytes = 32;
// A pen of this style draws no outline.
constexpr uint16_t kNullPenStyle = 5;
constexpr uint32_t kSourceCopy = 0x00CC0020u;
// A picture's side in pixels: the record's source sizes are 16-bit.
constexpr int kMaxPictureSide = 32767;

// Coordinates are signed 16-bit in the file; larger values stop at the limit instead of wrapping
// round, so 40000 becomes 32767.
uint16_t Coord(int32_t v) { return static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, -32768, 32767))); }
uint16_t Low(uint32_t v) { return static_cast<uint16_t>(v & 0xFFFFu); }
uint16_t High(uint32_t v) { return static_cast<uint16_t>(v >> 16); }

// Metafile numbers are little-endian; writing them byte by byte keeps this independent of the
// machine.
void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, Low(v));
    Put16(out, High(v));
}
} // namespace

CMetaFileDC::CMetaFileDC() = default;

void CMetaFileDC::Record(uint16_t function, const std::vector<uint16_t>& words)
{
    // Sizes count 16-bit words: two for the size itself, one for the function number, then the
    // parameters, so a LineTo has 5. The parameters must arrive in file order, which is mostly the
    // reverse of the drawing call, hence y before x in many callers.
    const uint32_t size = 3 + static_cast<uint32_t>(words.size());
    Put32(m_records, size);
    Put16(m_records, function);
    for (uint16_t w : words)
        Put16(m_records, w);
    m_largestRecord = std::max(m_largestRecord, size);
}

uint16_t CMetaFileDC::TakeSlot()
{
    // Playback gives a created object the lowest free index, and this has to predict the same
    // number: with slots 0 and 2 taken the next is 1. Each create record therefore needs exactly
    // one call here, and each delete record must clear its slot.
    const auto free = std::find(m_slots.begin(), m_slots.end(), false);
    // The index is worked out before push_back, which may invalidate the iterator.
    const auto slot = static_cast<uint16_t>(free - m_slots.begin());
    if (free == m_slots.end())
        m_slots.push_back(true);
    else
        *free = true;
    return slot;
}

void CMetaFileDC::EnsurePen()
{
    const CPen& pen = GetCurrentPen();
    // An unchanged pen needs no new records, so a run of lines shares one pen.
    if (m_penSlot >= 0 && pen == m_recordedPen)
        return;
    if (m_penSlot >= 0)
    {
        Record(MetaDeleteObject, {static_cast<uint16_t>(m_penSlot)});
        m_slots[static_cast<size_t>(m_penSlot)] = false;
    }
    const auto colour = static_cast<uint32_t>(pen.GetColour()) & 0x00FFFFFFu;
    // The width is stored as a point whose second coordinate is unused, hence the 0 after it.
    Record(MetaCreatePenIndirect,
           {static_cast<uint16_t>(pen.GetStyle()), Coord(std::max(pen.GetWidth(), 0)), 0, Low(colour), High(colour)});
    m_penSlot = TakeSlot();
    Record(MetaSelectObject, {static_cast<uint16_t>(m_penSlot)});
    m_recordedPen = pen;
}

void CMetaFileDC::EnsureFont()
{
    // The flag is set by SelectFont, so a font that is selected but never used for text leaves no
    // record.
    if (!m_fontChanged)
        return;
    if (m_fontSlot >= 0)
    {
        Record(MetaDeleteObject, {static_cast<uint16_t>(m_fontSlot)});
        m_slots[static_cast<size_t>(m_fontSlot)] = false;
    }
    const TextFont& font = GetFont();
    // The logical font: height, width, escapement, orientation, weight, then the byte fields
    // (italic, underline, strike-out, character set, precisions, quality, pitch) and the face.
    std::vector<uint16_t> words = {Coord(font.height),
                                   0,
                                   Coord(font.escapement),
                                   Coord(font.escapement),
                                   Coord(font.weight),
                                   static_cast<uint16_t>((font.italic ? 1 : 0) | (font.underline ? 0x100 : 0)),
                                   0,
                                   0,
                                   0};
    char face[kFaceBytes] = {};
    // At most 31 bytes are copied into the zeroed buffer, so a longer name is cut and still ends
    // in a zero.
    std::memcpy(face, font.face.data(), std::min(font.face.size(), kFaceBytes - 1));
    for (size_t i = 0; i < kFaceBytes; i += 2)
        words.push_back(
            static_cast<uint16_t>(static_cast<uint8_t>(face[i]) | (static_cast<uint8_t>(face[i + 1]) << 8)));
    Record(MetaCreateFontIndirect, words);
    m_fontSlot = TakeSlot();
    Record(MetaSelectObject, {static_cast<uint16_t>(m_fontSlot)});
    m_fontChanged = false;
}

// Like the setters for text and mapping below, records the value first and then lets the base
// class keep it and supply the result.
int32_t CMetaFileDC::SetROP2(int32_t rasterOp)
{
    Record(MetaSetRop2, {static_cast<uint16_t>(rasterOp)});
    return CDC::SetROP2(rasterOp);
}

TextFont CMetaFileDC::SelectFont(const TextFont& font)
{
    m_fontChanged = true;
    return CDC::SelectFont(font);
}

int32_t CMetaFileDC::SetTextColor(int32_t colour)
{
    const auto c = static_cast<uint32_t>(colour) & 0x00FFFFFFu;
    Record(MetaSetTextColor, {Low(c), High(c)});
    return CDC::SetTextColor(colour);
}

int32_t CMetaFileDC::SetTextAlign(int32_t align)
{
    Record(MetaSetTextAlign, {static_cast<uint16_t>(align)});
    return CDC::SetTextAlign(align);
}

int32_t CMetaFileDC::SetBkMode(int32_t mode)
{
    Record(MetaSetBkMode, {static_cast<uint16_t>(mode)});
    return CDC::SetBkMode(mode);
}

int32_t CMetaFileDC::SetMapMode(int32_t mode)
{
    Record(MetaSetMapMode, {static_cast<uint16_t>(mode)});
    return CDC::SetMapMode(mode);
}

void CMetaFileDC::SetWindowOrg(int32_t x, int32_t y)
{
    m_orgX = x;
    m_orgY = y;
    Record(MetaSetWindowOrg, {Coord(y), Coord(x)});
}

void CMetaFileDC::SetWindowExt(int32_t width, int32_t height)
{
    m_extX = width;
    m_extY = height;
    Record(MetaSetWindowExt, {Coord(height), Coord(width)});
}

void CMetaFileDC::PaintLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    EnsurePen();
    // The metafile has a current position, which m_atX and m_atY follow. After a line from (0,0)
    // to (10,0), one starting at (10,0) needs only its LineTo.
    if (x1 != m_atX || y1 != m_atY)
        Record(MetaMoveTo, {Coord(y1), Coord(x1)});
    Record(MetaLineTo, {Coord(y2), Coord(x2)});
    m_atX = x2;
    m_atY = y2;
}

// Needs no pen, since the colour travels in the record itself.
void CMetaFileDC::PaintPixel(int32_t x, int32_t y, int32_t colour)
{
    const auto c = static_cast<uint32_t>(colour) & 0x00FFFFFFu;
    Record(MetaSetPixel, {Low(c), High(c), Coord(y), Coord(x)});
}

void CMetaFileDC::PaintBezier(const DevicePoint (&p)[4])
{
    DevicePoint chain[kBezierChords + 1];
    // Both ends of the curve are included, so there is one point more than there are chords.
    for (int32_t i = 0; i <= kBezierChords; ++i)
    {
        const double t = static_cast<double>(i) / kBezierChords;
        const double u = 1.0 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        chain[i] = {static_cast<int32_t>(a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x + 0.5),
                    static_cast<int32_t>(a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y + 0.5)};
    }
    PaintPolyline(chain, kBezierChords + 1);
}

void CMetaFileDC::PaintPolyline(const DevicePoint* points, int32_t count)
{
    EnsurePen();
    // A record's point count is 16 bits: a longer chain goes in several records sharing their ends.
    constexpr int32_t kMaxPoints = 8000;
    // Stepping by one less than the maximum makes each record start at the last point of the one
    // before: 10000 points go as 8000 (0 to 7999) and 2001 (7999 to 9999). Fewer than two points
    // give no polyline record.
    for (int32_t first = 0; first < count - 1; first += kMaxPoints - 1)
    {
        const int32_t n = std::min(kMaxPoints, count - first);
        std::vector<uint16_t> words;
        words.reserve(1 + 2 * static_cast<size_t>(n));
        words.push_back(static_cast<uint16_t>(n));
        for (int32_t i = first; i < first + n; ++i)
        {
            // Point lists are stored x first, unlike the single coordinates of other records.
            words.push_back(Coord(points[i].x));
            words.push_back(Coord(points[i].y));
        }
        Record(MetaPolyline, words);
    }
}

void CMetaFileDC::PaintArc(const DeviceRect& box, DevicePoint start, DevicePoint end)
{
    EnsurePen();
    Record(MetaArc, {Coord(end.y), Coord(end.x), Coord(start.y), Coord(start.x), Coord(box.bottom), Coord(box.right),
                     Coord(box.top), Coord(box.left)});
}

void CMetaFileDC::PaintText(int32_t x, int32_t y, std::string_view text)
{
    EnsureFont();
    // The length field is a signed 16-bit number, so longer text is cut at 32767 bytes.
    const size_t length = std::min<size_t>(text.size(), 0x7FFF);
    std::vector<uint16_t> words = {static_cast<uint16_t>(length)};
    // Two bytes share a word, the first in the low half, and an odd length is padded with a zero
    // that the recorded length does not count: "ABC" becomes 3, 0x4241, 0x0043.
    for (size_t i = 0; i < length; i += 2)
    {
        const auto lo = static_cast<uint8_t>(text[i]);
        const auto hi = i + 1 < length ? static_cast<uint8_t>(text[i + 1]) : uint8_t{0};
        words.push_back(static_cast<uint16_t>(lo | (hi << 8)));
    }
    words.push_back(Coord(y));
    words.push_back(Coord(x));
    Record(MetaTextOut, words);
}

void CMetaFileDC::PaintFill(const DeviceRect& box, int32_t colour)
{
    // The current pen is recorded first, so that there is one to select back after the fill.
    EnsurePen();
    const auto c = static_cast<uint32_t>(colour) & 0x00FFFFFFu;
    // The brush stays selected after a fill, so further fills of the same colour reuse it.
    if (m_brushSlot < 0 || m_brushColour != c)
    {
        // The former brush is deleted only once the new one is selected in its place; for that
        // moment both need a slot of their own.
        const int32_t former = m_brushSlot;
        Record(MetaCreateBrushIndirect, {0, Low(c), High(c), 0});
        m_brushSlot = TakeSlot();
        Record(MetaSelectObject, {static_cast<uint16_t>(m_brushSlot)});
        m_brushColour = c;
        if (former >= 0)
        {
            Record(MetaDeleteObject, {static_cast<uint16_t>(former)});
            m_slots[static_cast<size_t>(former)] = false;
        }
    }
    // The outline-free pen is recorded once and kept for later fills.
    if (m_nullPenSlot < 0)
    {
        Record(MetaCreatePenIndirect, {kNullPenStyle, 0, 0, 0, 0});
        m_nullPenSlot = TakeSlot();
    }
    Record(MetaSelectObject, {static_cast<uint16_t>(m_nullPenSlot)});
    // Without an outline the rectangle leaves out its right and bottom edges: one more on each
    // side fills the box's own pixels, as a solid fill does.
    Record(MetaRectangle, {Coord(box.bottom + 1), Coord(box.right + 1), Coord(box.top), Coord(box.left)});
    // Without this, later lines would be drawn with the invisible pen, because EnsurePen would
    // find its pen unchanged and record nothing.
    Record(MetaSelectObject, {static_cast<uint16_t>(m_penSlot)});
}

void CMetaFileDC::PaintPicture(const DeviceRect& box, const QImage& picture)
{
    if (picture.isNull())
        return;
    // This format fixes three bytes per pixel in the order red, green, blue, which the copy loop
    // relies on.
    QImage pixels = picture.convertToFormat(QImage::Format_RGB888);
    // The proportions are kept while both sides come within the limit: 65534 by 100 becomes 32767
    // by 50.
    if (pixels.width() > kMaxPictureSide || pixels.height() > kMaxPictureSide)
        pixels = pixels.scaled(std::min(pixels.width(), kMaxPictureSide), std::min(pixels.height(), kMaxPictureSide),
                               Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const int32_t width = pixels.width(), height = pixels.height();
    // The bitmap: its 40-byte header, then the rows from the bottom up, blue, green, red, each
    // row padded to four bytes.
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    // A width of 5 has 15 bytes of pixels in a row of 16, so with a height of 10 this is 160.
    const uint32_t imageBytes = stride * static_cast<uint32_t>(height);
    std::vector<uint8_t> dib;
    dib.reserve(40 + imageBytes);
    Put32(dib, 40);
    Put32(dib, static_cast<uint32_t>(width));
    // A positive height declares that the rows are stored from the bottom up, as the loop below
    // writes them.
    Put32(dib, static_cast<uint32_t>(height));
    Put16(dib, 1);
    Put16(dib, 24);
    Put32(dib, 0);
    Put32(dib, imageBytes);
    for (int i = 0; i < 4; ++i)
        Put32(dib, 0);
    for (int32_t y = height - 1; y >= 0; --y)
    {
        const uchar* row = pixels.constScanLine(y);
        for (int32_t x = 0; x < width; ++x)
        {
            dib.push_back(row[3 * x + 2]);
            dib.push_back(row[3 * x + 1]);
            dib.push_back(row[3 * x]);
        }
        dib.insert(dib.end(), stride - static_cast<uint32_t>(width) * 3, 0);
    }
    // After the raster operation and colour usage come the source height, width, y and x, then the
    // same four for the destination.
    std::vector<uint16_t> words = {Low(kSourceCopy),
                                   High(kSourceCopy),
                                   0,
                                   static_cast<uint16_t>(height),
                                   static_cast<uint16_t>(width),
                                   0,
                                   0,
                                   Coord(box.bottom - box.top),
                                   Coord(box.right - box.left),
                                   Coord(box.top),
                                   Coord(box.left)};
    // The header has 40 bytes and the rows are multiples of four, so the size is even and i + 1
    // stays in range.
    for (size_t i = 0; i < dib.size(); i += 2)
        words.push_back(static_cast<uint16_t>(dib[i] | (dib[i + 1] << 8)));
    Record(MetaStretchDib, words);
}

std::vector<uint8_t> CMetaFileDC::Close() const
{
    // Counted in words: the header, the records and 3 for the end record. Record writes whole
    // words only, so the halving is exact.
    const uint32_t totalWords = kHeaderWords + static_cast<uint32_t>(m_records.size() / 2) + 3;
    std::vector<uint8_t> out;
    out.reserve(totalWords * 2);
    Put16(out, 1); // kept in memory; the placeable form says nothing else
    Put16(out, static_cast<uint16_t>(kHeaderWords));
    Put16(out, 0x0300);
    Put32(out, totalWords);
    // Slots are reused and the list does not shrink, so its size is the highest number of objects
    // that existed at once; a player sizes its object table from it.
    Put16(out, static_cast<uint16_t>(m_slots.size()));
    // The end record takes 3 words itself, so the value is right even when nothing was drawn.
    Put32(out, std::max<uint32_t>(m_largestRecord, 3));
    Put16(out, 0);
    out.insert(out.end(), m_records.begin(), m_records.end());
    Put32(out, 3);
    Put16(out, MetaEof);
    return out;
}

std::vector<uint8_t> PlaceableMetafile(const std::vector<uint8_t>& metafile, const MetafilePlacement& placement)
{
    std::vector<uint8_t> out;
    out.reserve(22 + metafile.size());
    Put32(out, kPlaceableKey);
    Put16(out, 0);
    Put16(out, static_cast<uint16_t>(placement.left));
    Put16(out, static_cast<uint16_t>(placement.top));
    Put16(out, static_cast<uint16_t>(placement.right));
    Put16(out, static_cast<uint16_t>(placement.bottom));
    Put16(out, placement.unitsPerInch);
    Put32(out, 0);
    // The checksum is the exclusive or of the ten words before it, so it can only be formed once
    // those 20 bytes are in place; with its own two bytes the header has 22.
    uint16_t checksum = 0;
    for (size_t i = 0; i < 20; i += 2)
        checksum ^= static_cast<uint16_t>(out[i] | (out[i + 1] << 8));
    Put16(out, checksum);
    out.insert(out.end(), metafile.begin(), metafile.end());
    return out;
}

// Adds the placement header to the bytes from Close, so metafile must not already have one. The
// result and the error text come from SaveFile.
bool WriteMetafileFile(const std::string& path, const std::vector<uint8_t>& metafile,
                       const MetafilePlacement& placement, std::string* error)
{
    const std::vector<uint8_t> bytes = PlaceableMetafile(metafile, placement);
    return SafeSave::SaveFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}
