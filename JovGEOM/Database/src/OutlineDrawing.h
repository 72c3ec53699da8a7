#pragma once

#include <Database/LineType.h>

#include <cstdint>
#include <vector>

class CDC;
class CEG;

// What the outline entities (segments, arcs) share when they draw: the device codes they tell
// apart, their raster operations and the marks of their bridges.
namespace OutlineDrawing
{
constexpr uint16_t kDeviceScreen = 0;
constexpr uint16_t kDeviceCf2 = 3;
constexpr uint16_t kDeviceBracket = 6;
constexpr uint16_t kDeviceHpgl = 11;
constexpr uint16_t kDeviceDdes2 = 13;

// The die-making outputs record a bridged outline once, with its bridge count.
bool IsDieMakingDevice(uint16_t device);
bool IsPerforated(LineType lt);
// Black on a white background, white otherwise; the background operation is the reverse.
int32_t ContrastOp();
int32_t BackgroundOp();

// The two ends of one gap, in world coordinates.
struct Gap
{
    float x1, y1, x2, y2;
};
// The bridges over the gaps, after the pieces between them: in the bridges pen (as wide as the
// outline's own) the chord across each gap, or on the screen the gap's end pixels in the
// background colour; then, when the view asks for them, small circles around the gap ends.
void DrawBridgeGaps(CDC* dc, CEG* engine, LineType lineType, const std::vector<Gap>& gaps);
}  // namespace OutlineDrawing
