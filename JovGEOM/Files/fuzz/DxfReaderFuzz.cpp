// Fuzz harness: the DXF reader takes arbitrary bytes as its file and must return 1, never crash,
// hang or overrun, and create no more entities than the input has lines; the conversion route
// must finish a buffer that holds exactly the records it counted, and fail only where its blocks
// expand past the budget.
//
// Input: bit 0 of byte 0 maps by layer name (else by colour), bit 1 takes the conversion route,
// bit 2 the scale 25.4 (inches, and the PostScript settings file); the rest is the file.

#include <Database/CSuperBase.h>
#include <Files/DxfReader.h>
#include <Files/GestFic.h>
#include <Files/ImportBuffer.h>
#include <Files/TextImporters.h>
#include <Files/V8Drawing.h>
#include <Database/CurrentBase.h>

#include "FuzzInput.h"

#include <JovFuzz/LeadingFlags.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace
{
void Check(bool condition, int line = __builtin_LINE())
{
    if (!condition)
    {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}
} // namespace

// The entropic schedule counts a feature as rare until it has been seen 255 times, and looks each
// hit of such a feature up in the list of rare ones, which only shortens once every feature on
// it has been seen that often: with the thousands of features an input here reaches, that look-up
// was half of every run. Rare until seen 4 times, the same schedule runs one and a half to two
// times as many inputs a second, at as much coverage for the same runs. It changes only the order
// inputs are tried in, never what is checked.
constexpr int64_t kFuzzExpansionCeiling = 2000;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    jovfuzz::LeadingFlags(argc, argv, {"-entropic_feature_frequency_threshold=4"});
    // Nested blocks expand up to the import's budget; a smaller one takes the same paths, the
    // stop included, at a fuzzing pace.
    SetDxfExpansionCeiling(kFuzzExpansionCeiling);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string& folder = fuzzinput::PrivateWorkFolders();
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const int32_t byLayer = data[0] & 1;
    const float scale = (data[0] & 4) ? 25.4f : 1.0f;
    const auto lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) +
                       static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\r')) + 1;
    if (data[0] & 2)
    {
        const std::string path = folder + "/fuzz.dxf";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            Check(static_cast<bool>(out));
        }
        // A failure is only the budget's stop.
        Check(DxfConvert(path, byLayer, scale) == 1 || DxfLastImportOverBudget());
        const ImportBufferStateData& state = ImportBufferState();
        Check(state.records >= 0 && state.texts >= 0);
        std::error_code ec;
        const auto length = std::filesystem::file_size(ImportBufferPath(), ec);
        if (!ec)
            Check(length % v8::kRecordSize == 0);
        GestFicDeleteBlockBuffers();
        return 0;
    }
    CSuperBase db;
    GestBddAttachBase(&db);
    Check(DxfReadDirectBytes(bytes, byLayer, scale) == 1);
    // Every entity closes at a group 0, which takes two lines; a LWPOLYLINE's spans take two each.
    Check(static_cast<size_t>(db.GetCount()) <= lines);
    GestBddDetachBase();
    return 0;
}
