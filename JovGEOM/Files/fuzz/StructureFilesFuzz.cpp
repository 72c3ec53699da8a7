// Fuzz harness: the structure file reader takes arbitrary bytes as its file and must return,
// never crash or hang; what it reads goes whole into the drawing or not at all, no more entities
// than the input has bytes.
//
// Input: byte 0 modulo 1 picks the reader (0 structure file); the rest is the file.

#include <Database/CSuperBase.h>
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
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    CSuperBase base;
    GestBddAttachBase(&base);
    SharedEntityCount() = -1;
    const int32_t answer = ReadIacBytes(bytes);
    fuzzinput::Check(answer == 0 || answer == 1);
    if (answer == 1)
        fuzzinput::Check(SharedEntityCount() == base.GetCount() &&
                         static_cast<size_t>(base.GetCount()) <= bytes.size());
    else
        fuzzinput::Check(base.GetCount() == 0 && SharedEntityCount() == -1);
    GestBddDetachBase();
    return 0;
}
