/*
 * Turns ticks in a list of groups, layers or line types into attribute filter text and applies it
 * to the database, and renames entries. The text is the shared state: it is parsed into a
 * CAttributeFilter, the changed keys are written into the tables of the chosen list, and the
 * result is turned back into text, so keys that were not changed keep their setting.
 */
#include <Dialogs/GroupBarFilter.h>

#include <Compound/AttributeFilter.h>
#include <Database/CSuperBase.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>

namespace
{
// Holds references into a filter, so it must not outlive that filter; writing through it changes
// the filter itself.
struct KeyTables
{
    std::array<int32_t, CAttributeFilter::TableSize>& values;
    std::array<int32_t, CAttributeFilter::TableSize>& marks;
};

KeyTables TablesOf(CAttributeFilter& filter, GroupBarList list)
{
    switch (list)
    {
    case GroupBarList::Groups:
        return {filter.groupValues, filter.groupMarks};
    case GroupBarList::Layers:
        return {filter.layerValues, filter.layerMarks};
    case GroupBarList::LineTypes:
        break;
    }
    return {filter.lineTypeValues, filter.lineTypeMarks};
}
} // namespace

bool IsKeyShown(const CAttributeFilter& filter, GroupBarList list, uint8_t key)
{
    // The cast is there because TablesOf takes a mutable filter; this call just reads. Zero means
    // shown.
    return TablesOf(const_cast<CAttributeFilter&>(filter), list).values[key] == 0;
}

std::string FilterTextWithChecks(const std::string& text, GroupBarList list, const std::vector<KeyCheck>& changed)
{
    CAttributeFilter filter(text);
    const KeyTables tables = TablesOf(filter, list);
    for (const KeyCheck& check : changed)
    {
        // The tables store hiding, the reverse of the tick: a checked key gets 0 and an unchecked
        // one 1, in both tables.
        const int32_t hidden = check.checked ? 0 : 1;
        tables.values[check.key] = hidden;
        tables.marks[check.key] = hidden;
    }
    return filter.ToString();
}

void ApplyGroupBarChecks(CSuperBase& database, GroupBarList list, const std::vector<KeyCheck>& changed)
{
    const std::string& from = list == GroupBarList::Groups ? database.GetAppliedFilterText() : database.GetFilterText();
    const std::string text = FilterTextWithChecks(from, list, changed);
    database.SetFilterText(text);
    ApplyAttributeFilter("EFFACEE", &database);
    ApplyAttributeFilter(text, &database);
}

bool RenameGroupBarEntry(CSuperBase& database, GroupBarList list, uint8_t id, const std::string& oldName,
                         const std::string& newName)
{
    JovAttribBase* entry = list == GroupBarList::Layers ? static_cast<JovAttribBase*>(database.FindOrCreateLayer(id))
                                                        : static_cast<JovAttribBase*>(database.FindOrCreateGroup(id));
    // The order matters: SetName runs last, once the name is known to be different and free, and
    // the database stores the name after it succeeds.
    if (entry == nullptr || oldName == newName || !database.IsNameFree(entry, newName) || !entry->SetName(newName))
        return false;
    if (list == GroupBarList::Layers)
        database.StoreLayerName(id, newName);
    else
        database.StoreGroupName(id, newName);
    return true;
}
