#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class CDiskFile;
class CEG;
class CFile;
class CSuperBase;

// The older V8 drawing: a drawing file of 36-byte records (two header records, then the entity
// records, each numbered by its 1-based position), a text companion of 82-byte text records and,
// when needed, a profile table (".PRF") and a bridge companion (".PON") of 18-byte records. All
// numbers little-endian; texts Windows-1252 on disk, UTF-8 in memory. Every importer writes its
// foreign file as such a drawing (the import buffer) and reads it back with FicReadV8.
namespace v8
{
constexpr std::size_t kRecordSize = 36;
constexpr std::size_t kTextRecordSize = 82;
constexpr std::size_t kBridgeRecordSize = 18;
// Bytes of text one text record holds (its length byte reaches 80 at most).
constexpr std::size_t kTextLimit = 80;
// The first text record of the entities: 1 is a notice, 2 a mark, 3 to 10 the catalogue table.
constexpr int32_t kFirstEntityText = 11;
constexpr int32_t kCatalogueCount = 8;
// The largest number a reference (an int16 word) can hold.
constexpr int32_t kLargestNumber = 32767;
// A catalogue table entry whose second character is "$" is free.
inline const char* const kFreeCatalogue = "$$JovGEOM";

struct Record
{
    int16_t kind = 0;
    std::array<float, 7> value{};
    int16_t attribute = 0; // word 1: group * 32 + line type, by kind
    int16_t layer = 0;     // word 2: one bit per layer
    int16_t text = 0;      // word 3: number of a text record, 0 for none
};

struct BridgeRecord
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float halfLength = 0.0f;
    int16_t carrier = 0;
};

void EncodeRecord(const Record& record, uint8_t out[kRecordSize]);
Record DecodeRecord(const uint8_t in[kRecordSize]);
void EncodeBridgeRecord(const BridgeRecord& record, uint8_t out[kBridgeRecordSize]);
BridgeRecord DecodeBridgeRecord(const uint8_t in[kBridgeRecordSize]);
// A text record: the length byte, the text in Windows-1252 cut to 80 bytes, zero bytes.
std::array<uint8_t, kTextRecordSize> EncodeTextRecord(const std::string& utf8);
// The text of a record as UTF-8: at most 80 bytes (a larger length byte counts as 80), cut at
// a zero byte.
std::string DecodeTextRecord(const uint8_t in[kTextRecordSize]);

// Layer n (1 to 14) as its bit; below 1 gives 1; above 14 is reduced by remainders of 14 (0
// then gives 1).
int16_t LayerWord(int32_t layer);
// The number of the lowest set bit among bits 0 to 14, 1 to 15; 1 when none is set.
int32_t LayerOfWord(int16_t word);

// A float of the file truncated to an integer; 0 for a value that is not a number or does not
// fit, so that no conversion of a damaged field is undefined.
int32_t TruncateValue(float value);
} // namespace v8

// ----- the reader -----

// The bytes of one V8 drawing's files; a companion that does not exist is empty and not present.
struct V8DrawingBytes
{
    std::string drawing;
    std::string texts;
    bool hasTexts = false;
    std::string bridges;
    bool hasBridges = false;
    std::string profiles;
    bool hasProfiles = false;
};

// The companion of drawingPath with the extension ("TXT", "PRF", "PON"): the file beside it
// whose name is the drawing's base and that extension compared ignoring case (the file's own
// spelling kept); when none exists, the name the writer gives it (the extension in the case of
// the drawing's own extension).
std::string V8CompanionPath(const std::string& drawingPath, const std::string& extension);
// The companions of drawingPath with each of the extensions, in their order, as V8CompanionPath
// finds them, from one look at the folder at most.
std::vector<std::string> V8CompanionPaths(const std::string& drawingPath,
                                          std::initializer_list<const char*> extensions);

// Reads the V8 drawing at path into the current database, which it replaces when the drawing has
// entity records; engine (may be null) receives the drawing's window. When value 5 of the first
// header (the profile table's count) exceeds 1, the hatch and profile records are built after all
// the others from the profile table. 1 when read (also without
// entity records), 0 when the drawing file or, with entity records, its text companion cannot
// be opened; the database is then left as it was.
int32_t FicReadV8(const std::string& path, CEG* engine);
// The same over the files' bytes.
int32_t FicReadV8Bytes(const V8DrawingBytes& files, CEG* engine);

