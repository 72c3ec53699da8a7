#include <Files/DxfReader.h>

#include "DxfBlocks.h"
#include "DxfParse.h"
#include "TextImportCommon.h"

#include <Compound/CBddNurbs.h>
#include <Compound/CBddSousDessin.h>
#include <Database/OutsideReads.h>
#include <Des99Format/Des99Format.h>
#include <Database/CSuperBase.h>
#include <Files/CFicDes99.h>
#include <Files/GestFic.h>
#include <Files/ImportBuffer.h>
#include <Files/TextImporters.h>
#include <Files/V8Drawing.h>
#include <Framework/CDiskFile.h>
#include <Services/ProgramProfile.h>
#include <Geometry/MathFunctions.h>
#include <Database/CurrentBase.h>
#include <Compound/EntityWalk.h>
#include <Profile/CProfile.h>
#include <Services/Pathes.h>
#include <Services/MessageBox.h>
#include <Services/TraceLog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unordered_map>

namespace
{
// Makes a scratch database current for as long as it lives.
class ScratchBase
{
public:
    ScratchBase() : m_base(DocBase), m_attached(bBaseAttache)
    {
        DocBase = &m_scratch;
        bBaseAttache = 1;
    }
    ~ScratchBase()
    {
        DocBase = m_base;
        bBaseAttache = m_attached;
    }
    ScratchBase(const ScratchBase&) = delete;
    ScratchBase& operator=(const ScratchBase&) = delete;

private:
    CSuperBase m_scratch;
    CSuperBase* m_base;
    int32_t m_attached;
};

bool IsNativeDrawing(const std::string& bytes)
{
    return bytes.size() >= des99::kSignatureOffset + des99::kSignatureSize &&
           std::memcmp(bytes.data() + des99::kSignatureOffset, des99::kSignature, des99::kSignatureSize) == 0;
}

// The block drawings of one DXF import, its conversion and the read of its buffer: a block file
// the import saved natively is read at its first insertion and every further insertion copies
// that read, where the file reader would read the file again, and twice before it kept a copy.
// Only the reads the file reader would keep are kept: a whole read that consulted nothing beyond
// the file's bytes. A block that inserts itself reads its buffer drawing from memory, as its file
// holds it while it is read. Every other source, and a block file that is no native drawing, goes
// to the file reader. What is read or copied counts against the expansion budget as the file
// reader counts it.
class BlockDrawings
{
public:
    // The outermost one of nested imports stands in for the file reader until it ends.
    BlockDrawings() : m_outer(Current() != nullptr)
    {
        if (m_outer || !Kept())
            return;
        auto& reader = CBddSousDessin::GetSourceReaders().drawingFile;
        m_fileReader = reader;
        if (!m_fileReader)
            return;
        reader = &Read;
        Current() = this;
    }
    ~BlockDrawings()
    {
        if (m_outer || !m_fileReader)
            return;
        CBddSousDessin::GetSourceReaders().drawingFile = m_fileReader;
        Current() = nullptr;
    }
    BlockDrawings(const BlockDrawings&) = delete;
    BlockDrawings& operator=(const BlockDrawings&) = delete;

    static bool& Kept()
    {
        static bool kept = true;
        return kept;
    }
    static bool Active() { return Current() != nullptr; }

    // The import has just saved the block file at path.
    static void Saved(const std::string& path)
    {
        if (Current())
            Current()->m_blocks[path] = Block{};
    }

    // While one lives, the block file at path is the buffer drawing files, written there as it is.
    class Open
    {
    public:
        Open(const std::string& path, const V8DrawingBytes& files)
        {
            if (Current())
                Current()->m_open = {&path, &files};
        }
        ~Open()
        {
            if (Current())
                Current()->m_open = {};
        }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
    };

private:
    struct Block
    {
        bool read = false;                   // its first insertion came
        std::unique_ptr<CSuperBase> drawing; // what that read gave, when it may be copied
    };

    static BlockDrawings*& Current()
    {
        static BlockDrawings* current = nullptr;
        return current;
    }

