#include <Production/GeometricCommandList.h>

#include <Services/ProgramContextReset.h>

CListe& GeometricCommandList()
{
    static CListe list;
    return list;
}

namespace
{
[[maybe_unused]] const bool geometricCommandListReset =
    RegisterProgramContextReset([] { RebuildInPlace(GeometricCommandList()); });
} // namespace
