#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

// The 2D program's trace file: numbered lines for the developer, written only while a trace
// file is open (the settings name one at start-up). Texts are UTF-8 here and Windows-1252 in
// the file.

// When a trace file is open, appends "<n>: <text>" and a line end, n counting the lines since
// the file was opened, and flushes the file. The text is written whole and never read as a
// format, so callers build it first. Nothing happens without an open trace file.
void TraceLog(std::string_view text);
// Opens (emptying) the trace file, closing one that is open; the numbering starts again at 1.
// 0, with tracing off, when the file cannot be created.
int32_t OpenTraceLog(const std::filesystem::path& path);
// Closes the trace file; TraceLog writes nothing until the next OpenTraceLog.
void CloseTraceLog();

// The first and last lines of a run. At start-up: when "Preferences"/"Debug" of the program's
// settings names a file, opens it as the trace file and writes the session's two opening lines;
// an empty setting, or a file that cannot be created, leaves tracing off (no message). 1 when a
// trace file was opened.
int32_t OpenSessionTrace();
// At exit: writes the session's two closing lines and closes the trace file.
void CloseSessionTrace();
