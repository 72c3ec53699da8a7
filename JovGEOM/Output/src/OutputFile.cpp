/*
 * Writes the records of one export file at a time, through a state shared by the whole process.
 * Text records are formatted in the "C" locale, converted from UTF-8 to Windows-1252 and gathered
 * in a pending buffer, which goes to the file after each record or once it is large enough. The
 * first failed write sets a flag that refuses later records until the file is closed or another is
 * opened. Closing commits the file only when nothing failed and clears the flag, so a caller has
 * to read it before the close.
 */
#include <Output/OutputFile.h>

#include <SafeSave/SafeSaveFile.h>
#include <Services/TraceLog.h>
#include <TextCodec/Cp1252Codec.h>

#include <cstdarg>
#include <clocale>
#include <cstdio>
#include <locale.h>
#include <string>

namespace
{
struct OutputFileState
{
    SafeSave::SafeSaveFile file;
    // Records not yet handed to the file when records are not flushed one by one.
    std::string pending;
    int64_t written = 0;
    bool failed = false;
    std::string reason;
    bool flushEachRecord = true;
};

// A threshold, not a cap: one large record can take the buffer past these 65536 bytes before it is
// flushed.
constexpr std::size_t kPendingLimit = 1 << 16;

OutputFileState& File()
{
    static OutputFileState state;
    return state;
}

void WriteFailed(OutputFileState& s)
{
    s.failed = true;
    TraceLog("Echec d'ecriture dans " + s.file.GetTarget() + " : " + s.file.GetError());
}

bool FlushPending(OutputFileState& s)
{
    if (s.pending.empty() || s.failed)
        return !s.failed;
    if (!s.file.Write(s.pending))
        WriteFailed(s);
    s.written += static_cast<int64_t>(s.pending.size());
    s.pending.clear();
    return !s.failed;
}

int32_t Append(std::string_view bytes)
{
    OutputFileState& s = File();
    if (!s.file.IsOpen() || s.failed)
        return 0;
    s.pending.append(bytes);
    if (s.flushEachRecord || s.pending.size() >= kPendingLimit)
        FlushPending(s);
    return s.failed ? 0 : 1;
}
// The "C" numeric conventions, whatever locale the program runs in (Qt sets it from the
// environment), so that "%f" always writes a point.
locale_t CLocale()
{
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}
} // namespace

std::string FormatInCLocaleV(const char* format, va_list args)
{
    const locale_t previous = ::uselocale(CLocale());
    std::string text(1024, '\0');
    va_list copy;
    // The first vsnprintf uses up the list it is given, and a long record needs a second pass, so
    // the first one works on a copy.
    va_copy(copy, args);
    const int n = std::vsnprintf(text.data(), text.size(), format, copy);
    va_end(copy);
    if (n < 0)
        text.clear();
    else if (static_cast<std::size_t>(n) >= text.size())
    {
        // A long record (a long text) is written whole.
        text.assign(static_cast<std::size_t>(n) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(n));
    }
    else
        text.resize(static_cast<std::size_t>(n));
    ::uselocale(previous);
    return text;
}

std::string FormatInCLocale(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatInCLocaleV(format, args);
    va_end(args);
    return text;
}

int32_t OutputOpenFile(const std::filesystem::path& path)
{
    OutputFileState& s = File();
    s.file.Discard();
    s.pending.clear();
    s.written = 0;
    s.failed = false;
    s.reason.clear();
    if (!s.file.Open(path.string()))
    {
        TraceLog("Echec dans OutputOpenFile " + path.string());
        return 0;
    }
    return 1;
}

int32_t OutputPrintf(const char* format, ...)
{
    if (!File().file.IsOpen())
        return 0;
    va_list args;
    va_start(args, format);
    const std::string text = FormatInCLocaleV(format, args);
    va_end(args);
    return Append(TextCodec::Cp1252Codec::FromUtf8(text));
}

int32_t OutputWriteRaw(std::string_view bytes) { return Append(bytes); }

// Counts the bytes still pending, so the position is right between flushes: 65000 written and 20
// pending give 65020. It is -1 when no file is open.
int64_t OutputTell()
{
    OutputFileState& s = File();
    return s.file.IsOpen() ? s.written + static_cast<int64_t>(s.pending.size()) : -1;
}

// Overwrites bytes at an earlier position. The pending bytes go out first so that the position
// exists in the file; the running count is not advanced, so OutputTell stays the same.
int32_t OutputWriteAt(int64_t position, std::string_view bytes)
{
    OutputFileState& s = File();
    if (!s.file.IsOpen() || s.failed || position < 0 || !FlushPending(s))
        return 0;
    if (!s.file.WriteAt(static_cast<uint64_t>(position), bytes.data(), bytes.size()))
        WriteFailed(s);
    return s.failed ? 0 : 1;
}

void SetOutputFlushEachRecord(int32_t on) { File().flushEachRecord = on != 0; }

int32_t OutputIsOpen() { return File().file.IsOpen() ? 1 : 0; }

int32_t OutputFailed() { return File().failed ? 1 : 0; }

void OutputFail(const std::string& reason)
{
    OutputFileState& s = File();
    s.failed = true;
    s.reason = reason;
    TraceLog(reason);
}

// Cleared on open and not on close, so it can still be read after the file is discarded.
const std::string& OutputFailureReason() { return File().reason; }

int32_t OutputCloseFile()
{
    OutputFileState& s = File();
    if (!s.file.IsOpen())
    {
        s.failed = false;
        return 0;
    }
    FlushPending(s);
    bool ok = !s.failed && s.file.Commit();
    if (!ok)
    {
        if (!s.failed)
            TraceLog("Echec dans OutputCloseFile " + s.file.GetTarget() + " : " + s.file.GetError());
        s.file.Discard();
    }
    s.pending.clear();
    s.written = 0;
    s.failed = false;
    return ok ? 1 : 0;
}
