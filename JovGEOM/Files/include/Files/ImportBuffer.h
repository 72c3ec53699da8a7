#pragma once

#include <Files/V8Drawing.h>

#include <cstdint>
#include <memory>
#include <string>

class CDiskFile;

// The import buffer: every text importer writes its foreign file as a V8 drawing "$buffer" (with
// ".TXT", and ".PON" for the formats that know bridges) in the work folder, then reads it back
// through GestFicRead. The writers below fill one V8 record each, widen the running extents and
// apply the importer's scale factor as they write.

// The one state of the buffer, shared by all importers; each importer resets it when it starts.
struct ImportBufferStateData
{
    float minX = 9e9f; // running extents, in the importer's units (before scaling)
    float minY = 9e9f;
    float maxX = -9e9f;
    float maxY = -9e9f;
    int32_t records = 0; // records of the buffer file, its two headers included
    int32_t texts = 0;   // records of the text companion, its ten headers included
    int32_t bridges = 0; // bridge records after the count record
    float scale = 1.0f;  // multiplies lengths and coordinates as they are written

    // Extents back to (9e9, 9e9, -9e9, -9e9), counts to 0; scale to defaultScale.
    void Reset(float defaultScale);
    void Widen(float x, float y);
};
ImportBufferStateData& ImportBufferState();

// The group the CF2, DDES and LCD readers give their entities (word 1 = line type + 32 × group).
int32_t& ImportGroupLevel();

// The open files of one import buffer. Every write is checked: the first that fails marks the
// buffer failed, later writes do nothing, and Finish answers false, leaving whatever buffer stood
// before in place.
class ImportBuffer
{
public:
    ImportBuffer();
    ~ImportBuffer();
    ImportBuffer(const ImportBuffer&) = delete;
    ImportBuffer& operator=(const ImportBuffer&) = delete;

    // Creates the buffer file and its text companion (and, withBridges, the bridge companion with
    // its count record) under the work folder's "$buffer"; sets the record count to 2, the text
    // count to 10 and the bridge count to 0. false (nothing created) when a file cannot be. A
    // base path (without extension) replaces the work folder's "$buffer".
    bool Start(bool withBridges, const std::string& base = std::string());
    // The same buffer (without bridges) held in memory: Finish leaves it in Bytes.
    bool StartInMemory();
    V8DrawingBytes Bytes() const { return m_files.MemoryBytes(); }
    // Overwrites the headers (extents scaled once, the counts), the bridge count record, and
    // makes the files take their names. false when any write of the buffer failed.
    bool Finish();
    // Discards every file written since Start.
    void Abort();

    // Marks the buffer failed, with why in the trace: for what the V8 format cannot hold.
    void Fail(const std::string& why);
    bool HasBridges() const { return m_bridges != nullptr; }
    bool Failed() const { return m_failed; }
    // The buffer file that GestFicRead is handed.
    const std::string& Path() const { return m_files.DrawingPath(); }

    // Appends the record with values 1, 2 and 4 scaled in place; counts nothing.
    bool WriteRecord(v8::Record& record);
    // Appends the bridge with x, y and the half width scaled in place; counts nothing.
    bool WriteBridge(v8::BridgeRecord& bridge);
    // Appends a text record; answers its 1-based number (the text count after it), 0 on failure.
    int32_t WriteText(const std::string& utf8);

private:
    template <class Step>
    bool Guard(Step step);
    void Begin();

    V8DrawingFiles m_files;
    std::unique_ptr<CDiskFile> m_bridges;
    bool m_started = false;
    bool m_failed = false;
};

// The entity writers. attr becomes word 1 and w2 word 2; angles are degrees. Each appends one
// record, adds 1 to the record count and widens the extents as the format asks; false when the
// write failed. Texts and bridges are numbered by 16-bit words: a buffer that would need more than
// 32767 text records, or bridges past 32767 records or more than 32767 of them, fails.
bool ImpBufWritePoint(ImportBuffer& buffer, float x, float y, int32_t attr, int32_t w2);
bool ImpBufWriteSegment(ImportBuffer& buffer, float x1, float y1, float x2, float y2, int32_t attr, int32_t w2);
// The segment, then n bridges of width at (k − 0.5) × L / n along it (none without a bridge
// companion).
bool ImpBufWriteBridgedSegment(ImportBuffer& buffer, float x1, float y1, float x2, float y2, int32_t attr, int32_t w2,
                               int32_t n, float width);
// The arc from P1 to P2 around (cx, cy), counter-clockwise for direction ≥ 0; a sweep below
// 0.005 degrees or above 359.5 is a full circle.
bool ImpBufWriteArc(ImportBuffer& buffer, int32_t direction, float x1, float y1, float x2, float y2, float cx, float cy,
                    int32_t attr, int32_t w2);
// As ImpBufWriteArc with a full-circle threshold of 0.1 degrees, then n bridges spread evenly.
bool ImpBufWriteBridgedArc(ImportBuffer& buffer, int32_t direction, float x1, float y1, float x2, float y2, float cx,
                           float cy, int32_t attr, int32_t w2, int32_t n, float width);
// The arc around (cx, cy) from P turning by sweep; P becomes the arc's end.
bool ImpBufWriteArcFromPoint(ImportBuffer& buffer, float cx, float cy, float& px, float& py, float sweep, int32_t attr,
                             int32_t w2);
// The arc from startAngle to endAngle (360 added to a negative sweep; equal angles sweep 0).
bool ImpBufWriteArcAngles(ImportBuffer& buffer, float cx, float cy, float radius, float startAngle, float endAngle,
                          int32_t attr, int32_t w2);
bool ImpBufWriteCircle(ImportBuffer& buffer, float cx, float cy, float radius, int32_t attr, int32_t w2);
// (ax, ay): the major axis relative to the centre.
bool ImpBufWriteEllipse(ImportBuffer& buffer, float cx, float cy, float ax, float ay, float ratio, float p0, float p1,
                        int32_t attr, int32_t w2);
// The text record after the entity record; a text longer than 80 bytes keeps its first 80.
bool ImpBufWriteText(ImportBuffer& buffer, float x, float y, float height, float angle, int32_t option, int32_t attr,
                     int32_t w2, const std::string& text);
// A pose leaves the extents alone.
bool ImpBufWritePose(ImportBuffer& buffer, float x, float y, float angle, float u, float v, int32_t group, int32_t w2);
bool ImpBufWriteSubDrawing(ImportBuffer& buffer, float x, float y, float angle, float scale, int32_t w2,
                           const std::string& name);
// The text record (none for an empty text, word 3 then 0) before the entity record.
bool ImpBufWriteDistanceDimension(ImportBuffer& buffer, float x, float y, float b, float a, float c, int32_t attr,
                                  int32_t w2, const std::string& text);
