#pragma once

#include <cstdint>

class CEG;
class CSuperBase;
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

namespace SemiAutoProfileCommands
{
constexpr int32_t FromPicks = 33097;
constexpr int32_t SemiAuto = 33448;
constexpr int32_t ToggleErased = 33269;
} // namespace SemiAutoProfileCommands
