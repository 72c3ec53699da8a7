/*
 * Converts the fixed-size records of V8 drawings to and from bytes, and manages the pair of files,
 * drawing and text companion, that hold them. Each field has a fixed offset and is stored low byte
 * first. A companion's path is looked up by exact name, then ignoring case, and otherwise made up.
 * Writing starts with Create or CreateInMemory, which reserve two header records; WriteRecord and
 * WriteText append and count, WriteHeaders stores the counts, and Commit or MemoryBytes delivers
 * the result. m_inMemory tells which file class both pointers hold, so the casts depend on it.
 */
#include <Files/V8Drawing.h>

#include "ExtensionMatch.h"

#include <Files/GestFic.h>
#include <Files/ImportUtilities.h>
#include <Framework/CDiskFile.h>
#include <Framework/CMemFile.h>
#include <TextCodec/Cp1252Codec.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <tuple>
#include <utility>

namespace v8
{
namespace
{
void PutI16(uint8_t* out, int16_t v)
{
    const auto u = static_cast<uint16_t>(v);
    out[0] = static_cast<uint8_t>(u & 0xFF);
    out[1] = static_cast<uint8_t>(u >> 8);
}

// Going through uint16_t brings the sign back: the bytes FE FF make 65534, which becomes -2.
int16_t GetI16(const uint8_t* in) { return static_cast<int16_t>(static_cast<uint16_t>(in[0] | (in[1] << 8))); }

// Stores the bits of the float, not a rounded value: 1.0f is 0x3F800000 and gives the bytes 00 00
// 80 3F on any host byte order.
void PutF32(uint8_t* out, float v)
{
    uint32_t u = 0;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(u >> (8 * i));
}

float GetF32(const uint8_t* in)
{
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    const uint32_t u = static_cast<uint32_t>(in[0]) | (static_cast<uint32_t>(in[1]) << 8) |
                       (static_cast<uint32_t>(in[2]) << 16) | (static_cast<uint32_t>(in[3]) << 24);
    float v = 0.0f;
    std::memcpy(&v, &u, 4);
    return v;
}
} // namespace

void EncodeRecord(const Record& record, uint8_t out[kRecordSize])
{
    PutI16(out, record.kind);
    // The values start at byte 2 without padding and the attribute sits at byte 30, so there is
    // room for seven; DecodeRecord must use the same offsets.
    for (std::size_t i = 0; i < record.value.size(); ++i)
        PutF32(out + 2 + 4 * i, record.value[i]);
    PutI16(out + 30, record.attribute);
    PutI16(out + 32, record.layer);
    PutI16(out + 34, record.text);
}

Record DecodeRecord(const uint8_t in[kRecordSize])
{
    Record record;
    record.kind = GetI16(in);
    for (std::size_t i = 0; i < record.value.size(); ++i)
        record.value[i] = GetF32(in + 2 + 4 * i);
    record.attribute = GetI16(in + 30);
    record.layer = GetI16(in + 32);
    record.text = GetI16(in + 34);
    return record;
}

void EncodeBridgeRecord(const BridgeRecord& record, uint8_t out[kBridgeRecordSize])
{
    PutF32(out, record.x);
    PutF32(out + 4, record.y);
    PutF32(out + 8, record.angle);
    PutF32(out + 12, record.halfLength);
    PutI16(out + 16, record.carrier);
}

BridgeRecord DecodeBridgeRecord(const uint8_t in[kBridgeRecordSize])
{
    // The fields are filled by position, so their order in BridgeRecord has to match the byte
    // order written by EncodeBridgeRecord.
    return {GetF32(in), GetF32(in + 4), GetF32(in + 8), GetF32(in + 12), GetI16(in + 16)};
}

std::array<uint8_t, kTextRecordSize> EncodeTextRecord(const std::string& utf8)
{
    std::array<uint8_t, kTextRecordSize> out{};
    std::string bytes = TextCodec::Cp1252Codec::FromUtf8(utf8);
    // The cut comes after the conversion, so the limit counts one-byte characters and cannot split
    // one: "Été" is five bytes in UTF-8 but three here. The bytes after the text stay zero.
    if (bytes.size() > kTextLimit)
        bytes.resize(kTextLimit);
    out[0] = static_cast<uint8_t>(bytes.size());
    std::memcpy(out.data() + 1, bytes.data(), bytes.size());
    return out;
}

std::string DecodeTextRecord(const uint8_t in[kTextRecordSize])
{
    // A length byte above the limit is clamped to keep the read inside the record. A zero byte
    // also ends the text: length 5 over 'A', 'B', 0 gives "AB".
    const std::size_t length = std::min<std::size_t>(in[0], kTextLimit);
    const auto* start = reinterpret_cast<const char*>(in + 1);
    const std::size_t shown = std::find(start, start + length, '\0') - start;
    return TextCodec::Cp1252Codec::ToUtf8(std::string(start, shown));
}

// Gives a layer number as a word with one bit set: layer 1 is 1, layer 3 is 4, layer 14 is 8192.
// Numbers above 14 wrap, so 15 shares the word of layer 1.
int16_t LayerWord(int32_t layer)
{
    if (layer < 1)
        return 1;
    while (layer > 14)
        layer %= 14;
    // A multiple of 14 above 14, such as 28, leaves 0 here, and the shift below would then be by
    // -1.
    if (layer == 0)
        return 1;
    return static_cast<int16_t>(1 << (layer - 1));
}

int32_t LayerOfWord(int16_t word)
{
    // The unsigned step keeps a negative word from filling the upper 16 bits: -32768 becomes
    // 0x8000.
    int32_t mask = static_cast<uint16_t>(word);
    LowestSetBitNumber(mask);
    return mask;
}

int32_t TruncateValue(float value)
{
    // Converting NaN or an out-of-range float to an integer is undefined, so these give 0, as do
    // the two limits themselves. Other values lose their decimals: -3.9 becomes -3.
    if (!std::isfinite(value) || value >= 2147483520.0f || value <= -2147483520.0f)
        return 0;
    return static_cast<int32_t>(value);
}
} // namespace v8

