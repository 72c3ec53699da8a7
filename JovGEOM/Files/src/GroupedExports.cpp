/*
 * Writes the current base's drawing in the formats that keep groups or layers apart: CF2
 * subroutines, DDES2 designs, Illustrator layers (also as PDF) and DXF layers per group. Each
 * writer hands exports::FileOutput a callback that takes the entity list once and prints or draws
 * from it. The CF2 and DDES2 writers first register the groups in a GroupTable, then sort the
 * curves into its lists and draw those lists last, so registration has to come first.
 * GroupedExportWriters ties each writer to its route for the caller.
 */
#include <Files/GroupedExports.h>

#include "ExportSupport.h"
#include "ExtensionMatch.h"
#include "WorkName.h"

#include <Compound/CBddPose.h>
#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Files/OutsideConverters.h>
#include <Database/CListe.h>
#include <Database/CurrentBase.h>
#include <Compound/EntityWalk.h>
#include <Output/DxfWriter.h>
#include <Output/OutputFile.h>
#include <Output/PostScriptWriter.h>
#include <SafeSave/SafeSaveFile.h>
#include <Database/JovGroup.h>
#include <Services/Pathes.h>
#include <Services/TraceLog.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace
{
namespace Type
{
// These are the values GetType() is compared with; a wrong one here silently moves entities to
// another branch of every writer below.
constexpr EntityTypeCode Segment = 1, Arc = 5, Bezier = 7, Ellipse = 8, Pose = 16, BoardFormat = 18, Text = 34,
                         TitleText = 35, RegisterMark = 72, Nurbs = 1000;
}

// The curves of the die-making formats.
bool IsCf2Curve(const CBdd& e)
{
    const EntityTypeCode t = e.GetType();
    return t == Type::Segment || t == Type::Arc || t == Type::Ellipse;
}

// The curves of the Illustrator-style files.
bool IsIllustratorCurve(const CBdd& e)
{
    const EntityTypeCode t = e.GetType();
    return IsCf2Curve(e) || t == Type::Bezier || t == Type::Nurbs;
}

// The entities of the current base in key order, taken once: drawing a pose walks the base.
std::vector<CBdd*> Entities()
{
    std::vector<CBdd*> out;
    CSuperBase* base = BddSupprGetBase();
    // Without a base the list is empty, so the writers still run and print only their fixed lines.
    if (!base)
        return out;
    const int32_t count = base->GetCount();
    out.reserve(static_cast<std::size_t>(count));
    // Keys run from 1 to the count inclusive, and a key without an entity is skipped, so callers
    // need no null test.
    for (int32_t key = 1; key <= count; ++key)
        if (CBdd* e = base->GetEntityAt(key))
            out.push_back(e);
    return out;
}

void Draw(CBdd& entity, CEG* engine) { entity.Draw(nullptr, engine, 0, nullptr); }

// A perforated line as one plain line of its line type: a copy without its pattern is drawn,
// since the entities dash their pattern whatever PerforationDisplay says.
void DrawUndashed(CBdd& entity, CEG* engine)
{
    if (!entity.GetPerfo())
    {
        Draw(entity, engine);
        return;
    }
    // The copy belongs to this function and is freed on return. The entity in the base keeps its
    // pattern, which an export must not change.
    const std::unique_ptr<CBdd> plain(GestBddCloneEntity(&entity));
    if (!plain)
        return;
    plain->SetPerfo(nullptr);
    Draw(*plain, engine);
}

struct MirrorPair
{
    int x;
    int y;
};
// Gives the x and y factors the CF2 and DDES2 writers print as the last two numbers of a
// placement. Code 3 negates both axes, and a code outside 1 to 3 means no mirroring.
MirrorPair MirrorOf(uint8_t symmetry)
{
    switch (symmetry)
    {
    case 1:
        return {-1, 1};
    case 2:
        return {1, -1};
    case 3:
        return {-1, -1};
    default:
        return {1, 1};
    }
}

// The groups of a walk in the order first met, each with the references to its curves.
class GroupTable
{
public:
    // The list is held by pointer so that an Entry can move when the vector grows while the list
    // itself stays where it is.
    struct Entry
    {
        uint8_t group;
        std::string name;
        std::unique_ptr<CListe> curves;
    };

    // The member initialiser leaves zeros, and 0 is a valid position, so every slot must be set to
    // -1 before the first Find.
    GroupTable() { m_index.fill(-1); }
    // The lists only refer to entities that the base holds, so they are emptied before they are
    // destroyed.
    ~GroupTable()
    {
        for (Entry& entry : m_entries)
            entry.curves->RemoveAll();
    }

    // Returns null for a group not yet added. The pointer goes into the vector, so it must not be
    // kept across a later Add, which may move the entries. The index has 256 slots, so any uint8_t
    // value is in range.
    Entry* Find(uint8_t group)
    {
        const int at = m_index[group];
        return at < 0 ? nullptr : &m_entries[static_cast<std::size_t>(at)];
    }
    // Call it only after Find has returned null: a second Add of the same group would point the
    // index at a new, empty entry. The name is looked up once, here, and reused for every line
    // that mentions the group.
    Entry& Add(uint8_t group)
    {
        m_index[group] = static_cast<int>(m_entries.size());
        m_entries.push_back(Entry{group, GetGroupName(group), std::make_unique<CListe>()});
        return m_entries.back();
    }
    // The design number of a group: its position from 1.
    int Number(uint8_t group) const { return m_index[group] + 1; }
    std::vector<Entry>& Entries() { return m_entries; }

private:
    // Maps a group to its position in m_entries, -1 for a group not met.
    std::array<int, 256> m_index{};
    std::vector<Entry> m_entries;
};

// Only the text after the last dot counts, in either case, so "plan.v2.Pdf" is a PDF and a path
// without a dot is not.
bool IsPdf(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    return dot != std::string::npos && strings::EqualsNoCase(std::string_view(path).substr(dot + 1), "PDF");
}

// A file that begins as a PDF file and ends with its end-of-file marker.
bool ReadValidPdf(const std::filesystem::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The comparison also fails for a file shorter than five bytes, so an empty file is refused
    // here.
    if (in.bad() || bytes.compare(0, 5, "%PDF-") != 0)
        return false;
    // The marker is looked for in the last 1024 bytes only: in a file of 5000 bytes the search
    // starts at 3976, in a shorter file at 0. The two percent signs are literal here, unlike those
    // in the OutputPrintf formats.
    const std::size_t tail = bytes.size() > 1024 ? bytes.size() - 1024 : 0;
    return bytes.find("%%EOF", tail) != std::string::npos;
}

// The line-type layer an entity is written in: perforated lines in the cut layer, entities
// without a line type with the dimensions. Each entity has one, so none is written twice.
int32_t LayerOf(LineType lineType)
{
    if (lineType == LineTypes::PerfoCrease || lineType == LineTypes::Perfo)
        return LineTypes::Cut;
    return lineType == LineTypes::None ? LineTypes::Dimension : lineType;
}

bool IsLive(const CBdd& e) { return !e.IsErased() && !e.IsHidden(); }

// The generic layer, then the line-type layers, as the Illustrator-style files hold them.
void DrawIllustratorLayers(CEG* eg, bool topLayer)
{
    const std::vector<CBdd*> entities = Entities();
    // Set with the first entity drawn, so the generic layer is neither opened nor closed when
    // nothing belongs in it.
    bool generic = false;
    // Twelve passes over the list give the order by line type, and the base order within one type.
    for (int32_t k = 1; k <= 12; ++k)
        for (CBdd* e : entities)
        {
            const LineType lt = e->GetLineType();
            if (!IsLive(*e) || LayerOf(lt) != k)
                continue;
            const EntityTypeCode t = e->GetType();
            const bool annotation = lt == LineTypes::Axis || lt == LineTypes::Dimension || lt == 0;
            const bool constructionText = (t == Type::Text || t == Type::TitleText) && lt == LineTypes::Construction;
            if (!annotation && (IsIllustratorCurve(*e) || t == Type::RegisterMark || constructionText))
                continue;
            if (!generic)
                AiBeginLayer(0);
            generic = true;
            Draw(*e, eg);
        }
    // In a printf format the doubled percent sign stands for one, so the file receives
    // "%AI5_EndLayer--".
    if (generic)
        OutputPrintf("U\nLB\n%%AI5_EndLayer--\n");
    // The calls with 0 and 1 enclose the line-type layers; the PDF route leaves both out.
    if (topLayer)
        WriteAiTopLayer(0);
    for (int32_t k = 1; k <= 13; ++k)
    {
        // LayerOf puts both perforated types in the cut layer, so their own passes would find no
        // curve. Construction has no layer here, which keeps construction curves out of this loop.
        if (k == LineTypes::PerfoCrease || k == LineTypes::Construction || k == LineTypes::Perfo)
            continue;
        bool started = false;
        for (CBdd* e : entities)
        {
            if (!IsLive(*e))
                continue;
            // Register marks are drawn in the Area pass whatever line type they carry.
            if (k == LineTypes::Area && e->GetType() == Type::RegisterMark)
            {
                Draw(*e, eg);
                continue;
            }
            const bool curve = IsIllustratorCurve(*e);
            // A curve without a line type went into the generic layer.
            if (curve && e->GetLineType() != LineTypes::None && LayerOf(e->GetLineType()) == k)
            {
                if (!started)
                    AiBeginLayer(k);
                started = true;
                Draw(*e, eg);
            }
            else if (!curve && e->GetLineType() == LineTypes::Area && k == LineTypes::Area)
                Draw(*e, eg);
        }
        if (started)
            OutputPrintf("U\nLB\n%%AI5_EndLayer--\n");
    }
    if (topLayer)
        WriteAiTopLayer(1);
}
} // namespace

