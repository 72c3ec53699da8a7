#pragma once

#include <Database/ProgramContext.h>

#include <cstdint>

// The running count of the drawing's entities: the creation tools raise it for each entity they
// add, the V8 reader resets it and raises it per entity it adds, the V8 writer sets it. It is the
// program context's one counter (createdEntityCount), so that a fresh context restarts it.
inline int32_t& SharedEntityCount() { return GetProgramContext().createdEntityCount; }