    // The file reader's read of an older drawing: at the origin, unturned, at its own size.
    static bool ReadOpen(const V8DrawingBytes& files, CSuperBase& db)
    {
        if (SubDrawingExpansionBudget::Spent())
            return false;
        if (files.drawing.size() < v8::kRecordSize)
            return false;
        v8::Record header = v8::DecodeRecord(reinterpret_cast<const uint8_t*>(files.drawing.data()));
        header.value[0] = header.value[1] = header.value[2] = 0.0f;
        header.value[3] = header.value[4] = 1.0f;
        std::vector<std::string> texts;
        return FicV8InsertBytes(header, files, &db, &texts) != 0 && SubDrawingExpansionBudget::Admit(db);
    }

    static bool Read(const std::string& path, CSuperBase& db)
    {
        BlockDrawings& self = *Current();
        if (self.m_open.path && *self.m_open.path == path && !IsNativeDrawing(self.m_open.files->drawing))
            return ReadOpen(*self.m_open.files, db);
        const auto found = self.m_blocks.find(path);
        if (found == self.m_blocks.end() || (found->second.read && !found->second.drawing))
            return self.m_fileReader(path, db);
        if (SubDrawingExpansionBudget::Spent())
            return false;
        Block& block = found->second;
        if (block.drawing)
        {
            db.CopyFrom(*block.drawing);
            return SubDrawingExpansionBudget::Admit(db);
        }
        block.read = true;
        std::string bytes;
        if (!textimport::ReadWholeFile(path, bytes) || !IsNativeDrawing(bytes))
            return self.m_fileReader(path, db);
        const int64_t consulted = outsidereads::Count();
        CFicDes99 file(path, &db);
        const int32_t result = file.ReadBytes(bytes, 0);
        if (result == CFicDes99::ReadComplete && consulted == outsidereads::Count())
        {
            block.drawing = std::make_unique<CSuperBase>();
            block.drawing->CopyFrom(db);
        }
        return result != CFicDes99::ReadFailed && SubDrawingExpansionBudget::Admit(db);
    }

    struct OpenBlock
    {
        const std::string* path = nullptr;
        const V8DrawingBytes* files = nullptr;
    };

    bool m_outer;
    OpenBlock m_open;
    bool (*m_fileReader)(const std::string& path, CSuperBase& db) = nullptr;
    std::unordered_map<std::string, Block> m_blocks; // by the path the insertions name
};

// Writes each recognised entity as records of the current buffer: the main buffer, or the file
// of the block being defined.
class ConvertSink final : public dxf::Sink, public dxf::SpanSink
{
public:
    ConvertSink(dxf::LayerMap& map, bool byLayer) : m_map(map), m_byLayer(byLayer), m_placer(*this) {}

    bool Reads(const std::string& name) const override { return dxf::CommonKind(name); }

    void OnEntitiesSection() override
    {
        if (m_inBlock)
            EndBlock();
        if (!m_main)
        {
            m_main = std::make_unique<ImportBuffer>();
            if (!m_main->Start(false))
                m_main.reset();
        }
        m_current = m_main.get();
    }

    void OnEntity(dxf::Entity& e) override
    {
        // What is left of a file whose blocks expanded past the budget is not converted.
        if (SubDrawingExpansionBudget::Spent())
            return;
        m_table.Record(e);
        const std::string& n = e.name;
        if (n == "BLOCK")
            return StartBlock(e);
        if (n == "ENDBLK")
            return m_inBlock ? EndBlock() : void();
        Write(e);
    }

    int64_t LeftOut() const { return m_leftOut + m_placer.LeftOut(); }

    void Straight(float x1, float y1, float x2, float y2) override
    {
        ImpBufWriteSegment(*m_current, x1, y1, x2, y2, Attr(), W2());
    }

    void Bulge(float x1, float y1, float x2, float y2, float bulge) override
    {
        const dxf::BulgeArc arc = dxf::MakeBulgeArc(x1, y1, x2, y2, bulge);
        if (arc.straight)
            Straight(x1, y1, x2, y2);
        else
            ImpBufWriteArcAngles(*m_current, arc.cx, arc.cy, arc.radius, arc.start, arc.start + arc.sweep, Attr(),
                                 W2());
    }

