/*
 * Writes the drawing's segments, polylines, members and facets as IAC text and reads such files
 * back. An object is a head line with byte offsets followed by keyword sections, and a list at the
 * end of the file gives the code and offset of each object. The writer builds the whole text in
 * memory and fills the offsets in afterwards; the reader starts from the end of the file and jumps
 * by those offsets. Entities read go to the database only once the whole file has been accepted.
 * The shared entity count, file extents and window mode carry the result of a read to later code,
 * including an export that follows an import.
 */
#include <Files/StructureFile.h>

#include "TextImportCommon.h"
#include "TextScan.h"

#include <Compound/StructureEntities.h>
#include <Database/CBddSeg.h>
#include <Des99Format/Des99Format.h>
#include <Files/GestFic.h>
#include <Geometry/MathFunctions.h>
#include <Input/SharedEntityCount.h>
#include <Database/CurrentBase.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Output/OutputFile.h>
#include <SafeSave/SafeSaveFile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/TraceLog.h>
#include <TextCodec/Cp1252Codec.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace
{
// Numbers of the messages ShowError fetches from the language library.
constexpr int kNotOpened = 59490;
constexpr int kDamaged = 59491;
constexpr int kNotWritten = 59492;

// Object codes of the list at the end of the file. They decide how the reader treats an object;
// the word on its head line is read but not compared.
constexpr int32_t kCodeBrise = 200;
constexpr int32_t kCodeMember = 201;
constexpr int32_t kCodeFacet = 210;
constexpr int32_t kCodeEnvelope = 999;
constexpr int32_t kCodeList = 9999;
constexpr char kNameQuote = '\x9C';
constexpr const char* kLineEnd = "\r\n";
// The word written after TYP for a facet whose type name the file cannot carry as it is (the
// element names that make the reader reorder nodes, a name with blanks); read back as "PLAQ4".
constexpr const char* kPlainFacetWord = "FACET";

// ----- writing -----

// The node numbers go on from one written file to the next while the program runs, one count
// for each writer.
int32_t& NodeCounter(bool fromImport)
{
    // Both counts start at 1 and are not reset by a new file: if one file used numbers 1 to 12,
    // the next by the same writer begins at 13.
    static int32_t drawing = 1;
    static int32_t import = 1;
    return fromImport ? import : drawing;
}

// Because the text grows in one string, its size is the byte offset of whatever is written next.
// For each object the order is BeginObject, the section lines, EndObject; ObjectList comes once,
// after the last object.
class IacWriter
{
public:
    // Registers the object and writes its head line with the room for its n + 1 offsets;
    // answers where the offsets go.
    std::size_t BeginObject(int32_t sections, int32_t code, const char* name)
    {
        m_table.push_back({m_out.size(), code});
        m_out += FormatInCLocale("%s %d ", name, sections);
        const std::size_t where = m_out.size();
        // Each offset gets the digits of the current position plus seven characters. An object
        // BRISE 3 at the start of the file has where = 8, so w = 2 and the room is 4 * 8 = 32
        // blanks. Offsets further on may thus have up to six digits more than where.
        const std::size_t w = std::to_string(where).size() + 1;
        m_out.append(static_cast<std::size_t>(sections + 1) * (w + 6), ' ');
        m_out += kLineEnd;
        return where;
    }
    std::size_t Offset() const { return m_out.size(); }
    void Line(const std::string& line)
    {
        m_out += line;
        m_out += kLineEnd;
    }
    // The closing empty line, then the offsets (the last one just past it) into the room.
    bool EndObject(std::size_t where, std::vector<std::size_t> offsets)
    {
        m_out += kLineEnd;
        offsets.push_back(m_out.size());
        std::string text;
        for (const std::size_t offset : offsets)
            text += std::to_string(offset) + " ";
        // The room ends at the line end BeginObject put after the blanks.
        const std::size_t room = m_out.find(kLineEnd, where) - where;
        // A longer text would run over the line end and shift everything behind it, making the
        // offsets already noted wrong.
        if (text.size() > room)
            return false;
        // As many characters go in as come out, so no position changes; blanks left over stay on
        // the line.
        m_out.replace(where, text.size(), text);
        return true;
    }
    void ObjectList()
    {
        const std::size_t list = m_out.size();
        Line("LISTE");
        // The list enters itself too, with the offset of its first pair and not of the word LISTE.
        // It therefore counts in NBOBJ; the reader passes over its code.
        m_table.push_back({m_out.size(), kCodeList});
        std::string line;
        for (const auto& [offset, code] : m_table)
        {
            const std::string pair = FormatInCLocale("%d %zu ", code, offset);
            // A line is closed before the pair that would take it past 80 characters, so a pair is
            // not split between lines.
            if (!line.empty() && line.size() + pair.size() > 80)
            {
                Line(line);
                line.clear();
            }
            line += pair;
        }
        if (!line.empty())
            Line(line);
        Line("");
        // This must stay the last line and stay short, since the reader looks for NBOBJ in the
        // last 40 bytes. Its second number leads to the word LISTE.
        Line(FormatInCLocale("NBOBJ %d %zu", static_cast<int32_t>(m_table.size()), list));
    }
    const std::string& Text() const { return m_out; }

private:
    std::string m_out;
    std::vector<std::pair<std::size_t, int32_t>> m_table;
};

std::string AttributeLine(const CBdd& entity)
{
    // Eight integers and four reals, the layout ReadAttributes expects after ATT. The line type is
    // first and the layer third, where Add picks them up; the fourth, read back as the group, is
    // written as 0.
    return FormatInCLocale("%s %d %d %d %d %d %d %d %d %.1f %.2f %.2f %.2f", "ATT", entity.GetLineType(), 1,
                           entity.GetLayer(), 0, 0, -1, -1, -1, 0.3, 1.0, 1.0, 1.0);
}

// Must name the same types as ElementType, which gives these a node order of their own when read.
bool IsReorderingName(const std::string& name)
{
    return name == "PLAQ4" || name == "MEMB4" || name == "MEMB8" || name == "COQ8" || name == "SIP8";
}

// Nodes are written in the order they are held, so a name that makes the reader rearrange them
// must not reach the file: COQ8 becomes FACET, and so does "TRI 3", whose blank would end the word
// early.
std::string FacetWord(const std::string& typeName)
{
    const bool plain = !typeName.empty() && std::none_of(typeName.begin(), typeName.end(), [](char c) {
        return strings::IsWhiteSpace(c) || static_cast<unsigned char>(c) >= 0x80;
    });
    return plain && !IsReorderingName(typeName) ? typeName : kPlainFacetWord;
}

// One object for the entity with key k; true when nothing was to be written or it was written.
bool WriteEntity(IacWriter& out, CBdd& entity, int32_t k, int32_t& counter)
{
    const std::string name = FormatInCLocale("NOM L%d", k);
    std::vector<std::size_t> offsets;
    std::size_t where = 0;
    // The offset is noted before the line is added, so it points at the keyword. The number of
    // calls must equal the section count given to BeginObject, as the room was measured for it.
    auto section = [&](const std::string& line) {
        offsets.push_back(out.Offset());
        out.Line(line);
    };
    if (entity.GetType() == des99::kTypeSegment)
    {
        float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
        // A segment is held by its middle, angle and radius but the file wants its ends. It goes
        // out as a BRISE of two points at height 0 and so comes back as a CBddIACBrise.
        SegmentEndsFromMiddle(entity.GetX(), entity.GetY(), entity.GetAngle(), entity.GetRadius(), &x1, &y1, &x2, &y2);
        where = out.BeginObject(3, kCodeBrise, "BRISE");
        section(AttributeLine(entity));
        section(name);
        section("NOE 2");
        out.Line(FormatInCLocale("%.3f %.3f %.3f", x1, y1, 0.0));
        out.Line(FormatInCLocale("%.3f %.3f %.3f", x2, y2, 0.0));
        return out.EndObject(where, offsets);
    }
    auto* chain = dynamic_cast<CBddStructureChain*>(&entity);
    // Entities of other kinds are passed over without an object and do not make the export fail.
    if (!chain)
        return true;
    CListNoeud nodes = chain->GetNodes();
    const int32_t n = nodes.GetCount();
    if (dynamic_cast<CBddIACBrise*>(chain))
    {
        where = out.BeginObject(3, kCodeBrise, "BRISE");
        section(AttributeLine(entity));
        section(name);
        section(FormatInCLocale("NOE %d", n));
        for (int32_t i = 1; i <= n; ++i)
            out.Line(FormatInCLocale("%.3f %.3f %.3f", nodes[i].GetX(), nodes[i].GetY(), nodes[i].GetZ()));
        // The points of a BRISE carry no number, yet they use up n of them: with the counter at 1
        // and three points here, the next member starts at node 4.
        counter += n;
        return out.EndObject(where, offsets);
    }
    auto* typed = dynamic_cast<CBddStructureTyped*>(chain);
    const bool facet = dynamic_cast<CBddIACELFacet*>(chain) != nullptr;
    if (!typed || (!facet && !dynamic_cast<CBddIACMember*>(chain)))
        return true;
    where = out.BeginObject(facet ? 4 : 3, facet ? kCodeFacet : kCodeMember, facet ? "ELFACET" : "MEMBER");
    section(AttributeLine(entity));
    section(name);
    if (facet)
        section("TYP " + FacetWord(typed->GetTypeName()));
    section(FormatInCLocale("NOE %d", n));
    // After the running number comes the position i, which stands where NumberedNode reads a name.
    // A node thus comes back named by its position, not by the name it had.
    for (int32_t i = 1; i <= n; ++i)
        out.Line(FormatInCLocale(facet ? "%d  %d  %.3f %.3f %.3f" : "%d %d %.3f %.3f %.3f", counter++, i,
                                 nodes[i].GetX(), nodes[i].GetY(), nodes[i].GetZ()));
    return out.EndObject(where, offsets);
}

bool IacFileText(CEG* engine, bool fromImport, std::string& text)
{
    // After an import the count is that of the entities it stored; for a drawing it is the base's
    // own count, which is also put in the shared count. The limit below keeps an outdated shared
    // count from asking for keys the base does not have.
    int32_t count = fromImport ? SharedEntityCount() : GestBddPel();
    if (!fromImport)
        SharedEntityCount() = count;
    count = std::min(count, GestBddPel());
    if (count <= 0)
        return false;
    IacWriter out;
    int32_t& counter = NodeCounter(fromImport);
    for (int32_t k = 1; k <= count; ++k)
    {
        CBdd* entity = nullptr;
        BddLireEntite(&entity, k);
        // Skipped entities leave gaps in the names: with key 2 hidden, the file has L1 and L3.
        if (!entity || entity->IsHidden() || entity->IsErased())
            continue;
        if (!WriteEntity(out, *entity, k, counter))
            return false;
    }
    // Held as x min, y min, x max, y max. An export of the drawing with a view takes the window of
    // that view instead of the extents of the last file.
    float box[4] = {FileExtents[0], FileExtents[1], FileExtents[2], FileExtents[3]};
    if (!fromImport && engine)
    {
        box[0] = engine->GetWindowXMin();
        box[1] = engine->GetWindowYMin();
        box[2] = engine->GetWindowXMax();
        box[3] = engine->GetWindowYMax();
    }
    const std::size_t where = out.BeginObject(1, kCodeEnvelope, "ENVELOPPE");
    const std::size_t boxAt = out.Offset();
    // The order changes here to x min, x max, y min, y max. The reader needs six numbers but keeps
    // the first four.
    out.Line(FormatInCLocale("%s %f %f %f %f %f %f", "BOX", box[0], box[2], box[1], box[3], box[0], box[2]));
    if (!out.EndObject(where, {boxAt}))
        return false;
    out.ObjectList();
    // Handed over at the very end, so a failed export leaves the caller's text as it was.
    text = out.Text();
    return true;
}

// ----- reading -----

struct Attributes
{
    // The entries used later are 0 for the line type, 2 for the layer and 3 for the group. ATT
    // fills all eight and the reals; ATR fills the first four and leaves the defaults in the
    // others.
    std::array<int32_t, 8> ints;
    std::array<float, 4> reals{0.0f, 1.0f, 0.0f, 0.0f};
};

// Why a read failed: the file is damaged.
struct Damaged
{
    std::string why;
};

// Parses into its own list of entities and its own extents, so a file found damaged halfway has
// changed nothing outside. A failed check throws Damaged, which ReadIacBytes catches. The bytes
// are only viewed and must outlive the reader.
class IacReader
{
public:
    explicit IacReader(std::string_view bytes) : m_in(bytes) {}

    void Run()
    {
        ReadObjectList();
        for (const auto& [offset, code] : m_table)
        {
            // Other codes, such as 9999 of the list itself, are ignored before their offset is
            // followed.
            if (code != kCodeBrise && code != kCodeMember && code != kCodeFacet && code != kCodeEnvelope)
                continue;
            Require(m_in.Seek(offset), "object offset past the end");
            std::string_view name;
            // Reading the head word leaves the scanner at the section count, where
            // ReadSectionOffsets goes on.
            Require(m_in.Word(name), "object without a name");
            switch (code)
            {
            case kCodeBrise:
                ReadBrise();
                break;
            case kCodeMember:
                ReadMember();
                break;
            case kCodeFacet:
                ReadFacet();
                break;
            default:
                ReadEnvelope();
                break;
            }
        }
    }

    std::vector<std::unique_ptr<CBdd>>& Entities() { return m_entities; }
    const float* Extents() const { return m_extents; }

private:
    // The condition is evaluated on each call, so reads placed inside it take place and are
    // checked in one step.
    static void Require(bool condition, const char* why)
    {
        if (!condition)
            throw Damaged{why};
    }

    void ReadObjectList()
    {
        // The jump may land in the middle of a word; the loop then passes over words until NBOBJ,
        // and running out of words means damage. A file of 40 bytes or fewer is searched from its
        // start.
        m_in.Seek(m_in.Size() > 40 ? m_in.Size() - 40 : 0);
        std::string_view word;
        do
            Require(m_in.Word(word), "no NBOBJ line");
        while (word != "NBOBJ");
        int32_t count = 0;
        int32_t list = 0;
        Require(m_in.Int(count) && m_in.Int(list), "NBOBJ line unreadable");
        // Each pair of the list takes at least four bytes of the file.
        Require(count > 0 && static_cast<std::size_t>(count) <= m_in.Size() / 4 + 1, "object count out of range");
        Require(list >= 0 && m_in.Seek(static_cast<std::size_t>(list)), "list offset past the end");
        Require(m_in.Word(word) && word == "LISTE", "no LISTE at the list offset");
        m_table.reserve(static_cast<std::size_t>(count) + 5);
        for (int32_t i = 0; i < count; ++i)
        {
            int32_t code = 0;
            int32_t offset = 0;
            Require(m_in.Int(code) && m_in.Int(offset), "object list cut short");
            Require(offset >= 0 && static_cast<std::size_t>(offset) <= m_in.Size(), "object offset past the end");
            m_table.push_back({static_cast<std::size_t>(offset), code});
        }
    }

    // The section count and its n + 1 offsets; an empty list for an object without sections.
    std::vector<std::size_t> ReadSectionOffsets(const char* object)
    {
        int32_t n = 0;
        Require(m_in.Int(n) && n >= 0, "section count unreadable");
        // A number takes at least a digit and a separator, so with 100 bytes left a count above 50
        // cannot be true. This refuses a huge count before any offsets are collected.
        Require(static_cast<std::size_t>(n) <= m_in.Remaining() / 2, "section count out of range");
        std::vector<std::size_t> offsets;
        if (n == 0)
        {
            TraceLog(FormatInCLocale("\n erreur %s n'a pas de sous rubriques ", object));
            return offsets;
        }
        // One more than n: the last offset is the end of the object. Callers therefore stop at i +
        // 1 < size, so three sections come with four offsets and give i = 0 to 2.
        for (int32_t i = 0; i <= n; ++i)
        {
            int32_t offset = 0;
            Require(m_in.Int(offset) && offset >= 0 && static_cast<std::size_t>(offset) <= m_in.Size(),
                    "section offset unreadable or past the end");
            offsets.push_back(static_cast<std::size_t>(offset));
        }
        return offsets;
    }

    // The keyword of section i; false when the section's offset is its object's end.
    std::string Keyword(const std::vector<std::size_t>& offsets, std::size_t i)
    {
        // Each section is reached by its own offset, so whatever the section before left unread
        // does no harm.
        Require(m_in.Seek(offsets[i]), "section offset past the end");
        std::string_view word;
        Require(m_in.Word(word), "section without keyword");
        return std::string(word);
    }

    static void Unknown(const char* object, std::size_t i, const std::string& keyword)
    {
        TraceLog(FormatInCLocale("\n commande de %s inconnue i=%d com=%s ", object, static_cast<int32_t>(i),
                                 keyword.c_str()));
    }

    // A plain word, or any text between two bytes 0x9C; in UTF-8.
    std::string Name()
    {
        std::string_view text;
        if (m_in.Peek() == static_cast<unsigned char>(kNameQuote))
        {
            m_in.Skip(1);
            Require(m_in.Until(kNameQuote, text), "name without its closing quote");
        }
        else
            Require(m_in.Word(text), "name missing");
        return TextCodec::Cp1252Codec::ToUtf8(std::string(text));
    }

    // The limit matters because callers reserve memory for n points or nodes before reading them.
    int32_t Count()
    {
        int32_t n = 0;
        // A node takes at least two bytes of the file.
        Require(m_in.Int(n) && n >= 0 && static_cast<std::size_t>(n) <= m_in.Remaining() / 2,
                "node count unreadable or out of range");
        return n;
    }

    void Reals(float* values, int count)
    {
        for (int i = 0; i < count; ++i)
            Require(m_in.Real(values[i]), "number unreadable");
    }

    void ReadAttributes(Attributes& att, int integers)
    {
        for (int i = 0; i < integers; ++i)
            Require(m_in.Int(att.ints[static_cast<std::size_t>(i)]), "attribute unreadable");
        // The reals follow the long form alone; after four integers the defaults stay.
        if (integers == 8)
            Reals(att.reals.data(), 4);
    }

    // A member or facet node: its number, a name and x y z.
    CNoeud NumberedNode()
    {
        int32_t number = 0;
        // The number is read to get past it and is not kept; the order in the file decides a
        // node's place.
        Require(m_in.Int(number), "node number unreadable");
        const std::string name = Name();
        float p[3];
        Reals(p, 3);
        return CNoeud(name, p[0], p[1], p[2]);
    }

    static uint8_t Byte(int32_t value, uint8_t fallback)
    {
        // Values that do not fit a byte are replaced, not cut: 300 for the layer gives 0, where a
        // plain cast would give 44.
        return value >= 0 && value <= 255 ? static_cast<uint8_t>(value) : fallback;
    }

    template <class Entity>
    void Add(const Attributes& att, const std::string& name, const std::string& typeName, const CListNoeud& nodes)
    {
        const uint8_t layer = Byte(att.ints[2], 0);
        const LineType lineType = Byte(att.ints[0], 1);
        const uint8_t group = Byte(att.ints[3], 0);
        // The BRISE constructor takes no type name and fewer arguments, so the choice must be made
        // at compile time: neither call would compile for the other entity.
        if constexpr (std::is_same_v<Entity, CBddIACBrise>)
            m_entities.push_back(std::make_unique<CBddIACBrise>(0, layer, lineType, group, name, 0, nodes));
        else
            m_entities.push_back(std::make_unique<Entity>(0, layer, lineType, group, 0, 0, name, typeName, nodes));
    }

    void ReadBrise()
    {
        const std::vector<std::size_t> offsets = ReadSectionOffsets("BRISE");
        if (offsets.empty())
            return;
        Attributes att{{1, 0, 0, 0, 0, -1, -1, -1}};
        std::string name = "L";
        std::vector<std::array<float, 3>> points;
        for (std::size_t i = 0; i + 1 < offsets.size(); ++i)
        {
            const std::string keyword = Keyword(offsets, i);
            int32_t ignored = 0;
            if (keyword == "NOM")
                name = Name();
            else if (keyword == "ATT")
                ReadAttributes(att, 8);
            else if (keyword == "ATR")
                ReadAttributes(att, 4);
            else if (keyword == "COD")
                Require(m_in.Int(ignored), "code unreadable");
            else if (keyword == "NOE")
            {
                const int32_t n = Count();
                // A second NOE section replaces the points of the first.
                points.assign(static_cast<std::size_t>(n), {});
                for (auto& p : points)
                    Reals(p.data(), 3);
            }
            else
                Unknown("BRISE", i, keyword);
        }
        // The points carry no names in the file, so each takes the object's name. The list is
        // built after all sections because NOM may come after NOE.
        CListNoeud nodes;
        for (const auto& p : points)
            nodes.AddNamed(name, p[0], p[1], p[2]);
        Add<CBddIACBrise>(att, name, std::string(), nodes);
    }

    void ReadMember()
    {
        const std::vector<std::size_t> offsets = ReadSectionOffsets("MEMBER");
        if (offsets.empty())
            return;
        Attributes att{{1, 0, 0, 0, 0, -1, -1, -1}};
        std::string name;
        CListNoeud nodes;
        for (std::size_t i = 0; i + 1 < offsets.size(); ++i)
        {
            const std::string keyword = Keyword(offsets, i);
            std::string_view word;
            int32_t ignored = 0;
            if (keyword == "NOE")
            {
                const int32_t n = Count();
                // Starts from an empty list, so with several NOE sections the last one counts.
                nodes = CListNoeud();
                for (int32_t k = 0; k < n; ++k)
                    nodes.Add(NumberedNode());
            }
            else if (keyword == "NOM")
                name = Name();
            else if (keyword == "TYP")
                Require(m_in.Word(word), "type missing");
            else if (keyword == "ATT")
                ReadAttributes(att, 8);
            else if (keyword == "IDE")
                Require(m_in.Int(ignored), "identifier unreadable");
            else
                Unknown("MEMBER", i, keyword);
        }
        Add<CBddIACMember>(att, name, "MEMBER", nodes);
    }

    static int32_t ElementType(std::string_view word)
    {
        static constexpr std::array<std::string_view, 5> kNames = {"PLAQ4", "MEMB4", "MEMB8", "COQ8", "SIP8"};
        const auto at = std::find(kNames.begin(), kNames.end(), word);
        // Numbers the known names from 1, as IacFacetNodeIndex expects: PLAQ4 is 1 and SIP8 is 5.
        // Any other word is 0, which keeps the nodes in file order.
        return at == kNames.end() ? 0 : static_cast<int32_t>(at - kNames.begin()) + 1;
    }

    void ReadFacet()
    {
        const std::vector<std::size_t> offsets = ReadSectionOffsets("ELFACET");
        if (offsets.empty())
            return;
        Attributes att{{5, 0, 1, 0, 0, -1, -1, -1}};
        std::string name;
        std::string typeName = "PLAQ4";
        // Stays 0 until a TYP section is read. NOE uses the value of that moment, so TYP has to
        // come first for the nodes to be rearranged.
        int32_t type = 0;
        std::vector<CNoeud> stored;
        std::vector<bool> filled;
        for (std::size_t i = 0; i + 1 < offsets.size(); ++i)
        {
            const std::string keyword = Keyword(offsets, i);
            std::string_view word;
            int32_t ignored = 0;
            if (keyword == "NOM")
                name = Name();
            else if (keyword == "IDE")
                Require(m_in.Int(ignored), "identifier unreadable");
            else if (keyword == "TYP")
            {
                Require(m_in.Word(word), "type missing");
                type = ElementType(word);
                // FACET gets the type name PLAQ4 while its element type remains 0, so the nodes
                // are not moved.
                typeName = word == kPlainFacetWord ? "PLAQ4" : TextCodec::Cp1252Codec::ToUtf8(std::string(word));
            }
            else if (keyword == "ATT")
                ReadAttributes(att, 8);
            else if (keyword == "NOE")
            {
                int32_t n = Count();
                const int32_t listed = n;
                // MEMB8 and COQ8 list a middle node that the facet does not keep. Of nine listed
                // nodes eight places remain, and the one at position 4 is sent to index 8 and
                // falls outside.
                if (type == 3 || type == 4)
                    n = std::max(0, n - 1);
                stored.assign(static_cast<std::size_t>(n), CNoeud());
                filled.assign(static_cast<std::size_t>(n), false);
                // Runs over all listed nodes, not over n: the node left out is in the middle of
                // the list, and those after it are still needed.
                for (int32_t j = 0; j < listed; ++j)
                {
                    const CNoeud node = NumberedNode();
                    const int32_t at = IacFacetNodeIndex(j, type);
                    if (at >= 0 && at < n)
                    {
                        stored[static_cast<std::size_t>(at)] = node;
                        filled[static_cast<std::size_t>(at)] = true;
                    }
                }
            }
            else
            {
                Unknown("ELFACET", i, keyword);
                // Here an unknown keyword ends the object, whereas BRISE and MEMBER go on with
                // their next section. The facet is still added with what was read so far.
                break;
            }
        }
        CListNoeud nodes;
        // Places no node was sent to are left out, so the list closes up and may be shorter than
        // n.
        for (std::size_t k = 0; k < stored.size(); ++k)
            if (filled[k])
                nodes.Add(stored[k]);
        Add<CBddIACELFacet>(att, name, typeName, nodes);
    }

    void ReadEnvelope()
    {
        const std::vector<std::size_t> offsets = ReadSectionOffsets("ENVELOPPE");
        for (std::size_t i = 0; i + 1 < offsets.size(); ++i)
        {
            const std::string keyword = Keyword(offsets, i);
            if (keyword != "BOX")
            {
                Unknown("ENVELOPPE", i, keyword);
                continue;
            }
            float b[6];
            Reals(b, 6);
            // The first BOX counts. Later ones are still read, and an unreadable number in them
            // makes the file damaged.
            if (m_boxRead)
                continue;
            m_boxRead = true;
            // The pairs may come in either order: 10 0 5 -5 gives x from 0 to 10 and y from -5 to
            // 5, stored as 0, -5, 10, 5.
            m_extents[0] = std::min(b[0], b[1]);
            m_extents[1] = std::min(b[2], b[3]);
            m_extents[2] = std::max(b[0], b[1]);
            m_extents[3] = std::max(b[2], b[3]);
        }
    }

    textscan::Scanner m_in;
    std::vector<std::pair<std::size_t, int32_t>> m_table;
    std::vector<std::unique_ptr<CBdd>> m_entities;
    // The extents of a file without a BOX.
    float m_extents[4] = {-400.0f, -300.0f, 400.0f, 300.0f};
    bool m_boxRead = false;
};

void ShowError(int number, const std::string& path)
{
    AskMessageBox({LanguageLibrary::GetText(number) + path, "Message", MB_OK | MB_ICONSTOP});
}
} // namespace

