#pragma once

#include <Output/LineType.h>
#include <Framework/CDC.h>
#include <Output/DrawPrimitives.h>
#include <Output/KernelState.h>

#include <cstdint>
#include <vector>

class CDC;
class CEG;

// What the entities share when they draw: the device codes they tell apart, their raster
// operations, the display modes and the marks of the outlines' bridges.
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

// The display modes, alike for every entity, from the entity's own pieces: normal (mode 0, after
// the copy operation), plain (the highlight and erase modes 2 and 3), selectedMarks (mode 4, in the
// contrast operation), marks (mode 5, in the line type's pen) and thin (mode 6). Mode 0 goes on
// as mode 4 when showControls; mode 4 stops after its marks when stopAfterMarks, else goes on as
// mode 2; mode 5 stops when marked, else goes on as mode 0. Modes 2, 4 and 5 need a context for
// their raster operations. 1 for those modes; -1 for every other (the picks and the modes that
// draw nothing), which the entity answers itself.
template <class Normal, class Plain, class SelectedMarks, class Marks, class Thin>
int32_t DrawDisplayMode(CDC* dc, int32_t mode, LineType lt, bool showControls, bool stopAfterMarks, bool marked,
                        Normal normal, Plain plain, SelectedMarks selectedMarks, Marks marks, Thin thin)
{
    for (;;)
    {
        switch (mode)
        {
        case 0:
            if (dc)
                dc->SetROP2(R2_COPYPEN);
            normal();
            // The view's end-mark switch marks the ends on the screen, in the contrast colour.
            if (dc && !dc->IsPrinting() && GetKernelState().endMarks && !showControls)
            {
                dc->SetROP2(ContrastOp());
                selectedMarks();
                dc->SetROP2(R2_COPYPEN);
            }
            if (!showControls)
                return 1;
            mode = 4;
            break;
        case 2:
            if (dc)
                dc->SetROP2(ContrastOp());
            plain();
            return 1;
        case 3:
        {
            int32_t previous = 0;
            if (dc)
                previous = dc->SetROP2(BackgroundOp());
            plain();
            if (dc)
                dc->SetROP2(previous);
            return 1;
        }
        case 4:
            if (dc)
                dc->SetROP2(ContrastOp());
            selectedMarks();
            if (stopAfterMarks)
                return 1;
            mode = 2;
            break;
        case 5:
            if (dc)
                dc->SetROP2(R2_COPYPEN);
            SelectPen(dc, lt);
            marks();
            if (marked)
                return 1;
            mode = 0;
            break;
        case 6:
            thin();
            return 1;
        default:
            return -1;
        }
    }
}

// The two ends of one gap, in world coordinates.
struct Gap
{
    float x1, y1, x2, y2;
};
// Pen 16 (the bridges) as wide as the outline's own pen, in the screen and the printer tables.
void MatchBridgesPenWidth(LineType lineType);
// The bridges over the gaps, after the pieces between them: in the bridges pen (as wide as the
// outline's own) the chord across each gap, or on the screen the gap's end pixels in the
// background colour; then, when the view asks for them, small circles around the gap ends.
void DrawBridgeGaps(CDC* dc, CEG* engine, LineType lineType, const std::vector<Gap>& gaps);
} // namespace OutlineDrawing
