// Fuzz harness: the catalogue dialogs load arbitrary ".CD" and ".CT" files as a catalogue's 35
// items, and must return, never crash, hang or read out of bounds; what they hold must be bounded
// by the records read, and a chosen item must always hold a drawing.
//
// Input: a little-endian uint32 length and that many bytes of ".CD" file (a length past the end
// takes what remains), then the ".CT" file. One selector bit (the first byte's lowest, when there
// is one) also runs the item choice on item (first byte >> 1) % 40.

#include <Database/CSuperBase.h>
#include <Dialogs/CatalogueItemChoice.h>
#include <Dialogs/CatalogueItems.h>
#include <Files/Catalogue.h>

#include "../../Files/fuzz/FuzzInput.h"

#include <cstdint>
#include <fstream>
#include <string>

using fuzzinput::Check;
using fuzzinput::Take;

namespace
{
void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(static_cast<bool>(out));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t selector = size > 0 ? data[0] : 0;
    const std::string records = Take(data, size);
    const std::string texts(reinterpret_cast<const char*>(data), size);
    const std::string folder = fuzzinput::PrivateWorkFolders();
    const std::string path = folder + "/fuzz.CD";
    Write(path, records);
    Write(folder + "/fuzz.CT", texts);

    CatalogueItems items;
    const bool loaded = items.Load(path);
    const size_t held = records.size() / catalogue::kRecordSize;
    for (int32_t k = 0; k < CatalogueItems::kCount; ++k)
    {
        Check(static_cast<size_t>(items.Drawing(k)->GetCount()) <= held);
        // 80 bytes of Windows-1252 are at most 240 bytes of UTF-8.
        Check(items.DescriptionOf(k).size() <= 240);
        if (!loaded)
            Check(items.Drawing(k)->GetCount() == 0 && items.DescriptionOf(k).empty());
    }
    if (selector & 1)
    {
        CatalogueItemChoice choice;
        choice.path = path;
        choice.selection = (selector >> 1) % 40;
        choice.Load();
        Check(!choice.HasChoice() || (choice.selection >= 0 && choice.selection < CatalogueItems::kCount &&
                                      choice.items.IsFilled(choice.selection)));
    }
    return 0;
}