// Gives the place in the facet for the node at a position in the file, both from 0. Positions
// beyond a table come back unchanged, so the caller must check the answer against its own count,
// as ReadFacet does.
int32_t IacFacetNodeIndex(int32_t position, int32_t elementType)
{
    // The file lists three rows of three, and the facet runs round the edge: positions 0, 1, 2, 5,
    // 8, 7, 6, 3 go to places 0 to 7 in turn. Position 4, the middle, gets 8.
    static constexpr std::array<int32_t, 9> kEight = {0, 1, 2, 7, 8, 3, 6, 5, 4};
    // The first four nodes go to the even places and the next four to the odd places between them:
    // position 1 goes to 2, position 4 to 1.
    static constexpr std::array<int32_t, 8> kSip = {0, 2, 4, 6, 1, 3, 5, 7};
    switch (elementType)
    {
    case 1:
    case 2:
        // Two rows of two become a walk round the edge by exchanging the last two nodes; without
        // it the outline would cross itself.
        return position == 2 ? 3 : position == 3 ? 2 : position;
    case 3:
    case 4:
        return position >= 0 && position < 9 ? kEight[static_cast<std::size_t>(position)] : position;
    case 5:
        return position >= 0 && position < 8 ? kSip[static_cast<std::size_t>(position)] : position;
    default:
        return position;
    }
}

