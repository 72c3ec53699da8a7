/*
 * Reads a beam model from two texts, one of nodes and one of elements, into the drawing, and
 * writes the drawing's segments, points and arcs out as three texts. Reading fills a node table
 * first, because the elements refer to nodes by number, and touches the drawing only once both
 * texts are parsed. Writing walks the drawing with a callback that adds to texts held in memory,
 * and files are opened only after the walk. The walk hands the callback nothing but the entity, so
 * the texts are reached through a file-level pointer and two exports cannot overlap.
 */
#include <Files/BeamModel.h>

#include "TextImportCommon.h"
#include "TextScan.h"

#include <Compound/StructureEntities.h>
#include <Database/CBddArc.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Des99Format/Des99Format.h>
#include <Files/GestFic.h>
#include <Services/ProgramProfile.h>
#include <Geometry/MathFunctions.h>
#include <Input/SharedEntityCount.h>
#include <Database/CurrentBase.h>
#include <Compound/EntityWalk.h>
#include <Output/OutputFile.h>
#include <Profile/CProfile.h>
#include <SafeSave/SafeSaveFile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/StatusMessage.h>
#include <Services/TraceLog.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

// Written as the first line of all three files. The reader takes the first line as a title without
// comparing it to this one.
const char* const kBeamModelTitle = " DORVEL - TALMERO RELEASE 4.51  . CREATED BY DORVEL - JOVALEN JOVGEOM RELEASE 1.0";

namespace
{
// Message numbers for ShowError, which looks their text up in the language library.
constexpr int kNoMemory = 59493;
constexpr int kNoNode = 59494;
constexpr int kNotWritten = 59495;
constexpr const char* kLineEnd = "\r\n";

// ----- reading -----

struct Node
{
    float x;
    float y;
    float z;
};
// The nodes the COO file defines, by number: only those, so that an element naming another is
// known to be incomplete, and the memory follows the file rather than the capacity.
using NodeTable = std::unordered_map<int32_t, Node>;

// The integers of a line read as "%10d" conversions one after the other: white space skipped
// before each, then at most ten characters of one sign and digits. false when fewer than count
// could be read.
bool ScanFixedInts(const std::string& line, std::size_t count, int32_t* values)
{
    // The sign counts among the ten characters, the skipped white space does not.
    // "12345678901234567890" therefore gives 1234567890 twice, and "  12 108" gives 12 and 108
    // although its columns are not aligned. Values read before a failure stay in the array.
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        while (at < line.size() && strings::IsWhiteSpace(line[at]))
            ++at;
        std::size_t end = at;
        if (end < line.size() && (line[end] == '-' || line[end] == '+'))
            ++end;
        while (end < line.size() && end - at < 10 && std::isdigit(static_cast<unsigned char>(line[end])))
            ++end;
        if (!textscan::ParseInt(std::string_view(line).substr(at, end - at), values[i]))
            return false;
        at = end;
    }
    return true;
}

// The white-space separated words of a line.
std::vector<std::string_view> Words(const std::string& line)
{
    // The words are views into line, not copies: they hold only while line lives and is unchanged.
    std::vector<std::string_view> words;
    textscan::Scanner in(line);
    std::string_view word;
    while (in.Word(word))
        words.push_back(word);
    return words;
}

