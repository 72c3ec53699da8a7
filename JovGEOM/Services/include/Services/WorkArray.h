#pragma once

#include <memory>
#include <new>
#include <utility>
#include <vector>

// An allocator whose vectors leave the elements they add without arguments unset, as new T[n]
// does: a whole sheet's working arrays are then first written, and their pages first touched, by
// the threads that fill them, instead of being cleared on one thread before.
template <class T>
struct UnsetAllocator : std::allocator<T>
{
    template <class U>
    struct rebind
    {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* place) noexcept(noexcept(::new (static_cast<void*>(place)) U))
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <class U, class... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

// A vector whose elements added by size are unset (every one must be written before it is read).
template <class T>
using WorkArray = std::vector<T, UnsetAllocator<T>>;