    // The buffer still open at the end of the file.
    bool Finish()
    {
        if (m_inBlock)
            EndBlock();
        return m_main && m_main->Finish();
    }

private:
    // The entities of an insertion written one by one, each mapped by its own layer or colour,
    // its records counted against the expansion budget; the insertions inside it that a
    // sub-drawing can hold stay sub-drawings.
    class Placer final : public dxf::BlockPlacer
    {
    public:
        explicit Placer(ConvertSink& sink) : BlockPlacer(sink.m_table), m_sink(sink) {}

    private:
        void Place(dxf::Entity& placed) override
        {
            m_sink.m_map.Map(placed, m_sink.m_byLayer);
            const int32_t before = ImportBufferState().records;
            m_sink.Write(placed);
            SubDrawingExpansionBudget::Spend(std::max(1, ImportBufferState().records - before));
        }
        bool TakeInsert(const dxf::Entity& insert, const dxf::Placement& placement, const dxf::Block& block) override
        {
            const int32_t k = m_sink.BlockNumber(insert.blockName);
            if (k == 0 || !HeldBySubDrawing(insert, placement, &block))
                return false;
            m_sink.m_map.Map(insert, m_sink.m_byLayer);
            m_sink.WriteSubDrawing(placement, static_cast<float>(placement.Rotation()),
                                   static_cast<float>(placement.Scale()), k, block);
            return true;
        }
        bool Stopped() const override { return SubDrawingExpansionBudget::Spent(); }

        ConvertSink& m_sink;
    };

    // A sub-drawing turns and scales its block evenly, never mirrors it, and keeps its entities'
    // own layers.
    static bool HeldBySubDrawing(const dxf::Entity& insert, const dxf::Placement& placement, const dxf::Block* block)
    {
        const bool layerZero = insert.layer == "0" || insert.layer.empty();
        return insert.Int(70) <= 1 && insert.Int(71) <= 1 && placement.Similar() && !placement.Mirrored() &&
               (layerZero || !block || !block->takesInsertLayer);
    }

    // An entity in the file's coordinates, into the current buffer: a block's own are taken from
    // its base point.
    void Write(dxf::Entity& e)
    {
        if (!m_current)
            return;
        if (e.name == "INSERT")
            return WriteInsert(e);
        if (m_inBlock)
            e.Shift(-m_offsetX, -m_offsetY);
        const std::string& n = e.name;
        if (n == "LWPOLYLINE")
            dxf::LwPolylineSpans(e, *this);
        else if (n == "POLYLINE" || n == "VERTEX" || n == "SEQEND")
            m_polyline.Step(e, *this);
        else if (n == "SPLINE")
            WriteSpline(e);
        else if (n == "LINE" || n == "3DLINE")
            Straight(e.x[0], e.y[0], e.x[1], e.y[1]);
        else if (n == "POINT")
            ImpBufWritePoint(*m_current, e.x[0], e.y[0], Attr(), W2());
        else if (n == "CIRCLE")
            ImpBufWriteCircle(*m_current, e.x[0], e.y[0], e.Real(40), Attr(), W2());
        else if (n == "ARC")
        {
            const float start = e.Real(50);
            const float sweep = static_cast<float>(dxf::ArcSweep(e.startAngle, e.endAngle));
            ImpBufWriteArcAngles(*m_current, e.x[0], e.y[0], e.Real(40), start, start + sweep, Attr(), W2());
        }
        else if (n == "ELLIPSE")
            WriteEllipse(e);
        else if (n == "TRACE" || n == "SOLID")
            dxf::OutlineSpans(e, *this);
        else if (n == "TEXT" || n == "MTEXT")
            WriteText(e);
        else if (n == "DIMENSION")
            WriteDimension(e);
    }

    int32_t Attr() const { return m_map.lineType + 32 * m_blocks; }
    int32_t W2() const { return m_map.layerBit; }

    void StartBlock(const dxf::Entity& e)
    {
        if (m_inBlock)
            EndBlock();
        ++m_blocks;
        m_names.resize(static_cast<std::size_t>(m_blocks));
        m_names.back() = e.blockName;
        // The buffer counts are shared: the main buffer's come back at the block's end.
        m_mainRecords = ImportBufferState().records;
        m_mainTexts = ImportBufferState().texts;
        m_block = std::make_unique<ImportBuffer>();
        m_selfInserted = false;
        // In memory: the block is read back at its end and only its drawing file stays.
        m_inBlock = m_block->StartInMemory();
        if (!m_inBlock)
        {
            m_block.reset();
            --m_blocks;
            m_names.pop_back();
            return;
        }
        m_current = m_block.get();
        // The block's own coordinates: its base point is subtracted from what it holds.
        m_offsetX = e.x[0];
        m_offsetY = e.y[0];
    }

