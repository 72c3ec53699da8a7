/*
 * Edits one catalogue in memory and writes it back on demand. Open or New sets the path first,
 * because Store, Free and Rename refuse to work without one. Those three change only the items
 * held here and move the shown slot along; Save puts the whole set on disk. Slots count from 0 in
 * the code and from 1 in the texts shown.
 */
#include <Dialogs/CatalogueAddition.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Files/Catalogue.h>
#include <Compound/EntityWalk.h>
#include <Database/ValuePrompts.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t kDescriptionPrompt = 3073;
constexpr int32_t kCatalogueNotWritten = 59449;

bool IsItem(int32_t k) { return k >= 0 && k < CatalogueItems::kCount; }

std::string DescriptionOrUnnamed(const std::string& answer, int32_t k)
{
    return answer.empty() ? "*** SansNom " + std::to_string(k + 1) + " ***" : answer;
}
} // namespace

// Choices outside 1 to 6 become -1.0, which ChoiceOfCutMode turns back into choice 0.
float CutModeOfChoice(int32_t choice) { return choice >= 1 && choice <= 6 ? static_cast<float>(choice) : -1.0f; }

int32_t ChoiceOfCutMode(float cutMode)
{
    // Casting a NaN, an infinity or a value beyond int32_t is undefined, so these give 0 before
    // the cast below.
    if (cutMode == -1.0f || !std::isfinite(cutMode) || std::fabs(cutMode) > 1e6f)
        return 0;
    // The cast drops a fraction, so 2.7 gives 2.
    return static_cast<int32_t>(cutMode);
}

std::string CatalogueBook::RowText(int32_t k) const
{
    if (items.IsFilled(k))
        return items.DescriptionOf(k);
    // Slot 0 reads "Emplacement 1 libre."
    return "Emplacement " + std::to_string(k + 1) + " libre.";
}

bool CatalogueBook::Open(const std::string& recordPath)
{
    // A catalogue that cannot be read is not taken: OK must never write over it.
    if (!items.Load(recordPath))
    {
        // With the path empty, Store, Free and Rename refuse and Save returns true without
        // writing.
        path.clear();
        loaded = false;
        shownItem = 0;
        return false;
    }
    path = recordPath;
    loaded = true;
    // FirstFilled gives -1 when no slot holds a drawing; slot 0 is shown then.
    shownItem = std::max(items.FirstFilled(), 0);
    return true;
}

void CatalogueBook::New(const std::string& recordPath)
{
    path = recordPath;
    items.Clear();
    loaded = true;
    shownItem = 0;
}

bool CatalogueBook::Store(CWnd* parent, int32_t k, CSuperBase* list, float scale, float cutMode)
{
    if (path.empty() || !IsItem(k))
        return false;
    shownItem = k;
    std::string& description = items.descriptions[static_cast<std::size_t>(k)];
    std::string answer;
    // A cancelled prompt leaves the slot's text, drawing, scale and cut mode as they were, since
    // nothing but shownItem has changed so far.
    if (!AskTextRes(parent, kDescriptionPrompt, answer, description))
        return false;
    description = DescriptionOrUnnamed(answer, k);
    CSuperBase* drawing = items.Drawing(k);
    drawing->RemoveAll();
    items.scales[static_cast<std::size_t>(k)] = scale;
    items.cutModes[static_cast<std::size_t>(k)] = cutMode;
    // Keys count from 1. The slot receives clones, so the entities of list stay where they are; a
    // null list leaves the slot's drawing empty.
    for (int32_t key = 1; list && key <= list->GetCount(); ++key)
        if (CBdd* clone = GestBddCloneEntity(list->GetEntityAt(key)))
            drawing->AddEntity(clone);
    return true;
}

bool CatalogueBook::Free(int32_t k)
{
    if (path.empty() || !IsItem(k))
        return false;
    // A slot counts as filled by its entity count alone, so emptying the drawing frees it; its
    // scale and cut mode stay until the next Store.
    items.Drawing(k)->RemoveAll();
    items.descriptions[static_cast<std::size_t>(k)].clear();
    shownItem = k;
    return true;
}

bool CatalogueBook::Rename(CWnd* parent, int32_t k)
{
    if (path.empty() || !IsItem(k))
        return false;
    shownItem = k;
    // An empty slot still becomes the shown one, but no name is asked for it.
    if (!items.IsFilled(k))
        return false;
    std::string& description = items.descriptions[static_cast<std::size_t>(k)];
    std::string answer;
    if (!AskTextRes(parent, kDescriptionPrompt, answer, description))
        return false;
    description = DescriptionOrUnnamed(answer, k);
    return true;
}

bool CatalogueBook::Save() const
{
    if (path.empty())
        return true;
    CSuperBase* lists[CatalogueItems::kCount];
    for (int32_t k = 0; k < CatalogueItems::kCount; ++k)
        lists[k] = items.Drawing(k);
    // The index first: the drawings' writer keeps the names it finds there.
    if (!WriteCatalogueIndex(path, items.descriptions.data()))
    {
        AskMessageBox({LanguageLibrary::GetText(kCatalogueNotWritten) + path, "Message", MB_OK | MB_ICONSTOP});
        return false;
    }
    return WriteCatalogue(path, lists, items.cutModes.data(), items.scales.data(), CatalogueItems::kCount) == 1;
}
