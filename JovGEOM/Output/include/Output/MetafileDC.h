#pragma once

#include <Framework/CDC.h>

#include <cstdint>
#include <string>
#include <vector>

// The 16-bit metafile's mapping mode in which window and viewport extents are set apart.
constexpr int32_t MM_ANISOTROPIC = 8;

// A device context that records what is drawn on it as the records of a classic 16-bit
// metafile (little-endian 16- and 32-bit fields, sizes in 16-bit words). Coordinates are logical
// units of the metafile and are clamped to its signed 16-bit range. Cubics are recorded as
// polylines (the format has no cubic record); pictures as 24-bit device-independent bitmaps
// stretched into their box, solid fills as rectangles of a solid brush without outline.
class CMetaFileDC : public CDC
{
public:
    CMetaFileDC();

    int32_t SetROP2(int32_t rasterOp) override;
    TextFont SelectFont(const TextFont& font) override;
    int32_t SetTextColor(int32_t colour) override;
    int32_t SetTextAlign(int32_t align) override;
    int32_t SetBkMode(int32_t mode) override;
    int32_t SetMapMode(int32_t mode) override;
    void SetWindowOrg(int32_t x, int32_t y);
    void SetWindowExt(int32_t width, int32_t height);
    int32_t GetWindowOrgX() const { return m_orgX; }
    int32_t GetWindowOrgY() const { return m_orgY; }
    int32_t GetWindowExtX() const { return m_extX; }
    int32_t GetWindowExtY() const { return m_extY; }

    // The metafile: its header, the records drawn so far and the end record. Drawing may go on
    // afterwards; a later Close gives the longer metafile.
    std::vector<uint8_t> Close() const;

protected:
    void PaintLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void PaintPixel(int32_t x, int32_t y, int32_t colour) override;
    void PaintBezier(const DevicePoint (&points)[4]) override;
    void PaintPolyline(const DevicePoint* points, int32_t count) override;
    void PaintArc(const DeviceRect& box, DevicePoint start, DevicePoint end) override;
    void PaintText(int32_t x, int32_t y, std::string_view text) override;
    void PaintPicture(const DeviceRect& box, const QImage& picture) override;
    void PaintFill(const DeviceRect& box, int32_t colour) override;

private:
    // One record: its function number and its 16-bit parameters.
    void Record(uint16_t function, const std::vector<uint16_t>& words);
    // The pen object of the current pen, created and selected when it changed.
    void EnsurePen();
    void EnsureFont();
    // The lowest free slot of the object table, which the next created object takes.
    uint16_t TakeSlot();

    std::vector<uint8_t> m_records;
    uint32_t m_largestRecord = 0;
    std::vector<bool> m_slots;
    int32_t m_penSlot = -1;
    CPen m_recordedPen;
    int32_t m_fontSlot = -1;
    // The solid brush of the last fill (its colour) and the pen without ink a fill is drawn with.
    int32_t m_brushSlot = -1;
    uint32_t m_brushColour = 0;
    int32_t m_nullPenSlot = -1;
    bool m_fontChanged = true;
    // The position the recorded moves and lines left, to leave out a move to where it is.
    int32_t m_atX = 0;
    int32_t m_atY = 0;
    int32_t m_orgX = 0;
    int32_t m_orgY = 0;
    int32_t m_extX = 1;
    int32_t m_extY = 1;
};

// The placeable header's bounding box (logical units) and units per inch.
struct MetafilePlacement
{
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
    uint16_t unitsPerInch = 1440;
};

// The file form of a metafile: the 22-byte placeable header (key, box, units per inch and the
// exclusive-or of its first ten 16-bit words) followed by the metafile.
std::vector<uint8_t> PlaceableMetafile(const std::vector<uint8_t>& metafile, const MetafilePlacement& placement);
// Writes the file form through a temporary file renamed over path: false (path untouched, the
// reason in error) when a write fails.
bool WriteMetafileFile(const std::string& path, const std::vector<uint8_t>& metafile,
                       const MetafilePlacement& placement, std::string* error = nullptr);
