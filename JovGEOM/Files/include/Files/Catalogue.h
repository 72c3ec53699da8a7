#pragma once

#include <Files/V8Drawing.h>

#include <array>
#include <cstdint>
#include <string>

class CSuperBase;

// A catalogue: up to 35 small drawings (its slots) in two files of one base name. The record
// file ".CD" holds 24-byte records (record 0 the record count, then per slot a header record and
// its entity records); the text file ".CT" holds 82-byte text records: the 35 slot names, then
// the 35 slot texts (the slot's texts joined by backslashes, line breaks stored as "@"). Only
// segments, arcs, texts and title-block texts come back from a slot. Numbers little-endian, texts
// Windows-1252 on disk.
namespace catalogue
{
constexpr int32_t kSlotCount = 35;
constexpr std::size_t kRecordSize = 24;

struct Record
{
    int16_t type = 0; // entity type code, or minus the slot number for a slot header
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;  // slot header: reference value A
    float radius = 0.0f; // slot header: reference value B
    float extra = 0.0f;  // arc sweep, a text's first option; 1.0 in a slot header
    int16_t word = 0;    // group * 32 + line type; slot header: its record count, header included
};

void EncodeRecord(const Record& record, uint8_t out[kRecordSize]);
Record DecodeRecord(const uint8_t in[kRecordSize]);

// Text record n (from 1) of a text file's bytes: what was written (at most 80 bytes), empty when
// n is below 1, the record is missing or its length byte is negative as a signed byte.
std::string ReadCatalogueText(const std::string& textFile, int32_t n);
// Puts the text as record n (from 1) into the bytes of a text file, growing them with zero
// records as needed; false when n is below 1.
bool WriteCatalogueText(std::string& textFile, const std::string& utf8, int32_t n);
} // namespace catalogue

// The ".CD" file of a catalogue named by its base path (no extension), found ignoring case.
std::string CatalogueRecordPath(const std::string& basePath);
// The ".CT" file beside a ".CD" file ("a.cd" has "a.ct", or "a.CT" when that is the one there).
std::string CatalogueTextPath(const std::string& recordPath);

// Loads one slot into target: insertion's kind is 100 x number + slot, values 1 and 2 the point,
// value 3 the angle, value 4 the requested measure (negative: mirrored) and value 5 an explicit
// measure, word 1 the attribute word (CUT keeps the slot's line types), word 2 the layer, word 3
// the record of givenTexts holding the slot text (without givenTexts, the catalogue's own ".CT"
// is read). The built entities (group 0) are appended to target, sized by the measure over the
// slot's reference value B, mirrored in the horizontal line through the point and turned about
// it. referenceB and referenceA receive the slot's values. 0 when a file cannot be read, else 1
// (also when the slot is not in the catalogue).
int32_t LoadCatalogueDrawing(int32_t number, float* referenceB, float* referenceA, const std::string& basePath,
                             const v8::Record& insertion, const std::string* givenTexts, CSuperBase* target);
// The same over the bytes of the ".CD" file and of the text file (the ".CT", or the given texts
// when textsGiven).
int32_t LoadCatalogueDrawingBytes(int32_t number, float* referenceB, float* referenceA, const std::string& records,
                                  const std::string& texts, bool textsGiven, const v8::Record& insertion,
                                  CSuperBase* target);

// Loads slots 1 to count of the catalogue at recordPath (".CD") at the origin, unscaled, with
// their own line types, on layer 1, into lists[0 .. count - 1]. 1; 0 when a file cannot be read.
int32_t LoadCatalogueDrawings(int32_t count, const std::string& recordPath, CSuperBase* const* lists,
                              float* referencesB, float* referencesA);

// The 35 slot names of the catalogue whose ".CD" file is recordPath. 0 without names or when the
// text file cannot be read.
int32_t ReadCatalogueIndex(const std::string& recordPath, std::string* names);
// Writes the text file anew with the 35 names (each cut to 80 bytes). 0 when it cannot be
// written whole (the file on disk then stays as it was).
int32_t WriteCatalogueIndex(const std::string& recordPath, const std::string* names);
// Writes the ".CD" file of count slots (lists, reference values A and B) and appends the slot
// texts after the 35 names of the text file. Erased and hidden entities are left out. Refused
// with a message, nothing written, when a slot's joined texts exceed 80 bytes or the records
// exceed what the file's counts hold. 1 when both files stand whole; 0 otherwise, the files on
// disk as they were.
int32_t WriteCatalogue(const std::string& recordPath, CSuperBase* const* lists, const float* referencesA,
                       const float* referencesB, int32_t count);