// Searches the groups of the current base in order, and the first with this id gives the name. The
// result is "unknown" when there is no base or no such group.
std::string GetGroupName(uint8_t group)
{
    CSuperBase* base = BddSupprGetBase();
    if (base)
        for (int32_t i = 0; i < base->GetGroupCount(); ++i)
            if (base->GetGroupAt(i)->GetId() == group)
                return base->GetGroupAt(i)->GetName();
    return "unknown";
}

// Works in two passes. The first prints the calls and registers the groups, the second draws the
// main drawing and collects each group's curves, which then follow as subroutines after the main
// END.
int32_t ExportCf2Groups(CEG* engine, const std::string& path)
{
    GroupTable groups;
    return exports::FileOutput(engine, path, 3, [&](CEG* eg) {
        const std::vector<CBdd*> entities = Entities();
        // The calls: each group's subroutine at the origin when the group is first met, and at
        // each of its poses. A pose of the main drawing calls nothing: it has no subroutine.
        for (CBdd* e : entities)
        {
            if (e->IsErased() || e->GetType() == Type::BoardFormat)
                continue;
            const uint8_t group = e->GetGroup();
            GroupTable::Entry* entry = groups.Find(group);
            // Group 0 is the main drawing and never gets an entry. A title text alone does not
            // start a group either, but any other entity that reaches this test does.
            if (!entry && group > 0 && e->GetType() != Type::TitleText)
            {
                entry = &groups.Add(group);
                OutputPrintf("C,%s,0.0,0.0,0,1,1\n", entry->name.c_str());
            }
            auto* pose = e->GetType() == Type::Pose ? dynamic_cast<CBddPose*>(e) : nullptr;
            if (pose && entry)
            {
                // A pose of group "A" at (10, 20) turned by 90 with symmetry 1 prints
                // "C,A,10.00,20.00,90.00,-1,1".
                const MirrorPair mirror = MirrorOf(pose->GetSymmetry());
                OutputPrintf("C,%s,%4.2f,%4.2f,%4.2f,%d,%d\n", entry->name.c_str(),
                             static_cast<double>(pose->GetPositionX()), static_cast<double>(pose->GetPositionY()),
                             static_cast<double>(pose->GetAngle()), mirror.x, mirror.y);
            }
        }
        {
            exports::PerforationScope on(1);
            for (CBdd* e : entities)
            {
                if (e->IsErased() || e->GetType() == Type::Pose)
                    continue;
                // Curves of a registered group wait for their subroutine. Everything else,
                // including the curves of group 0, belongs to the main drawing and is drawn at
                // once.
                GroupTable::Entry* entry = IsCf2Curve(*e) ? groups.Find(e->GetGroup()) : nullptr;
                if (entry)
                    entry->curves->AddReference(e);
                else if (!e->IsHidden())
                    Draw(*e, eg);
            }
            // Closes the main drawing; the subroutines must come after it, which is why their
            // curves were held back.
            OutputPrintf("END\n");
            for (GroupTable::Entry& entry : groups.Entries())
            {
                // A group that has no curves, only texts for instance, gets no SUB block.
                if (entry.curves->GetCount() == 0)
                    continue;
                OutputPrintf("SUB,%s\n", entry.name.c_str());
                entry.curves->DrawAll(nullptr, eg, 0, nullptr);
                OutputPrintf("END\n");
            }
        }
    });
}

