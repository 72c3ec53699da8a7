/*
 * Translates between two forms of profile membership: the flat number table stored beside a
 * drawing, and the association lists that tie entities together in memory. Reading starts from
 * hatch and profile records. A profile is built, tied to the members its table run names, then
 * handed to a sink that stores it, and hatches follow because they refer to the profiles just
 * built. Writing goes the other way, turning a profile's list back into table values. Slot 0 of
 * the table holds its last used index, slot 1 the number of owners, and from slot 2 come runs of
 * an owner marker followed by signed member numbers.
 */
#include <Files/V8ProfileLinks.h>

#include <Production/ProfileStructure.h>

#include <Compound/CBddHachure.h>
#include <Compound/CBddProfil.h>
#include <Database/CBdd.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Input/SharedEntityCount.h>
#include <Database/Associations.h>
#include <Database/CurrentBase.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace
{
struct RecordBase
{
    uint8_t layer;
    LineType lineType;
    uint8_t group;
};

RecordBase BaseOf(const v8::Record& r, LineType lineType)
{
    // The group sits above the five low bits of the attribute word, which hold the line type or
    // the hatch flags: 70 gives group 2 and leaves 6 in the low bits.
    return {static_cast<uint8_t>(v8::LayerOfWord(r.layer)), lineType, static_cast<uint8_t>(r.attribute / 32)};
}

// The hatch's line type from bits 3 and 4 of its attribute word.
LineType HatchLineType(int16_t attribute)
{
    const bool cut = (attribute & 8) != 0;
    const bool construction = (attribute & 16) != 0;
    if (cut && construction)
        return LineTypes::Crease;
    if (cut)
        return LineTypes::Cut;
    if (construction)
        return LineTypes::Construction;
    return LineTypes::Dimension;
}

// Takes every link to partner out of entity's list, so that deleting partner leaves nothing
// pointing at it.
void DropLinksTo(CBdd* entity, CBdd* partner)
{
    // The list is rebuilt without the partner instead of being edited in place, so the 1-based
    // positions stay valid during the walk and the order of the remaining links is kept.
    CListAsso list;
    list = entity->GetAssoList();
    CListAsso kept;
    for (int32_t k = 1; k <= list.GetCount(); ++k)
        if (list.GetTargetAt(k) != partner)
            kept.Add(list.GetKindAt(k), list.GetTargetAt(k));
    entity->SetAssoList(kept);
}

// Takes a new entity out of every list it was linked into, then deletes it.
void Discard(CBdd* entity)
{
    // Partners are found through the entity's own list, so a link has to be entered on both sides
    // for its far end to be cleaned here. The far ends must go before the delete.
    CListAsso list;
    list = entity->GetAssoList();
    for (int32_t k = 1; k <= list.GetCount(); ++k)
        if (CBdd* partner = list.GetTargetAt(k); partner && partner != entity)
            DropLinksTo(partner, entity);
    delete entity;
}

// The first entity of each 16-bit number, in key order.
std::function<CBdd*(int32_t)> NumberIndex(CSuperBase* base)
{
    // The map is shared by the copies of the returned function and lives as long as they do. It is
    // a snapshot: entities added to the base afterwards are not found through it. A null base
    // gives an empty index.
    auto index = std::make_shared<std::unordered_map<int16_t, CBdd*>>();
    for (int32_t key = 1; base && key <= base->GetCount(); ++key)
        if (CBdd* entity = base->GetEntityAt(key))
            index->emplace(static_cast<int16_t>(entity->GetNumber()), entity);
    return [index](int32_t number) -> CBdd* {
        const auto found = index->find(static_cast<int16_t>(number));
        return found == index->end() ? nullptr : found->second;
    };
}
} // namespace

