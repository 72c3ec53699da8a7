/*
 * Edits the lock bits of the selected entities through a single dialog. The bits of the whole
 * selection are merged into boxes, the dialog changes the boxes, and the result goes back to each
 * entity; a refused dialog writes nothing. With nothing selected, the user is asked for a
 * selection first, and only a selection made that way is cleared at the end.
 */
#include <Edit/LockEntities.h>

#include <Database/CBdd.h>
#include <Database/CCurrentSelect.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>

#include <vector>

namespace
{
constexpr int32_t WindowPrompt = 41516;
constexpr int32_t Clear = 0;
constexpr int32_t Set = 1;
constexpr int32_t Mixed = 2;

uint8_t Bit(size_t index) { return static_cast<uint8_t>(1u << index); }
} // namespace

LockBoxes MergeLockStates(CBdd* const* entities, int32_t count)
{
    LockBoxes boxes;
    bool first = true;
    for (int32_t i = 0; i < count; ++i)
    {
        const CBdd* e = entities[i];
        if (!e)
            continue;
        for (size_t b = 0; b < boxes.states.size(); ++b)
        {
            const int32_t has = (e->GetLocks() & Bit(b)) ? Set : Clear;
            // The first non-null entity seeds the boxes, and a later disagreement turns a box
            // Mixed for good. Locks 1 then 3 leave bit 0 Set and make bit 1 Mixed.
            if (first)
                boxes.states[b] = has;
            else if (boxes.states[b] != has)
                boxes.states[b] = Mixed;
        }
        first = false;
    }
    return boxes;
}

void ApplyLockStates(const LockBoxes& boxes, CBdd& entity)
{
    uint8_t locks = entity.GetLocks();
    for (size_t b = 0; b < boxes.states.size(); ++b)
    {
        // A Mixed box matches neither branch below, so each entity keeps its own bit; clearAll
        // overrides even those boxes.
        const int32_t state = boxes.clearAll ? Clear : boxes.states[b];
        if (state == Set)
            locks = static_cast<uint8_t>(locks | Bit(b));
        else if (state == Clear)
            locks = static_cast<uint8_t>(locks & ~Bit(b));
    }
    entity.SetLocks(locks);
}

int32_t GVerrouillerEntites(CWnd* pCWnd, CEG* pEG)
{
    bool madeSelection = false;
    if (CurSel.GetCount() < 1)
    {
        CurSel.SetSelectionMode(CSelect::WindowCrossing);
        float x = 0.0f, y = 0.0f;
        if (SelectEntite(pCWnd, pEG, &x, &y, WindowPrompt) == 0)
            return 0;
        madeSelection = true;
    }
    std::vector<CBdd*> entities;
    // Null entries are dropped here because ApplyLockStates takes a reference.
    for (int32_t i = 1; i <= CurSel.GetCount(); ++i)
        if (CBdd* e = CurSel.GetAt(i))
            entities.push_back(e);
    int32_t result = 0;
    if (!entities.empty())
    {
        LockBoxes boxes = MergeLockStates(entities.data(), static_cast<int32_t>(entities.size()));
        if (EditDialogs* dialogs = GetEditDialogs(); dialogs && dialogs->AskLocks(pCWnd, boxes))
            for (CBdd* e : entities)
            {
                ApplyLockStates(boxes, *e);
                result = 1;
            }
    }
    if (madeSelection)
        CurSel.Clear();
    return result;
}
