/*
 * Turns imported shapes into numbered drawing records, with an optional companion file of bridges
 * tied to those records. The ImpBufWrite functions work out the geometry, widen a shared box and
 * append through the buffer, which applies the import scale and guards the writing of records,
 * texts and bridges. Box, counters and scale live in one process-wide state, not in the buffer, so
 * the order is Reset, Start, the writes, then Finish. An exception or a number past its limit
 * marks the buffer as failed; later writes are refused and Finish discards the result. Otherwise
 * Finish scales the box into the header window and commits the bridges, then the drawing.
 */
#include <Files/ImportBuffer.h>

#include <Framework/CDiskFile.h>
#include <Geometry/MathFunctions.h>
#include <Services/Pathes.h>
#include <Services/TraceLog.h>

#include <cmath>

namespace
{
constexpr float kDegToRad = 0.017453292f;
} // namespace

// The box starts inverted so that the first Widen sets all four sides. Call this before Start: it
// zeroes the counters to which Begin gives their starting numbers, while Begin leaves box and
// scale as they are.
void ImportBufferStateData::Reset(float defaultScale)
{
    minX = minY = 9e9f;
    maxX = maxY = -9e9f;
    records = texts = bridges = 0;
    scale = defaultScale;
}

void ImportBufferStateData::Widen(float x, float y)
{
    // The old bound comes first on purpose: a NaN coordinate compares false, so the bound stays.
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
}

ImportBufferStateData& ImportBufferState()
{
    // Every ImportBuffer shares this state; two buffers filled at once would mix their record
    // numbers, text numbers and boxes.
    static ImportBufferStateData state;
    return state;
}

int32_t& ImportGroupLevel()
{
    // Start, Finish and Abort do not touch this level, so it carries over from one import to the
    // next unless a caller sets it.
    static int32_t level = 0;
    return level;
}

ImportBuffer::ImportBuffer() = default;
ImportBuffer::~ImportBuffer() { Abort(); }

// Runs one write step and turns a std::exception into a logged, lasting failure. Once m_failed is
// set, further steps are refused without running, so nothing is added after a partial write. Only
// a new start clears the flag.
template <class Step>
bool ImportBuffer::Guard(Step step)
{
    if (m_failed || !m_started)
        return false;
    try
    {
        step();
        return true;
    }
    catch (const std::exception& e)
    {
        TraceLog(std::string("Erreur ecriture tampon d'import : ") + e.what());
        m_failed = true;
        return false;
    }
}

void ImportBuffer::Fail(const std::string& why)
{
    // Only the first reason is logged; later ones would merely follow from it.
    if (!m_failed)
        TraceLog("Tampon d'import abandonne : " + why);
    m_failed = true;
}

bool ImportBuffer::Start(bool withBridges, const std::string& base)
{
    Abort();
    m_failed = false;
    const std::string folder = Pathes::GetTempDirectory();
    const std::string target = base.empty() ? folder + "$buffer" : base;
    // Without a base name the buffer needs the temporary directory; an empty folder is refused
    // rather than letting "$buffer" land in the current directory.
    if ((base.empty() && folder.empty()) || !m_files.Create(target))
    {
        TraceLog("Impossible ouvrir fichier " + target);
        return false;
    }
    // Must come before the first WriteBridge, because Guard refuses any step while m_started is
    // false.
    Begin();
    if (withBridges)
    {
        const std::string path = m_files.CompanionPath("PON");
        m_bridges = std::make_unique<CDiskFile>();
        // Bridges the buffer could not keep would be lost without a word: no buffer instead.
        if (!m_bridges->Open(path, CDiskFile::modeWrite))
        {
            TraceLog("Impossible ouvrir fichier " + path);
            Abort();
            return false;
        }
        // Holds the place of the first bridge record, since the number of bridges is known only in
        // Finish, which overwrites it.
        v8::BridgeRecord count{0.0f, 0.0f, 0.0f, 5.0f, 0};
        if (!WriteBridge(count))
        {
            Abort();
            return false;
        }
    }
    return true;
}

