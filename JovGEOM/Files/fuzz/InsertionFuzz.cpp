// Fuzz harness: the catalogue slot reader and the V8 insertion reader take arbitrary bytes as
// their files and an arbitrary insertion record, and must return, never crash, hang or read out
// of bounds; what they built must be bounded by the records they read.
//
// Input: one byte choosing the reader (even: a catalogue, odd: a V8 drawing), 36 bytes of
// insertion record (a V8 record), a little-endian uint32 length and that many bytes of ".CD" file
// or drawing, the rest the text file. A length past the end takes what remains.

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Files/Catalogue.h>
#include <Files/V8Drawing.h>

#include "FuzzInput.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using fuzzinput::Check;
using fuzzinput::Take;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 + v8::kRecordSize)
        return 0;
    const bool v8Drawing = (data[0] & 1) != 0;
    const v8::Record insertion = v8::DecodeRecord(data + 1);
    data += 1 + v8::kRecordSize;
    size -= 1 + v8::kRecordSize;
    const std::string first = Take(data, size);
    const std::string texts(reinterpret_cast<const char*>(data), size);

    CSuperBase list;
    if (v8Drawing)
    {
        V8DrawingBytes files;
        files.drawing = first;
        files.texts = texts;
        files.hasTexts = true;
        std::vector<std::string> collected;
        const int32_t read = FicV8InsertBytes(insertion, files, &list, &collected);
        Check(read == 0 || read == 1);
        const size_t records = files.drawing.size() / v8::kRecordSize;
        Check(static_cast<size_t>(list.GetCount()) <= 2 * records);
        Check(collected.size() <= records);
        for (int32_t key = 1; key <= list.GetCount(); ++key)
            Check(list.GetEntityAt(key)->GetNumber() == key + 2);
    }
    else
    {
        float b = 0.0f, a = 0.0f;
        const int32_t read =
            LoadCatalogueDrawingBytes(insertion.kind / 100, &b, &a, first, texts, false, insertion, &list);
        Check(read == 1);
        Check(static_cast<size_t>(list.GetCount()) <= first.size() / catalogue::kRecordSize);
    }
    return 0;
}