    void EndBlock()
    {
        m_inBlock = false;
        m_offsetX = m_offsetY = 0.0f;
        const bool empty = ImportBufferState().records < 3;
        const bool written = m_block->Finish();
        const V8DrawingBytes files = m_block->Bytes();
        m_block.reset();
        m_current = m_main.get();
        ImportBufferState().records = m_mainRecords;
        ImportBufferState().texts = m_mainTexts;
        if (written && !empty)
            return SaveBlock(files);
        // An empty block gives its number back to the next one.
        --m_blocks;
        m_names.pop_back();
    }

    // The block becomes a drawing file of its own, read and saved from a database of its own: the
    // drawing being imported into stays as it is.
    void SaveBlock(const V8DrawingBytes& files)
    {
        const std::string& path = FileOf(m_blocks);
        const std::string base = path.substr(0, path.size() - 4);
        ScratchBase scratch;
        // A block that inserts itself is read from its own file as it stands while it is read.
        if (m_selfInserted)
        {
            if (!FicV8WriteBytes(files, base))
                return;
            bool read = false;
            {
                const BlockDrawings::Open open(path, files);
                read = !BlockDrawings::Active() || IsNativeDrawing(files.drawing) ? GestFicRead(path, nullptr) != 0
                                                                                  : FicReadV8Bytes(files, nullptr) != 0;
            }
            if (read && GestFicSaveBase(path))
                BlockDrawings::Saved(path);
            return;
        }
        // What cannot be saved natively stays the buffer drawing, which its insertions read too.
        if (FicReadV8Bytes(files, nullptr) && GestFicSaveBase(path))
            BlockDrawings::Saved(path);
        else
            FicV8WriteBytes(files, base);
    }

    // The drawing file of block number k, named once: every insertion names it again.
    const std::string& FileOf(int32_t k)
    {
        while (static_cast<int32_t>(m_files.size()) < k)
            m_files.push_back(BlockBufferPath(static_cast<int32_t>(m_files.size()) + 1, ".DES"));
        return m_files[static_cast<std::size_t>(k - 1)];
    }

    // The number of the block file written for name; 0 when none was (undefined, or empty).
    int32_t BlockNumber(const std::string& name) const
    {
        for (int32_t k = 1; k <= m_blocks; ++k)
            if (m_names[static_cast<std::size_t>(k - 1)] == name)
                return k;
        return 0;
    }

    // A sub-drawing record of block k: its base point where placement puts it, in the current
    // buffer's coordinates.
    void WriteSubDrawing(const dxf::Placement& placement, float angle, float scale, int32_t k, const dxf::Block& block)
    {
        float x = block.baseX, y = block.baseY;
        placement.Point(x, y);
        WriteSubDrawingAt(x, y, angle, scale, k);
    }

    void WriteSubDrawingAt(float x, float y, float angle, float scale, int32_t k)
    {
        if (m_inBlock)
        {
            x -= m_offsetX;
            y -= m_offsetY;
        }
        m_selfInserted = m_selfInserted || (m_inBlock && k == m_blocks);
        // The record names the file alone, which fits its 80 bytes whatever the work folder.
        ImpBufWriteSubDrawing(*m_current, x, y, angle, scale, W2(), BlockBufferName(FileOf(k)));
    }

    // e in the file's coordinates.
    void WriteInsert(const dxf::Entity& e)
    {
        const int32_t k = BlockNumber(e.blockName);
        const dxf::Block* block = m_table.Find(e.blockName);
        // The block being defined has no entry yet: its own insertion stays a sub-drawing.
        const dxf::Placement placement =
            block ? dxf::InsertPlacement(e, block->baseX, block->baseY, 0, 0) : dxf::InsertPlacement(e, 0, 0, 0, 0);
        if (k != 0 && HeldBySubDrawing(e, placement, block))
        {
            float angle = e.Real(50);
            float scale = e.Real(42) == 0.0f ? 1.0f : e.Real(42);
            // Both scales negative: a half turn.
            if (e.Real(41) < 0.0f)
            {
                angle -= 180.0f;
                scale = -scale;
            }
            return WriteSubDrawingAt(e.x[0], e.y[0], angle, scale, k);
        }
        if (!block)
        {
            ++m_leftOut;
            return;
        }
        m_placer.Insert(e, dxf::Placement());
    }

