/*
 * Reads and writes a drawing catalogue kept as two files: fixed-size records with the geometry of
 * numbered slots, and fixed-size text records with the slot names first and the slots' own texts
 * behind them. Writing turns each list's visible entities into a header, their records and one
 * joined text. Loading finds the header of the slot an insertion asks for, rebuilds its entities
 * in the target list, then scales, mirrors and rotates just those. Texts are tied to their records
 * by order alone, so writer and loader must walk the entities in the same order.
 */
#include <Files/Catalogue.h>

#include "TextImportCommon.h"

#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CSuperBase.h>
#include <Compound/WholeDrawingTransforms.h>
#include <Geometry/MathFunctions.h>
#include <Database/CListe.h>
#include <SafeSave/SafeSaveFile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/TraceLog.h>
#include <TextCodec/Cp1252Codec.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr int kSlotTextTooLong = 59447;
constexpr int kCatalogueTooLarge = 59448;
constexpr int kCatalogueNotWritten = 59449;
// A whole record word, not a line type alone: group 0 * 32 + line type 7. Entities with exactly
// this word keep their line type when an insertion imposes its own.
constexpr int16_t kAxisInGroupZero = 7;

template <class T>
void Put(uint8_t* out, std::size_t at, T value)
{
    // Copied byte by byte because the floats of a record start at offsets such as 2 and 6, where a
    // direct float access would be misaligned. The bytes keep the machine's own order.
    std::memcpy(out + at, &value, sizeof value);
}

template <class T>
T Get(const uint8_t* in, std::size_t at)
{
    T value;
    std::memcpy(&value, in + at, sizeof value);
    return value;
}

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Records of the ".CD" file: how many the file holds, bounded by its length.
std::size_t HeldRecords(const std::string& records) { return records.size() / catalogue::kRecordSize; }

// The index is not checked here; callers keep it below HeldRecords, which rounds down and so
// leaves out a record cut short at the end of the file.
catalogue::Record RecordAt(const std::string& records, std::size_t index)
{
    return catalogue::DecodeRecord(Bytes(records) + index * catalogue::kRecordSize);
}

// The slot texts, split at backslashes, each "@" a line break.
std::vector<std::string> SlotTextParts(const std::string& text)
{
    // Starting with one empty part means the result is never empty, which the loader relies on
    // when it takes parts.size() - 1. The text AB\C@D gives two parts, "AB" and "C", a line break,
    // "D".
    std::vector<std::string> parts(1);
    for (char c : text)
    {
        if (c == '\\')
            parts.emplace_back();
        else if (c == '@')
            parts.back() += "\r\n";
        else
            parts.back() += c;
    }
    return parts;
}

// A slot's texts as one slot text: joined by backslashes, carriage returns as "@", line feeds
// dropped.
std::string JoinSlotTexts(CSuperBase& list)
{
    // The inverse of SlotTextParts. Keys run from 1, and erased or hidden entities are passed over
    // just as in WriteCatalogue, so the n-th text here belongs to the n-th text record of the
    // slot.
    std::string joined;
    bool first = true;
    for (int32_t key = 1; key <= list.GetCount(); ++key)
    {
        CBdd* e = list.GetEntityAt(key);
        if (!e || e->IsErased() || e->IsHidden())
            continue;
        std::string text;
        if (auto* plain = dynamic_cast<CBddText*>(e))
            text = plain->GetText();
        else if (auto* titleBlock = dynamic_cast<CBddTextCartouche*>(e))
            text = titleBlock->GetText();
        else
            continue;
        // A flag rather than a test for an empty string: if the first text is empty, its separator
        // must still be written, or each later text would move up by one.
        if (!first)
            joined += '\\';
        first = false;
        for (char c : text)
        {
            if (c == '\r')
                joined += '@';
            else if (c != '\n')
                joined += c;
        }
    }
    return joined;
}

bool IsKept(const CBdd& e) { return !e.IsErased() && !e.IsHidden(); }

