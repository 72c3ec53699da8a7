#include <Output/DefaultTextHeight.h>

#include <Input/CoteMetrics.h>
#include <Output/KernelState.h>

void SetDefaultTextHeight(int32_t height)
{
    GetKernelState().defaultTextHeight = height;
    InitCoteMetrics();
}
