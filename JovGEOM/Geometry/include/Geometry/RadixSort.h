#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A stable sort of items by an unsigned key read a byte at a time, lowest byte first: for the
// short lists sorted by the thousand (a group's members, a group's offsets), comparisons whose
// outcome the processor cannot guess cost more than a few passes over the items. byteOf(item, b)
// gives byte b (0 the lowest) of the item's key, for b < keyBytes <= 8. A byte every item shares
// takes no pass. scratch is any vector, kept by the caller from one sort to the next.
template <class Item, class ByteOf>
void RadixSortStable(std::vector<Item>& items, std::vector<Item>& scratch, int keyBytes, ByteOf byteOf)
{
    const std::size_t n = items.size();
    if (n < 2)
        return;
    std::array<std::array<uint32_t, 256>, 8> counts{};
    for (const Item& item : items)
        for (int b = 0; b < keyBytes; ++b)
            ++counts[static_cast<std::size_t>(b)][byteOf(item, b)];
    scratch.resize(n);
    for (int b = 0; b < keyBytes; ++b)
    {
        std::array<uint32_t, 256>& count = counts[static_cast<std::size_t>(b)];
        if (count[byteOf(items[0], b)] == n)
            continue;
        uint32_t start = 0;
        for (uint32_t& c : count)
        {
            const uint32_t here = c;
            c = start;
            start += here;
        }
        for (const Item& item : items)
            scratch[count[byteOf(item, b)]++] = item;
        items.swap(scratch);
    }
}