catalogue::Record EntityRecord(CBdd& e)
{
    catalogue::Record r;
    r.type = static_cast<int16_t>(e.GetType());
    r.x = e.GetX();
    r.y = e.GetY();
    r.angle = e.GetAngle();
    r.radius = e.GetRadius();
    // The extra field depends on the type: the sweep for an arc, the option for the two kinds of
    // text, and the record's default for anything else.
    if (auto* arc = dynamic_cast<CBddArc*>(&e))
        r.extra = arc->GetSweepAngle();
    else if (auto* text = dynamic_cast<CBddText*>(&e))
        r.extra = text->GetOption1();
    else if (auto* titleBlock = dynamic_cast<CBddTextCartouche*>(&e))
        r.extra = titleBlock->GetOption1();
    // The line type sits in the low bits and the group above it: group 2 with line type 1 gives
    // 65, and the loader gets the line type back as 65 & 15 = 1.
    r.word = static_cast<int16_t>(e.GetGroup() * 32 + e.GetLineType());
    return r;
}

void Append(std::string& out, const catalogue::Record& r)
{
    uint8_t bytes[catalogue::kRecordSize];
    catalogue::EncodeRecord(r, bytes);
    out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

bool SaveWhole(const std::string& path, const std::string& bytes)
{
    SafeSave::SafeSaveFile file;
    // The steps stop at the first failure, so Commit is reached only when the whole content was
    // written. The reason goes to the log and the caller decides what to tell the user.
    if (!file.Open(path) || !file.Write(bytes) || !file.Commit())
    {
        TraceLog("Catalogue: " + path + ": " + file.GetError());
        return false;
    }
    return true;
}
} // namespace

namespace catalogue
{
// The layout is packed: a two-byte type, five four-byte floats and a two-byte word, 24 bytes in
// all. DecodeRecord repeats the same offsets, so the two must change together, and existing files
// depend on them.
void EncodeRecord(const Record& r, uint8_t out[kRecordSize])
{
    Put(out, 0, r.type);
    Put(out, 2, r.x);
    Put(out, 6, r.y);
    Put(out, 10, r.angle);
    Put(out, 14, r.radius);
    Put(out, 18, r.extra);
    Put(out, 22, r.word);
}

Record DecodeRecord(const uint8_t in[kRecordSize])
{
    Record r;
    r.type = Get<int16_t>(in, 0);
    r.x = Get<float>(in, 2);
    r.y = Get<float>(in, 6);
    r.angle = Get<float>(in, 10);
    r.radius = Get<float>(in, 14);
    r.extra = Get<float>(in, 18);
    r.word = Get<int16_t>(in, 22);
    return r;
}

std::string ReadCatalogueText(const std::string& textFile, int32_t n)
{
    // Text numbers start at 1, so text n begins at (n - 1) * kTextRecordSize. A number below 1 or
    // a record that does not fit wholly in the file reads as an empty text.
    if (n < 1)
        return {};
    const std::size_t at = static_cast<std::size_t>(n - 1) * v8::kTextRecordSize;
    if (at + v8::kTextRecordSize > textFile.size())
        return {};
    const uint8_t* record = Bytes(textFile) + at;
    // The first byte is taken as signed: 0 and the values from 128 up mark a record without text.
    // Records filled with zeros therefore read as empty.
    if (static_cast<int8_t>(record[0]) <= 0)
        return {};
    return v8::DecodeTextRecord(record);
}

bool WriteCatalogueText(std::string& textFile, const std::string& utf8, int32_t n)
{
    if (n < 1)
        return false;
    const std::size_t at = static_cast<std::size_t>(n - 1) * v8::kTextRecordSize;
    // The file image grows on demand, and the zero filling makes the records skipped over read as
    // empty texts. Writing record 5 into an empty image creates records 1 to 4 as well.
    if (textFile.size() < at + v8::kTextRecordSize)
        textFile.resize(at + v8::kTextRecordSize, '\0');
    const auto record = v8::EncodeTextRecord(utf8);
    std::memcpy(textFile.data() + at, record.data(), record.size());
    return true;
}
} // namespace catalogue

std::string CatalogueRecordPath(const std::string& basePath) { return V8CompanionPath(basePath + ".CD", "CD"); }

std::string CatalogueTextPath(const std::string& recordPath) { return V8CompanionPath(recordPath, "CT"); }