// The nodes of the COO text after its title: "number x y z" lines; a line that does not give
// them, or gives a number outside the capacity, is skipped.
bool ReadBeamNodes(textimport::ByteStream& in, int32_t capacity, NodeTable& nodes, float extents[4])
{
    // Order is smallest x, smallest y, largest x, largest y. The limits start inverted so that the
    // first node sets all four: a single node at (3, 4) gives 3, 4, 3, 4.
    extents[0] = extents[1] = 1e20f;
    extents[2] = extents[3] = -1e20f;
    std::string line;
    while (in.ReadLine(line))
    {
        const std::vector<std::string_view> words = Words(line);
        int32_t number = 0;
        double p[3] = {0.0, 0.0, 0.0};
        // Words after the fourth are ignored.
        if (words.size() < 4 || !textscan::ParseInt(words[0], number) || !textscan::ParseReal(words[1], p[0]) ||
            !textscan::ParseReal(words[2], p[1]) || !textscan::ParseReal(words[3], p[2]))
            continue;
        if (number < 0 || number >= capacity)
            continue;
        const Node node{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
        // A number given twice keeps its last position.
        nodes[number] = node;
        extents[0] = std::min(extents[0], node.x);
        extents[1] = std::min(extents[1], node.y);
        extents[2] = std::max(extents[2], node.x);
        extents[3] = std::max(extents[3], node.y);
    }
    return !nodes.empty();
}

// The elements of the INC text after its title, as entities not yet in the drawing.
void ReadBeamElements(textimport::ByteStream& in, const NodeTable& nodes, std::vector<std::unique_ptr<CBdd>>& entities)
{
    std::string line;
    while (in.ReadLine(line))
    {
        // The line is scanned twice: the type in its second field must be known before the number
        // of fields to read is.
        int32_t head[2] = {0, 0};
        if (!ScanFixedInts(line, 2, head))
            continue;
        const int32_t type = head[1];
        // Zero marks a type that is not read. Of the types WriteBeamEntity writes, 431 comes back
        // as a member, while 1 and 432 are skipped here.
        const std::size_t count = type == 108 ? 8 : type == 104 ? 4 : type == 21 || type == 431 ? 2 : 0;
        // Ten places hold the longest line: number, type and eight nodes. The nodes start at index
        // 2.
        std::array<int32_t, 10> values{};
        if (count == 0 || !ScanFixedInts(line, count + 2, values.data()))
            continue;
        // The eight-node element lists its corners first, then its mid-side nodes.
        static constexpr std::array<std::size_t, 8> kEightOrder = {0, 4, 1, 5, 2, 6, 3, 7};
        CListNoeud list;
        bool complete = true;
        for (std::size_t k = 0; k < count && complete; ++k)
        {
            // Nodes listed as 1 to 8 are taken as 1, 5, 2, 6, 3, 7, 4, 8, so each mid-side node
            // falls between its two corners and the list follows the outline.
            const int32_t number = values[2 + (count == 8 ? kEightOrder[k] : k)];
            const auto found = nodes.find(number);
            complete = found != nodes.end();
            if (complete)
                list.AddNumbered(number, found->second.x, found->second.y, found->second.z);
        }
        // One unknown node drops the whole element, never just that corner.
        if (!complete)
            continue;
        const std::string name = std::to_string(head[0]);
        if (count == 2)
            entities.push_back(std::make_unique<CBddIACMember>(0, 0, 1, 0, 0, 0, name, "POUTRE", list));
        else
            entities.push_back(
                std::make_unique<CBddIACELFacet>(0, 0, 5, 0, 0, 0, name, count == 8 ? "Q8" : "Q4", list));
    }
}

// The title line of a file, shown in the status bar's first pane.
std::string Title(textimport::ByteStream& in)
{
    std::string title;
    in.ReadLine(title);
    return title;
}

int32_t ReadBytes(std::string_view coo, std::string_view inc, int32_t capacity, bool showTitles)
{
    textimport::ByteStream nodesIn(coo);
    // The title is taken off the stream even when it is not shown, so that the node reading starts
    // on the second line.
    const std::string title = Title(nodesIn);
    if (showTitles)
        ShowStatusPaneMessage(0, title);
    NodeTable nodes;
    float extents[4];
    std::vector<std::unique_ptr<CBdd>> entities;
    if (!ReadBeamNodes(nodesIn, capacity, nodes, extents))
        return 0;
    textimport::ByteStream elementsIn(inc);
    const std::string incTitle = Title(elementsIn);
    if (showTitles)
        ShowStatusPaneMessage(0, incTitle);
    ReadBeamElements(elementsIn, nodes, entities);
    // Shared state is changed only from here on: a text without nodes has already returned 0 and
    // left it alone. Nodes without any usable element still count as a successful read, with an
    // entity count of 0.
    std::copy(extents, extents + 4, FileExtents);
    FileWindowMode = 1;
    SharedEntityCount() = 0;
    for (auto& entity : entities)
        if (BddEcrireEntite(entity.get()))
        {
            // Ownership is given up only after the entity was accepted. A refused one stays with
            // its unique_ptr, is destroyed with the vector and is not counted.
            entity.release();
            ++SharedEntityCount();
        }
    return 1;
}

bool IsLowerExtension(const std::string& path)
{
    // Only the first of the last three characters decides: "beam.coo" is lower case, "BEAM.COO" is
    // not.
    return path.size() >= 3 && std::islower(static_cast<unsigned char>(path[path.size() - 3]));
}

// path with its last three characters replaced by extension, in lower case when path's were.
std::string Companion(const std::string& path, std::string extension)
{
    // "beam.coo" with "INC" gives "beam.inc". path needs at least three characters, or the
    // subtraction below would wrap; both callers check this first.
    if (IsLowerExtension(path))
        extension = strings::LowerAscii(extension);
    return path.substr(0, path.size() - 3) + extension;
}

// ----- writing -----

// The three texts being written, for the walk's callback.
struct BeamTexts
{
    std::string coo;
    std::string inc;
    std::string obj;
    // The last numbers given out, so numbering starts at 1 and runs on across entities.
    int32_t nodes = 0;
    int32_t elements = 0;
};
// Set only while WriteBeamModel walks the drawing, null otherwise.
BeamTexts* g_writing = nullptr;

void Line(std::string& text, const std::string& line)
{
    text += line;
    text += kLineEnd;
}

// Appends one entity's nodes, element and group line. Entities share no nodes: two segments that
// meet give four. The result is 1 on every path, so a skipped entity looks to the walk like a
// written one.
int32_t WriteBeamEntity(CBdd* entity)
{
    BeamTexts& out = *g_writing;
    if (!entity || entity->IsErased())
        return 1;
    const int32_t type = entity->GetType();
    std::vector<std::array<float, 2>> points;
    if (type == des99::kTypeSegment)
    {
        float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
        SegmentEndsFromMiddle(entity->GetX(), entity->GetY(), entity->GetAngle(), entity->GetRadius(), &x1, &y1, &x2,
                              &y2);
        points = {{x1, y1}, {x2, y2}};
    }
    else if (type == des99::kTypePoint)
        points = {{entity->GetX(), entity->GetY()}};
    else if (auto* arc = dynamic_cast<CBddArc*>(entity); arc && type == des99::kTypeArc)
    {
        // The arc is cut in two halves to obtain its middle point. With angle 0 and sweep 90, the
        // first call covers 0 to 45 and the second 45 to 90; the second call's start repeats the
        // middle and is not used. The centre goes last.
        const float half = arc->GetSweepAngle() / 2.0f;
        float xs = 0.0f, ys = 0.0f, xm = 0.0f, ym = 0.0f, xm2 = 0.0f, ym2 = 0.0f, xe = 0.0f, ye = 0.0f;
        ArcEndPoints(arc->GetX(), arc->GetY(), arc->GetAngle(), arc->GetRadius(), half, &xs, &ys, &xm, &ym);
        ArcEndPoints(arc->GetX(), arc->GetY(), arc->GetAngle() + half, arc->GetRadius(), half, &xm2, &ym2, &xe, &ye);
        points = {{xs, ys}, {xm, ym}, {xe, ye}, {arc->GetX(), arc->GetY()}};
    }
    else
        return 1;
    // Kept from before the loop advances the counter, so this entity's nodes are k + 1 onwards.
    const int32_t k = out.nodes;
    for (const auto& p : points)
        Line(out.coo, FormatInCLocale("%10d %15.7E %15.7E %15.7E", ++out.nodes, p[0], p[1], 0.0));
    const int32_t element = ++out.elements;
    // The point count identifies the entity: two for a segment, one for a point, four for an arc.
    // For an arc with k = 6, nodes 7, 8, 9 and 10 are start, middle, end and centre, and the line
    // lists 10, 7, 9, 8.
    if (points.size() == 2)
        Line(out.inc, FormatInCLocale("%10d%10d%10d%10d", element, 431, k + 1, k + 2));
    else if (points.size() == 1)
        Line(out.inc, FormatInCLocale("%10d%10d%10d", element, 1, k + 1));
    else
        Line(out.inc, FormatInCLocale("%10d%10d%10d%10d%10d%10d", element, 432, k + 4, k + 1, k + 3, k + 2));
    const std::string group = FormatInCLocale("NIV%-2d", entity->GetLayer());
    Line(out.obj, FormatInCLocale("%10d%10d  %-8s", element, element, group.c_str()));
    return 1;
}

void ShowError(int number, const std::string& path)
{
    AskMessageBox({LanguageLibrary::GetText(number) + path, "Message", MB_OK | MB_ICONSTOP});
}
} // namespace

