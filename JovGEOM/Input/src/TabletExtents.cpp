#include <Input/TabletExtents.h>

namespace
{
TabletExtentsSource* g_source = nullptr;
} // namespace

void SetTabletExtentsSource(TabletExtentsSource* source) { g_source = source; }

bool GetTabletExtents(float& ex, float& ey) { return g_source != nullptr && g_source->GetExtents(ex, ey); }