// Returns 0 only for a null target. An empty file, another catalogue number or a slot that is not
// there gives 1 with nothing added and both references left untouched, so callers cannot tell from
// the result whether anything was drawn.
int32_t LoadCatalogueDrawingBytes(int32_t number, float* referenceB, float* referenceA, const std::string& records,
                                  const std::string& texts, bool textsGiven, const v8::Record& insertion,
                                  CSuperBase* target)
{
    if (!target)
        return 0;
    const std::size_t held = HeldRecords(records);
    if (held == 0)
        return 1;
    // The count of record 0 is believed only as far as the file reaches.
    const int16_t claimed = RecordAt(records, 0).type;
    const std::size_t count = std::min<std::size_t>(claimed > 0 ? static_cast<std::size_t>(claimed) : 0, held);
    // Maps a slot to the index of its header. Index 0 is the count record and can never be a
    // header, so 0 serves as "slot absent".
    std::array<std::size_t, catalogue::kSlotCount + 1> headers{};
    for (std::size_t i = 1; i < count; ++i)
    {
        const int16_t type = RecordAt(records, i).type;
        // Headers carry the negated slot number as their type, -3 for slot 3, while entities have
        // positive types. If two headers name the same slot, the later one wins.
        if (type <= -1 && type >= -catalogue::kSlotCount)
            headers[static_cast<std::size_t>(-type)] = i;
    }
    // The kind packs catalogue number and slot: 103 is slot 3 of catalogue 1. A kind meant for
    // another catalogue is passed over quietly.
    if (insertion.kind / 100 != number)
        return 1;
    const int32_t slot = insertion.kind % 100;
    if (slot < 1 || slot > catalogue::kSlotCount || headers[static_cast<std::size_t>(slot)] == 0)
        return 1;
    const std::size_t header = headers[static_cast<std::size_t>(slot)];
    const catalogue::Record head = RecordAt(records, header);
    const float b = head.radius;
    if (referenceB)
        *referenceB = b;
    if (referenceA)
        *referenceA = head.angle;
    // With given texts the insertion itself says which record to read. Otherwise the slot's text
    // is taken from behind the names, so slot 3 reads record 38.
    const std::string slotText = catalogue::ReadCatalogueText(texts, textsGiven ? insertion.text : 35 + slot);
    const std::vector<std::string> parts = SlotTextParts(slotText);

    const float x0 = insertion.value[0], y0 = insertion.value[1];
    // Cut as the insertion's line type means "no override": the entities keep the line types
    // stored in their records. Any other value is laid over them, except for the axis word tested
    // in the loop.
    const LineType ownLineTypes = LineTypes::Cut;
    const LineType insertionLineType = static_cast<LineType>(insertion.attribute & 15);
    const auto layer = static_cast<uint8_t>(insertion.layer & 0xFF);
    const CListAsso none;
    CListe loaded;
    std::size_t textIndex = 0;
    // The header's word counts the header too: a header at index 5 with word 4 owns records 6, 7
    // and 8. The minimum stops a too large word at the last counted record, and count - 1 cannot
    // wrap because a header was found, so count is at least 2.
    const std::size_t last =
        std::min<std::size_t>(header + (head.word > 1 ? static_cast<std::size_t>(head.word) - 1 : 0), count - 1);
    for (std::size_t i = header + 1; i <= last; ++i)
    {
        const catalogue::Record r = RecordAt(records, i);
        const LineType lineType = insertionLineType == ownLineTypes || r.word == kAxisInGroupZero
                                      ? static_cast<LineType>(r.word & 15)
                                      : insertionLineType;
        // Coordinates in the records are relative to the insertion point, which makes that point
        // the fixed centre for the transforms further down.
        const float x = x0 + r.x, y = y0 + r.y;
        CBdd* e = nullptr;
        switch (r.type)
        {
        case 1:
            e = new CBddSeg(x, y, r.angle, r.radius, 0, none, layer, lineType, 0, -1, -1);
            break;
        case 5:
            e = new CBddArc(x, y, r.angle, r.radius, 0, none, layer, lineType, 0, -1, -1, r.extra);
            break;
        case 34:
        case 35:
        {
            // Each text record takes the next part. When there are more records than parts, the
            // remaining ones repeat the last part instead of reading past the end.
            const std::string& text = parts[std::min(textIndex++, parts.size() - 1)];
            const auto option = static_cast<uint8_t>(v8::TruncateValue(r.extra));
            if (r.type == 34)
                e = new CBddText(x, y, r.angle, r.radius, 0, none, layer, lineType, 0, 0.0f, option, 0, text, "", 400,
                                 0);
            else
                e = new CBddTextCartouche(x, y, r.angle, r.radius, 0, none, layer, lineType, 0, 0.0f, option, 0, text,
                                          "", 400, 0);
            break;
        }
        default:
            break;
        }
        if (!e)
            continue;
        // The entity goes into the target list, while loaded only refers to it. That second list
        // confines the transforms to the new entities, leaving alone what the target already held.
        target->AddEntity(e);
        loaded.AddReference(e);
    }
    if (loaded.GetCount() == 0)
        return 1;

    // The sign of value[3] asks for mirroring and its magnitude gives the size; a value[4] that is
    // neither zero nor equal to it replaces the size. With value[3] = -50, value[4] = 0 and b =
    // 100 the drawing is mirrored and scaled by 0.5.
    float size = std::fabs(insertion.value[3]);
    const bool mirrored = insertion.value[3] < 0.0f;
    if (insertion.value[4] != 0.0f && insertion.value[4] != size)
        size = insertion.value[4];
    // A slot without a usable reference value cannot be sized: it keeps its own size.
    if (size != 0.0f && b != 0.0f && std::isfinite(size / b))
        ScaleBaseEntities(&loaded, x0, y0, 0.0f, 0.0f, size / b);
    // Mirroring has to come before the rotation. The two do not commute, and the angle is meant
    // for the drawing as already mirrored.
    if (mirrored)
        MirrorBaseEntities(&loaded, nullptr, x0, y0, 180.0f, 1);
    const float a = insertion.value[2];
    // The rotation is given by two points 100 units from the insertion point, one at 0 degrees and
    // one at a. For a = 90 it turns (x0 + 100, y0) onto (x0, y0 + 100).
    RotateBaseTwoPoints(&loaded, x0, y0, x0 + 100.0f * CosDegF(0.0f), y0 + 100.0f * SinDegF(0.0f),
                        x0 + 100.0f * CosDegF(a), y0 + 100.0f * SinDegF(a));
    return 1;
}

