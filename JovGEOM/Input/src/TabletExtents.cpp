/*
 * Gives the tablet's size as floats, from a registered source when there is one, otherwise from
 * the tablet driver.
 */
#include <Input/TabletDevice.h>
#include <Input/TabletExtents.h>

namespace
{
TabletExtentsSource* g_source = nullptr;
} // namespace

void SetTabletExtentsSource(TabletExtentsSource* source) { g_source = source; }

bool GetTabletExtents(float& ex, float& ey)
{
    // A failure of the source is final; the driver isn't tried.
    if (g_source != nullptr)
        return g_source->GetExtents(ex, ey);
    int32_t width = 0;
    int32_t height = 0;
    if (GetTabletExtent(&width, &height) == 0)
        return false;
    ex = static_cast<float>(width);
    ey = static_cast<float>(height);
    return true;
}
