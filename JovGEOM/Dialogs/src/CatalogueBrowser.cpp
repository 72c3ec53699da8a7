/*
 * Holds the state behind a catalogue browser: the catalogue names attached to a drawing, the
 * chosen slot and the items loaded from it. Open copies the names out of the drawing and chooses
 * the first one in use. Attach and DetachChosen change the cached name and the drawing's record
 * together, then go through Choose so that the items follow the slot. Slots count from 0, while
 * catalogue numbers in the entities count from 1.
 */
#include <Dialogs/CatalogueBrowser.h>

#include <Compound/CBddSousDessin.h>
#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Files/Catalogue.h>

#include <algorithm>

namespace
{
constexpr int32_t kSubDrawingType = 1001;
constexpr int32_t kFirstPosition = 1;
constexpr int32_t kLastPosition = 33;

std::size_t FileNameStart(const std::string& path)
{
    // Both separators count; a path without one starts at 0, so the whole text is the file name.
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? 0 : separator + 1;
}
} // namespace

int32_t CatalogueScrollPosition(CatalogueScroll code, int32_t p, int32_t thumb)
{
    // Positions are 1, 5, 9 up to 33. Steps of 4 and 16 keep a valid position on this grid, and
    // both limits lie on it: PageDown from 21 gives 37, clamped to 33.
    int32_t next = p;
    switch (code)
    {
    case CatalogueScroll::LineUp:
    // Top and Bottom move by one step of 4 like the line codes and do not jump to the ends.
    case CatalogueScroll::Top:
        next = p - 4;
        break;
    case CatalogueScroll::LineDown:
    case CatalogueScroll::Bottom:
        next = p + 4;
        break;
    case CatalogueScroll::PageUp:
        next = p - 16;
        break;
    case CatalogueScroll::PageDown:
        next = p + 16;
        break;
    case CatalogueScroll::ThumbPosition:
    case CatalogueScroll::ThumbTrack:
        // A thumb off the grid leaves the position alone: 9 is taken, 10 is not.
        if (thumb >= kFirstPosition && thumb <= kLastPosition && (thumb - 1) % 4 == 0)
            next = thumb;
        break;
    case CatalogueScroll::EndScroll:
    case CatalogueScroll::Other:
        break;
    }
    return std::clamp(next, kFirstPosition, kLastPosition);
}

std::string CatalogueSlotName(const std::string& catalogueName)
{
    const std::size_t dot = catalogueName.rfind('.');
    // A dot in a folder name is no extension: "a.b/plan" gives an empty name, while "a.b/plan.CD"
    // gives "a.b/plan".
    if (dot == std::string::npos || dot < FileNameStart(catalogueName))
        return {};
    return catalogueName.substr(0, dot);
}

std::string CatalogueShownName(const std::string& slotName) { return slotName.substr(FileNameStart(slotName)); }

bool CatalogueInUse(CSuperBase* database, int32_t number)
{
    for (int32_t key = 1; database && key <= database->GetCount(); ++key)
    {
        CBdd* e = database->GetEntityAt(key);
        // Erased sub-drawings do not hold a catalogue in use.
        if (!e || e->GetType() != kSubDrawingType || e->IsErased())
            continue;
        const auto* sub = dynamic_cast<const CBddSousDessin*>(e);
        if (sub && sub->IsFromCatalogue() && sub->GetCatalogueNumber() == number)
            return true;
    }
    return false;
}

void CatalogueBrowserState::Open(CSuperBase* drawing)
{
    database = drawing;
    int32_t first = -1;
    for (int32_t s = 0; s < kSlots; ++s)
    {
        names[static_cast<std::size_t>(s)] = database ? CatalogueSlotName(database->GetCatalogue(s)) : std::string();
        if (first < 0 && !names[static_cast<std::size_t>(s)].empty())
            first = s;
    }
    if (first >= 0)
        Choose(first);
    else
    {
        slot = 0;
        items.Clear();
    }
}

bool CatalogueBrowserState::SlotIsEmpty(int32_t s) const
{
    // An index out of range counts as empty, so callers need no check before asking.
    return s < 0 || s >= kSlots || names[static_cast<std::size_t>(s)].empty();
}

void CatalogueBrowserState::Choose(int32_t s)
{
    slot = std::clamp(s, 0, kSlots - 1);
    items.Clear();
    if (SlotIsEmpty(slot))
        return;
    // When the load fails the items stay empty, but the slot keeps its name and remains chosen.
    items.Load(CatalogueRecordPath(names[static_cast<std::size_t>(slot)]));
}

int32_t CatalogueBrowserState::Attach(const std::string& path)
{
    // A file without an extension could never be found again from its slot name.
    if (CatalogueSlotName(path).empty())
        return -2;
    for (int32_t s = 0; s < kSlots; ++s)
    {
        if (!SlotIsEmpty(s))
            continue;
        // The drawing gets the full path; the cached name is cut the same way as in Open, so both
        // ways lead to the same slot name.
        if (database)
            database->SetCatalogue(path, s);
        names[static_cast<std::size_t>(s)] = CatalogueSlotName(path);
        Choose(s);
        return s;
    }
    // All slots are taken; -2 above means an unusable path.
    return -1;
}

CatalogueBrowserState::Detach CatalogueBrowserState::DetachChosen()
{
    if (SlotIsEmpty(slot))
        return Detach::EmptySlot;
    // The entities store the slot number from 1, hence slot + 1.
    if (CatalogueInUse(database, slot + 1))
        return Detach::InUse;
    names[static_cast<std::size_t>(slot)].clear();
    if (database)
        database->SetCatalogue("", slot);
    // Choosing the slot that is now empty clears the items of the detached catalogue.
    Choose(slot);
    return Detach::Detached;
}

int32_t CatalogueBrowserState::FilledItemAt(int32_t first, int32_t c) const
{
    if (SlotIsEmpty(slot))
        return -1;
    const int32_t k = first + c;
    return items.IsFilled(k) ? k : -1;
}
