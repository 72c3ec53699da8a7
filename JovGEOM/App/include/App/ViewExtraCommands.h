#pragma once

#include <App/ViewCommands.h>

#include <Framework/DocumentFrame.h>

#include <cstdint>
#include <functional>
#include <string>

class CBdd;
class CEG;
class CWnd;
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
// What the Delete key of the digitizing's input loop runs on the entities at the device point
// (x, y) of the view: 1 when it deleted something; the deletion at a point by default, none when
// null. Each deletion marks the document modified and saves an undo state labelled with the
// digitizing command, since the digitizing itself may end without a change.
using TabletDeletion = std::function<int32_t(CWnd* window, CEG* engine, int32_t x, int32_t y)>;
void SetTabletDeletion(TabletDeletion deletion);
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

// ----- print to PDF (command 33707) -----
constexpr int32_t PrintToPdfCommand = 33707;
// The file name part of the document's path without its extension, at most 260 characters.
std::string ProposedPdfName(const std::string& documentPath);
// Landscape when the extents (xmin, ymin, xmax, ymax) are wider than high.
bool PdfPageIsLandscape(const float extents[4]);
// Asks the file (the save dialog of the frame, or the chooser set), writes the whole drawing on
// one A4 page without header or footer through the view's printing, then opens the file with the
// desktop's viewer (or the opener set). Nothing is written when the dialog is cancelled or the
// folder does not exist. 0 (the drawing is not changed).
int32_t PrintToPdf(CJovGEOMView& view);
using PdfPathChooser = std::function<FileDialogAnswer(const FileDialogRequest&)>;
using PdfOpener = std::function<void(const std::string& path)>;
// Tests answer the dialog and catch the opening; empty functions go back to the program's own.
void SetPdfPathChooser(PdfPathChooser chooser);
void SetPdfOpener(PdfOpener opener);
void AddPdfViewCommands(ViewCommandTable& table);

// ----- copy and cut -----
constexpr int32_t CopyCommand = 57634;
constexpr int32_t CutCommand = 57635;
// The selection's picture on the clipboard and its entities in "$Paste.des" of the temporary
// folder (the paste command reads it back); 1 when the file was written. The selection stays.
int32_t CopySelectionToPasteFile(CEG* engine);
void AddClipboardViewCommands(ViewCommandTable& table);
