#include "OutlineDrawing.h"

#include <Framework/CDC.h>
#include <Geometry/MathFunctions.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/KernelState.h>
#include <Output/OutputDeviceCode.h>
#include <Output/PenTables.h>
#include <Output/WhiteBackgroundFlag.h>

namespace OutlineDrawing
{
bool IsDieMakingDevice(uint16_t device)
{
    return device == kDeviceCf2 || device == kDeviceDdes2 || device == kDeviceBracket;
}

bool IsPerforated(LineType lt) { return lt == LineTypes::PerfoCrease || lt == LineTypes::Perfo; }

int32_t ContrastOp() { return WhiteBackgroundFlag ? R2_BLACK : R2_WHITE; }

int32_t BackgroundOp() { return WhiteBackgroundFlag ? R2_WHITE : R2_BLACK; }

void MatchBridgesPenWidth(LineType lineType)
{
    for (int32_t printer : {0, 1})
        SetPenWidth(LineTypes::Bridges, GetPenWidth(lineType, printer), printer);
}

void DrawBridgeGaps(CDC* dc, CEG* engine, LineType lineType, const std::vector<Gap>& gaps)
{
    SelectPen(dc, LineTypes::Cut);
    MatchBridgesPenWidth(lineType);
    SelectPen(dc, LineTypes::Bridges);
    const KernelState& view = GetKernelState();
    const uint16_t device = OutputDeviceCode;
    for (const Gap& gap : gaps)
    {
        const float ends[4] = {gap.x1, gap.y1, gap.x2, gap.y2};
        if (view.bridgeGapPen > 0)
            DrawSegmentBridged(dc, engine, ends[0], ends[1], ends[2], ends[3], 0, 0.0f);
        else if (device == kDeviceScreen && dc && engine)
        {
            const int32_t background = WhiteBackgroundFlag ? 0xFFFFFF : 0;
            for (int32_t e = 0; e < 4; e += 2)
                dc->SetPixel(engine->WorldToDeviceX(ends[e]), engine->WorldToDeviceY(ends[e + 1]), background);
        }
        if (!view.bridgeGapCircles)
            continue;
        for (int32_t e = 0; e < 4; e += 2)
        {
            if (device != kDeviceScreen)
            {
                float ax1, ay1, ax2, ay2;
                ArcEndPoints(ends[e], ends[e + 1], 0.0f, 1.0f, 360.0f, &ax1, &ay1, &ax2, &ay2);
                DrawArc(dc, engine, ax1, ay1, ax2, ay2, ends[e], ends[e + 1], 1.0f, 0.0f, 360.0f, 0, 0.0f);
            }
            else
                DrawCircleScreen(dc, engine, ends[e], ends[e + 1], 1, 1);
        }
    }
}
} // namespace OutlineDrawing
