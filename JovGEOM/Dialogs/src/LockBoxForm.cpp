/*
 * Keeps a clear-all box in step with the lock boxes: ticking it zeroes the states, and setting a
 * lock unticks it.
 */
#include <Dialogs/LockBoxForm.h>

#include <algorithm>

namespace LockBoxForm
{
void Open(LockBoxes& boxes)
{
    boxes.clearAll = std::all_of(boxes.states.begin(), boxes.states.end(), [](int32_t s) { return s == 0; }) ? 1 : 0;
}

void ClickClearAll(LockBoxes& boxes)
{
    if (boxes.clearAll != 0)
        boxes.states.fill(0);
}

void ClickLock(LockBoxes& boxes, std::size_t bit)
{
    if (bit < boxes.states.size() && boxes.states[bit] != 0)
        boxes.clearAll = 0;
}
} // namespace LockBoxForm
