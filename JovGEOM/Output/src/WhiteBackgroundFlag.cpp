/*
 * Defines a global flag that starts at 0 and returns there on reset.
 */
#include <Output/WhiteBackgroundFlag.h>
#include <Services/ProgramContextReset.h>

int32_t WhiteBackgroundFlag = 0;

namespace
{
[[maybe_unused]] const bool whiteBackgroundReset = RegisterProgramContextReset([] { WhiteBackgroundFlag = 0; });
} // namespace