int32_t ReadIacBytes(std::string_view bytes, std::string* why)
{
    IacReader reader(bytes);
    try
    {
        reader.Run();
    }
    catch (const Damaged& damaged)
    {
        if (why)
            *why = damaged.why;
        return 0;
    }
    catch (const std::bad_alloc&)
    {
        if (why)
            *why = "out of memory";
        return 0;
    }
    // From here on the file is accepted and shared state may change. The count starts again at 0
    // and grows with each entity the base takes, which is what an export after the import relies
    // on.
    SharedEntityCount() = 0;
    std::copy(reader.Extents(), reader.Extents() + 4, FileExtents);
    FileWindowMode = 1;
    // An entity the base accepts is released to it; a refused one stays with the reader and is
    // freed with it. A refusal does not make the read fail, so 1 means a readable file, not that
    // every entity was stored.
    for (auto& entity : reader.Entities())
        if (BddEcrireEntite(entity.get()))
        {
            entity.release();
            ++SharedEntityCount();
        }
    return 1;
}

int32_t ReadIacFile(const std::string& path)
{
    std::string bytes;
    if (!textimport::ReadWholeFile(path, bytes))
    {
        ShowError(kNotOpened, path);
        return 0;
    }
    // The reason goes to the log, while the user gets the general message with the path.
    std::string why;
    if (!ReadIacBytes(bytes, &why))
    {
        TraceLog("Fichier IAC illisible " + path + " : " + why);
        ShowError(kDamaged, path);
        return 0;
    }
    return 1;
}

