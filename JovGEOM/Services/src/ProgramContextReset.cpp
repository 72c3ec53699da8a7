#include <Services/ProgramContextReset.h>

#include <vector>

namespace
{
// Built on first use: the registrations run while the program's statics are initialised.
std::vector<ProgramContextResetStep>& Steps()
{
    static std::vector<ProgramContextResetStep> steps;
    return steps;
}
} // namespace

bool RegisterProgramContextReset(ProgramContextResetStep step)
{
    if (step)
        Steps().push_back(step);
    return true;
}

void ResetProgramContext()
{
    // By index: a step that builds a part for the first time may register another step.
    for (size_t i = 0; i < Steps().size(); ++i)
        Steps()[i]();
}
