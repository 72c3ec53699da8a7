#pragma once

#include <cstdint>

class CBdd;
class CBezierCurve;
class CEG;
class CSuperBase;
class CWnd;

// The Bezier chain that runs through profile's members in list order, each in the direction of
// its own link back to the profile: a segment adds a node at its far end, an arc its middle and
// its far end, a Bezier member its own spans (the first member also its entry point). A closed
// chain gets a smooth closing node when "ControlesSymetriques" is on. Members without a link of
// kind ASSO_PROFIL or ASSO_PROFIL_INVSENS add nothing; false when no member adds anything.
bool BuildProfileCurve(CBdd* profile, CBezierCurve& curve);

// View command 33406: the user picks profiles (prompt 41530) until a pick finds none; each is
// ordered into a chain (the ordered list stored into it, its other links kept after the
// members), and replaced by one new Bezier chain on the engine's current layer, line type and
// group; question 213 asks whether to erase the members and the profile. 1 when at least one
// curve was added. layer, lineType and group are kept for the view's calling pattern.
int32_t ConvertProfileToBezier(CWnd* view, CEG* engine, CSuperBase* database, uint8_t layer, uint8_t lineType,
                               uint8_t group);

class CUndoRedo;
// What the view does for command 33406: mode flag 173 while ConvertProfileToBezier runs with 0
// for layer, line type and group, and an undo state labelled 33406 when a curve was added.
int32_t RunProfileToBezierViewCommand(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo);
