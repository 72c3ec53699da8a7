#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CDC;
class CSuperBase;
struct DeviceRect;

// The 35 items of one catalogue as its dialogs hold them: item k (0 to 34) is catalogue position
// k + 1, with its drawing, its stored scale, its cut mode (-1 no cut) and its description.
class CatalogueItems
{
public:
    static constexpr int32_t kCount = 35;

    CatalogueItems();
    ~CatalogueItems();
    CatalogueItems(const CatalogueItems&) = delete;
    CatalogueItems& operator=(const CatalogueItems&) = delete;

    // Every drawing emptied; scales and cut modes keep their values.
    void EmptyDrawings();
    // Every drawing emptied, scales and cut modes 0, descriptions empty.
    void Clear();
    // The drawings, scales and cut modes of the ".CD" file recordPath, then the descriptions of its
    // ".CT" file. False when the drawings cannot be read (the items are then empty).
    bool Load(const std::string& recordPath);

    // True when k is an item (0 to 34) whose drawing holds entities.
    bool IsFilled(int32_t k) const;
    // The first filled item, or -1.
    int32_t FirstFilled() const;
    CSuperBase* Drawing(int32_t k) const { return m_drawings.at(static_cast<std::size_t>(k)).get(); }
    // The description of item k; empty for a number outside 0 to 34.
    std::string DescriptionOf(int32_t k) const;

    std::array<float, kCount> scales{};
    std::array<float, kCount> cutModes{};
    std::array<std::string, kCount> descriptions;

private:
    std::array<std::unique_ptr<CSuperBase>, kCount> m_drawings;
};

// The background of every preview: white when "Preferences" / "Fond Ecran" is set.
bool WhitePreviewBackground();
// The grey of a cell without an item (0x00BBGGRR).
constexpr int32_t kEmptyCellColour = 11842740;

// Draws drawing fitted into box shrunk by inset pixels on each side (its extents as the world
// window, the aspect kept), every entity in mode 0, on a fresh engine, with the view's clip and
// end marks off for the time of the drawing. withConstruction false leaves out the segments of
// line type CONSTRUCTION. Nothing for an empty drawing.
void DrawCatalogueDrawing(CDC* dc, const DeviceRect& box, int32_t inset, CSuperBase* drawing, bool withConstruction);
