#pragma once

#include <cstdarg>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The one output file that the plot and file exports write: every writer appends its records
// here. Main thread only; one export at a time.
//
// The file is written beside the target under a temporary name and renamed over the target by
// OutputCloseFile only when every write, flush and the close succeeded, so a failed export never
// leaves a half-written file in place of a good one. Any failure sticks until the file is closed.

// printf into a string (any length) with the "C" numeric conventions, a point before the decimals
// whatever locale the program runs in; what every file writer formats its numbers with. Names and
// texts must be arguments, never the format.
std::string FormatInCLocale(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatInCLocaleV(const char* format, va_list args);

// Opens the output file for writing (closing and discarding one still open). 1 on success, 0 when
// the temporary file beside path cannot be created.
int32_t OutputOpenFile(const std::filesystem::path& path);

// Formats with the printf rules, numbers always with a point before the decimals whatever the
// locale, and appends the result whole (any length) to the output file, in Windows-1252, then
// flushes the file. Names and texts must be arguments, never the format. 1 when written; 0
// without an open file or when the write or flush failed.
int32_t OutputPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Appends bytes as they are (no format, no conversion) and flushes; 1 when written.
int32_t OutputWriteRaw(std::string_view bytes);

// Writes text at an earlier position of the file and returns to its end; 1 when written.
int32_t OutputWriteAt(int64_t position, std::string_view bytes);
// The current write position (the file's size so far); -1 without an open file.
int64_t OutputTell();

// 1 while an output file is open.
int32_t OutputIsOpen();
// 1 when a write or flush of the open output file failed.
int32_t OutputFailed();
// Fails the open output for a reason of its own (not a write): nothing more is written, the
// close answers 0 and leaves the target as it was. The reason stays until the next open.
void OutputFail(const std::string& reason);
// Why the output was failed through OutputFail; empty otherwise.
const std::string& OutputFailureReason();

// The file is flushed after every record (on by default), so that a reader of the growing
// file sees whole records; measurements switch it off to see its cost.
void SetOutputFlushEachRecord(int32_t on);

// Closes the output file and forgets it. 1 when the file was complete and now stands under its
// name; 0 (the target left as it was) without an open file or after any failure.
int32_t OutputCloseFile();
