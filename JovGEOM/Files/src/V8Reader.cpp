/*
 * Turns the fixed-size records of a V8 drawing into database entities, either as a full read that
 * replaces the current drawing or as an insertion that places the records turned, scaled and
 * moved. Both decode the header records first and then run one pass over the rest, building an
 * entity per record where the kind allows it. Links between entities wait until the records have
 * been built, because a record may name a later one; bridges come last, from a companion file. A
 * read may load other drawings midway, so the report and the technical-sheet state are static and
 * shared, and a full read resets them at its start.
 */
#include <Files/V8Drawing.h>

#include "TextImportCommon.h"
#include <Input/SharedEntityCount.h>

#include <Compound/CBddBoisImpose.h>
#include <Compound/CBddCartImpose.h>
#include <Compound/CBddCote.h>
#include <Compound/CBddPose.h>
#include <Compound/CBddQuestionnaire.h>
#include <Compound/CBddSousDessin.h>
#include <Files/Catalogue.h>
#include <Compound/EntityWalk.h>
#include <Files/V8ProfileLinks.h>
#include <Compound/CBddSurfUtile.h>
#include <Database/CBddArc.h>
#include <Database/CBddDib.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CBddSurface.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CImage.h>
#include <Database/CSuperBase.h>
#include <Files/DrawingInsertion.h>
#include <Files/GestFic.h>
#include <Services/Pathes.h>
#include <Services/ProgramProfile.h>
#include <Geometry/MathFunctions.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>
#include <Database/DimensionDrawing.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/StatusMessage.h>
#include <Services/TraceLog.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <unordered_map>

