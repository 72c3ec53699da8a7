// Fuzz harness: the V8 drawing reader takes arbitrary bytes as a drawing, its text companion, its
// bridge companion and its profile table, and must return, never crash, hang or read out of
// bounds; what it built must be numbered within the records it read and counted, and every link
// of its entities must name an entity of the drawing.
//
// Input: a little-endian uint32 length and that many bytes of drawing, another length and the
// text companion, another and the bridge companion (none when empty), the rest the profile table
// (none when empty). A length past the end takes what remains.

#include <Database/CBdd.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Files/V8Drawing.h>
#include <Input/SharedEntityCount.h>
#include <Database/CurrentBase.h>

#include "FuzzInput.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_set>

using fuzzinput::Check;
using fuzzinput::Take;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    V8DrawingBytes files;
    files.drawing = Take(data, size);
    files.texts = Take(data, size);
    files.hasTexts = true;
    files.bridges = Take(data, size);
    files.hasBridges = !files.bridges.empty();
    files.profiles.assign(reinterpret_cast<const char*>(data), size);
    files.hasProfiles = size > 0;

    CSuperBase db;
    GestBddAttachBase(&db);
    const int32_t read = FicReadV8Bytes(files, nullptr);
    const V8ReadReport& report = LastV8ReadReport();
    Check(read == 0 || read == 1);
    Check(static_cast<size_t>(report.records) <= files.drawing.size() / v8::kRecordSize);
    if (report.records > 0)
    {
        Check(db.GetCount() == report.entities && SharedEntityCount() == db.GetCount());
        // A numbered line adds a label: at most two entities per record.
        Check(report.entities <= 2 * report.records);
        std::unordered_set<const CBdd*> held;
        for (int32_t key = 1; key <= db.GetCount(); ++key)
        {
            const int32_t number = db.GetEntityAt(key)->GetNumber();
            Check(number >= 3 && number <= 2 * report.records + 2);
            held.insert(db.GetEntityAt(key));
        }
        for (int32_t key = 1; key <= db.GetCount(); ++key)
        {
            CListAsso& links = db.GetEntityAt(key)->GetAssoList();
            for (int32_t k = 1; k <= links.GetCount(); ++k)
                Check(!links.GetTargetAt(k) || held.count(links.GetTargetAt(k)));
        }
    }
    GestBddDetachBase();
    return 0;
}
