#pragma once

#include <Framework/CDC.h>

#include <cstdint>

// What the drawing primitives share for the whole program: the current colour, the printing
// flag, the clip of the view's paint, the view's display switches. The current pen and the
// device y factor are OutputSettings::currentPen and plotScale (GetOutputSettings()), the device
// code OutputDeviceCode. Main thread only; it is reset with the program context (ResetProgramContext
// gives tests a fresh one).
struct KernelState
{
    int32_t currentColour = 0;      // 0x00BBGGRR of the current screen pen: closing pixels
    int32_t printing = 0;           // the view prints: printer pens, no closing pixels
    int32_t clipOn = 0;             // inside the view's paint: bridged segments and curves are culled
    DeviceRect clipRect;            // device pixels, right and bottom inside
    int32_t endMarks = 0;           // the view's end-mark switch
    int32_t markDisplay = 0;        // the view's mark-display option
    int32_t showBridges = 0;        // set by the exports
    int32_t defaultTextHeight = 10; // pixels
    // The view's display flags until the view holds them.
    int32_t showEntityNumbers = 0;
    int32_t showProfileNumbersOnly = 0;
    int32_t printJobUnderWay = 0;   // the view prepares a print job: no grid, no marks
    int32_t alwaysShowControls = 0; // curve editing shows only the chain's two ends
    // The view's bridge display ("AFFPONTS", "PONTS", "AFFCERCLPONTS" of the preferences).
    int32_t showBridgeGaps = 1;   // bridged lines drawn with their gaps
    int32_t bridgeGapPen = 1;     // the gaps drawn with the bridges pen
    int32_t bridgeGapCircles = 1; // circles at the ends of the gaps
};

KernelState& GetKernelState();
