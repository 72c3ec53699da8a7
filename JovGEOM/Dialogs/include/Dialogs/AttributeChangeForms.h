#pragma once

#include <Edit/EditDialogs.h>

#include <array>
#include <cstdint>
#include <string>

class CSuperBase;

// The attribute dialog's rules: three lists (layer, group, pen over the line types 1 to 13), each
// with a row and a box saying whether its attribute is to change, and the perforation pattern of
// the perforated line types. The dialog moves its controls' values in and out of it.
class AttributeForm
{
public:
    enum List
    {
        Layer = 0,
        Group = 1,
        Pen = 2
    };
    static constexpr int32_t kPenRows = 13;

    // The choice shown at opening: the rows of its layer and group on database (row 0 when the
    // table has no such entry), its line-type row, its boxes; the pattern is the default one.
    void Load(const AttributeChoice& choice, const CSuperBase* database);

    // A row chosen in a list: a real row ticks the list's box and is remembered.
    void SelectRow(List list, int32_t row);
    // The list's box clicked: ticked, the list goes back to the row chosen last (0 when none was);
    // cleared, to row 0.
    void SetChecked(List list, bool checked);
    // The perforation button serves the perforated line types 2 and 4 only.
    bool PerforationEnabled() const;

    // The rows as attributes of database. A box is handed back cleared when its row names no
    // entry (an empty table, no row chosen), so that attribute stays unchanged.
    AttributeChoice Choice(const CSuperBase* database) const;

    std::array<int32_t, 3> rows{0, 0, 0};
    std::array<bool, 3> checks{false, false, false};
    int32_t perfoSkip = 0;
    int32_t perfoCut = 0;

private:
    std::array<int32_t, 3> m_lastRows{-1, -1, -1};
};

// The row of the layer or group whose number is id in database's table; -1 when none is.
int32_t LayerRow(const CSuperBase* database, uint8_t id);
int32_t GroupRow(const CSuperBase* database, uint8_t id);

// The dimension change dialog's rules over DimensionChangeSettings.
namespace DimensionChangeForm
{
constexpr int32_t kMaxDecimals = 10;

// The scale as the dialog shows it: "%5.3f" of the reciprocal of the stored scale.
std::string ScaleText(float scale);
// The stored scale of a typed text (an arithmetic expression): its reciprocal. False, with
// scale unchanged, for a text that holds no expression or whose value is 0.
bool ReadScale(const std::string& text, float& scale);
// The decimals of a typed text: false, decimals unchanged, outside 0 to 10.
bool ReadDecimals(const std::string& text, int16_t& decimals);
// What the defaults button shows: everything off, 3 decimals, scale 1, along the element; the
// other side of angles as it was.
DimensionChangeSettings Defaults(const DimensionChangeSettings& current);
} // namespace DimensionChangeForm
