#pragma once

#include <memory>
#include <new>
#include <type_traits>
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

namespace program_context_detail
{
template <auto Accessor, auto... Start>
void ResetPart();

// Made while the program's statics are initialised, in the source that defines the accessor: the
// part is set back by every reset, whether or not anything used it before.
template <auto Accessor, auto... Start>
inline const bool kPartResetRegistered = RegisterProgramContextReset(&ResetPart<Accessor, Start...>);
} // namespace program_context_detail

// The part of the run-long state that Accessor, the one function returning it, stands for:
//     Settings& GetSettings() { return ProgramContextPart<GetSettings>(); }
// Built on first use, so that other sources may reach it from their own static initialisers, as
// T(Start...), or value-initialised when no start is given. Every reset sets it back to that start
// where it lies, so that a reference taken before stays good.
template <auto Accessor, auto... Start>
decltype(Accessor()) ProgramContextPart()
{
    using T = std::remove_reference_t<decltype(Accessor())>;
    static_assert(std::is_same_v<decltype(Accessor()), T&>, "a part's accessor returns a reference to it");
    static T part(Start...);
    static_cast<void>(program_context_detail::kPartResetRegistered<Accessor, Start...>);
    return part;
}

template <auto Accessor, auto... Start>
void program_context_detail::ResetPart()
{
    auto& part = ProgramContextPart<Accessor, Start...>();
    using T = std::remove_reference_t<decltype(part)>;
    // Assigned where it can be, as a fresh start; a part that cannot be assigned is built afresh.
    if constexpr (std::is_move_assignable_v<T>)
        part = T(Start...);
    else
        RebuildInPlace(part, Start...);
}
