#pragma once

#include <Dialogs/CatalogueItems.h>

#include <cstdint>
#include <string>

// The choice of another item of a sub-drawing's catalogue: the items of the catalogue file and
// the chosen one, which is always an item that holds a drawing, or none.
class CatalogueItemChoice
{
public:
    CatalogueItems items;
    std::string path; // the ".CD" file
    int32_t selection = -1;

    // Loads the catalogue when a path and a selection (0 to 34; above 34 reads as 0) were given;
    // an empty selected item gives way to the first filled one. Without any filled item there is
    // no choice (selection -1). False when nothing was loaded.
    bool Load();
    // Item k becomes the choice when it holds a drawing: true then.
    bool Choose(int32_t k);
    // True when the selection names a filled item (it stays so once the items are emptied on
    // closing).
    bool HasChoice() const { return m_chosen; }

private:
    bool m_chosen = false;
};
