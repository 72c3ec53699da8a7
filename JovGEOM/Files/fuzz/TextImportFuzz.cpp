// Fuzz harness: the HPGL, G-code, Kongsberg, WILD, LCD, CF2 and DDES2 readers take arbitrary bytes
// as their file and must return, never crash, hang or write past what the V8 format holds; the
// buffer they finish holds exactly the records they counted, no more than the input could
// describe (a DDES2 file's grids add at most the copies a file may ask for).
//
// Input: byte 0 modulo 7 picks the reader (0 HPGL, 1 G-code, 2 Kongsberg, 3 WILD, 4 LCD, 5 CF2,
// 6 DDES2); the rest is the file. JOV_TEXT_IMPORT_READER (0 to 6) in the environment fixes the
// reader, for a campaign over one of them.

#include <Cf2Format/DdesParser.h>
#include <Files/ImportBuffer.h>
#include <Files/TextImporters.h>
#include <Files/V8Drawing.h>

#include "FuzzInput.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace
{
using fuzzinput::Check;

int32_t Convert(uint8_t selector, std::string_view bytes)
{
    switch (selector % 7)
    {
    case 0:
        return ConvertHpglBytes(bytes, nullptr);
    case 1:
        return ConvertCncBytes(CncDialect::Gcode, bytes);
    case 2:
        return ConvertCncBytes(CncDialect::Kongsberg, bytes);
    case 3:
        return ConvertCncBytes(CncDialect::Wild, bytes);
    case 4:
        return ConvertLcdBytes(bytes);
    case 5:
        return ConvertCf2Bytes(bytes);
    default:
        return ConvertDdesBytes(bytes);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzzinput::PrivateWorkFolders();
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    static const char* const fixed = std::getenv("JOV_TEXT_IMPORT_READER");
    const uint8_t selector = fixed ? static_cast<uint8_t>(std::atoi(fixed)) : data[0];
    const int32_t answer = Convert(selector, bytes);
    Check(answer == 0 || answer == 1);
    if (answer == 1)
    {
        const ImportBufferStateData& state = ImportBufferState();
        // Every entity takes at least one character of the input, but for the copies of the grids.
        const size_t copies = selector % 7 == 6 ? static_cast<size_t>(cf2::kMaxGridCopies) : 0;
        Check(state.records >= 2 && static_cast<size_t>(state.records - 2) <= bytes.size() + copies);
        Check(state.bridges >= 0 && state.bridges <= v8::kLargestNumber);
        Check(state.texts >= 10 && state.texts <= v8::kLargestNumber);
        std::error_code ec;
        const auto length = std::filesystem::file_size(ImportBufferPath(), ec);
        Check(!ec && length == static_cast<uintmax_t>(state.records) * v8::kRecordSize);
    }
    return 0;
}
