#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace JovEntities
{
// Calls call(listener) for every listener listed when the walk starts (last first when reverse)
// and still listed when its turn comes: a listener told may attach or detach listeners, itself
// included. The copy of the usual few listeners sits on the stack, so that a notification sent
// for each of thousands of removed solids allocates nothing.
template <class Listener, class Call>
void NotifyOverCopy(const std::vector<Listener*>& live, bool reverse, Call&& call)
{
    constexpr std::size_t kOnStack = 8;
    std::array<Listener*, kOnStack> onStack;
    std::vector<Listener*> onHeap;
    const std::size_t count = live.size();
    Listener** copy = onStack.data();
    if (count > kOnStack)
    {
        onHeap = live;
        copy = onHeap.data();
    }
    else
        std::copy(live.begin(), live.end(), copy);
    if (reverse)
        std::reverse(copy, copy + count);
    for (std::size_t i = 0; i < count; ++i)
        if (std::find(live.begin(), live.end(), copy[i]) != live.end())
            call(copy[i]);
}
} // namespace JovEntities