int32_t V8LinkProfileMembers(int32_t profileNumber, const ProfileTable& table, CBdd* profile,
                             const std::function<CBdd*(int32_t number)>& findMember)
{
    // The last used index must lie inside the fixed array, since the loops below read up to and
    // including it.
    const int32_t last = table[0];
    if (!profile || !findMember || last < 2 || last >= kProfileTableSize)
        return 0;
    const int32_t marker = V8OwnerMarker + profileNumber;
    // The search stops short of the last slot because a marker there would have no member after
    // it. In the table 5, 1, marker, 4, -5, 6 the marker is at index 2 and the members are 4, 5
    // run backwards, and 6.
    int32_t at = 2;
    while (at < last && table[at] != marker)
        ++at;
    if (at >= last)
        return 0;
    CListAsso onProfile;
    onProfile = profile->GetAssoList();
    std::unordered_set<CBdd*> linked;
    // A run ends at the next owner's marker or at the end of the table. Member values are told
    // from markers by being below V8OwnerMarker.
    for (int32_t k = at + 1; k <= last && table[k] < V8OwnerMarker; ++k)
    {
        const int32_t value = table[k];
        CBdd* member = findMember(std::abs(value));
        // Only outline entities are members (a profile or a hatch never is); a damaged table may
        // name a member twice, it is linked once.
        if (!member || member->GetType() == des99::kTypeProfile || member->GetType() == des99::kTypeHatch ||
            !linked.insert(member).second)
            continue;
        // The sign of the table value is the direction in which the profile runs through the
        // member, and it survives in the kind of link. The number itself is looked up without its
        // sign.
        GestBddAddAssociation(profile, value < 0 ? ASSO_PROFIL_INVSENS : ASSO_PROFIL, member);
        onProfile.Add(ASSO_ENT, member);
    }
    if (!linked.empty())
        profile->SetAssoList(onProfile);
    return static_cast<int32_t>(linked.size());
}

int32_t V8LinkHatch(int32_t profileEntityNumber, CBdd* hatch, const std::function<CBdd*(int32_t number)>& findProfile)
{
    // Zero means that nothing was linked, whether the hatch or the finder is missing or the number
    // names no profile. The caller then discards the hatch.
    CBdd* profile = hatch && findProfile ? findProfile(profileEntityNumber) : nullptr;
    return profile ? LinkHatchToProfile(profile, hatch) : 0;
}

int32_t V8BuildProfilesAndHatches(const ProfileTable& table, const v8::Record* records, int32_t count,
                                  const V8ProfileSink& sink)
{
    if (!records || count <= 0 || !sink.findMember || !sink.add)
        return 0;
    int32_t added = 0;
    // The profiles built here by the numbers their records had: the hatches name them so.
    std::unordered_map<int16_t, CBdd*> profiles;
    // Profiles take a pass of their own before the hatches, so a hatch record may stand ahead of
    // the profile it names.
    for (int32_t i = 0; i < count; ++i)
    {
        const v8::Record& r = records[i];
        if (r.kind != des99::kTypeProfile)
            continue;
        const auto& v = r.value;
        // Value 5 is the owner number under which the table lists the members. It is distinct from
        // r.text, the number the profile is stored under and by which hatches name it.
        const int32_t number = v8::TruncateValue(v[4]);
        const RecordBase b = BaseOf(r, static_cast<LineType>(r.attribute & 15));
        auto* profile = new CBddProfil(number, v[0], v[1], v[2], v[3], 0, CListAsso(), b.layer, b.lineType, b.group);
        // Members are linked before the profile is stored, so a profile without members does not
        // reach the sink. When the sink answers false the entity must still exist, because Discard
        // then undoes the member links and deletes it.
        if (V8LinkProfileMembers(number, table, profile, sink.findMember) == 0 || !sink.add(profile, r.text))
        {
            Discard(profile);
            continue;
        }
        profiles.emplace(r.text, profile);
        ++added;
    }
    const auto findProfile = [&](int32_t number) -> CBdd* {
        const auto found = profiles.find(static_cast<int16_t>(number));
        return found == profiles.end() ? nullptr : found->second;
    };
    for (int32_t i = 0; i < count; ++i)
    {
        const v8::Record& r = records[i];
        if (r.kind != des99::kTypeHatch)
            continue;
        const auto& v = r.value;
        const RecordBase b = BaseOf(r, HatchLineType(r.attribute));
        // The attribute word is split three ways: 77 gives 5 from the low three bits, a cut line
        // from bit 3, and group 2.
        auto* hatch = new CBddHachure(r.attribute & 7, v[6], v[5], v[0], v[1], v[2], v[3], 0, CListAsso(), b.layer,
                                      b.lineType, b.group);
        if (!V8LinkHatch(v8::TruncateValue(v[4]), hatch, findProfile) || !sink.add(hatch, r.text))
        {
            Discard(hatch);
            continue;
        }
        ++added;
    }
    return added;
}

