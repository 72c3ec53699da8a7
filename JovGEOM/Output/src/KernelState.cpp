#include <Output/KernelState.h>

KernelState& GetKernelState()
{
    static KernelState state;
    return state;
}
