#pragma once

#include <Files/ImportUtilities.h>
#include <Files/V8Drawing.h>

#include <cstdint>
#include <functional>
#include <vector>

class CBdd;
class CListAsso;
class CSuperBase;

// The V8 drawing keeps the links of its profiles in a table of int16 values beside the drawing
// (the ".PRF" companion): value 0 is the index of the last used value (0 for an empty table),
// value 1 the number of owner groups, then the groups one after another: the marker 10000 + owner
// number, then the owner's member numbers, negative for a member that runs reversed. Member
// numbers are entity numbers (below 10000); the profile records (kind 90) give their owner number
// in value 5 and the hatch records (kind 49) the entity number of the profile they fill.
constexpr int16_t V8OwnerMarker = 10000;
// The most hatch and profile records a reader keeps of one drawing.
constexpr int32_t V8MostProfileRecords = 1000;

// The table as read (ProfileTable: at most 6000 values) and as written (growing).
using V8AssociationTable = std::vector<int16_t>;

// How the profile step reaches the drawing: the member entity a table number names, and the add
// of a new profile or hatch (false when refused: the step then deletes it) under the number its
// record had.
struct V8ProfileSink
{
    std::function<CBdd*(int32_t number)> findMember;
    std::function<bool(CBdd* entity, int32_t number)> add;
};

// Builds the profiles of the kind-90 records, then the hatches of the kind-49 records, each with
// the number of its record's word 3 (`v8::Record::text`), linked as the table and the records say;
// a profile without any member found, or a hatch whose profile is not among them, is deleted.
// Returns the number of entities added.
int32_t V8BuildProfilesAndHatches(const ProfileTable& table, const v8::Record* records, int32_t count,
                                  const V8ProfileSink& sink);
// The same into the current drawing, members found by their entity numbers there (erased ones
// included): 1.
int32_t V8ReadProfilesAndHatches(const ProfileTable& table, const v8::Record* records, int32_t count);
// The same with members found in list, and the new entities appended to it; without a list as
// V8ReadProfilesAndHatches: 1.
int32_t V8ReadProfilesAndHatchesToList(CSuperBase* list, const ProfileTable& table, const v8::Record* records,
                                       int32_t count);

// Links the members the table lists under the owner profileNumber to profile, both ways, in the
// table's order (kind ASSO_PROFIL_INVSENS for a negative value), skipping numbers that name
// nothing, a profile or a hatch, and members named again: the number of members linked.
int32_t V8LinkProfileMembers(int32_t profileNumber, const ProfileTable& table, CBdd* profile,
                             const std::function<CBdd*(int32_t number)>& findMember);
// Links hatch to the profile numbered profileEntityNumber (found by findProfile) as
// LinkHatchToProfile does: 1; 0 when there is no such profile.
int32_t V8LinkHatch(int32_t profileEntityNumber, CBdd* hatch, const std::function<CBdd*(int32_t number)>& findProfile);

// Adds value under owner: an empty table becomes {3, 1, marker, value}; after the owner's marker
// when it has one (so an owner's values stand in the reverse order of their adding); else in a
// new group at the end.
void V8AddLinkToTable(int32_t owner, int16_t value, V8AssociationTable& table);
// Enters the members of a profile (its ASSO_ENT targets whose own first link to the profile is of
// kind 2 or 4) into the table under owner, so that they read back in the list's order. The
// numbers of a member: numbersOf(member) gives the numbers of its records in its own running
// order (a chain written as several records gives all of them; none for a member that is not
// written); a reversed member gives them in the other order, negated. Returns the number of
// values entered.
int32_t V8CollectProfileLinks(CBdd* profile, int32_t owner, V8AssociationTable& table,
                              const std::function<std::vector<int32_t>(CBdd* member)>& numbersOf);