namespace
{
// The names in one folder, listed at the first lookup that needs them: the companions of one
// drawing cost one scan of its folder, not one each.
class FolderNames
{
public:
    // The name in folder that equals name ignoring case, the first the folder lists; empty when
    // there is none.
    std::string Find(const std::filesystem::path& folder, const std::string& name)
    {
        if (!m_listed || folder != m_folder)
            List(folder);
        for (const std::string& other : m_names)
            if (strings::EqualsNoCase(other, name))
                return other;
        return {};
    }

private:
    void List(const std::filesystem::path& folder)
    {
        m_folder = folder;
        // The flag is needed besides the folder: a drawing named without a folder has an empty
        // path, which equals the initial m_folder. A listing is not refreshed, so files created
        // later are not found through the same object.
        m_listed = true;
        m_names.clear();
        std::error_code ec;
        // An empty path stands for the current directory. The error code overloads end the loop on
        // an unreadable folder instead of throwing, and the names read so far are kept.
        for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
             it.increment(ec))
            m_names.push_back(it->path().filename().string());
    }

    std::filesystem::path m_folder;
    bool m_listed = false;
    std::vector<std::string> m_names;
};

// Returns a path even when no companion exists, so it serves for creating files as well as finding
// them.
std::string CompanionPath(const std::string& drawingPath, const std::string& extension, FolderNames& names)
{
    std::string base;
    std::string own;
    if (!SplitFileExtensionStr(drawingPath, base, own))
        base = drawingPath;
    const std::filesystem::path wanted(base + "." + extension);
    std::error_code ec;
    if (std::filesystem::exists(wanted, ec))
        return wanted.string();
    // Drawings come from systems that ignore the case of names: "box.des" may have "BOX.TXT".
    const std::filesystem::path folder = wanted.parent_path();
    const std::string other = names.Find(folder, wanted.filename().string());
    if (!other.empty())
        return (folder / other).string();
    // For a new file the extension follows the drawing's: "box.des" gets "box.txt", "BOX.DES" gets
    // "BOX.TXT". Characters that are not letters do not count against lower case.
    const bool lower = !own.empty() && std::all_of(own.begin(), own.end(),
                                                   [](unsigned char c) { return !std::isalpha(c) || std::islower(c); });
    std::string ext = extension;
    if (lower)
        ext = strings::LowerAscii(ext);
    return base + "." + ext;
}