// Prints non-curves as DESIGN0 and each group's curves as a numbered design, then a LAYOUT section
// that places them. Unlike the CF2 writer it gives group 0 a design too.
int32_t ExportDdes2Designs(CEG* engine, const std::string& path)
{
    GroupTable groups;
    return exports::FileOutput(engine, path, 13, [&](CEG* eg) {
        const std::vector<CBdd*> entities = Entities();
        // Numbers follow the order of first meeting: entities of groups 0, 3, 0, 5 give DESIGN1,
        // DESIGN2 and DESIGN3. This loop must finish before the next one, which uses the result of
        // Find without a null test.
        for (CBdd* e : entities)
            if (!e->IsErased() && !groups.Find(e->GetGroup()))
                groups.Add(e->GetGroup());
        exports::PerforationScope on(1);
        bool design0 = false;
        for (CBdd* e : entities)
        {
            if (e->IsErased() || e->GetType() == Type::Pose)
                continue;
            if (IsCf2Curve(*e))
            {
                groups.Find(e->GetGroup())->curves->AddReference(e);
                continue;
            }
            // DESIGN0 is opened by the first entity that is not a curve, and the flag later
            // decides whether it is closed and placed.
            if (!design0)
                OutputPrintf("*\nDESIGN0\n");
            design0 = true;
            Draw(*e, eg);
        }
        if (design0)
            OutputPrintf("END\n");
        // Groups without curves are written as well, because the layout below names every entry.
        for (GroupTable::Entry& entry : groups.Entries())
        {
            OutputPrintf("*\nDESIGN%d\n", groups.Number(entry.group));
            entry.curves->DrawAll(nullptr, eg, 0, nullptr);
            OutputPrintf("END\n");
        }
        OutputPrintf("%%\nLAYOUT\n");
        if (design0)
            OutputPrintf("DESIGN0\n0 0 1 1 0 0 0 1 1\n");
        // Each design is placed once at the origin, unturned and unmirrored; the poses then add
        // further placements.
        for (GroupTable::Entry& entry : groups.Entries())
            OutputPrintf("DESIGN%d\n0 0 1 1 0 0 0 1 1\n", groups.Number(entry.group));
        for (CBdd* e : entities)
        {
            auto* pose = e->GetType() == Type::Pose ? dynamic_cast<CBddPose*>(e) : nullptr;
            if (!pose || pose->IsErased() || !groups.Find(pose->GetGroup()))
                continue;
            const MirrorPair mirror = MirrorOf(pose->GetSymmetry());
            // With group 3 as the second design, a pose at (10, 20) turned by 90 with symmetry 2
            // prints "DESIGN2" and then "10.00 20.00 1 1 0 0 90.00 1 -1".
            OutputPrintf("DESIGN%d\n%4.2f %4.2f 1 1 0 0 %4.2f %d %d\n", groups.Number(pose->GetGroup()),
                         static_cast<double>(pose->GetPositionX()), static_cast<double>(pose->GetPositionY()),
                         static_cast<double>(pose->GetAngle()), mirror.x, mirror.y);
        }
    });
}