bool ImportBuffer::StartInMemory()
{
    // Abort also drops any bridge file of an earlier start, so a buffer in memory has no bridges
    // and the bridged shapes keep only their carrier.
    Abort();
    m_failed = false;
    if (!m_files.CreateInMemory())
        return false;
    Begin();
    return true;
}

void ImportBuffer::Begin()
{
    m_started = true;
    // Numbering continues from these values: the first entity appended becomes record 3 and the
    // first text becomes number 11.
    ImportBufferState().records = 2;
    ImportBufferState().texts = 10;
    ImportBufferState().bridges = 0;
}

bool ImportBuffer::Finish()
{
    if (!m_started || m_failed)
    {
        Abort();
        return false;
    }
    // The box was gathered in unscaled units, while WriteRecord scales as it writes. The scale
    // must therefore stay the same from the first record to this point.
    const ImportBufferStateData& state = ImportBufferState();
    const float window[4] = {state.minX * state.scale, state.minY * state.scale, state.maxX * state.scale,
                             state.maxY * state.scale};
    const bool written = Guard([&] {
        m_files.WriteHeaders(window, 1);
        if (m_bridges)
        {
            const auto count = static_cast<int16_t>(std::min(state.bridges, v8::kLargestNumber));
            // Encoded by hand because WriteBridge would apply the scale and write at the current
            // position. 5 times the scale equals what WriteBridge made of the placeholder, so only
            // the count changes.
            v8::BridgeRecord record{0.0f, 0.0f, 0.0f, 5.0f * state.scale, count};
            uint8_t bytes[v8::kBridgeRecordSize];
            v8::EncodeBridgeRecord(record, bytes);
            const uint64_t end = m_bridges->GetLength();
            m_bridges->Seek(0, CFile::begin);
            m_bridges->Write(bytes, sizeof bytes);
            m_bridges->Seek(static_cast<int64_t>(end), CFile::begin);
            // The bridges before the drawing that names their carriers.
            m_bridges->Commit();
        }
    });
    // If committing the bridges threw, Guard returned false and the drawing is not committed.
    if (!written || !m_files.Commit())
    {
        Abort();
        return false;
    }
    m_started = false;
    m_bridges.reset();
    return true;
}

// Safe to repeat in any state: Start, a failed Finish and the destructor all come through here. It
// leaves m_failed alone, but clearing m_started is enough to make Guard refuse writes.
void ImportBuffer::Abort()
{
    m_files.Abort();
    if (m_bridges)
        m_bridges->Abort();
    m_bridges.reset();
    m_started = false;
}

// Scales the caller's record in place, so a record must not be passed twice. Only values 0, 1 and
// 3 (position and main length) are scaled; angles, sweeps and ratios must sit in the other slots.
bool ImportBuffer::WriteRecord(v8::Record& record)
{
    const float scale = ImportBufferState().scale;
    record.value[0] *= scale;
    record.value[1] *= scale;
    record.value[3] *= scale;
    return Guard([&] { m_files.WriteRecord(record); });
}

// Scales the bridge in place too; its angle and carrier number stay as given.
bool ImportBuffer::WriteBridge(v8::BridgeRecord& bridge)
{
    if (!m_bridges)
        return false;
    const float scale = ImportBufferState().scale;
    bridge.x *= scale;
    bridge.y *= scale;
    bridge.halfLength *= scale;
    return Guard([&] {
        uint8_t bytes[v8::kBridgeRecordSize];
        v8::EncodeBridgeRecord(bridge, bytes);
        m_bridges->Write(bytes, sizeof bytes);
    });
}

// Returns the number the file gave the text, or 0 when the write was refused or failed.
int32_t ImportBuffer::WriteText(const std::string& utf8)
{
    int32_t number = 0;
    return Guard([&] { number = m_files.WriteText(utf8); }) ? number : 0;
}

