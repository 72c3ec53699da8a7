#pragma once

#include <Dialogs/CatalogueItems.h>

#include <array>
#include <cstdint>
#include <string>

class CSuperBase;

// Scroll codes of the previews' scroll bar.
enum class CatalogueScroll
{
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    ThumbPosition,
    ThumbTrack,
    Top,
    Bottom,
    EndScroll,
    Other
};

// The first item (1, 5, 9, ... 33, a row of 4) the previews show after a scroll from position p;
// thumb is the thumb's position for the thumb codes.
int32_t CatalogueScrollPosition(CatalogueScroll code, int32_t p, int32_t thumb);

// The slot name of a catalogue name of the drawing: the path without the extension of its file
// name, empty (an empty slot) when the file name has no extension.
std::string CatalogueSlotName(const std::string& catalogueName);
// The name shown for a slot name: its file name, after the last folder separator ("\" or "/").
std::string CatalogueShownName(const std::string& slotName);
// True when a live sub-drawing of database comes from catalogue number (slot + 1).
bool CatalogueInUse(CSuperBase* database, int32_t number);

// What a catalogue browser holds: the drawing's eight catalogue slots, the chosen one and the
// items of its catalogue.
class CatalogueBrowserState
{
public:
    static constexpr int32_t kSlots = 8;

    CatalogueItems items;
    std::array<std::string, kSlots> names; // slot names; empty for an empty slot
    int32_t slot = 0;                      // the chosen slot
    CSuperBase* database = nullptr;        // not owned

    // The slot names from the database; the first slot that holds a catalogue is chosen (slot 0
    // when none does) and its catalogue loaded.
    void Open(CSuperBase* drawing);
    // Chooses slot s and loads its catalogue: the items are emptied, then read from its ".CD"
    // (found ignoring case) and ".CT" files; an empty slot or an unreadable file leaves them
    // empty.
    void Choose(int32_t s);
    bool SlotIsEmpty(int32_t s) const;
    // Attaches the catalogue file path to the first empty slot and chooses it: that slot, -1 when
    // all eight hold catalogues, -2 (nothing attached) for a file name without an extension.
    int32_t Attach(const std::string& path);
    enum class Detach
    {
        Detached,
        InUse,
        EmptySlot
    };
    // Detaches the chosen slot's catalogue unless a sub-drawing of the drawing comes from it.
    Detach DetachChosen();
    // The item shown in cell c of previews whose first item is first (0 from the top), or -1 when
    // that item holds no drawing, lies beyond the items or the slot is empty.
    int32_t FilledItemAt(int32_t first, int32_t c) const;
};