int32_t V8ReadProfilesAndHatchesToList(CSuperBase* list, const ProfileTable& table, const v8::Record* records,
                                       int32_t count)
{
    V8ProfileSink sink;
    // Members are looked up in the same place the new entities go to, the given list or else the
    // current database.
    sink.findMember = NumberIndex(list ? list : BddSupprGetBase());
    if (list)
        sink.add = [list](CBdd* entity, int32_t number) {
            const int32_t flag = 1;
            list->AddEntity(entity, &flag);
            // Set after the entity is added, so the record's number is the one it ends up with.
            entity->SetNumber(number);
            return true;
        };
    else
        sink.add = [](CBdd* entity, int32_t number) {
            if (!BddEcrireEntite(entity))
                return false;
            ++SharedEntityCount();
            entity->SetNumber(number);
            return true;
        };
    // The number of entities built is not passed on: the result is 1 even when no record could be
    // built.
    V8BuildProfilesAndHatches(table, records, count, sink);
    return 1;
}

int32_t V8ReadProfilesAndHatches(const ProfileTable& table, const v8::Record* records, int32_t count)
{
    return V8ReadProfilesAndHatchesToList(nullptr, table, records, count);
}

void V8AddLinkToTable(int32_t owner, int16_t value, V8AssociationTable& table)
{
    const auto marker = static_cast<int16_t>(V8OwnerMarker + owner);
    // The first link creates the whole table: last index 3, one owner, its marker and the value.
    if (table.empty() || table[0] == 0)
    {
        table = {3, 1, marker, value};
        return;
    }
    const int32_t last = table[0];
    // A known owner gets the value directly behind its marker, ahead of earlier ones: 3, 1, M, 5
    // becomes 4, 1, M, 7, 5 when 7 is added.
    for (int32_t k = 2; k < last; ++k)
        if (table[k] == marker)
        {
            table.insert(table.begin() + k + 1, value);
            ++table[0];
            return;
        }
    // A new owner is appended with its first value, so the last index grows by two and the owner
    // count by one. This relies on the vector ending exactly at the index held in slot 0.
    table.push_back(marker);
    table.push_back(value);
    table[0] = static_cast<int16_t>(last + 2);
    ++table[1];
}

int32_t V8CollectProfileLinks(CBdd* profile, int32_t owner, V8AssociationTable& table,
                              const std::function<std::vector<int32_t>(CBdd* member)>& numbersOf)
{
    if (!profile || !numbersOf)
        return 0;
    CListAsso list;
    list = profile->GetAssoList();
    int32_t entered = 0;
    // Each value goes in right after the owner's marker, so the members are entered from the last
    // one and the numbers of each from its last: the table then reads in the list's order.
    for (int32_t k = list.GetCount(); k >= 1; --k)
    {
        if (list.GetKindAt(k) != ASSO_ENT)
            continue;
        CBdd* member = list.GetTargetAt(k);
        const int32_t direction = ProfileMemberDirection(member, profile);
        if (direction == 0)
            continue;
        std::vector<int32_t> numbers = numbersOf(member);
        if (direction < 0)
        {
            // A member run backwards is passed from its last number to its first, each negated: 4,
            // 5 becomes -5, -4.
            std::reverse(numbers.begin(), numbers.end());
            for (int32_t& n : numbers)
                n = -n;
        }
        // With a forward member numbered 4, 5 followed by a reversed member 6, the values go in as
        // -6, 5, 4 and the table reads 4, 5, -6.
        for (auto n = numbers.rbegin(); n != numbers.rend(); ++n)
        {
            V8AddLinkToTable(owner, static_cast<int16_t>(*n), table);
            ++entered;
        }
    }
    return entered;
}
