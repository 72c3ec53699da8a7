#pragma once

#include <cstdint>
#include <filesystem>

// The 2D program's trace file: numbered lines for the developer, written only while a trace
// file is open (the settings name one at start-up). Texts are UTF-8 here and Windows-1252 in
// the file.

// Formats the text (printf rules, at most 1023 characters kept) and, when a trace file is open,
// appends "<n>: <text>" and a line end, n counting the lines since the file was opened, and
// flushes the file. Nothing happens without an open trace file.
void TraceLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Opens (emptying) the trace file, closing one that is open; the numbering starts again at 1.
// 0, with tracing off, when the file cannot be created.
int32_t OpenTraceLog(const std::filesystem::path& path);
// Closes the trace file; TraceLog writes nothing until the next OpenTraceLog.
void CloseTraceLog();
