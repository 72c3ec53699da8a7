#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CBdd;
class CDC;
class CEG;
class CListAsso;
class CListe;
class CSelect;
class CSuperBase;
class CWnd;

// The section properties of an outlined region: moments in cm4, area in cm2, centre in mm, volume
// in cm3 (drawing lengths are millimetres).
struct StructHatchData
{
    float inertiaX = 0.0f;  // about the horizontal axis through the centre
    float inertiaY = 0.0f;  // about the vertical axis through the centre
    float inertiaXY = 0.0f; // product of inertia about the centre
    float principalX = 0.0f;
    float principalY = 0.0f;
    float principalAngle = 0.0f; // radians
    float area = 0.0f;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float volumeOx = 0.0f; // the part above the x axis turning about it

    void Clear() { *this = StructHatchData(); }
};

// Measures the region that list (a profile's or a hatch's associations: ASSO_ENT targets, a
// profile target standing for its own members; erased targets skipped) encloses, by the even-odd
// rule, sweeping it with strips of width spacing across the angle (degrees). Each strip is
// measured on its middle line, so a polygon's area and centre are exact up to its flattening
// whatever the spacing. With an engine and a dc (or while an output runs) spacing is in device
// units, as for a hatch, and the strips' middle lines are drawn on dc. 1 with data filled; 0 with
// data untouched when the list gives no edge, the outline is narrower than one strip or no strip
// crosses it. style is kept for the callers (every one passes 1).
int32_t HatchScanSection(CEG* engine, int32_t style, float spacing, float angle, const CListAsso& list,
                         StructHatchData& data, CDC* dc);

// Clears the progress switch and hides the status-bar progress; 0. (ProfileProgressOn() = true
// sets it.)
int32_t ProfileProgressOff();

// A new profile of the outline entities (segments, arcs, elliptic arcs, Bezier chains) among
// candidates, in their order, each member linked both ways; its position from the first
// segment, arc or elliptic arc (centre, end of sweep), else from the last Bezier chain's start.
// Layer, line type and group 0 take the engine's current ones. Null when no candidate gives a
// position (nothing linked then).
CBdd* BuildProfile(CEG* engine, const std::function<CBdd*(int32_t)>& candidate, int32_t count, uint8_t layer,
                   uint8_t lineType, uint8_t group);

// A profile of the selection's result list, shown highlighted while question 59398 asks whether
// to keep it: yes adds it to target (1); no unlinks and deletes it (0). 0 without window, engine,
// target, selection or a usable entity.
int32_t CreateProfileFromSelectionList(CWnd* window, CEG* engine, CSuperBase* target, CSelect* selection, uint8_t layer,
                                       uint8_t lineType, uint8_t group);
// A profile of source's entities, added to target and drawn; every source entity unmarked. 1; 0
// without window, engine, target, source or a usable entity.
int32_t CreateProfileFromList(CWnd* window, CEG* engine, CSuperBase* target, CListe* source, uint8_t layer,
                              uint8_t lineType, uint8_t group);
// A hatch of the current hatch settings (its line type the caller's, when not 0) linked to
// profile and added to target; *hatchOut receives it. 1; 0 with *hatchOut null when an argument
// is missing or the link fails.
int32_t HatchProfile(CEG* engine, CSuperBase* target, CBdd* profile, CBdd** hatchOut, uint8_t layer, uint8_t lineType,
                     uint8_t group);

// The report's text for data, in the program's fixed wording, lines ended by CR LF.
std::string SectionReportText(const StructHatchData& data);

// Measures profile, adds to target an erased measurement hatch and a surface marker at the
// centre holding the area (*surfaceOut), both linked to the profile, and shows the report; the
// save button asks for a text file, writes the report and opens it in the system's viewer. 1; 0
// for a null target or profile, or, with a message and nothing added, when the measurement
// fails.
int32_t ReportProfile(CEG* engine, CSuperBase* target, CBdd* profile, CBdd** surfaceOut, uint8_t layer,
                      uint8_t lineType, uint8_t group, CWnd* window);

// How a saved report is opened: the system's viewer for the file, never through a shell. Tests
// replace it; an empty function restores the default.
using ReportFileOpener = std::function<bool(const std::string& path)>;
void SetReportFileOpener(ReportFileOpener opener);

// Message shown when a profile cannot be measured.
constexpr int32_t ProfileNotMeasuredMessage = 59461;
// Message shown, with the path, when the report cannot be written.
constexpr int32_t ReportNotSavedMessage = 59462;
