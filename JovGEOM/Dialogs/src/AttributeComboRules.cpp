#include <Dialogs/AttributeComboRules.h>

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>

#include <algorithm>

int32_t InverseColour(int32_t colour) { return static_cast<int32_t>(~static_cast<uint32_t>(colour) & 0x00FFFFFFu); }

int32_t ScreenBackgroundColour()
{
    return GetProgramProfile().GetProfileInt("Preferences", "Fond Ecran", 0) != 0 ? 0x00FFFFFF : 0;
}

int32_t ClampItemIndex(int32_t index, int32_t count) { return count <= 0 ? 0 : std::clamp(index, 0, count - 1); }

void SpreadRainbowColours(std::vector<int32_t>& colours, int32_t first)
{
    const int32_t n = static_cast<int32_t>(colours.size());
    first = std::max(first, 0);
    if (first >= n)
        return;
    const int32_t k = (n - first) / 5;
    const uint8_t d = k > 0 ? static_cast<uint8_t>(255 / k) : 0;
    // channel[0] red, [1] green, [2] blue; each run moves one of them up (+) or down (-).
    uint8_t channel[3] = {255, 0, 0};
    constexpr int kRunChannel[6] = {1, 0, 2, 1, 0, 2};
    constexpr bool kRunRises[6] = {true, false, true, false, true, false};
    for (int32_t i = first; i < n; ++i)
    {
        colours[i] = channel[0] + 256 * channel[1] + 65536 * channel[2];
        if (k == 0)
            continue;
        const int32_t run = std::min<int32_t>((i - first) / k, 5);
        uint8_t& moved = channel[kRunChannel[run]];
        moved = static_cast<uint8_t>(kRunRises[run] ? moved + d : moved - d);
    }
}

int32_t RefilledSelection(int32_t currentIndex, int32_t rowCount, int32_t kept)
{
    if (currentIndex < rowCount)
        return currentIndex < 0 ? -1 : currentIndex;
    return rowCount >= 2 ? rowCount - 1 : kept;
}

GroupBarRows LayOutGroupBar(int32_t cy)
{
    const auto atLeast0 = [](int32_t v) { return v < 1 ? 0 : v; };
    const int32_t h1 = atLeast0((cy - 3) / 3);
    const int32_t top2 = atLeast0((cy + 3) / 3);
    const int32_t bottom2 = atLeast0((2 * cy - 3) / 3);
    const int32_t top3 = atLeast0((2 * cy + 3) / 3);
    return {{0, top2, top3}, {h1, atLeast0(bottom2 - top2), atLeast0(cy - top3)}};
}
