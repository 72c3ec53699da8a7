#pragma once

#include <App/ViewCommands.h>

#include <cstdint>
#include <string>

class CJovGEOMView;

// The view's command groups of the tablet, the plotter, the bridges and the tool settings, each
// in a source file of its own, and what they share with their tests.

// ----- digitiser tablet -----
constexpr int32_t TableSetupCommand = 140;
constexpr int32_t DigitizingCommand = 33231;
// Section "TABLE": scale factors "ExSize", "EySize" (default 0.01), "THAUT", "TLARG" (default 0).
struct TableSettings
{
    float xScale, yScale, height, width;
};
TableSettings ReadTableSettings();
// The message of a table whose height and width are both 0.
const std::string& UnconfiguredTableText();
// The set-up dialog on the four "TABLE" texts, written back after OK or Cancel; 0.
int32_t RunTableSetup(CJovGEOMView& view);
void AddTabletViewCommands(ViewCommandTable& table);

// ----- plotter -----
constexpr int32_t PlotPlacedCommand = 33239;
constexpr int32_t PlotInPlaceCommand = 33262;
void AddPlotterViewCommands(ViewCommandTable& table);

// ----- bridges -----
// The display switches 127, 33307 and 129 with their status texts and panes; the last two answer
// false, changing nothing, while the bridges are hidden.
void SwitchBridgesShown();
bool SwitchBridgeMarks();
bool SwitchBridgeCircles();
void AddBridgeViewCommands(ViewCommandTable& table);

// ----- tool settings -----
// "Preferences"/"PRECPTINT" read as a number (default "0.03f").
float PointTolerance();
void AddToleranceViewCommands(ViewCommandTable& table);