bool IsDesPath(const std::string& target)
{
    // The dot is checked apart from the letters, so "boxdes" does not pass, nor does a bare
    // ".DES".
    return target.size() > 4 && target[target.size() - 4] == '.' && strings::EndsWithNoCase(target, "DES");
}

// The drawing file and text companion that target (as V8DrawingFiles::Create takes it) names.
std::pair<std::string, std::string> DrawingAndTextPaths(const std::string& target)
{
    // Both lookups share one listing. The appended ".DES" protects a dot in the target: "plan.v2"
    // becomes "plan.v2.DES" and does not lose its ".v2".
    FolderNames names;
    // A drawing already on disk keeps its spelling ("box.des" is not written as "box.DES").
    const std::string drawing = IsDesPath(target) ? target : CompanionPath(target + ".DES", "DES", names);
    return {drawing, CompanionPath(drawing, "TXT", names)};
}
} // namespace

std::string V8CompanionPath(const std::string& drawingPath, const std::string& extension)
{
    FolderNames names;
    return CompanionPath(drawingPath, extension, names);
}

// The paths come back in the order of the extensions, one for each, whether or not the file
// exists.
std::vector<std::string> V8CompanionPaths(const std::string& drawingPath, std::initializer_list<const char*> extensions)
{
    FolderNames names;
    std::vector<std::string> paths;
    for (const char* extension : extensions)
        paths.push_back(CompanionPath(drawingPath, extension, names));
    return paths;
}

bool FicV8WriteBytes(const V8DrawingBytes& files, const std::string& target)
{
    const auto [drawingPath, textPath] = DrawingAndTextPaths(target);
    CDiskFile drawing;
    CDiskFile texts;
    if (!drawing.Open(drawingPath, CDiskFile::modeWrite) || !texts.Open(textPath, CDiskFile::modeWrite))
        return false;
    try
    {
        drawing.Write(files.drawing.data(), static_cast<uint32_t>(files.drawing.size()));
        texts.Write(files.texts.data(), static_cast<uint32_t>(files.texts.size()));
        // The text companion first, as V8DrawingFiles::Commit does.
        texts.Commit();
        drawing.Commit();
    }
    catch (const std::exception&)
    {
        return false;
    }
    return true;
}

V8DrawingFiles::V8DrawingFiles() = default;
// Runs after a successful Commit too, so aborting a committed CDiskFile has to leave its file in
// place.
V8DrawingFiles::~V8DrawingFiles() { Abort(); }

std::string V8DrawingFiles::CompanionPath(const std::string& extension) const
{
    return V8CompanionPath(m_drawingPath, extension);
}

bool V8DrawingFiles::Create(const std::string& target, const std::string& catalogueMark)
{
    // Must come before m_inMemory changes: Abort uses the old flag to choose the class it casts
    // the old files to.
    Abort();
    m_inMemory = false;
    std::string textPath;
    std::tie(m_drawingPath, textPath) = DrawingAndTextPaths(target);
    auto drawing = std::make_unique<CDiskFile>();
    auto texts = std::make_unique<CDiskFile>();
    const bool opened =
        drawing->Open(m_drawingPath, CDiskFile::modeWrite) && texts->Open(textPath, CDiskFile::modeWrite);
    // The members take the files over even after a failed open, so that Abort reaches both.
    m_drawing = std::move(drawing);
    m_textFile = std::move(texts);
    if (!opened)
    {
        Abort();
        return false;
    }
    return Begin(catalogueMark);
}

bool V8DrawingFiles::CreateInMemory(const std::string& catalogueMark)
{
    Abort();
    m_inMemory = true;
    m_drawingPath.clear();
    m_drawing = std::make_unique<CMemFile>();
    m_textFile = std::make_unique<CMemFile>();
    return Begin(catalogueMark);
}