namespace
{
// The text number is capped, but attr and w2 are simply narrowed, so callers must pass values that
// fit 16 bits.
v8::Record MakeRecord(int16_t kind, std::array<float, 7> values, int32_t attr, int32_t w2, int32_t text = 0)
{
    v8::Record r;
    r.kind = kind;
    r.value = values;
    r.attribute = static_cast<int16_t>(attr);
    r.layer = static_cast<int16_t>(w2);
    r.text = static_cast<int16_t>(std::min(text, v8::kLargestNumber));
    return r;
}

// Appends and counts one entity record.
bool Append(ImportBuffer& buffer, v8::Record record)
{
    if (!buffer.WriteRecord(record))
        return false;
    // Counted only after a successful write, so the counter is always the number of the last
    // record; AppendBridge relies on this to name its carrier.
    ++ImportBufferState().records;
    return true;
}

// The number the next text record will have; 0 (the buffer failed) past what word 3 holds.
int32_t NextText(ImportBuffer& buffer)
{
    // A forecast, for records written ahead of their text. With 32766 texts counted the next is
    // 32767 and still fits; after that the buffer fails.
    const int32_t number = ImportBufferState().texts + 1;
    if (number <= v8::kLargestNumber)
        return number;
    buffer.Fail("plus de 32767 textes");
    return 0;
}

int32_t AppendText(ImportBuffer& buffer, const std::string& text)
{
    const int32_t number = buffer.WriteText(text);
    // Takes the number from the file itself, which keeps the next forecast in step with it.
    if (number > 0)
        ImportBufferState().texts = number;
    return number;
}

// The bridge at (x, y) on the record just counted.
bool AppendBridge(ImportBuffer& buffer, float x, float y, float angle, float width)
{
    // The two limits differ because the carrier is already counted, so record 32767 is usable,
    // whereas this bridge is not yet counted, so 32767 existing bridges leave no room.
    ImportBufferStateData& state = ImportBufferState();
    // The carrier's number and the count are 16-bit words: more cannot be stored.
    if (state.records > v8::kLargestNumber || state.bridges >= v8::kLargestNumber)
    {
        buffer.Fail("ponts au-dela de 32767");
        return false;
    }
    v8::BridgeRecord bridge{x, y, angle, width / 2.0f, static_cast<int16_t>(state.records)};
    if (!buffer.WriteBridge(bridge))
        return false;
    ++state.bridges;
    return true;
}

// Angles are in degrees. ArcThrough reverses negative directions, so sweep ends up above 0 and at
// most 360.
struct ArcFrame
{
    float radius;
    float start;
    float sweep;
};

ArcFrame ArcThrough(int32_t direction, float x1, float y1, float x2, float y2, float cx, float cy, float threshold)
{
    float a1 = 0.0f;
    float a2 = 0.0f;
    float r1 = 0.0f;
    float radius = 0.0f;
    GetSegmentAngleLength(cx, cy, x1, y1, &a1, &r1);
    GetSegmentAngleLength(cx, cy, x2, y2, &a2, &radius);
    // The radius comes from the second point; r1 is not used. A negative direction swaps the ends:
    // angles 90 then 0 become start 0, sweep 90.
    ArcFrame arc{radius, direction >= 0 ? a1 : a2, direction >= 0 ? a2 - a1 : a1 - a2};
    // Crossing zero degrees: from 350 to 10 the difference is -340, which becomes 20.
    if (arc.sweep <= 0.0f)
        arc.sweep += 360.0f;
    // Ends that nearly coincide mean a full circle. A sweep of 0.05 stays an arc with the plain
    // arc's threshold of 0.005 but becomes 360 with the bridged arc's 0.1.
    if (arc.sweep < threshold || arc.sweep > 359.5f)
        arc.sweep = 360.0f;
    return arc;
}

bool WriteArcFrame(ImportBuffer& buffer, const ArcFrame& arc, float x1, float y1, float x2, float y2, float cx,
                   float cy, int32_t attr, int32_t w2)
{
    ImportBufferStateData& state = ImportBufferState();
    state.Widen(x1, y1);
    state.Widen(x2, y2);
    return Append(buffer, MakeRecord(5, {cx, cy, arc.start, arc.radius, arc.sweep, 0, 0}, attr, w2));
}
} // namespace

bool ImpBufWritePoint(ImportBuffer& buffer, float x, float y, int32_t attr, int32_t w2)
{
    ImportBufferState().Widen(x, y);
    return Append(buffer, MakeRecord(2, {x, y, 0, 0, 0, 0, 0}, attr, w2));
}

