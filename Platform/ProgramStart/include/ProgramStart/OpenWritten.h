#pragma once

#include <string>

namespace ProgramStart
{
// The desktop's handler of a file, searched on PATH.
inline constexpr char kDesktopOpener[] = "xdg-open";

// Hands a file just written to opener (a name searched on PATH, or a path), the file as its one
// argument, and waits for it at most timeoutMs. Empty when the opener exited 0; otherwise the
// warning every writer that opens its file shows: the file stands, but nothing showed it.
std::string OpenWrittenFile(const std::string& opener, const std::string& file, int timeoutMs);
} // namespace ProgramStart
