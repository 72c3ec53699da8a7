#pragma once

#include <Dialogs/CatalogueItems.h>

#include <cstdint>
#include <string>

class CSuperBase;
class CWnd;

// The cut mode of a choice of the cut-mode dialog (1 to 6 give 1.0 to 6.0, any other -1.0, no
// cut) and the choice that shows a cut mode (0 for no cut).
float CutModeOfChoice(int32_t choice);
int32_t ChoiceOfCutMode(float cutMode);

// What the catalogue dialog of the catalogue addition holds: the catalogue file, its 35 items and
// the item the preview shows. Nothing is written before Save.
class CatalogueBook
{
public:
    CatalogueItems items;
    std::string path; // the ".CD" file in use; empty before one was opened or created
    bool loaded = false;
    int32_t shownItem = 0;

    // The list row of item k: its description when it holds a drawing, else
    // "Emplacement %d libre." with k + 1.
    std::string RowText(int32_t k) const;
    // Opens the catalogue at recordPath: false, with no catalogue in use and the items empty, when
    // it cannot be read. The shown item becomes the first filled one, or 0.
    bool Open(const std::string& recordPath);
    // A new catalogue at recordPath with 35 free items.
    void New(const std::string& recordPath);
    // Asks the description of item k (text 3073, preset with its own) and stores copies of the
    // entities of list in it with scale and cutMode. False, nothing changed, without a catalogue,
    // for no item or when the question is cancelled. An empty answer names the item
    // "*** SansNom %d ***" with k + 1.
    bool Store(CWnd* parent, int32_t k, CSuperBase* list, float scale, float cutMode);
    // Empties item k and its description (its scale and cut mode stay). False without a catalogue
    // or for no item.
    bool Free(int32_t k);
    // Asks a new description of item k. False without a catalogue, for no item, for an item
    // without a drawing, or when the question is cancelled.
    bool Rename(CWnd* parent, int32_t k);
    // Writes the index file, then the item drawings; false, told, when either was not written
    // whole. True without a catalogue (nothing to write).
    bool Save() const;
};
