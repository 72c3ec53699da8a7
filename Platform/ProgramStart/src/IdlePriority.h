#pragma once

namespace ProgramStart
{
// The lowest scheduling priority a process can be given (its niceness).
constexpr int kIdlePriority = 19;
} // namespace ProgramStart