bool V8DrawingFiles::Begin(const std::string& catalogueMark)
{
    m_records = 0;
    m_texts = 0;
    const float window[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    try
    {
        // Reserves the space of the two headers, so that records are appended behind them. The
        // caller writes the real window and counts with a later WriteHeaders.
        WriteHeaders(window, 1);
        WriteText("JovGEOM V8 drawing");
        WriteText("$$$$$$$$$$");
        for (int32_t i = 0; i < v8::kCatalogueCount; ++i)
            WriteText(catalogueMark);
    }
    catch (const std::exception&)
    {
        Abort();
        return false;
    }
    return true;
}

// Copies the bytes and leaves the writer as it was. The result stays empty for a drawing on disk
// or after an in-memory Abort.
V8DrawingBytes V8DrawingFiles::MemoryBytes() const
{
    V8DrawingBytes files;
    if (!m_inMemory || !m_drawing || !m_textFile)
        return files;
    const std::vector<uint8_t>& drawing = static_cast<const CMemFile&>(*m_drawing).GetBytes();
    const std::vector<uint8_t>& texts = static_cast<const CMemFile&>(*m_textFile).GetBytes();
    files.drawing.assign(drawing.begin(), drawing.end());
    files.texts.assign(texts.begin(), texts.end());
    files.hasTexts = true;
    return files;
}

// Needs a preceding Create or CreateInMemory: the pointer is null before that, and again after an
// in-memory Abort.
CFile& V8DrawingFiles::Drawing() { return *m_drawing; }
CFile& V8DrawingFiles::Texts() { return *m_textFile; }

void V8DrawingFiles::WriteRecord(const v8::Record& record)
{
    uint8_t bytes[v8::kRecordSize];
    v8::EncodeRecord(record, bytes);
    m_drawing->Write(bytes, sizeof bytes);
    ++m_records;
}

int32_t V8DrawingFiles::WriteText(const std::string& utf8)
{
    const auto bytes = v8::EncodeTextRecord(utf8);
    m_textFile->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // Texts are numbered from 1 in writing order. The count grows only after the write, so a write
    // that throws uses up no number.
    return ++m_texts;
}

void V8DrawingFiles::WriteHeaders(const float window[4], int32_t profileCount)
{
    v8::Record first;
    first.kind = 1001;
    std::copy(window, window + 4, first.value.begin());
    first.value[4] = static_cast<float>(profileCount);
    // m_records leaves out the two headers, hence the 2: five records give 7. The cap is applied
    // before the value is narrowed to 16 bits.
    first.attribute = static_cast<int16_t>(std::min(m_records + 2, v8::kLargestNumber));
    first.layer = static_cast<int16_t>(std::min(std::max(m_texts, 10), v8::kLargestNumber));
    first.text = 1;
    v8::Record second;
    std::copy(window, window + 4, second.value.begin());
    second.value[4] = 10.0f;
    second.value[5] = 10.0f;
    uint8_t bytes[2 * v8::kRecordSize];
    v8::EncodeRecord(first, bytes);
    v8::EncodeRecord(second, bytes + v8::kRecordSize);
    const uint64_t end = m_drawing->GetLength();
    m_drawing->Seek(0, CFile::begin);
    m_drawing->Write(bytes, sizeof bytes);
    // Goes back to the end so that the next record is appended and does not overwrite the first
    // ones. In a new file the length was 0, and the position becomes the end of the headers.
    m_drawing->Seek(static_cast<int64_t>(std::max<uint64_t>(end, sizeof bytes)), CFile::begin);
}

bool V8DrawingFiles::Commit()
{
    if (!m_drawing || !m_textFile)
        return false;
    // Nothing needs saving in memory; the files stay open for MemoryBytes.
    if (m_inMemory)
        return true;
    try
    {
        // The text companion first: a drawing file never names texts that are not on disk.
        static_cast<CDiskFile&>(*m_textFile).Commit();
        static_cast<CDiskFile&>(*m_drawing).Commit();
    }
    catch (const std::exception&)
    {
        Abort();
        return false;
    }
    return true;
}

void V8DrawingFiles::Abort()
{
    // Memory files are simply dropped. Disk files are aborted but their objects are kept until the
    // next Create or CreateInMemory replaces them.
    if (m_inMemory)
    {
        m_drawing.reset();
        m_textFile.reset();
        return;
    }
    if (m_drawing)
        static_cast<CDiskFile&>(*m_drawing).Abort();
    if (m_textFile)
        static_cast<CDiskFile&>(*m_textFile).Abort();
}
