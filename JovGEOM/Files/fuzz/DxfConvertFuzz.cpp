// Fuzz harness: the DXF reader's conversion route (into the import buffer and a drawing file per
// block) takes arbitrary bytes as its file and must never crash, hang or overrun; it must finish
// a buffer that holds whole records, and fail only where its blocks expand past the budget.
//
// Input: bit 0 of byte 0 maps by layer name (else by colour), bit 2 the scale 25.4 (inches); bit 1
// chooses the route in the direct route's harness, DxfReaderFuzz.cpp, whose seeds these are too,
// and is ignored here; the rest is the file.

#include <Files/DxfReader.h>
#include <Files/GestFic.h>
#include <Files/ImportBuffer.h>
#include <Files/TextImporters.h>
#include <Files/V8Drawing.h>

#include "FuzzInput.h"

#include <JovFuzz/LeadingFlags.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace
{
using fuzzinput::Check;

// Nested blocks expand up to the import's budget. A smaller one takes the same paths, the stop
// included: each expanded entity costs a read, a copy and a write of the block above it, and
// campaigns drift towards inputs that nest, so at 2 000 such an input took 165 ms.
constexpr int64_t kFuzzExpansionCeiling = 200;
} // namespace

// Rare until seen 4 times, not 255: the reason is in DxfReaderFuzz.cpp.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    jovfuzz::LeadingFlags(argc, argv, {"-entropic_feature_frequency_threshold=4"});
    SetDxfExpansionCeiling(kFuzzExpansionCeiling);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string path = fuzzinput::PrivateWorkFolders() + "/fuzz.dxf";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
        Check(static_cast<bool>(out));
    }
    const int32_t byLayer = data[0] & 1;
    const float scale = (data[0] & 4) ? 25.4f : 1.0f;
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