// Quiet form of the read: no titles and no message boxes. Running out of memory gives 0, just as a
// text without nodes does.
int32_t ReadBeamModelBytes(std::string_view coo, std::string_view inc, int32_t capacity)
{
    try
    {
        return ReadBytes(coo, inc, capacity, false);
    }
    catch (const std::bad_alloc&)
    {
        return 0;
    }
}

int32_t ReadBeamModel(const std::string& path)
{
    if (path.size() < 3)
        return 0;
    // The upper-case name is tried first: "beam.coo" reads "beam.INC" when it exists and
    // "beam.inc" otherwise. The error code keeps exists from throwing; a failed query counts as
    // not found.
    std::string incPath = path.substr(0, path.size() - 3) + "INC";
    std::error_code ec;
    if (IsLowerExtension(path) && !std::filesystem::exists(incPath, ec))
        incPath = Companion(path, "INC");
    std::string coo;
    std::string inc;
    // Both texts must be at hand before anything in the drawing changes.
    if (!textimport::ReadWholeFile(path, coo) || !textimport::ReadWholeFile(incPath, inc))
        return 0;
    Profile::CProfile& profile = GetProgramProfile();
    int32_t capacity = profile.GetProfileInt("TALMERO", "NBNOEUDS", 0);
    // A missing or zero entry takes the default, which is stored so that later reads find it in
    // the profile.
    if (capacity == 0)
    {
        capacity = kDefaultBeamNodeCapacity;
        profile.WriteProfileInt("TALMERO", "NBNOEUDS", capacity);
    }
    try
    {
        if (ReadBytes(coo, inc, capacity, true))
            return 1;
    }
    catch (const std::bad_alloc&)
    {
        ShowError(kNoMemory, std::string());
        return 0;
    }
    // Reached only when ReadBytes returned 0, and its one cause for that is a text without a
    // readable node.
    TraceLog("Modele TALMERO sans noeud lisible " + path);
    ShowError(kNoNode, path);
    return 0;
}

