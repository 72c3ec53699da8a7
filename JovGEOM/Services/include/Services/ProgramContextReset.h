#pragma once

#include <memory>
#include <new>
#include <utility>

// The 2D program's run-long state lives with the layer it serves, each part behind its own
// accessor. The source that holds a part registers how it goes back to its start-up state, so
// that one call sets back every part a program links, whatever its layer: this folder is below
// them all, and a part that is not linked was never changed.
using ProgramContextResetStep = void (*)();
// Adds step to ResetProgramContext; true, so that a source registers from a namespace-scope
// initialiser.
bool RegisterProgramContextReset(ProgramContextResetStep step);
// Every registered part back at its start-up state, in the order they registered. For tests and
// for nothing else.
void ResetProgramContext();

// object built afresh where it lies, so that every reference to it stays good (for the parts
// that cannot be assigned).
template <class T, class... Args>
void RebuildInPlace(T& object, Args&&... args)
{
    std::destroy_at(&object);
    new (&object) T(std::forward<Args>(args)...);
}