int32_t ExportLayeredIllustrator(CEG* engine, const std::string& path, uint16_t deviceCode)
{
    if (!IsPdf(path))
        return exports::FileOutput(engine, path, deviceCode, [](CEG* eg) { DrawIllustratorLayers(eg, true); });
    // The PDF is made from an EPS of a work name and takes the destination's place only once it
    // is a whole PDF file; otherwise the destination stays as it was.
    WorkName work;
    if (!work.IsValid())
    {
        exports::ReportWriteFailure(path);
        return 0;
    }
    // Both names come from one work name, since the converter is given only the EPS path and its
    // result is then read from the PDF path.
    const std::filesystem::path eps = work.With(".eps"), pdf = work.With(".pdf");
    if (!exports::FileOutput(
            engine, eps.string(), deviceCode, [](CEG* eg) { DrawIllustratorLayers(eg, false); },
            exports::Extents::Shown, path))
        return 0;
    std::string bytes;
    // The PDF is read only after the converter reports success, and its bytes stay in memory for
    // the final write.
    if (!RunEps2Pdf(eps.string()) || !ReadValidPdf(pdf, bytes))
    {
        TraceLog("Conversion EPS vers PDF echouee : " + path);
        return 0;
    }
    SafeSave::SafeSaveFile out;
    // Commit comes last, so a failed open or write returns before anything is committed to the
    // destination.
    if (!out.Open(path) || !out.Write(bytes) || !out.Commit())
    {
        exports::ReportWriteFailure(path);
        return 0;
    }
    return 1;
}

