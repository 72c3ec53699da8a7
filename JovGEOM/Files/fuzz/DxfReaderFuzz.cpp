// Fuzz harness: the DXF reader's direct route (the one Open takes unless the settings ask for the
// conversion) takes arbitrary bytes as its file and must return 1 (0 only at its expansion
// budget's stop), never crash, hang or overrun, and create no more entities than the input has
// lines, besides those its insertions place within the budget. The conversion route has a harness of its
// own, DxfConvertFuzz.cpp, over the same seeds: its work per input is many times this route's.
//
// Input: bit 0 of byte 0 maps by layer name (else by colour), bit 2 the scale 25.4 (inches); bit 1
// chooses the route in the other harness and is ignored here; the rest is the file.

#include <Database/CSuperBase.h>
#include <Files/DxfReader.h>
#include <Database/CurrentBase.h>

#include "FuzzInput.h"

#include <JovFuzz/LeadingFlags.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using fuzzinput::Check;

namespace
{
// Insertions place entities up to the import's budget; a small one takes the same paths, the
// stop included, at the pace of the other inputs.
constexpr int64_t kFuzzExpansionCeiling = 200;
} // namespace

// The entropic schedule counts a feature as rare until it has been seen 255 times, and looks each
// hit of such a feature up in the list of rare ones, which only shortens once every feature on
// it has been seen that often: with the thousands of features an input here reaches, that look-up
// was half of every run. Rare until seen 4 times, the same schedule runs one and a half to two
// times as many inputs a second, at as much coverage for the same runs. It changes only the order
// inputs are tried in, never what is checked.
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
    fuzzinput::PrivateWorkFolders();
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const int32_t byLayer = data[0] & 1;
    const float scale = (data[0] & 4) ? 25.4f : 1.0f;
    const auto lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) +
                       static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\r')) + 1;
    CSuperBase db;
    GestBddAttachBase(&db);
    Check(DxfReadDirectBytes(bytes, byLayer, scale) == 1 || DxfLastImportOverBudget());
    // Every entity closes at a group 0, which takes two lines; a LWPOLYLINE's spans take two each.
    Check(static_cast<size_t>(db.GetCount()) <= lines + static_cast<size_t>(kFuzzExpansionCeiling));
    GestBddDetachBase();
    return 0;
}