int32_t LoadCatalogueDrawing(int32_t number, float* referenceB, float* referenceA, const std::string& basePath,
                             const v8::Record& insertion, const std::string* givenTexts, CSuperBase* target)
{
    const std::string recordPath = CatalogueRecordPath(basePath);
    std::string records;
    if (!textimport::ReadWholeFile(recordPath, records))
    {
        TraceLog("Catalogue: impossible d'ouvrir " + recordPath);
        return 0;
    }
    std::string texts;
    // Texts handed over by the caller replace the text file completely, so in that case it is
    // neither opened nor required.
    if (!givenTexts && !textimport::ReadWholeFile(CatalogueTextPath(recordPath), texts))
    {
        TraceLog("Catalogue: impossible d'ouvrir " + CatalogueTextPath(recordPath));
        return 0;
    }
    return LoadCatalogueDrawingBytes(number, referenceB, referenceA, records, givenTexts ? *givenTexts : texts,
                                     givenTexts != nullptr, insertion, target);
}

// Fills one list per slot. The arrays need an entry for each slot up to the smaller of count and
// kSlotCount; a null list is passed over, and the references of absent slots keep the values the
// caller put there.
int32_t LoadCatalogueDrawings(int32_t count, const std::string& recordPath, CSuperBase* const* lists,
                              float* referencesB, float* referencesA)
{
    if (!lists || !referencesA || !referencesB)
        return 0;
    std::string records, texts;
    if (!textimport::ReadWholeFile(recordPath, records) ||
        !textimport::ReadWholeFile(CatalogueTextPath(recordPath), texts))
        return 0;
    for (int32_t slot = 1; slot <= std::min(count, catalogue::kSlotCount); ++slot)
    {
        v8::Record insertion;
        // Built to match the number 1 passed below: slot 3 becomes kind 103, and Cut keeps the
        // stored line types.
        insertion.kind = static_cast<int16_t>(100 + slot);
        insertion.attribute = LineTypes::Cut;
        insertion.layer = 1;
        LoadCatalogueDrawingBytes(1, &referencesB[slot - 1], &referencesA[slot - 1], records, texts, false, insertion,
                                  lists[slot - 1]);
    }
    return 1;
}

int32_t ReadCatalogueIndex(const std::string& recordPath, std::string* names)
{
    std::string texts;
    if (!names || !textimport::ReadWholeFile(CatalogueTextPath(recordPath), texts))
        return 0;
    // names must have room for kSlotCount strings. Records beyond the end of a short file give
    // empty names; if the file cannot be read, the array is left as it was.
    for (int32_t n = 1; n <= catalogue::kSlotCount; ++n)
        names[n - 1] = catalogue::ReadCatalogueText(texts, n);
    return 1;
}

