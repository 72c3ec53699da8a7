#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CAttributeFilter;
class CSuperBase;

// What the group bar's three check lists do to the drawing: a checked row is a group, layer or
// line type the display filter shows, an unchecked one a hidden one.
enum class GroupBarList
{
    Groups,
    Layers,
    LineTypes
};

struct KeyCheck
{
    uint8_t key;
    bool checked;
};

// True when the filter does not hide the key of the list.
bool IsKeyShown(const CAttributeFilter& filter, GroupBarList list, uint8_t key);

// The filter text after the checks: text parsed, each key's hide value and filtered-on flag set
// to 0 when checked and 1 otherwise, the other keys as the text gave them.
std::string FilterTextWithChecks(const std::string& text, GroupBarList list, const std::vector<KeyCheck>& changed);

// The checks applied to the database: from the text last applied (groups) or the stored filter
// text (layers and line types), the new text stored as the database's filter text, then
// "EFFACEE" and the new text applied (every entity's hidden flag set, the listeners told).
void ApplyGroupBarChecks(CSuperBase& database, GroupBarList list, const std::vector<KeyCheck>& changed);

// The group (layer) of the identifier, made when missing, takes newName when it differs from
// oldName and no other group or layer bears it; the name is then remembered in the profile.
// False when nothing changed.
bool RenameGroupBarEntry(CSuperBase& database, GroupBarList list, uint8_t id, const std::string& oldName,
                         const std::string& newName);
