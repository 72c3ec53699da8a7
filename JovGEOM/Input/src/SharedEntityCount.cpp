#include <Input/SharedEntityCount.h>

#include <Services/ProgramContextReset.h>

int32_t& SharedEntityCount()
{
    static int32_t count = 0;
    return count;
}

namespace
{
[[maybe_unused]] const bool sharedEntityCountReset = RegisterProgramContextReset([] { SharedEntityCount() = 0; });
} // namespace
