#pragma once

#include <cstdint>

// The running count of the drawing's entities: the creation tools raise it for each entity they
// add, the V8 reader resets it and raises it per entity it adds, the V8 writer sets it. 0 at
// start-up and after ResetProgramContext.
int32_t& SharedEntityCount();