// The first record of the V8 drawing at path: 1 when its 36 bytes were read, 0 when the file
// cannot be opened or is shorter.
int32_t FicV8ReadHeader(v8::Record& record, const std::string& path);
// Places the V8 drawing at path, leaving what is there: every record turned by value 3 (degrees)
// about the origin, scaled by value 5 (a negative one mirrors in y) and moved by values 1 and 2
// of insertion. The entities are appended to list (numbered 3, 4, ... there) or, without one,
// added to the current database. An insertion of kind 5000 (a paste or a merge) drops useful
// surfaces of layer 14; of kind 5000 or 99 it collects the title-block texts into texts. 1 when
// read; 0 when the drawing file or its text companion cannot be read, or the header announces no
// entity record.
int32_t FicV8InsertFile(const v8::Record& insertion, const std::string& path, CSuperBase* list,
                        std::vector<std::string>* texts);
// The same over the files' bytes.
int32_t FicV8InsertBytes(const v8::Record& insertion, const V8DrawingBytes& files, CSuperBase* list,
                         std::vector<std::string>* texts);

// What the last read built and left out, for the caller's report and the tests.
struct V8ReadReport
{
    int32_t records = 0;  // entity records read
    int32_t entities = 0; // entities added
    int32_t links = 0;    // dimension links made
    int32_t bridges = 0;  // bridges placed
    int32_t profiles = 0; // profiles and hatches built from their records and the profile table
    // Hatch and profile records left out: of a drawing without a profile table, beyond the 1000
    // a drawing may hold, or whose members or profile were not found.
    int32_t skipped = 0;
    std::string skippedKinds; // "hatch: n" items, for the trace
};
const V8ReadReport& LastV8ReadReport();

// ----- the writer -----

// Starts an import buffer or a V8 drawing: the drawing file with its two provisional header
// records, and the text companion with its ten header texts. Both are written to temporary
// files that take their names only when committed.
class V8DrawingFiles
{
public:
    V8DrawingFiles();
    ~V8DrawingFiles();
    V8DrawingFiles(const V8DrawingFiles&) = delete;
    V8DrawingFiles& operator=(const V8DrawingFiles&) = delete;

    // target: a base path without extension (the files get ".DES", ".TXT"...), or the path of the
    // drawing file itself with its extension "DES" in any case. Companions already on disk keep
    // their spelling. Text records 3 to 10, the catalogue table, hold catalogueMark. false when a
    // file cannot be created.
    bool Create(const std::string& target, const std::string& catalogueMark = "$$$$$$$$$$");
    // The same files held in memory, for a drawing read back at once: no path, and Commit leaves
    // them in MemoryBytes.
    bool CreateInMemory(const std::string& catalogueMark = "$$$$$$$$$$");
    // The drawing and its texts as written so far (nothing for files on disk).
    V8DrawingBytes MemoryBytes() const;
    CFile& Drawing();
    CFile& Texts();
    const std::string& DrawingPath() const { return m_drawingPath; }
    std::string CompanionPath(const std::string& extension) const;

    // Appends one record; appends one text record and answers its number. Throw as CFile does.
    void WriteRecord(const v8::Record& record);
    int32_t WriteText(const std::string& utf8);
    // Overwrites the two header records: count = entity records + 2, window (xmin, ymin, xmax,
    // ymax), profile table count.
    void WriteHeaders(const float window[4], int32_t profileCount);
    int32_t RecordCount() const { return m_records; } // entity records written
    int32_t TextCount() const { return m_texts; }     // number of the last text record

    // Makes both files take their names: false (both left as they were) when one cannot.
    bool Commit();
    void Abort();

private:
    bool Begin(const std::string& catalogueMark);

    // CDiskFile on disk, CMemFile in memory.
    std::unique_ptr<CFile> m_drawing;
    std::unique_ptr<CFile> m_textFile;
    bool m_inMemory = false;
    std::string m_drawingPath;
    std::string m_base;
    std::string m_extensionCase; // "DES" or "des": the case companions take
    int32_t m_records = 0;
    int32_t m_texts = 0;
};

// Saves the current database as a V8 drawing: target as V8DrawingFiles::Create takes it. With an
// engine its window is written and becomes its home window; without one FileExtents is written.
// 1 when every file was written whole and stands under its name; 0 (the files on disk left as
// they were, a message shown) when the database is empty, a file cannot be written, or the
// drawing needs numbers above 32767.
int32_t FicV8WriteDrawing(CEG* engine, const std::string& target);
int32_t FicV8WriteCurrent(const std::string& target);
// Writes the drawing and text companion of files as the V8 drawing target (as V8DrawingFiles::
// Create takes it), each file whole or not at all. false when one cannot be written.
bool FicV8WriteBytes(const V8DrawingBytes& files, const std::string& target);

// Installs the V8 reader and writer as the dispatchers' V8 routes.
void InstallV8DrawingRoutes();
