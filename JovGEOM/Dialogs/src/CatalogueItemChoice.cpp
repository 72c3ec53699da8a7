/*
 * Loads a catalogue and keeps the number of one filled item as the selection. Load comes before
 * Choose, which accepts only items that hold a drawing.
 */
#include <Dialogs/CatalogueItemChoice.h>

#include <Dialogs/CatalogueBrowser.h>
#include <Files/Catalogue.h>

#include <filesystem>

bool CatalogueItemChoice::Load()
{
    m_chosen = false;
    if (selection < 0 || path.empty())
        return false;
    // A selection past the last slot starts again at 0.
    if (selection > CatalogueItems::kCount - 1)
        selection = 0;
    items.Clear();
    items.cutModes.fill(-1.0f);
    // The file as given, else its ".CD" found ignoring case.
    std::error_code error;
    const std::string base = CatalogueSlotName(path);
    const std::string file =
        std::filesystem::is_regular_file(path, error) || base.empty() ? path : CatalogueRecordPath(base);
    // A failed load leaves every item empty, so FirstFilled gives -1 and nothing is chosen, yet
    // Load still returns true.
    items.Load(file);
    if (!items.IsFilled(selection))
        selection = items.FirstFilled();
    if (selection < 0)
        items.EmptyDrawings();
    m_chosen = selection >= 0;
    return true;
}

bool CatalogueItemChoice::Choose(int32_t k)
{
    if (!items.IsFilled(k))
        return false;
    selection = k;
    m_chosen = true;
    return true;
}