bool ImpBufWriteSegment(ImportBuffer& buffer, float x1, float y1, float x2, float y2, int32_t attr, int32_t w2)
{
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
    ImportBufferState().Widen(x1, y1);
    ImportBufferState().Widen(x2, y2);
    // Stored as midpoint and half length: from (0, 0) to (10, 0) gives centre (5, 0) and 5.
    return Append(buffer, MakeRecord(1, {(x1 + x2) / 2.0f, (y1 + y2) / 2.0f, angle, length / 2.0f, 0, 0, 0}, attr, w2));
}

bool ImpBufWriteBridgedSegment(ImportBuffer& buffer, float x1, float y1, float x2, float y2, int32_t attr, int32_t w2,
                               int32_t n, float width)
{
    // The segment goes first because each bridge names the last counted record as its carrier.
    if (!ImpBufWriteSegment(buffer, x1, y1, x2, y2, attr, w2))
        return false;
    if (n <= 0 || !buffer.HasBridges())
        return true;
    const float angle = DirectionAngle(x1, y1, x2, y2);
    // (k - 0.5) / n of the way from P1, whatever the width: on the segment's own line.
    const float dx = (x2 - x1) / static_cast<float>(n);
    const float dy = (y2 - y1) / static_cast<float>(n);
    for (int32_t k = 1; k <= n; ++k)
    {
        const float at = static_cast<float>(k) - 0.5f;
        if (!AppendBridge(buffer, x1 + at * dx, y1 + at * dy, angle, width))
            return false;
    }
    return true;
}

bool ImpBufWriteArc(ImportBuffer& buffer, int32_t direction, float x1, float y1, float x2, float y2, float cx, float cy,
                    int32_t attr, int32_t w2)
{
    const ArcFrame arc = ArcThrough(direction, x1, y1, x2, y2, cx, cy, 0.005f);
    return WriteArcFrame(buffer, arc, x1, y1, x2, y2, cx, cy, attr, w2);
}

bool ImpBufWriteBridgedArc(ImportBuffer& buffer, int32_t direction, float x1, float y1, float x2, float y2, float cx,
                           float cy, int32_t attr, int32_t w2, int32_t n, float width)
{
    const ArcFrame arc = ArcThrough(direction, x1, y1, x2, y2, cx, cy, 0.1f);
    if (!WriteArcFrame(buffer, arc, x1, y1, x2, y2, cx, cy, attr, w2))
        return false;
    if (n <= 0 || !buffer.HasBridges())
        return true;
    for (int32_t k = 1; k <= n; ++k)
    {
        // Centres the bridges in n equal parts of the sweep: start 0, sweep 90 and n = 2 give 22.5
        // and 67.5 degrees.
        const float t = arc.start + arc.sweep / (2.0f * static_cast<float>(n)) +
                        static_cast<float>(k - 1) * arc.sweep / static_cast<float>(n);
        // The bridge lies along the tangent, a quarter turn from the radius.
        float angle = t + 90.0f;
        if (angle <= 0.0f)
            angle += 360.0f;
        if (!AppendBridge(buffer, cx + arc.radius * std::cos(t * kDegToRad), cy + arc.radius * std::sin(t * kDegToRad),
                          angle, width))
            return false;
    }
    return true;
}

// Moves px, py to the end of the arc so that the next call can continue from there; with centre
// (0, 0), start 0, radius 10 and sweep 90 the point becomes about (0, 10). This happens even when
// the write fails.
bool ImpBufWriteArcFromPoint(ImportBuffer& buffer, float cx, float cy, float& px, float& py, float sweep, int32_t attr,
                             int32_t w2)
{
    float start = 0.0f;
    float radius = 0.0f;
    GetSegmentAngleLength(cx, cy, px, py, &start, &radius);
    ImportBufferState().Widen(cx, cy);
    ImportBufferState().Widen(px, py);
    const bool written = Append(buffer, MakeRecord(5, {cx, cy, start, radius, sweep, 0, 0}, attr, w2));
    const float end = (start + sweep) * kDegToRad;
    px = cx + radius * std::cos(end);
    py = cy + radius * std::sin(end);
    return written;
}

