#pragma once

#include <cstdint>
#include <vector>

// The rules the attribute combo boxes and the group bar follow, apart from their widgets.

// Each of the three 8-bit channels of a 0x00BBGGRR colour replaced by 255 minus its value.
int32_t InverseColour(int32_t colour);

// The drawing's screen background as the lists paint it: white when "Preferences"/"Fond Ecran"
// (default 0) is not 0, else black.
int32_t ScreenBackgroundColour();

// The index clamped into 0 .. count - 1 (0 for an empty list), so a stale row paints the nearest
// item.
int32_t ClampItemIndex(int32_t index, int32_t count);

// Recolours colours[first ..] from red through yellow, green, cyan and blue to magenta in six
// runs of (n - first) / 5 items, one channel moving by 255 / that run length per item. With
// fewer than five items from first the runs would be empty (a division by zero): those items
// all take the starting red.
void SpreadRainbowColours(std::vector<int32_t>& colours, int32_t first);

// The row a group or layer list selects after a refill of rowCount rows: the database's current
// index when below rowCount (none, -1, for a negative one); else the last row when there are at
// least two; else kept, the selection as it stood.
int32_t RefilledSelection(int32_t currentIndex, int32_t rowCount, int32_t kept);

// Where the group bar puts its three lists in a panel of cx by cy pixels: the top and height of
// each, all three cx wide.
struct GroupBarRows
{
    int32_t top[3];
    int32_t height[3];
};
GroupBarRows LayOutGroupBar(int32_t cy);