int32_t WriteBeamModel(const std::string& path)
{
    if (path.size() < 3)
        return 0;
    BeamTexts texts;
    for (std::string* text : {&texts.coo, &texts.inc, &texts.obj})
        Line(*text, kBeamModelTitle);
    Line(texts.obj, FormatInCLocale("%-8s", ".GRO"));
    Line(texts.obj, FormatInCLocale("%10d", 1));
    // The 22 columns put this name under the same column as the group names of the element lines,
    // which follow two ten-wide numbers and two spaces.
    Line(texts.obj, FormatInCLocale("%22s%-8s", " ", "BASE"));
    // The pointer must be set before the walk and cleared after it, since texts is local to this
    // call.
    g_writing = &texts;
    GestBddParcourtBase(WriteBeamEntity);
    g_writing = nullptr;

    // All three are written beside their targets and take their places only when all were.
    const std::array<std::pair<std::string, const std::string*>, 3> files = {{
        {Companion(path, "COO"), &texts.coo},
        {Companion(path, "INC"), &texts.inc},
        {Companion(path, "OBJ"), &texts.obj},
    }};
    std::array<SafeSave::SafeSaveFile, 3> saves;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!saves[i].Open(files[i].first) || !saves[i].Write(*files[i].second))
        {
            TraceLog("Ecriture TALMERO impossible " + files[i].first + " : " + saves[i].GetError());
            ShowError(kNotWritten, files[i].first);
            return 0;
        }
    // A loop of its own: committing inside the first one would replace the COO file before the
    // other two were known to be written.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!saves[i].Commit())
        {
            TraceLog("Ecriture TALMERO impossible " + files[i].first + " : " + saves[i].GetError());
            ShowError(kNotWritten, files[i].first);
            return 0;
        }
    return 1;
}

// These two only fit the reader and writer to the signatures the routes expect; the remaining
// arguments are unused.
int32_t BeamModelImportRoute(const std::string& path, CEG*) { return ReadBeamModel(path); }

int32_t BeamModelExportRoute(CEG*, const std::string& path, uint16_t) { return WriteBeamModel(path); }

void InstallBeamModelRoutes()
{
    SetImportReader(ImportRoute::BeamModel, BeamModelImportRoute);
    SetExportWriter(ExportRoute::BeamModel, BeamModelExportRoute);
}