int32_t WriteCatalogueIndex(const std::string& recordPath, const std::string* names)
{
    if (!names)
        return 0;
    // Starts from an empty image, so slot texts already in the file are lost. Call this before
    // WriteCatalogue, which keeps the names and writes the texts behind them.
    std::string texts;
    for (int32_t n = 1; n <= catalogue::kSlotCount; ++n)
        catalogue::WriteCatalogueText(texts, names[n - 1], n);
    return SaveWhole(CatalogueTextPath(recordPath), texts) ? 1 : 0;
}

int32_t WriteCatalogue(const std::string& recordPath, CSuperBase* const* lists, const float* referencesA,
                       const float* referencesB, int32_t count)
{
    if (!lists || !referencesA || !referencesB)
        return 0;
    const std::string textPath = CatalogueTextPath(recordPath);
    std::string texts;
    // The names the index wrote stay; whatever followed them is written anew.
    textimport::ReadWholeFile(textPath, texts);
    // Cuts off the old slot texts, or pads a short or unread file with zeros, so that exactly the
    // name records remain and missing names read as empty.
    texts.resize(catalogue::kSlotCount * v8::kTextRecordSize, '\0');
    // Room for the count record, which can be filled in only when all slots are done. It is
    // counted in total from the start, hence the 1.
    std::string records(catalogue::kRecordSize, '\0');
    int32_t total = 1;
    // Refusals happen while everything is still in memory, so the files on disk stay unchanged,
    // even when earlier slots were fine.
    const auto refuse = [&](int message, int32_t slot) {
        AskMessageBox(
            {LanguageLibrary::GetText(message) + std::to_string(slot), "Message", MB_OK | MB_ICONEXCLAMATION});
        return 0;
    };
    for (int32_t slot = 1; slot <= catalogue::kSlotCount; ++slot)
    {
        CSuperBase* list = slot <= count ? lists[slot - 1] : nullptr;
        std::vector<catalogue::Record> entities;
        for (int32_t key = 1; list && key <= list->GetCount(); ++key)
            if (CBdd* e = list->GetEntityAt(key); e && IsKept(*e))
                entities.push_back(EntityRecord(*e));
        const int32_t slotText = catalogue::kSlotCount + slot;
        // An empty or missing list gets no header, which is how the loader sees the slot as
        // absent. Its text record is still blanked to keep the numbering of the others.
        if (!list || list->GetCount() == 0)
        {
            catalogue::WriteCatalogueText(texts, "", slotText);
            continue;
        }
        const std::string joined = JoinSlotTexts(*list);
        // Measured after conversion because the limit applies to the stored bytes: an accented
        // letter such as é takes two bytes in UTF-8 but one in Windows-1252.
        if (TextCodec::Cp1252Codec::FromUtf8(joined).size() > v8::kTextLimit)
            return refuse(kSlotTextTooLong, slot);
        const int64_t slotRecords = static_cast<int64_t>(entities.size()) + 1;
        // Checked before anything is appended, since both the slot's count and the total are later
        // narrowed to 16 bits.
        if (total + slotRecords > v8::kLargestNumber)
            return refuse(kCatalogueTooLarge, slot);
        catalogue::Record head;
        head.type = static_cast<int16_t>(-slot);
        head.angle = referencesA[slot - 1];
        head.radius = referencesB[slot - 1];
        head.extra = 1.0f;
        head.word = static_cast<int16_t>(slotRecords);
        Append(records, head);
        for (const catalogue::Record& r : entities)
            Append(records, r);
        total += static_cast<int32_t>(slotRecords);
        catalogue::WriteCatalogueText(texts, joined, slotText);
    }
    catalogue::Record countRecord;
    countRecord.type = static_cast<int16_t>(total);
    catalogue::EncodeRecord(countRecord, reinterpret_cast<uint8_t*>(records.data()));
    // The record file first: a catalogue whose texts went astray still has its drawings.
    if (!SaveWhole(recordPath, records) || !SaveWhole(textPath, texts))
    {
        AskMessageBox({LanguageLibrary::GetText(kCatalogueNotWritten) + recordPath, "Message", MB_OK | MB_ICONSTOP});
        return 0;
    }
    return 1;
}
