#pragma once

#include <App/ViewCommands.h>

#include <cstdint>
#include <string>

class CBdd;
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

// ----- current attributes (what the frame calls when its fields and boxes change) -----
// The Direction and Dimension fields: the view's mirror and the engine take the field's value.
void FollowDirectionField(CJovGEOMView& view, float value);
void FollowDimensionField(CJovGEOMView& view, float value);
// After the frame's group choice: the engine (and the view) take the database's current group,
// kept as "Attributs Courants"/"Groupe".
void OnCurrentGroupChanged(CJovGEOMView& view);
// After the layer box or choice: the view and the engine take the database's current layer, kept
// as "Attributs Courants"/"Niveau".
void OnCurrentLayerChanged(CJovGEOMView& view);
// Whether a selected entity takes a newly chosen pen: dimension lines and construction segments
// keep theirs.
bool TakesNewPen(const CBdd& entity);
// After the pen box: the view and the engine take pen, kept as "Attributs Courants"/"Stylo";
// the selected entities that take it are retyped under mode 206 with one undo state (206), the
// selection is cleared and the document marked modified. 1 when a selection was retyped.
int32_t OnCurrentPenChanged(CJovGEOMView& view, int32_t pen);
