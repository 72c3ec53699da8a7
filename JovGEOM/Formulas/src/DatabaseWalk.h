#pragma once

#include <Compound/EntityWalk.h>

#include <functional>

class CBdd;

// Calls visit for every entity of the current base in key order, erased and hidden ones
// included, until it answers false; the base's current key is kept (GestBddParcourtToutBase).
inline void WalkCurrentBase(const std::function<bool(CBdd*)>& visit)
{
    static const std::function<bool(CBdd*)>* current = nullptr;
    const std::function<bool(CBdd*)>* outer = current;
    current = &visit;
    GestBddParcourtToutBase([](CBdd* entity) -> int32_t { return (*current)(entity) ? 1 : 0; });
    current = outer;
}