    void WriteSpline(const dxf::Entity& e)
    {
        dxf::SplineCurve curve;
        if (!dxf::MakeSpline(e, curve))
            return;
        // The buffer holds no curves: the curve goes in as the polyline the drawing shows.
        std::vector<CJovPoint> controls;
        for (std::size_t i = 0; i + 1 < curve.xy.size(); i += 2)
            controls.emplace_back(curve.xy[i], curve.xy[i + 1]);
        const std::vector<CJovPoint> points =
            curve.degree == 1 ? controls : CBddNurbs::EvaluateNurbs(curve.degree, controls, curve.knots, curve.weights);
        for (std::size_t i = 1; i < points.size(); ++i)
            Straight(points[i - 1].GetX(), points[i - 1].GetY(), points[i].GetX(), points[i].GetY());
    }

    void WriteEllipse(const dxf::Entity& e)
    {
        // The writer takes the major axis and the parameters: hand it the shape's own.
        const dxf::EllipseShape shape = dxf::MakeEllipse(e, m_offsetX, m_offsetY);
        const float ax = shape.length * CosDegF(shape.angle);
        const float ay = shape.length * SinDegF(shape.angle);
        float p0 = shape.start - shape.angle;
        if (p0 < 0.0f)
            p0 += 360.0f;
        ImpBufWriteEllipse(*m_current, shape.cx, shape.cy, ax, ay, shape.ratio, p0, p0 + shape.sweep, Attr(), W2());
    }

    void WriteText(const dxf::Entity& e)
    {
        const dxf::TextPlacement t = dxf::PlaceText(e);
        if (t.shown)
            ImpBufWriteText(*m_current, t.x, t.y, t.height, t.angle, t.justification, Attr(), W2(),
                            dxf::TextUtf8(e.text));
    }

    void WriteDimension(const dxf::Entity& e)
    {
        const dxf::DimensionPlacement d = dxf::PlaceDimension(e, false);
        if (!d.shown)
            return;
        const int32_t code = d.orientation == 0 ? 8 : d.orientation == 1 ? 4 : 0;
        ImpBufWriteDistanceDimension(*m_current, d.x, d.y, d.halfLength, d.direction, d.offset, code, W2(),
                                     std::string());
    }

    dxf::LayerMap& m_map;
    bool m_byLayer;
    dxf::BlockTable m_table;
    Placer m_placer;
    int64_t m_leftOut = 0;
    std::unique_ptr<ImportBuffer> m_main;
    std::unique_ptr<ImportBuffer> m_block;
    ImportBuffer* m_current = nullptr;
    std::vector<std::string> m_names;
    std::vector<std::string> m_files; // of block numbers 1, 2, ...
    int32_t m_blocks = 0;
    int32_t m_mainRecords = 0;
    int32_t m_mainTexts = 0;
    bool m_inBlock = false;
    bool m_selfInserted = false; // the open block has an insertion of itself
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
    dxf::PolylineState m_polyline;
};

int32_t PreferenceInt(const char* key, int32_t fallback)
{
    return GetProgramProfile().GetProfileInt("Preferences", key, fallback);
}

bool IsPostScriptWorkFile(const std::string& path) { return path == Pathes::GetTempDirectory() + "$tempo.dxf"; }

// Fails the import when the budget was spent.
bool ImportWithinBudget(const std::string& path)
{
    dxf::LastOverBudget() = SubDrawingExpansionBudget::Spent();
    if (dxf::LastOverBudget())
        TraceLog("Import DXF arrete, ses blocs imbriques se developpent trop : " + path);
    return !dxf::LastOverBudget();
}

// What the import left out, in the trace and in a warning (the batch log's).
void ReportUnread(const std::string& path)
{
    const std::string& unread = dxf::LastUnread();
    // The PostScript work file is no drawing the user chose.
    if (unread.empty() || IsPostScriptWorkFile(path))
        return;
    TraceLog("Import DXF, non lu : " + unread);
    AskMessageBox({"DXF import of " + path + ": not read: " + unread, "DXF", MB_OK | MB_ICONEXCLAMATION});
}
} // namespace

