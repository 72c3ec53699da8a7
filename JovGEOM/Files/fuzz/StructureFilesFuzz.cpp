// Fuzz harness: the structure file, beam model and IGES readers take arbitrary bytes as their
// files and must return, never crash or hang. The first two put what they read whole into the
// drawing or nothing, no more entities than the input has bytes; the IGES reader's buffer holds
// exactly the records it counted, no more than twice the input's bytes.
//
// Input: byte 0 modulo 3 picks the reader (0 structure file, 1 beam model, 2 IGES); the rest is
// the structure file, the COO file as a length-prefixed part (FuzzInput.h) and the INC file, or
// the IGES file.

#include <Database/CSuperBase.h>
#include <Files/BeamModel.h>
#include <Files/IgesReader.h>
#include <Files/ImportBuffer.h>
#include <Files/TextImporters.h>
#include <Files/V8Drawing.h>
#include <Files/StructureFile.h>
#include <Input/SharedEntityCount.h>
#include <Database/CurrentBase.h>

#include "FuzzInput.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t selector = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (selector % 3 == 2)
    {
        fuzzinput::PrivateWorkFolders();
        const int32_t converted = ConvertIgesBytes(bytes);
        fuzzinput::Check(converted == 0 || converted == 1);
        if (converted == 1)
        {
            const ImportBufferStateData& state = ImportBufferState();
            fuzzinput::Check(state.records >= 2 && static_cast<size_t>(state.records - 2) <= 2 * bytes.size());
            std::error_code ec;
            const auto length = std::filesystem::file_size(ImportBufferPath(), ec);
            fuzzinput::Check(!ec && length == static_cast<uintmax_t>(state.records) * v8::kRecordSize);
        }
        return 0;
    }
    CSuperBase base;
    GestBddAttachBase(&base);
    SharedEntityCount() = -1;
    int32_t answer = 0;
    if (selector % 3 == 0)
        answer = ReadIacBytes(bytes);
    else
    {
        const uint8_t* rest = data + 1;
        size_t left = size - 1;
        const std::string coo = fuzzinput::Take(rest, left);
        const std::string inc(reinterpret_cast<const char*>(rest), left);
        answer = ReadBeamModelBytes(coo, inc, kDefaultBeamNodeCapacity);
    }
    fuzzinput::Check(answer == 0 || answer == 1);
    if (answer == 1)
        fuzzinput::Check(SharedEntityCount() == base.GetCount() &&
                         static_cast<size_t>(base.GetCount()) <= bytes.size());
    else
        fuzzinput::Check(base.GetCount() == 0 && SharedEntityCount() == -1);
    GestBddDetachBase();
    return 0;
}
