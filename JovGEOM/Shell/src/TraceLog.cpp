/*
 * Writes numbered lines to one trace file shared by the program, and does nothing while none is
 * open. Opening empties the file and restarts the numbering, so the first line is 1. Each line is
 * flushed at once and is not lost in the stream's buffer if the program stops abruptly.
 */
#include <Shell/TraceLog.h>

#include <TextCodec/Cp1252Codec.h>

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <string>

namespace
{
constexpr std::size_t kLineBufferSize = 1024;

struct TraceState
{
    std::ofstream file;
    int32_t lineNumber = 0;
};

TraceState& State()
{
    static TraceState state;
    return state;
}
} // namespace

void TraceLog(const char* format, ...)
{
    TraceState& state = State();
    if (!state.file.is_open())
        return;
    char text[kLineBufferSize];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 1023 bytes and a terminating zero.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ++state.lineNumber;
    state.file << state.lineNumber << ": " << TextCodec::Cp1252Codec::FromUtf8(text) << '\n';
    state.file.flush();
}

int32_t OpenTraceLog(const std::filesystem::path& path)
{
    CloseTraceLog();
    TraceState& state = State();
    state.file.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!state.file.is_open())
        return 0;
    state.lineNumber = 0;
    return 1;
}

void CloseTraceLog()
{
    TraceState& state = State();
    if (state.file.is_open())
        state.file.close();
    // Closing does not clear the stream's error bits, so those of a failed open or write are
    // removed here.
    state.file.clear();
    state.lineNumber = 0;
}
