/*
 * Stores the height in the kernel state before InitCoteMetrics runs.
 */
#include <Output/DefaultTextHeight.h>

#include <Output/CoteMetrics.h>
#include <Output/KernelState.h>

void SetDefaultTextHeight(int32_t height)
{
    GetKernelState().defaultTextHeight = height;
    InitCoteMetrics();
}