namespace
{
constexpr int kStatusReading = 41458;
constexpr int kPictureMissing = 174;

V8ReadReport& Report()
{
    // One report serves a read and the insertions made during it. FicReadV8Bytes clears it, while
    // an insertion adds to whatever counts are there.
    static V8ReadReport report;
    return report;
}

using textimport::ReadWholeFile;

// A line break is stored as "@".
std::string AtSignsToLineBreaks(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        if (c == '@')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

// What a read shares with the insertions it makes while it runs (a technical sheet's drawing is
// loaded in the middle of the read): the technical-sheet flag, and the positions of the sheet's
// title-block texts, which the title-block texts of the file being read then take in order.
struct SharedReadState
{
    bool technicalSheet = false;
    std::vector<std::pair<float, float>> positions;
    // Index of the first position not yet taken by a title-block text of the file being read.
    std::size_t nextPosition = 0;
};

SharedReadState& Shared()
{
    static SharedReadState state;
    return state;
}

// A drawing's path as a record names it: a relative one lies in the "FILES" / "REP DEFAUT" folder.
std::string ResolveDrawingPath(const std::string& path)
{
    // Block buffers live in the temporary directory, so this test comes before the name is treated
    // as an ordinary relative path.
    if (IsBlockBufferName(path))
        return Pathes::GetTempDirectory() + path;
    // A drive letter or a leading slash of either sort counts as absolute, and such a path is
    // returned unchanged.
    const bool absolute = (path.size() > 1 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
    if (absolute)
        return path;
    std::string folder = GetProgramProfile().GetProfileString("FILES", "REP DEFAUT", "C:\\JOVALEN");
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder + path;
}

// What one record gives every entity.
struct Base
{
    uint8_t layer = 1;
    LineType lineType = 0;
    uint8_t group = 0;
};

// The association kind a dimension kind gives the entity it measures.
uint8_t LinkKindOf(int16_t kind)
{
    // The kinds follow no formula (24 gives 12, 25 gives 6, 26 gives 11), so each pair is spelled
    // out. Zero stands for a kind that is not a dimension.
    switch (kind)
    {
    case 20:
        return 7;
    case 21:
        return 8;
    case 22:
        return 9;
    case 23:
        return 10;
    case 24:
        return 12;
    case 25:
        return 6;
    case 26:
        return 11;
    case 29:
        return 13;
    default:
        return 0;
    }
}

const char* KeptKindName(int16_t kind)
{
    // A null result also serves Build as the test for a record to be kept. The counting code uses
    // the name as a string key, so it must be called with these two kinds alone.
    if (kind == 49)
        return "hatch";
    if (kind == 90)
        return "profile";
    return nullptr;
}

// What an insertion does to the records it reads: turned by A about the origin, scaled by S (a
// negative S mirrors in y) and moved to (x0, y0); the entities go to list, or to the current
// database without one.
struct Insertion
{
    int16_t kind = 0;
    // The angle is in degrees; its cosine and sine are worked out once, before the pass, and must
    // agree with it.
    float x0 = 0.0f, y0 = 0.0f, angle = 0.0f, scale = 1.0f;
    float cosA = 1.0f, sinA = 0.0f;
    CSuperBase* list = nullptr;
    std::vector<std::string>* texts = nullptr;
};

class RecordPass
{
public:
    // The bytes and the insertion are held by reference and pointer, so both have to outlive the
    // pass. The drawing must hold at least one whole record, because the header is decoded here.
    RecordPass(const V8DrawingBytes& files, std::size_t count, int32_t constructionSwitch,
               const Insertion* insertion = nullptr)
        : m_files(files), m_count(count), m_constructionSwitch(constructionSwitch), m_insertion(insertion)
    {
        // Numbers run from 3; a numbered line's label adds one more.
        if (!insertion)
            m_byNumber.reserve(count + 3);
        // A profile table (value 5 of the first header above 1) keeps the hatch and profile records
        // for the end of the pass.
        const v8::Record first = v8::DecodeRecord(reinterpret_cast<const uint8_t*>(files.drawing.data()));
        m_keepProfiles = v8::TruncateValue(first.value[4]) > 1;
    }

    // The insertion's own pass: no progress, nothing reset, no dimension links.
    void RunInsertion()
    {
        int32_t number = 2;
        const auto* bytes = reinterpret_cast<const uint8_t*>(m_files.drawing.data());
        for (std::size_t i = 0; i < m_count; ++i)
        {
            // Two header records precede the entities, so the first entity record has position 3.
            // Hatches and profiles of an insertion use these positions in place of entity numbers.
            m_position = static_cast<int32_t>(i) + 3;
            v8::Record record = v8::DecodeRecord(bytes + (i + 2) * v8::kRecordSize);
            // The angle and length slots are saved as recorded, since Transform overwrites them
            // and some kinds in BuildInserted need the original values.
            const float a3 = record.value[2], a4 = record.value[3];
            Transform(record);
            if (!m_insertion->list)
                ++number;
            BuildInserted(record, a3, a4, number);
        }
        BuildProfiles();
    }

    void Run()
    {
        SharedEntityCount() = 0;
        int32_t number = 2;
        const auto* bytes = reinterpret_cast<const uint8_t*>(m_files.drawing.data());
        ShowStatusProgress(0, static_cast<int>(std::min<std::size_t>(m_count, INT32_MAX)));
        for (std::size_t i = 0; i < m_count; ++i)
        {
            const v8::Record record = v8::DecodeRecord(bytes + (i + 2) * v8::kRecordSize);
            // A record takes a number even when it builds nothing, which keeps later numbers in
            // step with the references stored in the file. Build receives the number by reference
            // because some records take two.
            ++number;
            Build(record, number);
            ShowStatusProgress(static_cast<int>(i), -1);
            ++Report().records;
        }
        // A dimension may measure an entity that stands later in the file, and a profile its
        // members likewise, so both wait until the loop is done.
        LinkDimensions();
        BuildProfiles();
    }

    // The entity a record number names; null when none.
    CBdd* Find(int32_t number) const
    {
        // A number within range can still give null, when its record was skipped or its entity was
        // refused.
        return number >= 0 && static_cast<std::size_t>(number) < m_byNumber.size() ? m_byNumber[number] : nullptr;
    }

    const std::map<std::string, int32_t>& Skipped() const { return m_skipped; }

private:
    struct Link
    {
        // The pointer is kept after the entity has been added, so an entry may be made only for a
        // dimension the database accepted.
        CBdd* dimension;
        int32_t target;
        uint8_t kind;
    };

    std::string Text(int16_t number) const
    {
        if (number < 1)
            return {};
        // Text numbers start at 1: text 3 begins two text records into the file. A number past the
        // end of the file gives an empty string.
        const std::size_t at = (static_cast<std::size_t>(number) - 1) * v8::kTextRecordSize;
        if (at + v8::kTextRecordSize > m_files.texts.size())
            return {};
        return v8::DecodeTextRecord(reinterpret_cast<const uint8_t*>(m_files.texts.data()) + at);
    }

    // Adds entity under number: false (entity deleted) when the database refuses it.
    bool Add(CBdd* entity, int32_t number)
    {
        // Ownership passes in with the call. After false the pointer is gone and must not be used,
        // which is why callers test the result before linking anything to the entity.
        if (Place(entity, number))
            return true;
        delete entity;
        return false;
    }

    // Adds entity under number: false (the caller keeps the entity) when the database refuses it.
    bool Place(CBdd* entity, int32_t number)
    {
        // Entities for a list are numbered by a counter of their own, and the number argument is
        // ignored. This branch has no refusal.
        if (m_insertion && m_insertion->list)
        {
            // Numbers local to the list: 3, 4, ... in the order of appending.
            m_insertion->list->AddEntity(entity);
            entity->SetNumber(++m_listNumber);
        }
        else
        {
            // A refusal leaves before any counter or index is touched, so the caller can discard
            // the entity without undoing anything here.
            if (!BddEcrireEntite(entity))
                return false;
            ++SharedEntityCount();
            entity->SetNumber(number);
        }
        ++Report().entities;
        if (m_insertion)
        {
            // An insertion's profiles name their members by record position (none is at while
            // the profiles themselves are added).
            if (m_position <= 0)
                return true;
            if (static_cast<std::size_t>(m_position) >= m_byPosition.size())
                m_byPosition.resize(static_cast<std::size_t>(m_position) + 1, nullptr);
            // The first entity of a position stays, so a record that yields several is known by
            // its first one.
            if (!m_byPosition[m_position])
                m_byPosition[m_position] = entity;
            return true;
        }
        if (static_cast<std::size_t>(number) >= m_byNumber.size())
            m_byNumber.resize(number + 1, nullptr);
        m_byNumber[number] = entity;
        return true;
    }

    // A hatch or profile record, kept with the number it would have taken for the end of the pass.
    void Keep(const v8::Record& r, int32_t number)
    {
        // Without a profile table announced in the header, or once the limit is reached, the
        // record is counted as left out instead of stored.
        if (!m_keepProfiles || m_kept.size() >= static_cast<std::size_t>(V8MostProfileRecords))
        {
            ++m_skipped[KeptKindName(r.kind)];
            ++Report().skipped;
            return;
        }
        v8::Record kept = r;
        // The text slot is reused to carry the number: the builder stores the entity under it and
        // resolves a hatch's profile number against it. For an insertion it is the record
        // position, to match the way members are found.
        kept.text = static_cast<int16_t>(m_insertion ? m_position : number);
        m_kept.push_back(kept);
    }

    // The kept hatch and profile records, built from the profile table once every other entity
    // exists; what they cannot build is counted as left out.
    void BuildProfiles()
    {
        if (m_kept.empty())
            return;
        // Position 0 stops Place from entering the profiles and hatches in the position index.
        m_position = 0;
        ProfileTable table{};
        // Without a companion file the table stays zeroed. Member linking then returns 0, no
        // profile is built, and the kept records end up in the skipped count.
        if (!m_files.hasProfiles || !ReadProfileTableBytes(m_files.profiles, table))
            TraceLog("FicReadV8: table des profils absente ou refusee");
        std::map<int16_t, int32_t> built;
        V8ProfileSink sink;
        sink.findMember = [this](int32_t number) -> CBdd* {
            if (!m_insertion)
                return Find(number);
            return number >= 0 && static_cast<std::size_t>(number) < m_byPosition.size() ? m_byPosition[number]
                                                                                         : nullptr;
        };
        sink.add = [&](CBdd* entity, int32_t number) {
            // Place is used and not Add, because the builder still needs a refused entity in order
            // to take it out of its members' lists before deleting it.
            if (!Place(entity, number))
                return false;
            ++built[static_cast<int16_t>(entity->GetType())];
            ++Report().profiles;
            return true;
        };
        V8BuildProfilesAndHatches(table, m_kept.data(), static_cast<int32_t>(m_kept.size()), sink);
        std::map<int16_t, int32_t> kept;
        for (const v8::Record& r : m_kept)
            ++kept[r.kind];
        // Five kept hatches of which three were built add 2 to the skipped count. A kind with
        // nothing built reads as 0 from the map.
        for (const auto& [kind, count] : kept)
            if (const int32_t dropped = count - built[kind]; dropped > 0)
            {
                m_skipped[KeptKindName(kind)] += dropped;
                Report().skipped += dropped;
            }
    }

    void Build(const v8::Record& r, int32_t& number)
    {
        Base b;
        // The attribute word carries the line type in its four low bits and the group from 32
        // upwards: 67 means line type 3 in group 2.
        b.lineType = static_cast<LineType>(r.attribute & 15);
        b.layer = static_cast<uint8_t>(v8::LayerOfWord(r.layer));
        b.group = static_cast<uint8_t>(r.attribute / 32);
        const auto& v = r.value;
        const CListAsso none;
        switch (r.kind)
        {
        case 1:
        {
            // On a plain read with the construction switch at 0, a construction line gets the
            // largest float as its half length and so runs on without visible ends. Insertions
            // keep the recorded length.
            const float half =
                b.lineType == LineTypes::Construction && !m_constructionSwitch && !m_insertion ? FLT_MAX : v[3];
            Add(new CBddSeg(v[0], v[1], v[2], half, 0, none, b.layer, b.lineType, b.group, -1, -1), number);
            return;
        }
        case 2:
            Add(new CBddPoint(v[0], v[1], v[2], v[3], 0, none, b.layer, b.lineType, b.group), number);
            return;
        case 5:
            Add(new CBddArc(v[0], v[1], v[2], v[3], 0, none, b.layer, b.lineType, b.group, -1, -1, v[4]), number);
            return;
        case 8:
            Add(new CBddEllipse(v[4], v[5], v[6], v[0], v[1], v[2], v[3], 0, none, b.layer, b.lineType, b.group),
                number);
            return;
        case 15:
            Add(new CBddSurface(v[0], v[1], v[2], v[3], v[5], 0, none, b.layer, b.lineType, b.group), number);
            return;
        case 18:
            Add(new CBddCartImpose(v[0], v[1], v[2], v[3], 0, 0, 0, 0, 0, 0, none, b.layer, b.lineType, b.group),
                number);
            return;
        case 67:
            Add(new CBddBoisImpose(v[0], v[1], v[2], v[3], 0, 0, 0, 0, 0, 0, none, b.layer, b.lineType, b.group),
                number);
            return;
        case 91:
            // The line type is fixed to the axis type here, whatever the attribute word says.
            Add(new CBddSurfUtile(v[0], v[1], v[2], v[3], 0, none, b.layer, LineTypes::Axis, b.group), number);
            return;
        case 20:
        case 21:
        case 22:
        case 23:
        case 24:
        case 25:
        case 26:
        case 29:
            BuildDimension(r, b, number);
            return;
        case 34:
            Add(new CBddText(v[0], v[1], v[2], v[3], 0, none, b.layer, b.lineType, b.group, v[5],
                             static_cast<uint8_t>(v8::TruncateValue(v[6])), 0, AtSignsToLineBreaks(Text(r.text)), "",
                             400, 0),
                number);
            return;
        case 35:
            BuildTitleBlockText(r, b, number);
            return;
        case 99:
        case 1001:
        case 5000:
        case 9000:
            BuildSubDrawing(r, b, number);
            return;
        case 16:
        {
            // A damaged symmetry mode places the copy unmirrored rather than as no mode knows.
            const int32_t mode = v8::TruncateValue(v[4]);
            Add(new CBddPose(v[0], v[1], v[2], v[3], 0, none, b.layer, b.lineType, b.group, v[5], v[6],
                             static_cast<uint8_t>(mode >= 0 && mode <= 3 ? mode : 0)),
                number);
            return;
        }
        case 39:
            BuildNumberedLine(r, b, number);
            return;
        case 66:
        case 69:
            BuildPicture(r, number);
            return;
        default:
            break;
        }
        // The remaining numbers from 101 to 1000 name a catalogue and a slot within it, which
        // BuildCatalogueItem separates.
        if (r.kind >= 101 && r.kind <= 1000)
        {
            BuildCatalogueItem(r, b, number);
            return;
        }
        // Other unknown kinds are passed over silently, though their number stays used.
        if (KeptKindName(r.kind))
            Keep(r, number);
    }

    void BuildDimension(const v8::Record& r, const Base& b, int32_t number)
    {
        const auto& v = r.value;
        // The two low bits count down from three decimals: 0 gives 3 decimals and 3 gives none.
        const int16_t decimals = static_cast<int16_t>(3 - (r.attribute & 3));
        int32_t textMode = 0;
        float scale = 1.0f;
        // Value 7 has two meanings. Exactly 1 selects the text mode, 0 leaves the defaults, and
        // another value such as 0.5 is the scale itself.
        if (v[6] == 1.0f)
            textMode = 1;
        else if (v[6] != 0.0f)
            scale = v[6];
        int32_t option2 = 0;
        int32_t option3 = 0;
        float float1 = 0.0f;
        float float2 = 0.0f;
        std::string text;
        if (r.text != 0)
        {
            option2 = 1;
            text = Text(r.text);
            // An insertion splits the texts of cylinder dimensions too.
            if ((r.kind != 24 || m_insertion) && r.kind != 29 && text.find('\\') != std::string::npos)
            {
                std::string main, suffix, lower, upper;
                SplitCoteText(text, main, suffix, lower, upper);
                text = main;
                option3 = 1;
                float1 = static_cast<float>(std::strtod(upper.c_str(), nullptr));
                float2 = static_cast<float>(std::strtod(lower.c_str(), nullptr));
            }
        }
        uint8_t direction = 0;
        int32_t option1 = 0;
        if (r.kind == 24 || r.kind == 25)
        {
            // Bit 2 wins over bit 3: the result is 1 with bit 2, 0 with bit 3 alone and 2 with
            // neither.
            direction = (r.attribute & 4) ? 1 : (r.attribute & 8) ? 0 : 2;
            // This holds 16 or 0, not 1 or 0, so treat it as zero or nonzero.
            option1 = r.attribute & 16;
        }
        const float offset = r.kind == 20 || r.kind == 22 ? 0.0f : v[4];
        const CListAsso none;
        const LineType lt = LineTypes::Dimension;
        CBddCote* dimension = nullptr;
        int32_t linked = v8::TruncateValue(v[5]);
        switch (r.kind)
        {
        case 20:
            dimension = new CBddCoteRayInt(v[0], v[1], v[2], v[3], 0, none, b.layer, lt, b.group, scale, float1, float2,
                                           option2, option3, textMode, decimals, text);
            break;
        case 22:
            dimension = new CBddCoteDiaInt(v[0], v[1], v[2], v[3], 0, none, b.layer, lt, b.group, scale, float1, float2,
                                           option2, option3, textMode, decimals, text);
            break;
        case 21:
            dimension = new CBddCoteRayExt(v[0], v[1], v[2], v[3], 0, none, b.layer, lt, b.group, offset, scale, float1,
                                           float2, option2, option3, textMode, decimals, text);
            break;
        case 23:
            dimension = new CBddCoteDiaExt(v[0], v[1], v[2], v[3], 0, none, b.layer, lt, b.group, offset, scale, float1,
                                           float2, option2, option3, textMode, decimals, text);
            break;
        case 26:
            dimension = new CBddCoteAngle(v[0], v[1], v[2], v[3], 0, none, b.layer, lt, b.group, offset, scale, float1,
                                          float2, option2, option3, textMode, decimals, text);
            break;
        case 24:
            dimension =
                new CBddCoteCylindre(v[0], v[1], v[2], v[3], 0, none, b.layer, lt, b.group, offset, scale, float1,
                                     float2, option1, option2, option3, textMode, decimals, text, direction);
            break;
        case 25:
            dimension =
                new CBddCoteDistance(v[0], v[1], v[2], v[3], 0, none, b.layer, lt, b.group, offset, scale, float1,
                                     float2, option1, option2, option3, textMode, decimals, text, direction);
            break;
        default: // 29, the arrow: always its text as entered, value 7 its scale and its link
            dimension = new CBddCoteFleche(v[0], v[1], v[2], v[3], 0, none, b.layer, lt, b.group, offset, v[6], 1, 1,
                                           decimals, r.text != 0 ? Text(r.text) : "", v8::TruncateValue(v[5]));
            linked = v8::TruncateValue(v[6]);
            break;
        }
        // Add has deleted the dimension if it answers false, so the link is recorded only after
        // success. Insertions record none, because Place does not fill the index by number for
        // them and the targets could not be found.
        if (Add(dimension, number) && linked != 0 && !m_insertion)
            m_links.push_back({dimension, linked, LinkKindOf(r.kind)});
    }

    // Step one of an insertion: the point turned, scaled and moved, the length scaled, the angle
    // mirrored and turned (sizes of formats scaled instead); useful surfaces stay as recorded.
    void Transform(v8::Record& r) const
    {
        const Insertion& in = *m_insertion;
        auto& v = r.value;
        // Lengths take the size of the scale and y takes its sign as well, which makes the mirror.
        // With scale -2, angle 90 and origin (10, 0), the point (3, 1) becomes (6, -2) and then
        // lands at (12, 6).
        const float s = in.scale, abs = std::fabs(s);
        if (r.kind != 91)
        {
            const float x = v[0] * abs, y = v[1] * s;
            v[0] = x * in.cosA - y * in.sinA + in.x0;
            v[1] = x * in.sinA + y * in.cosA + in.y0;
            v[3] *= abs;
        }
        // A catalogue item keeps its recorded angle slot; its position and length have been
        // adjusted above.
        if (r.kind >= 101 && r.kind <= 1000)
            return;
        // For the two formats value 3 is a size and not an angle, so it is scaled. A pose is left
        // alone because BuildInserted works out its angle together with its offset.
        if (r.kind == 18 || r.kind == 67)
            v[2] *= abs;
        else if (r.kind != 16)
            v[2] = (s < 0.0f ? -v[2] : v[2]) + in.angle;
    }

    // Step two: the records an insertion builds otherwise than a read.
    void BuildInserted(v8::Record& r, float a3, float a4, int32_t number)
    {
        const Insertion& in = *m_insertion;
        auto& v = r.value;
        const float s = in.scale, abs = std::fabs(s);
        const CListAsso none;
        Base b;
        b.lineType = static_cast<LineType>(r.attribute & 15);
        b.layer = static_cast<uint8_t>(v8::LayerOfWord(r.layer));
        b.group = static_cast<uint8_t>(r.attribute / 32);
        switch (r.kind)
        {
        case 5:
        case 8:
            // Transform has already negated the angle, but mirroring also reverses the direction
            // of travel, which the sweep has to reflect.
            if (s < 0.0f)
            {
                // The mirror image runs the other way: the same arc from its other end. An
                // ellipse's angle is its axis, so its own start (value 6) turns instead.
                float& start = r.kind == 5 ? v[2] : v[5];
                if (r.kind == 8)
                    start = -start;
                // An arc from 30 sweeping 60 has start -30 after Transform; taking off the sweep
                // gives -90, and the arc then covers -90 to -30. A negative sweep just changes
                // sign, since the mirrored start is already the right end.
                if (v[4] < 0.0f)
                    v[4] = -v[4];
                else
                    start -= v[4];
            }
            break;
        case 16:
        {
            // The pose's offset is turned back by its recorded angle, then turned by the new one
            // and scaled. With recorded angle 0, insertion angle 90, scale 1 and offset (2, 0),
            // the new offset is (0, 2). Its angle is not negated for a mirror; the signed scale
            // reverses the offset instead.
            const float g = NormalizeAngle360(a3 + in.angle);
            const float t1 = v[5] * CosDegF(a3) + v[6] * SinDegF(a3);
            const float t2 = -v[5] * SinDegF(a3) + v[6] * CosDegF(a3);
            v[2] = g;
            v[5] = (t1 * CosDegF(g) - t2 * SinDegF(g)) * s;
            v[6] = (t1 * SinDegF(g) + t2 * CosDegF(g)) * s;
            auto* pose = new CBddPose(v[0], v[1], v[2], v[3], 0, none, b.layer, b.lineType, b.group, v[5], v[6],
                                      static_cast<uint8_t>(v8::TruncateValue(v[4]) & 3));
            // The pose must refer to the list its neighbours are going into, and not to the
            // current database.
            if (in.list)
                pose->SetBase(in.list);
            Add(pose, number);
            return;
        }
        case 18:
        case 67:
        {
            // The format is built with its recorded sizes, and the scale goes in afterwards as its
            // radius. The angle is set to 0, so a format stays upright however the drawing is
            // turned.
            CBdd* format = r.kind == 18 ? static_cast<CBdd*>(new CBddCartImpose(v[0], v[1], a3, a4, 0, 0, 0, 0, 0, 0,
                                                                                none, b.layer, b.lineType, b.group))
                                        : new CBddBoisImpose(v[0], v[1], a3, a4, 0, 0, 0, 0, 0, 0, none, b.layer,
                                                             b.lineType, b.group);
            format->SetAngle(0.0f);
            format->SetRadius(abs);
            Add(format, number);
            return;
        }
        case 21:
        case 23:
        case 24:
        case 25:
            // The offset keeps the sign of the scale, so a mirrored dimension changes sides.
            v[4] *= s;
            [[fallthrough]];
        case 20:
        case 22:
            // The insertion scale replaces the recorded value 7, and BuildDimension then reads it
            // as the dimension's scale. Within 0.001 of 1 the recorded value stays, so that a text
            // mode stored there is not lost.
            if (std::fabs(abs - 1.0f) > 0.001f)
                v[6] = abs;
            break;
        case 35:
            // The read under way places its own title-block texts where the sheet has them.
            if (Shared().technicalSheet)
                Shared().positions.emplace_back(v[0], v[1]);
            // Texts are collected in record order for technical sheets only, and are still built
            // as entities afterwards.
            if ((in.kind == 5000 || in.kind == 99) && in.texts)
                in.texts->push_back(AtSignsToLineBreaks(Text(r.text)));
            break;
        case 66:
        case 69:
            // Transform has handled value 3 as an angle, so both values are taken again from the
            // record and scaled with the sign.
            v[2] = a3 * s;
            v[3] = a4 * s;
            BuildPicture(r, number);
            return;
        case 91:
            if (b.layer == 14 && in.kind == 5000)
                return;
            {
                // The saved values are used because Transform has added the insertion angle to
                // value 3, even though it leaves the position of this kind alone.
                auto* surface = new CBddSurfUtile(v[0], v[1], a3, a4, 1, none, b.layer, LineTypes::Axis, b.group);
                Add(surface, number);
            }
            return;
        // Numbered lines and sub-drawings inside an inserted drawing build nothing, so an
        // insertion does not go on to load the sub-drawings it names.
        case 39:
        case 99:
        case 1001:
        case 5000:
        case 9000:
            return;
        default:
            break;
        }
        Build(r, number);
    }

    void BuildTitleBlockText(const v8::Record& r, const Base& b, int32_t number)
    {
        const auto& v = r.value;
        float x = v[0], y = v[1];
        SharedReadState& shared = Shared();
        // Once the sheet's positions are used up, further texts keep the coordinates of their own
        // records. An insertion does not take positions here; it supplies them.
        if (!m_insertion && shared.technicalSheet && shared.nextPosition < shared.positions.size())
        {
            x = shared.positions[shared.nextPosition].first;
            y = shared.positions[shared.nextPosition].second;
            ++shared.nextPosition;
        }
        const CListAsso none;
        auto* text = new CBddTextCartouche(x, y, v[2], v[3], 0, none, b.layer, b.lineType, b.group, v[5],
                                           static_cast<uint8_t>(v8::TruncateValue(v[6])), 0,
                                           AtSignsToLineBreaks(Text(r.text)), "", 400, 0);
        if (!Add(text, number) || !m_questionnaire)
            return;
        // The texts after a technical sheet answer its questions in turn.
        m_questionnaire->SetAnswer(++m_answered, text->GetText());
        CListAsso onText = text->GetAssoList();
        onText.Add(5, m_questionnaire);
        text->SetAssoList(onText);
        CListAsso onQuestions = m_questionnaire->GetAssoList();
        onQuestions.Add(1, text);
        m_questionnaire->SetAssoList(onQuestions);
    }

    // A sub-drawing (a technical sheet for kinds 99 and 5000) loading its file.
    void BuildSubDrawing(v8::Record r, Base b, int32_t& number)
    {
        auto& v = r.value;
        // Kind 99 is handled as a 5000 with scale 1 on layer 1 in group 0. The record and base are
        // taken by value so that these changes stay local. The flag must be set before the
        // contents are loaded, since the insertion records text positions only while it is on.
        if (r.kind == 99)
        {
            r.kind = 5000;
            v[4] = 1.0f;
            b.layer = 1;
            b.group = 0;
            Shared().technicalSheet = true;
        }
        std::string path = Text(r.text);
        if (path.empty())
            return;
        path = ResolveDrawingPath(path);
        // A technical sheet's own drawing is the one whose name ends in "F".
        if (Shared().technicalSheet && path.size() >= 5)
            path[path.size() - 5] = 'F';
        const CListAsso none;
        // A temporary sub-drawing does the loading, so a failed load leaves nothing in the
        // database.
        auto loader = std::make_unique<CBddSousDessin>(v[0], v[1], v[2], v[3], v[4], path, new CSuperBase, 0, none,
                                                       b.layer, b.lineType, b.group);
        if (!loader->LoadContents(1))
            return;
        std::string texts[200];
        int32_t links[200] = {};
        const int32_t count = loader->GetTitleBlockTexts(texts, links);
        CSuperBase* contents = loader->GetBase();
        // The contents are detached before the loader is destroyed, because they pass to the
        // sub-drawing created below.
        loader->SetBase(nullptr);
        for (int32_t key = 1; key <= contents->GetCount(); ++key)
        {
            CBdd* e = contents->GetEntityAt(key);
            if (!e)
                continue;
            // The sheet's own title-block texts are erased and hidden because the texts of the
            // file being read take their places.
            if (e->GetType() == 35)
            {
                e->SetErased(1, 1, 0);
                e->SetHidden(1);
            }
            if (auto* pose = dynamic_cast<CBddPose*>(e))
                pose->SetBase(contents);
            if (e->GetType() == 91)
                e->SetHidden(1);
        }
        auto* sub =
            new CBddSousDessin(v[0], v[1], v[2], v[3], v[4], path, contents, 0, none, b.layer, b.lineType, b.group);
        // The first sheet with title-block texts gets the questionnaire, and there is one per
        // pass. If Add refuses the sub-drawing it is already deleted, so nothing after this may
        // touch it.
        if (!Add(sub, number) || r.kind != 5000 || count <= 0 || m_questionnaire)
            return;
        sub->SetTechnicalSheet(1);
        CListAsso toSheet;
        toSheet.Add(1, sub);
        auto* questions = new CBddQuestionnaire(v[0], v[1], v[2], v[3], 0, toSheet, b.layer, b.lineType, b.group);
        questions->SetCount(count);
        for (int32_t i = 1; i <= count; ++i)
            questions->SetQuestion(i, texts[i - 1], links[i - 1]);
        // The questionnaire takes the number after the sheet's. The link from the sheet is made
        // only once it has been accepted, so a refusal leaves no pointer to a deleted entity.
        if (!Add(questions, number + 1))
            return;
        ++number;
        CListAsso onSheet = sub->GetAssoList();
        onSheet.Add(5, questions);
        sub->SetAssoList(onSheet);
        m_questionnaire = questions;
    }

    // A catalogue item: the slot of the catalogue named by text record number + 2, loaded placed,
    // scaled and turned by the record, becomes a sub-drawing's contents.
    void BuildCatalogueItem(v8::Record r, const Base& b, int32_t number)
    {
        auto& v = r.value;
        // Kind 312 means catalogue 3, slot 12, and the catalogue's path is then in text record 5.
        const int32_t catalogue = r.kind / 100;
        const int32_t slot = r.kind - 100 * catalogue;
        const std::string path = ResolveDrawingPath(Text(static_cast<int16_t>(catalogue + 2)));
        CSuperBase loaded;
        float refB = 0.0f, refA = 0.0f;
        // The record is passed with its signs intact, so the sign of value 4 must not be removed
        // before this call.
        if (!LoadCatalogueDrawing(catalogue, &refB, &refA, path, r, &m_files.texts, &loaded) || loaded.GetCount() == 0)
        {
            loaded.RemoveAll();
            return;
        }
        const bool mirrored = v[3] < 0.0f;
        if (mirrored)
            v[3] = -v[3];
        // The two scale values must have the same size. A value 5 of -2 beside a value 4 of 2 is
        // kept with its sign, while a different size is replaced by value 4.
        if (std::fabs(v[4]) != v[3])
            v[4] = v[3];
        const std::string answers = Text(r.text);
        auto* contents = new CSuperBase;
        std::size_t from = 0;
        for (int32_t key = 1; key <= loaded.GetCount(); ++key)
        {
            // The contents are copies, so the loaded base can be emptied afterwards without
            // affecting the sub-drawing.
            CBdd* copy = GestBddCloneEntity(loaded.GetEntityAt(key));
            if (!copy)
                continue;
            // On a plain read the copies take the item's layer and group, and its title-block
            // texts are filled in. In an insertion they stay as loaded.
            if (!m_insertion)
            {
                copy->SetLayer(b.layer);
                copy->SetGroup(b.group);
                if (auto* text = dynamic_cast<CBddTextCartouche*>(copy); text && copy->GetType() == 35)
                {
                    // The next part up to a backslash; the last part takes the rest.
                    const auto bar = answers.find('\\', from);
                    // With the answers A\BC the first text gets A and the second BC; a third gets
                    // BC again, because the start no longer moves. A trailing backslash puts the
                    // start at the end of the string, which gives an empty text.
                    text->SetText(answers.substr(std::min(from, answers.size()),
                                                 bar == std::string::npos ? std::string::npos : bar - from));
                    if (bar != std::string::npos)
                        from = bar + 1;
                }
            }
            contents->AddEntity(copy);
        }
        loaded.RemoveAll();
        const CListAsso none;
        auto* sub =
            new CBddSousDessin(v[0], v[1], v[2], v[3], v[4], path, contents, 0, none, b.layer, b.lineType, b.group);
        sub->SetTitleBlockAnswers(answers);
        sub->SetCatalogueRef(catalogue, slot);
        if (!m_insertion)
        {
            sub->SetMirrored(mirrored ? 1 : 0);
            // Catalogues count from 1 in the record kind and from 0 in the database, and numbers
            // outside the known range are not registered.
            if (catalogue >= 1 && catalogue <= v8::kCatalogueCount)
                if (CSuperBase* base = BddSupprGetBase())
                    base->SetCatalogue(path + ".cd", catalogue - 1);
        }
        Add(sub, number);
    }

    void BuildNumberedLine(const v8::Record& r, const Base& b, int32_t& number)
    {
        const auto& v = r.value;
        const CListAsso none;
        Add(new CBddSeg(v[0], v[1], v[2], v[3], 0, none, b.layer, LineTypes::HalfCut, b.group, -1, -1), number);
        // The segment is stored by its middle and half length, so one half length along the angle
        // gives the end where the label goes.
        const float endX = v[0] + v[3] * CosDegF(v[2]);
        const float endY = v[1] + v[3] * SinDegF(v[2]);
        // The label's origin depends on which side the line comes from. With middle x 10 and half
        // length 5, angle 0 ends at 15 and gives 1, while angle 180 ends at 5 with the other end
        // at 15 and gives 3.
        const uint8_t origin = v[0] - v[3] * CosDegF(v[2]) > endX ? 3 : 1;
        // Without a text record the label is the whole part of value 5, so 7.0 reads as 7.
        const std::string label =
            r.text < 1 ? std::to_string(v8::TruncateValue(v[4])) : AtSignsToLineBreaks(Text(r.text));
        auto* text = new CBddText(endX, endY, 0.0f, 0.0f, 0, none, b.layer, b.lineType, b.group, 0.0f, origin, 0, label,
                                  "", 400, 0);
        // The label takes the number after the segment's, so later records are numbered one higher.
        if (Add(text, number + 1))
            ++number;
    }

    void BuildPicture(const v8::Record& r, int32_t number)
    {
        const auto& v = r.value;
        // Kind 66 stores the opposite corner itself, kind 69 a width and a height measured
        // downwards: from (10, 20), a size of 4 by 3 gives the corner (14, 17).
        const float x2 = r.kind == 66 ? v[2] : v[0] + v[2];
        const float y2 = r.kind == 66 ? v[3] : v[1] - v[3];
        const std::string path = Text(r.text);
        auto image = std::make_unique<CImage>();
        // Only a file is loaded: a device named by a damaged drawing would never end.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec) || !image->Load(path) || !image->HasPicture())
        {
            // The user is told which picture is missing and the pass goes on. The record's number
            // remains without an entity.
            AskMessageBox({LanguageLibrary::GetText(kPictureMissing) + path, "Message", MB_OK | MB_ICONEXCLAMATION});
            return;
        }
        const CListAsso none;
        Add(new CBddDib(image.release(), v[0], v[1], x2, y2, 0, none, 1, LineTypes::Cut, 1, path), number);
    }

    void LinkDimensions()
    {
        for (const Link& link : m_links)
        {
            // A dimension whose target was not built stays in the drawing without a link.
            // Otherwise both sides get one, and the measured entity's kind tells which sort of
            // dimension points at it.
            CBdd* target = Find(link.target);
            if (!target)
                continue;
            CListAsso onTarget = target->GetAssoList();
            onTarget.Add(link.kind, link.dimension);
            target->SetAssoList(onTarget);
            CListAsso onDimension = link.dimension->GetAssoList();
            onDimension.Add(1, target);
            link.dimension->SetAssoList(onDimension);
            ++Report().links;
        }
    }

    const V8DrawingBytes& m_files;
    std::size_t m_count;
    int32_t m_constructionSwitch;
    const Insertion* m_insertion = nullptr;
    // The last number given out in a list, so the first entity gets 3.
    int32_t m_listNumber = 2;
    CBddQuestionnaire* m_questionnaire = nullptr; // built for this file's technical sheet
    int32_t m_answered = 0;
    // Filled by a plain read only; an insertion uses the index by position below.
    std::vector<CBdd*> m_byNumber;   // by entity number
    std::vector<CBdd*> m_byPosition; // an insertion's first entity of each record position
    int32_t m_position = 0;          // the record an insertion is at
    bool m_keepProfiles = false;
    std::vector<v8::Record> m_kept; // hatch and profile records
    std::vector<Link> m_links;
    std::map<std::string, int32_t> m_skipped;
};

// A bridge at (middle, angle, half length) appended to its carrier's table.
void PlaceBridge(CBdd* carrier, const v8::BridgeRecord& bridge)
{
    float bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
    // A carrier holds a bridge as a start position along itself and a width, so the recorded
    // middle is first turned into two end points.
    SegmentEndsFromMiddle(bridge.x, bridge.y, bridge.angle, bridge.halfLength, &bx1, &by1, &bx2, &by2);
    float position = 0.0f;
    float width = 0.0f;
    const float* old = nullptr;
    int32_t count = 0;
    if (auto* segment = dynamic_cast<CBddSeg*>(carrier))
    {
        float sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
        SegmentEndsFromMiddle(segment->GetX(), segment->GetY(), segment->GetAngle(), segment->GetRadius(), &sx1, &sy1,
                              &sx2, &sy2);
        float angle = 0.0f;
        float distance = 0.0f;
        GetSegmentAngleLength(sx1, sy1, bx1, by1, &angle, &distance);
        // The comparison is written so that a length that is not a number is turned away along
        // with zero, before the division below.
        if (!(segment->GetRadius() > 0.0f))
            return;
        // The position is a fraction of the full length. On a segment 100 long, a bridge centred
        // 30 from the start with half length 5 begins at 25, which gives position 0.25 and width
        // 10.
        position = distance / (2.0f * segment->GetRadius());
        width = 2.0f * bridge.halfLength;
        old = segment->GetBridges();
        count = segment->GetBridgeCount();
    }
    else if (auto* arc = dynamic_cast<CBddArc*>(carrier))
    {
        float a = arc->GetAngle();
        // The count limits the loop to eight turns, so a damaged angle cannot hold it up.
        for (int i = 0; a < 0.0f && i < 8; ++i)
            a += 360.0f;
        a = NormalizeAngle360(a);
        float b = 0.0f;
        float w = 0.0f;
        float radius = 0.0f;
        ArcFromCenterAndEnds(arc->GetX(), arc->GetY(), bx1, by1, bx2, by2, &b, &w, &radius);
        for (int i = 0; w < 0.0f && i < 8; ++i)
            w += 360.0f;
        w = NormalizeAngle360(w);
        b = NormalizeAngle360(b);
        // The bridge's start is raised by whole turns until it is not before the arc's. An arc
        // from 350 sweeping 40 with a bridge starting at 10 compares 370 with 350 and gives
        // position 0.5.
        for (int i = 0; a > b && i < 8; ++i)
            b += 360.0f;
        if (arc->GetSweepAngle() == 0.0f)
            return;
        position = (b - a) / arc->GetSweepAngle();
        // On an arc the width is an angle, whereas on a segment it is a length.
        width = w;
        old = arc->GetBridges();
        count = arc->GetBridgeCount();
    }
    else
        return;
    // The carrier's array has one leading value before its pairs, which is skipped here because
    // SetBridges takes the count separately. The old pairs are copied out before the new table is
    // set, since the pointer belongs to the carrier.
    std::vector<float> pairs(old ? old + 1 : nullptr, old ? old + 1 + 2 * count : nullptr);
    pairs.push_back(position);
    pairs.push_back(width);
    const int32_t n = count + 1;
    if (auto* segment = dynamic_cast<CBddSeg*>(carrier))
        segment->SetBridges(n, pairs.data());
    else
        static_cast<CBddArc*>(carrier)->SetBridges(n, pairs.data());
    ++Report().bridges;
}

void ReadBridges(const V8DrawingBytes& files, const std::function<CBdd*(int32_t)>& find)
{
    if (!files.hasBridges || files.bridges.size() < v8::kBridgeRecordSize)
        return;
    const auto* bytes = reinterpret_cast<const uint8_t*>(files.bridges.data());
    // The first record is a header whose carrier slot holds the number of bridges. If it claims 10
    // and the file has four records in total, three are read.
    const int32_t claimed = v8::DecodeBridgeRecord(bytes).carrier;
    const std::size_t held = files.bridges.size() / v8::kBridgeRecordSize - 1;
    const std::size_t count = std::min<std::size_t>(claimed > 0 ? static_cast<std::size_t>(claimed) : 0, held);
    for (std::size_t i = 1; i <= count; ++i)
    {
        const v8::BridgeRecord bridge = v8::DecodeBridgeRecord(bytes + i * v8::kBridgeRecordSize);
        // Zero marks an entry without a carrier.
        if (bridge.carrier == 0)
            continue;
        if (CBdd* carrier = find(bridge.carrier))
            PlaceBridge(carrier, bridge);
    }
}
} // namespace

const V8ReadReport& LastV8ReadReport() { return Report(); }

int32_t FicReadV8Bytes(const V8DrawingBytes& files, CEG* engine)
{
    Report() = V8ReadReport{};
    Shared() = SharedReadState{};
    if (files.drawing.size() < v8::kRecordSize)
    {
        TraceLog("FicReadV8: en-tete manquant");
        return 0;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(files.drawing.data());
    const v8::Record first = v8::DecodeRecord(bytes);
    const std::size_t held = files.drawing.size() / v8::kRecordSize;
    // The header counts its own two records, so a value of 12 means ten entity records. An
    // implausible count is replaced by what the file size allows.
    int64_t n = static_cast<int64_t>(first.attribute) - 2;
    if (n < 0 || n > 32700)
        n = static_cast<int64_t>(held) - 2;
    // A file shorter than its header says ends where its records end.
    n = std::min<int64_t>(n, static_cast<int64_t>(held) - 2);
    TraceLog("Dans FicReadV8");
    TraceLog("nbrec= " + std::to_string(n));
    if (n <= 0)
    {
        // No records: the bridges go to the drawing that stays, found by the entities' numbers.
        std::unordered_map<int32_t, CBdd*> byNumber;
        CSuperBase* base = BddSupprGetBase();
        // Walking from the last key to the first lets earlier entities overwrite later ones, so
        // the first entity of a number is the one found.
        for (int32_t key = base->GetCount(); key >= 1; --key)
            if (CBdd* entity = base->GetEntityAt(key))
                byNumber[static_cast<int16_t>(entity->GetNumber())] = entity;
        ReadBridges(files, [&](int32_t number) {
            const auto found = byNumber.find(number);
            return found == byNumber.end() ? nullptr : found->second;
        });
        return 1;
    }
    // This check stands before the database is emptied, so a missing text file leaves the current
    // drawing in place.
    if (!files.hasTexts)
    {
        TraceLog("FicReadV8: fichier texte absent");
        return 0;
    }
    const int32_t constructionSwitch = GetProgramProfile().GetProfileInt("Construction", "Segment droite", 0);
    ShowStatusMessage(LanguageLibrary::GetText(kStatusReading));

    // At least one entity record exists at this point, so the second header record is present too.
    // Its first four values are the drawing's extents.
    const v8::Record second = v8::DecodeRecord(bytes + v8::kRecordSize);
    std::copy(second.value.begin(), second.value.begin() + 4, FileExtents);
    FileWindowMode = 0;
    if (engine)
    {
        engine->SetHomeWindow(FileExtents[0], FileExtents[1], FileExtents[2], FileExtents[3], 0);
        engine->SetPreviousWindow(FileExtents[0], FileExtents[1], FileExtents[2], FileExtents[3], 0);
        engine->SetHomeWindowValid(0);
        engine->SetPreviousWindowValid(0);
        engine->SetWindowMode(0);
    }
    CSuperBase* base = BddSupprGetBase();
    base->ClearCatalogues();
    base->RemoveAll();

    RecordPass pass(files, static_cast<std::size_t>(n), constructionSwitch);
    pass.Run();
    ShowStatusProgress(-1, 0);
    for (const auto& [name, count] : pass.Skipped())
    {
        const std::string item = std::string(name) + ": " + std::to_string(count);
        Report().skippedKinds += (Report().skippedKinds.empty() ? "" : ", ") + item;
    }
    if (Report().skipped)
        TraceLog("FicReadV8: " + std::to_string(Report().skipped) +
                 " enregistrements de hachures ou profils non lus (" + Report().skippedKinds + ")");
    // The bridges need the finished entities and the pass's index by number, so they are read
    // while the pass still exists.
    ReadBridges(files, [&](int32_t number) { return pass.Find(number); });
    if (Shared().technicalSheet && engine)
        FitTechnicalSheet(engine, base);
    // Cleared so that an insertion made after the read does not take itself for part of a
    // technical sheet.
    Shared() = SharedReadState{};
    return 1;
}

int32_t FicReadV8(const std::string& path, CEG* engine)
{
    V8DrawingBytes files;
    if (!ReadWholeFile(path, files.drawing))
    {
        TraceLog("FicReadV8: impossible d'ouvrir " + path);
        return 0;
    }
    const std::vector<std::string> companions = V8CompanionPaths(path, {"TXT", "PON", "PRF"});
    // The results follow the order of the extensions given above. A missing companion is not an
    // error here; FicReadV8Bytes decides which of them it needs.
    files.hasTexts = ReadWholeFile(companions[0], files.texts);
    files.hasBridges = ReadWholeFile(companions[1], files.bridges);
    files.hasProfiles = ReadWholeFile(companions[2], files.profiles);
    return FicReadV8Bytes(files, engine);
}

int32_t FicV8ReadHeader(v8::Record& record, const std::string& path)
{
    std::error_code ec;
    // Anything but a regular file is turned away before it is opened. The caller's record is
    // written only after a full header has been read.
    if (!std::filesystem::is_regular_file(path, ec))
        return 0;
    std::ifstream in(path, std::ios::binary);
    uint8_t bytes[v8::kRecordSize];
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes))
        return 0;
    record = v8::DecodeRecord(bytes);
    return 1;
}

int32_t FicV8InsertBytes(const v8::Record& insertion, const V8DrawingBytes& files, CSuperBase* list,
                         std::vector<std::string>* texts)
{
    // Emptied before the checks, so a failed insertion does not leave texts from an earlier call.
    if (texts)
        texts->clear();
    if (files.drawing.size() < v8::kRecordSize || !files.hasTexts)
        return 0;
    const v8::Record first = v8::DecodeRecord(reinterpret_cast<const uint8_t*>(files.drawing.data()));
    const int64_t announced = static_cast<int64_t>(first.attribute) - 2;
    // Unlike a full read, an insertion does not fall back on the file size when the header's count
    // is zero or negative.
    if (announced <= 0)
        return 0;
    // A file shorter than its header says ends where its records end.
    const int64_t held = static_cast<int64_t>(files.drawing.size() / v8::kRecordSize) - 2;
    const int64_t n = std::min(announced, held);
    if (n <= 0)
        return 0;
    Insertion in;
    in.kind = insertion.kind;
    in.x0 = insertion.value[0];
    in.y0 = insertion.value[1];
    in.angle = insertion.value[2];
    // The scale comes from value 5, with its sign; a negative one mirrors the drawing.
    in.scale = insertion.value[4];
    in.cosA = CosDegF(in.angle);
    in.sinA = SinDegF(in.angle);
    in.list = list;
    in.texts = texts;
    // The construction switch has no effect here, because construction lines keep their recorded
    // length whenever an insertion is set.
    RecordPass pass(files, static_cast<std::size_t>(n), 0, &in);
    pass.RunInsertion();
    return 1;
}

int32_t FicV8InsertFile(const v8::Record& insertion, const std::string& path, CSuperBase* list,
                        std::vector<std::string>* texts)
{
    if (texts)
        texts->clear();
    V8DrawingBytes files;
    if (!ReadWholeFile(path, files.drawing))
    {
        TraceLog("FicV8InsertFile: impossible d'ouvrir " + path);
        return 0;
    }
    // The bridge companion is not asked for, because an insertion does not place bridges.
    const std::vector<std::string> companions = V8CompanionPaths(path, {"TXT", "PRF"});
    files.hasTexts = ReadWholeFile(companions[0], files.texts);
    files.hasProfiles = ReadWholeFile(companions[1], files.profiles);
    return FicV8InsertBytes(insertion, files, list, texts);
}
