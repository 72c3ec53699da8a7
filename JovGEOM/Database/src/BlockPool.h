#pragma once

#include <cstddef>

// Memory for entities and the database's list nodes. A block freed goes to a list of blocks of
// its size (per thread) and the next entity of that size takes it back; the pool never gives
// memory back to the system. A drawing's copy (each undo state) makes and frees thousands of
// small blocks at once: through the general allocator that cost a third of the copy, and handing
// whole blocks of them back to the system made every later copy pay the page faults again.
// Sizes above BlockPool::Largest go to the general allocator, as everything does in a sanitizer
// build (so that use after free is still caught).
namespace BlockPool
{
constexpr std::size_t Largest = 1024;

void* Allocate(std::size_t size);
// size: as given to Allocate.
void Release(void* block, std::size_t size) noexcept;
// Room for count blocks of that size on this thread, ahead of work that takes them all at once
// (their pages faulted in on threads); the free blocks of that size count. Throws std::bad_alloc
// when the memory cannot be mapped.
void Reserve(std::size_t size, std::size_t count);
} // namespace BlockPool