int32_t ExportThreeLayerIllustrator(CEG* engine, const std::string& path)
{
    return exports::FileOutput(
        engine, path, 14,
        [](CEG* eg) {
            // Perforation display is set to 0 for the whole callback, and DrawUndashed covers the
            // entities' own patterns.
            exports::PerforationScope off(0);
            const std::vector<CBdd*> entities = Entities();
            for (const LineType k : {LineTypes::Cut, LineTypes::HalfCut, LineTypes::Crease})
            {
                // Each of the three layers is opened even when no curve falls in it, so the file
                // always has the same three. Curves of other layers and all texts are left out.
                AiBeginLayer(k);
                for (CBdd* e : entities)
                    if (IsLive(*e) && IsIllustratorCurve(*e) && LayerOf(e->GetLineType()) == k)
                        DrawUndashed(*e, eg);
                OutputPrintf("LB\n%%AI5_EndLayer--\n");
            }
        },
        exports::Extents::Geometry);
}

// Writes groups 0 to 12 as DXF layers, one group after the other; entities of higher groups are
// not written.
int32_t ExportGroupLayers(CEG* engine, const std::string& path)
{
    exports::PerforationScope on(1);
    const int32_t written = exports::FileOutput(engine, path, 9, [](CEG* eg) {
        const std::vector<CBdd*> entities = Entities();
        std::array<int32_t, 13> counts{};
        for (CBdd* e : entities)
            if (!e->IsErased() && e->GetGroup() <= 12)
                ++counts[e->GetGroup()];
        for (uint8_t g = 0; g <= 12; ++g)
        {
            // A group needs at least two entities that are not erased. All types count, though
            // only curves are drawn: one curve and one text are enough to get the curve written.
            if (counts[g] <= 1)
                continue;
            SetDxfLayerLetter(g);
            for (CBdd* e : entities)
                if (!e->IsErased() && e->GetGroup() == g && exports::IsCurveType(e->GetType()))
                    Draw(*e, eg);
        }
    });
    // The layer letter outlives the export, so it goes back to 0 whether or not the writing
    // succeeded.
    SetDxfLayerLetter(0);
    return written;
}

// Only the layered Illustrator route uses the device code it is given. The other adapters drop it,
// because their writers pass a fixed code to FileOutput.
std::vector<std::pair<ExportRoute, ExportWriter>> GroupedExportWriters()
{
    return {
        {ExportRoute::Cf2,
         [](CEG* engine, const std::string& path, uint16_t) { return ExportCf2Groups(engine, path); }},
        {ExportRoute::Ddes2,
         [](CEG* engine, const std::string& path, uint16_t) { return ExportDdes2Designs(engine, path); }},
        {ExportRoute::LayeredIllustrator, [](CEG* engine, const std::string& path,
                                             uint16_t code) { return ExportLayeredIllustrator(engine, path, code); }},
        {ExportRoute::ThreeLayerIllustrator,
         [](CEG* engine, const std::string& path, uint16_t) { return ExportThreeLayerIllustrator(engine, path); }},
        {ExportRoute::GroupLayers,
         [](CEG* engine, const std::string& path, uint16_t) { return ExportGroupLayers(engine, path); }},
    };
}
