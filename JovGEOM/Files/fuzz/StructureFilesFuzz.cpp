// Fuzz harness: the structure file and beam model readers take arbitrary bytes as their files and
// must return, never crash or hang; what they read goes whole into the drawing or not at all, no
// more entities than the input has bytes.
//
// Input: byte 0 modulo 2 picks the reader (0 structure file, 1 beam model); the rest is the
// structure file, or the COO file as a length-prefixed part (FuzzInput.h) and the INC file.

#include <Database/CSuperBase.h>
#include <Files/BeamModel.h>
#include <Files/StructureFile.h>
#include <Input/SharedEntityCount.h>
#include <Operations/CurrentBase.h>

#include "FuzzInput.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t selector = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    CSuperBase base;
    GestBddAttachBase(&base);
    SharedEntityCount() = -1;
    int32_t answer = 0;
    if (selector % 2 == 0)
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
