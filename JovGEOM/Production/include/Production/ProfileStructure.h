#pragma once

#include <cstdint>
#include <vector>

class CBdd;
class CListAsso;
class CListe;
class CSuperBase;
class CVertex;

// A profile (type 90) owns no geometry: its outline is a set of drawing entities tied to it by
// associations on both sides. The profile holds (ASSO_ENT, member) for each member, in chain order
// once ordered; each member holds (ASSO_PROFIL, profile) when it runs in its own direction along
// the chain, (ASSO_PROFIL_INVSENS, profile) when it runs against it. A hatch or a report surface
// attached to a profile is held by the profile as (ASSO_HACHURE, hatch) and holds (ASSO_ENT,
// profile) back. A member of direction +1 runs from its start to its end as
// GestBddGetEntityEnds gives them, -1 from its end to its start.
constexpr uint8_t ASSO_ENT = 1;
constexpr uint8_t ASSO_PROFIL = 2;
constexpr uint8_t ASSO_HACHURE = 3;
constexpr uint8_t ASSO_PROFIL_INVSENS = 4;

// Ends touch when they lie within this of each other in x and in y (a square, not a circle).
constexpr float ProfileTouchTolerance = 0.1f;

// The switch that lets the long profile operations show their progress in the status bar; off at
// start.
bool& ProfileProgressOn();

// The ASSO_ENT targets of profile's list, in list order (null targets included); none for null.
std::vector<CBdd*> ProfileMembers(CBdd* profile);
// +1 when entity's first link to profile is ASSO_PROFIL, -1 when it is ASSO_PROFIL_INVSENS, 0 when
// it has none (or an argument is null).
int32_t ProfileMemberDirection(CBdd* entity, CBdd* profile);
// The first ASSO_ENT target after the 1-based association index *index of profile; *index and
// *direction receive its index and ProfileMemberDirection. Null when there is none, when its
// target is null or when its direction is 0 (index and direction are still stored then).
CBdd* ProfileNextMember(int32_t* index, int32_t* direction, CBdd* profile);
// The last ASSO_ENT target of profile with its direction; null when none or its direction is 0.
CBdd* ProfileLastMember(int32_t* direction, CBdd* profile);
// Rewrites entity's first ASSO_PROFIL or ASSO_PROFIL_INVSENS link to profile as kind (one of the
// two), storing the list back: 1; 0 when there is no such link, kind is neither, or an argument
// is null.
int32_t ProfileSetMemberDirection(CBdd* entity, uint8_t kind, CBdd* profile);

int32_t IsEven(int32_t n);
// 1 when some end of a touches some end of b; 0 otherwise, or when an end cannot be had.
int32_t EntitiesTouch(CBdd* a, CBdd* b);
// The point where profile's chain starts, judged from its first two members A and B: A's end when
// A's start touches B's start; A's start when A's end touches B's start or B's end; else A's end.
// 0 for a null profile, fewer than two members or ends that cannot be had.
int32_t ProfileStartPoint(CBdd* profile, float* x, float* y);
// The highest profile number among all profiles of the current drawing, erased ones included (so
// that an erased profile's number is never given again); 0 when there is none.
int32_t NextProfileNumber();
// The first entity whose number, taken as 16 bits, equals number's: of list in list order, or,
// without a list, of the current drawing (erased ones included). Null when none.
CBdd* FindEntityByNumber(int32_t number, CSuperBase* list);

// Appends (ASSO_HACHURE, hatch) to profile and (ASSO_ENT, profile) to hatch, both stored back so
// that the hatch takes its boundary: 1; 0 with nothing changed when either is null.
int32_t LinkHatchToProfile(CBdd* profile, CBdd* hatch);
// Orders the ASSO_ENT members of list (profile's association list) into a chain, greedily
// following the nearest free end, the first member starting at its freer end; sets every
// member's direction on the way and replaces list by the ordered members (links of other kinds
// are dropped); the caller stores it into the profile. 1; 0 with list untouched when list holds
// no member, a member is null or has no ends, or a direction cannot be rewritten (members handled
// before keep their new directions).
int32_t OrderProfileMembers(CListAsso& list, CBdd* profile);
// Walks profile's members in list order from (x0, y0): segments get angles in [0, 180), arcs
// with a negative sweep the same arc run counter-clockwise, and each member the direction whose
// entry end meets the current point (the nearer end where none touches, which opens the chain).
// *closed is 1 when every member met the previous one and the walk came back to (x0, y0). 1; 0 at
// the first member whose ends cannot be had or whose link cannot be rewritten.
int32_t ProfileOrientMembers(CBdd* profile, int32_t* closed, float x0, float y0);
// Follows a contour through the vertices from the previous point (x0, y0) and the current point
// (x1, y1): each step takes the entity whose end lies within tolerance of the current point and
// that list does not hold yet (the smallest turn among several), stores its pair index in *index
// and appends it to list, until its far end comes back within tolerance of (x0, y0). A contour
// that breaks off is told by message 122 in the status bar, keeping what was found. 1; 0 when
// vertices or list is null.
int32_t WalkContourAroundPoint(CVertex* vertices, float x0, float y0, int32_t* index, float x1, float y1, CListe* list,
                               float tolerance);