bool ImpBufWriteArcAngles(ImportBuffer& buffer, float cx, float cy, float radius, float startAngle, float endAngle,
                          int32_t attr, int32_t w2)
{
    // From 350 to 10 gives 20. Equal angles keep a sweep of 0 here, whereas ArcThrough makes them
    // a full circle.
    float sweep = endAngle - startAngle;
    if (sweep < 0.0f)
        sweep += 360.0f;
    ImportBufferState().Widen(cx, cy);
    return Append(buffer, MakeRecord(5, {cx, cy, startAngle, radius, sweep, 0, 0}, attr, w2));
}

bool ImpBufWriteCircle(ImportBuffer& buffer, float cx, float cy, float radius, int32_t attr, int32_t w2)
{
    ImportBufferState().Widen(cx, cy);
    return Append(buffer, MakeRecord(5, {cx, cy, 0, radius, 360, 0, 0}, attr, w2));
}

// The vector (ax, ay) is relative to the centre and gives the axis angle and length. p0 and p1 are
// degrees measured from that axis; at axis angle 300 and p0 = 90 the stored start is 390 - 360 =
// 30.
bool ImpBufWriteEllipse(ImportBuffer& buffer, float cx, float cy, float ax, float ay, float ratio, float p0, float p1,
                        int32_t attr, int32_t w2)
{
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(0.0f, 0.0f, ax, ay, &angle, &length);
    float start = angle + p0;
    if (start > 360.0f)
        start -= 360.0f;
    ImportBufferState().Widen(cx, cy);
    return Append(buffer, MakeRecord(8, {cx, cy, angle, length, p1 - p0, start, ratio}, attr, w2));
}

bool ImpBufWriteText(ImportBuffer& buffer, float x, float y, float height, float angle, int32_t option, int32_t attr,
                     int32_t w2, const std::string& text)
{
    ImportBufferState().Widen(x, y);
    const int32_t number = NextText(buffer);
    // The record carries the forecast number and its text follows at once; any text appended
    // between the two would take that number.
    return number &&
           Append(buffer, MakeRecord(34, {x, y, angle, height, 0, 0, static_cast<float>(option)}, attr, w2, number)) &&
           AppendText(buffer, text) > 0;
}

bool ImpBufWritePose(ImportBuffer& buffer, float x, float y, float angle, float u, float v, int32_t group, int32_t w2)
{
    // A pose does not widen the box. The group sits above the low five bits of the attribute:
    // group 3 gives 97, and 1023 is the largest that fits 16 bits.
    return Append(buffer, MakeRecord(16, {x, y, angle, 1.0f, 0, u, v}, group * 32 + 1, w2));
}

bool ImpBufWriteSubDrawing(ImportBuffer& buffer, float x, float y, float angle, float scale, int32_t w2,
                           const std::string& name)
{
    ImportBufferState().Widen(x, y);
    const int32_t number = NextText(buffer);
    // Only the position and the 100 follow the import scale; the sub-drawing's own scale is in
    // slot 4 and stays as given.
    return number && Append(buffer, MakeRecord(1001, {x, y, angle, 100.0f, scale, 0, 15.0f}, 1, w2, number)) &&
           AppendText(buffer, name) > 0;
}

bool ImpBufWriteDistanceDimension(ImportBuffer& buffer, float x, float y, float b, float a, float c, int32_t attr,
                                  int32_t w2, const std::string& text)
{
    int32_t number = 0;
    // Here the text is written before its record, so the record uses the real number and NextText
    // serves only as the limit check. An empty text leaves number 0 and writes none.
    if (!text.empty() && (!NextText(buffer) || (number = AppendText(buffer, text)) == 0))
        return false;
    ImportBufferState().Widen(x, y);
    // The parameters arrive as b, a, c but are stored as a, b, c: b lands in slot 3 and is scaled,
    // while a and c are not.
    return Append(buffer, MakeRecord(25, {x, y, a, b, c, 0, 0}, attr, w2, number));
}
