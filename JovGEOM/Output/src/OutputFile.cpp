#include <Output/OutputFile.h>

#include <Output/OutputSafeSave.h>
#include <Shell/TraceLog.h>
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
    OutputSafeSave::PendingFile file;
    bool failed = false;
    bool flushEachRecord = true;
};

OutputFileState& File()
{
    static OutputFileState state;
    return state;
}

// The "C" numeric conventions, whatever locale the program runs in (Qt sets it from the
// environment), so that "%f" always writes a point.
locale_t CLocale()
{
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

std::string FormatInCLocale(const char* format, va_list args)
{
    const locale_t previous = ::uselocale(CLocale());
    std::string text(1024, '\0');
    va_list copy;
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

int32_t Append(std::string_view bytes)
{
    OutputFileState& s = File();
    if (!s.file.stream || s.failed)
        return 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), s.file.stream) != bytes.size() ||
        (s.flushEachRecord && std::fflush(s.file.stream) != 0))
    {
        s.failed = true;
        TraceLog("Echec d'ecriture dans " + s.file.temporary.string());
    }
    return s.failed ? 0 : 1;
}
} // namespace

int32_t OutputOpenFile(const std::filesystem::path& path)
{
    OutputFileState& s = File();
    OutputSafeSave::Finish(s.file, false);
    s.failed = false;
    if (!OutputSafeSave::Begin(path, s.file))
    {
        TraceLog("Echec dans OutputOpenFile " + path.string());
        return 0;
    }
    return 1;
}

int32_t OutputPrintf(const char* format, ...)
{
    if (!File().file.stream)
        return 0;
    va_list args;
    va_start(args, format);
    const std::string text = FormatInCLocale(format, args);
    va_end(args);
    return Append(TextCodec::Cp1252Codec::FromUtf8(text));
}

int32_t OutputWriteRaw(std::string_view bytes) { return Append(bytes); }

int64_t OutputTell()
{
    OutputFileState& s = File();
    return s.file.stream ? static_cast<int64_t>(std::ftell(s.file.stream)) : -1;
}

int32_t OutputWriteAt(int64_t position, std::string_view bytes)
{
    OutputFileState& s = File();
    if (!s.file.stream || s.failed)
        return 0;
    if (std::fseek(s.file.stream, static_cast<long>(position), SEEK_SET) != 0)
        s.failed = true;
    const int32_t written = s.failed ? 0 : Append(bytes);
    if (std::fseek(s.file.stream, 0, SEEK_END) != 0)
        s.failed = true;
    return s.failed ? 0 : written;
}

void SetOutputFlushEachRecord(int32_t on) { File().flushEachRecord = on != 0; }

int32_t OutputIsOpen() { return File().file.stream ? 1 : 0; }

int32_t OutputFailed() { return File().failed ? 1 : 0; }

int32_t OutputCloseFile()
{
    OutputFileState& s = File();
    const bool ok = OutputSafeSave::Finish(s.file, !s.failed);
    s.failed = false;
    return ok ? 1 : 0;
}
