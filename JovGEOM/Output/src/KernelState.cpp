/*
 * Hands out the KernelState kept as a part of the program context.
 */
#include <Output/KernelState.h>
#include <Services/ProgramContextReset.h>

KernelState& GetKernelState() { return ProgramContextPart<GetKernelState>(); }
