#pragma once

#include <cstdint>

class CBdd;
class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

// What the entities of a semi-automatic chain share with its start entity.
namespace SemiAutoCriterion
{
constexpr int32_t LineType = 1;
constexpr int32_t Layer = 2;
constexpr int32_t Group = 3;
} // namespace SemiAutoCriterion

// The settings dialog of the semi-automatic profile, as the program's dialogs provide it; tests
// install their own. Without one installed the dialog counts as cancelled.
class SemiAutoProfileDialogs
{
public:
    virtual ~SemiAutoProfileDialogs() = default;
    // True on OK with the chosen criterion (SemiAutoCriterion) in criterion.
    virtual bool RunSettings(CWnd* view, int32_t& criterion) = 0;
};

// Installs the dialogs (not owned; null removes them).
void SetSemiAutoProfileDialogs(SemiAutoProfileDialogs* dialogs);

// A profile the user picks (prompt 41530), with up to three candidates offered under the cursor
// meanwhile; null when the pick ended.
CBdd* PickProfile(CWnd* view, CEG* engine);

// Profiles that follow connected ends: after the settings dialog, the user picks a start curve;
// the chain goes on by itself wherever exactly one end of an entity sharing the start's attribute
// meets the chain's free end, and asks the user to pick where there are none or several (an
// entity away from the chain may be taken as a new starting point, question 217). Each chain is
// offered as a profile (question 59398) of layer, lineType and group (0: the engine's current).
// Ends when a start pick gives nothing, on Escape, on a cancelled dialog or when no other entity
// shares the attribute. 1 when at least one profile was made; 0 otherwise or without view,
// engine or a non-empty database. Every mark it set is cleared.
int32_t CreateSemiAutoProfile(CWnd* view, CEG* engine, CSuperBase* database, uint8_t layer, uint8_t lineType,
                              uint8_t group);
// A profile of curves picked one by one (the same curve twice is listed twice), offered when the
// user stops picking: 1 when it was made; 0 otherwise or without a database.
int32_t CreateProfileFromPicks(CWnd* view, CEG* engine, CSuperBase* database, uint8_t layer, uint8_t lineType,
                               uint8_t group);
// Erases every profile of the database that is not erased and restores the erased ones; the
// members keep their links, so that a restored profile is whole again. Without a view nothing
// changes. 1 when the database holds a profile.
int32_t ToggleProfilesErased(CWnd* view, CSuperBase* database);

// A profile of the selection when it holds two entities or more (the selection emptied once the
// profile is kept), else of the entities the user frames in a crossing window (prompt 41491). 1
// when the profile was kept (question 59398).
int32_t CreateProfileFromSelection(CWnd* view, CEG* engine, CSuperBase* database, uint8_t layer, uint8_t lineType,
                                   uint8_t group);
// Hatches, with the current hatch settings, the profile made of a selection of two entities or
// more, else every profile the user picks (layer and lineType 0: the engine's current; each
// hatch takes its profile's group). 1 when a hatch was made.
int32_t HatchProfiles(CWnd* view, CEG* engine, CSuperBase* database, uint8_t layer, uint8_t lineType);
// The section-properties report of every profile the user picks; its entities on layer (0: the
// engine's current), line type HALF-CUT, in the profile's group. 1 when one was reported.
int32_t ReportProfileProperties(CWnd* view, CEG* engine, CSuperBase* database, uint8_t layer);
// For every profile the user picks, the user's distance d (kept from one profile to the next;
// below 0.0001 in size nothing is done) and the offsets at +d and -d, each offered (question 118)
// and added on yes, in group (0: the engine's current). 1 when an offset was added.
int32_t OffsetProfile(CWnd* view, CEG* engine, CSuperBase* database, uint8_t group);

// For every point the user gives (prompt 41452), the contour around it through the ends of the
// drawing's entities (ends within tolerance meet), from the entity nearest to the point; shown
// highlighted, also when it breaks off, and offered as a profile on layer 1, line type CUT, in
// group (0: the engine's current). 1 when a profile was made.
int32_t CreateProfileAroundPoint(CWnd* view, CEG* engine, CSuperBase* database, uint8_t group, float tolerance);
// The tolerance of CreateProfileAroundPoint: setting "Preferences" / "PRECPTINT", default 0.03.
float ProfilePointTolerance();

// An outline drawn as trimmed copies of existing curves: from a start point, each curve picked is
// cut at its crossing with the next one picked (the crossing nearest to the pick), a segment
// from the current point to the crossing, an arc the part the user accepts (question 59396) or
// the rest of its circle; a piece that is the whole curve again within 0.01 (a segment's half
// length) or 0.2 degrees (an arc's sweep) uses the curve itself. The copies take layer, line
// type and group (0: the engine's current). Escape erases the copies made. 1 when a copy was
// added to the drawing.
int32_t TraceTrimmedContour(CWnd* view, CEG* engine, CSuperBase* database, uint8_t layer, uint8_t lineType,
                            uint8_t group);

// The view's side of the commands above (SemiAutoProfileCommands): the command's mode flag set
// while it runs, the arguments the view gives (the engine's current attributes for the
// semi-automatic profile, zeros elsewhere), and an undo state labelled with the command when it
// changed the drawing. The command's result; -1 for another command.
int32_t RunProfileViewCommand(int32_t command, CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo);

namespace SemiAutoProfileCommands
{
constexpr int32_t AroundPoint = 33266;
constexpr int32_t TrimmedContour = 33096;
constexpr int32_t FromSelection = 32876;
constexpr int32_t Hatch = 33087;
constexpr int32_t Report = 33105;
constexpr int32_t Offset = 33265;
constexpr int32_t FromPicks = 33097;
constexpr int32_t SemiAuto = 33448;
constexpr int32_t ToggleErased = 33269;
} // namespace SemiAutoProfileCommands
