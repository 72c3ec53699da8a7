/*
 * Keeps the code of the current output device; a context reset returns it to 0.
 */
#include <Output/OutputDeviceCode.h>
#include <Services/ProgramContextReset.h>

uint16_t OutputDeviceCode = 0;

namespace
{
[[maybe_unused]] const bool deviceCodeReset = RegisterProgramContextReset([] { OutputDeviceCode = 0; });
} // namespace
