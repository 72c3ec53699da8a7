#include <Output/KernelState.h>
#include <Services/ProgramContextReset.h>

KernelState& GetKernelState()
{
    static KernelState state;
    return state;
}

namespace
{
[[maybe_unused]] const bool kernelStateReset = RegisterProgramContextReset([] { GetKernelState() = KernelState(); });
} // namespace
