/*
 * Returns the counter by reference, so callers increment it in place.
 */
#include <Input/SharedEntityCount.h>

#include <Services/ProgramContextReset.h>

int32_t& SharedEntityCount() { return ProgramContextPart<SharedEntityCount>(); }