bool DxfLastImportOverBudget() { return dxf::LastOverBudget(); }

std::string DxfLastImportUnread() { return dxf::LastUnread(); }

void SetDxfExpansionCeiling(int64_t entities) { dxf::ExpansionCeiling() = std::max<int64_t>(entities, 0); }

void SetDxfBlockReadsKept(bool kept) { BlockDrawings::Kept() = kept; }

int32_t DxfConvert(const std::string& path, int32_t mapByLayer, float scale)
{
    TraceLog("Convertir fichier DXF " + path);
    dxf::LastOverBudget() = false;
    dxf::LastUnread().clear();
    std::string bytes;
    if (!textimport::ReadWholeFile(path, bytes))
        return 0;
    // Each block is read back wherever another block inserts it.
    const SubDrawingSourceReuse reuse;
    const BlockDrawings blocks;
    const SubDrawingExpansionBudget budget(dxf::ExpansionBudgetOf(bytes.size()));
    // The buffer and the block drawings live only until the import has read them.
    const ScratchWrites scratch;
    ImportBufferState().Reset(scale > 0.0f ? scale : 1.0f);
    ImportBufferState().minX = ImportBufferState().minY = 3.4028235e38f;
    ImportBufferState().maxX = ImportBufferState().maxY = -3.4028235e38f;
    dxf::LayerMap map;
    map.Load(dxf::SettingsName(IsPostScriptWorkFile(path), mapByLayer != 0));
    ConvertSink sink(map, mapByLayer != 0);
    dxf::UnreadKinds unread;
    dxf::Scan(bytes, map, mapByLayer != 0, sink, unread);
    if (sink.LeftOut() > 0)
        unread["INSERT of a block undefined, inside itself or nested too deep"] += sink.LeftOut();
    dxf::LastUnread() = dxf::DescribeUnread(unread);
    if (!sink.Finish())
        TraceLog("Tampon d'import DXF incomplet : " + path);
    return ImportWithinBudget(path) ? 1 : 0;
}

int32_t DxfOpen(const std::string& path)
{
    TraceLog("Ouverture fichier DXF : " + path);
    dxf::LastOverBudget() = false;
    int32_t byLayer = PreferenceInt("ImportColorDXF", 0) == 0 ? 1 : 0;
    float scale = 1.0f;
    if (IsPostScriptWorkFile(path))
    {
        byLayer = 0;
        scale = 0.35277778f;
    }
    if (PreferenceInt("DXFConvType", 1) != 0)
    {
        const int32_t read = DxfReadDirect(path, byLayer, scale);
        if (read)
            ReportUnread(path);
        return read;
    }
    // The buffer's insertions read the blocks the conversion has read already, within the same
    // budget.
    const SubDrawingSourceReuse reuse;
    const BlockDrawings blocks;
    std::error_code ec;
    const SubDrawingExpansionBudget budget(dxf::ExpansionBudgetOf(std::filesystem::file_size(path, ec)));
    if (!DxfConvert(path, byLayer, scale))
    {
        // The blocks converted before the budget's stop are no one's.
        GestFicDeleteBlockBuffers();
        return 0;
    }
    const int32_t read = GestFicRead(ImportBufferPath(), nullptr);
    GestFicDeleteBlockBuffers();
    // The caller drops what was read of a drawing that failed.
    if (!ImportWithinBudget(path))
        return 0;
    if (read)
        ReportUnread(path);
    return read;
}

int32_t DxfReadInch(const std::string& path)
{
    if (!DxfReadDirect(path, 0, 25.4f))
        return 0;
    GestBddRenumber();
    return 1;
}

void InstallDxfRoutes()
{
    SetImportReader(ImportRoute::Dxf, [](const std::string& path, CEG*) { return DxfOpen(path); });
    SetImportReader(ImportRoute::DxfInch, [](const std::string& path, CEG*) { return DxfReadInch(path); });
}
