#pragma once

#include <cstdint>

class CBdd;

// Generic access to the entities of the current base for callers that do not know the classes.

// A walk's callback: 0 stops the walk.
using EntityCallback = int32_t (*)(CBdd* entity);

// The number of entities of the current base, erased ones included; 0 without a base.
int32_t GestBddPel();
// Calls callback for every entity that is not hidden, in key order; the count is taken once, so
// entities a callback appends are not visited, and the base's current key is restored. 0 for an
// empty base (or none), else the last callback result (1 when none was called).
int32_t GestBddParcourtBase(EntityCallback callback);
// The same for every entity, hidden and erased ones included.
int32_t GestBddParcourtToutBase(EntityCallback callback);
// A new entity of source's class holding a copy of it, owned by the caller and in no base; null
// for a null source or a class it does not know.
CBdd* GestBddCloneEntity(CBdd* source);