int32_t WriteIacPath(CEG* engine, bool fromImport, const std::string& path)
{
    std::string text;
    // With nothing to write, or offsets that do not fit their room, the answer is 0 without a
    // message and the file at path is not touched.
    if (!IacFileText(engine, fromImport, text))
        return 0;
    std::string error;
    if (!SafeSave::SaveFile(path, text, &error))
    {
        TraceLog("Ecriture IAC impossible " + path + " : " + error);
        ShowError(kNotWritten, path);
        return 0;
    }
    return 1;
}

int32_t WriteIacFile(CEG* engine, const std::string& base) { return WriteIacPath(engine, false, base + ".IAC"); }

int32_t WriteIacFileFromImport(const std::string& base) { return WriteIacPath(nullptr, true, base + ".IAC"); }

int32_t IacImportRoute(const std::string& path, CEG*) { return ReadIacFile(path); }

int32_t IacExportRoute(CEG* engine, const std::string& path, uint16_t)
{
    // Without a view the export is taken as following an import: it then uses the import's entity
    // count, its own node counter and the extents of the file read.
    return WriteIacPath(engine, engine == nullptr, path);
}

void InstallIacRoutes()
{
    SetImportReader(ImportRoute::Iac, IacImportRoute);
    SetExportWriter(ExportRoute::Iac, IacExportRoute);
}
