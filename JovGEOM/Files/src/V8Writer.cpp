/*
 * Turns the current base of entities into a V8 drawing on disk: a main drawing of fixed records
 * and texts, plus companions for bridges and for profile links. Everything is first built in
 * memory by DrawingImage, in base order, because an entity may point to one that comes later;
 * references are filled in after the last entity, then profiles, then the hatches that depend on
 * them. Size limits are checked before the first output file is created, and several narrowing
 * casts rely on that check. WriteDrawing drives these steps and returns 1 when the drawing was
 * written, 0 when the base was empty, the drawing was refused or writing failed.
 */
#include <Files/V8Drawing.h>
#include <Input/SharedEntityCount.h>

#include <Compound/CBddCote.h>
#include <Compound/CBddHachure.h>
#include <Compound/CBddImposedFormat.h>
#include <Compound/StructureEntities.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddDib.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSeg.h>
#include <Database/CBddSurface.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Files/GestFic.h>
#include <Framework/CDiskFile.h>
#include <Services/ProgramProfile.h>
#include <Geometry/MathFunctions.h>
#include <Output/CoteMetrics.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>
#include <Production/ProfileStructure.h>
#include <Files/V8ProfileLinks.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>
#include <Services/StatusMessage.h>
#include <Services/TraceLog.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <map>
#include <unordered_map>

namespace
{
// Drawing length kept free on either side of a bridge when a curve is cut into chords, so that the
// bridge lies on one straight piece.
constexpr float kZoneMargin = 2.0f;
// Cuts that would leave a piece shorter than this are moved to the neighbouring polyline point or
// dropped, which avoids tiny chords.
constexpr float kShortPiece = 0.1f;

struct Point
{
    float x;
    float y;
};

// The records, texts and bridges of one drawing, built in memory so that every reference can be
// written as the position its target's record has in the file.
class DrawingImage
{
public:
    DrawingImage(CEG* engine, int32_t constructionSwitch) : m_engine(engine), m_constructionSwitch(constructionSwitch)
    {
    }

    // Gives an entity the number of the first record it is about to push. A curve or a chain may
    // push several, so the last number is kept too and the pair spans a contiguous run. With 4
    // records already stored, an entity written as 3 chords gets numbers 7 to 9.
    void Add(CBdd* entity)
    {
        m_numberOf[entity] = NextNumber();
        AddRecords(entity);
        // AddRecords takes the number back when the entity has no record. Without this test a last
        // number would be stored for an entity that owns nothing.
        if (m_numberOf.count(entity))
            m_lastOf[entity] = LastNumber();
    }

    // Dispatches on the entity type and pushes zero, one or several records. The record kinds
    // differ from the type codes in places, so the kind is given explicitly where it is not cast
    // from the type.
    void AddRecords(CBdd* entity)
    {
        const EntityTypeCode type = entity->GetType();
        switch (type)
        {
        case des99::kTypeSegment:
            AddSegment(static_cast<CBddSeg*>(entity));
            return;
        case des99::kTypePoint:
            Push(Plain(entity, 2));
            return;
        case des99::kTypeArc:
            AddArc(static_cast<CBddArc*>(entity));
            return;
        case des99::kTypeBezier:
            AddBezier(static_cast<CBddBezier*>(entity));
            return;
        case des99::kTypeEllipse:
        {
            auto* ellipse = static_cast<CBddEllipse*>(entity);
            v8::Record r = Plain(entity, 8);
            r.value[4] = ellipse->GetSweepAngle();
            r.value[5] = ellipse->GetStartAngle();
            r.value[6] = ellipse->GetAxisRatio();
            Push(r);
            return;
        }
        case des99::kTypeSurface:
        {
            v8::Record r = Plain(entity, 15);
            r.value[5] = static_cast<CBddSurface*>(entity)->GetArea();
            Push(r);
            return;
        }
        case des99::kTypeBoardSheetFormat:
        case des99::kTypeDieBoardFormat:
        {
            auto* format = static_cast<CBddImposedFormat*>(entity);
            v8::Record r = Plain(entity, static_cast<int16_t>(type));
            // Slots 2 and 3 hold the angle and radius set by Plain; formats, and pictures further
            // down, overwrite them with their two sizes.
            r.value[2] = format->GetSizeX();
            r.value[3] = format->GetSizeY();
            if (type == des99::kTypeDieBoardFormat)
                r.layer = 8192;
            Push(r);
            return;
        }
        case des99::kTypeDimRadiusInner:
        case des99::kTypeDimRadiusOuter:
        case des99::kTypeDimDiameterInner:
        case des99::kTypeDimDiameterOuter:
        case des99::kTypeDimCylinder:
        case des99::kTypeDimDistance:
        case des99::kTypeDimAngle:
        case des99::kTypeArrow:
            AddDimension(static_cast<CBddCote*>(entity));
            return;
        case des99::kTypeText:
        {
            auto* text = static_cast<CBddText*>(entity);
            v8::Record r = Plain(entity, 34);
            r.value[5] = text->GetSlant();
            r.value[6] = text->GetOption1();
            r.text = AddText(LineBreaksToAtSigns(text->GetText()));
            Push(r);
            return;
        }
        case des99::kTypeTitleBlockText:
        {
            auto* text = static_cast<CBddTextCartouche*>(entity);
            v8::Record r = Plain(entity, 35);
            r.value[6] = text->GetOption1();
            r.text = AddText(text->GetText());
            Push(r);
            return;
        }
        case des99::kTypePicture:
        {
            auto* picture = static_cast<CBddDib*>(entity);
            v8::Record r = Plain(entity, 69);
            r.value[2] = picture->GetWidth();
            r.value[3] = picture->GetHeight();
            r.text = AddText(picture->GetFileName());
            Push(r);
            return;
        }
        case des99::kTypeUsefulSurface:
            Push(Plain(entity, 91));
            return;
        case des99::kTypeBrokenLine:
        case des99::kTypeMember:
        case des99::kTypeFacet:
            AddStructureChain(static_cast<CBddStructureChain*>(entity));
            return;
        case des99::kTypeProfile:
        case des99::kTypeHatch:
            // Written once every member has its number (a filler record until then).
            m_linked.push_back({m_records.size(), entity});
            Push(v8::Record{});
            return;
        default:
            // The number was handed out before the type was known to have no record. Left in the
            // map, it would make references to this entity point at the next entity's record.
            m_numberOf.erase(entity);
            ++m_dropped[type];
            return;
        }
    }

    // The references, now that every target has its number.
    void Resolve()
    {
        for (const Reference& ref : m_references)
        {
            const auto found = m_numberOf.find(ref.target);
            // A target that has no record (erased, or of a type without one) leaves no link.
            m_records[ref.record].value[ref.slot] =
                found == m_numberOf.end() ? 0.0f : static_cast<float>(found->second);
        }
    }

    // The profiles' links into the profile table, then the profile and hatch records. A profile
    // with no member written, or a hatch of no written profile, stays a filler record (kind 0,
    // which builds nothing) and is named among the entities not saved.
    void ResolveProfiles()
    {
        int32_t owner = 0;
        std::unordered_map<const CBdd*, int32_t> written; // profile -> its record number
        for (const Linked& item : m_linked)
        {
            if (item.entity->GetType() != des99::kTypeProfile)
                continue;
            const int32_t count = V8CollectProfileLinks(item.entity, owner + 1, m_table,
                                                        [this](CBdd* member) { return RecordNumbersOf(member); });
            // The owner number is not advanced for an empty profile, so the owners in the table
            // stay consecutive: if the second of three profiles is empty, the other two are owners
            // 1 and 2.
            if (count == 0)
            {
                ++m_dropped[des99::kTypeProfile];
                continue;
            }
            ++owner;
            v8::Record r = Plain(item.entity, 90);
            r.value[4] = static_cast<float>(owner);
            r.value[5] = 1.0f;
            // The first hatch linked to the profile, by record number, or 0 when there is none:
            // FirstTarget then returns null, which is not a key of the number map.
            r.value[6] = static_cast<float>(NumberOf(FirstTarget(item.entity, ASSO_HACHURE)));
            m_records[item.record] = r;
            // From a zero-based index to a record number, as in NextNumber: index 0 is record 3.
            written[item.entity] = static_cast<int32_t>(item.record) + 3;
        }
        // Profiles count here and written hatches are added below; ProfilesFit compares the sum
        // with the format's limit.
        m_profileRecords = owner;
        for (const Linked& item : m_linked)
        {
            if (item.entity->GetType() != des99::kTypeHatch)
                continue;
            auto* hatch = static_cast<CBddHachure*>(item.entity);
            // The first profile the hatch fills that names it back.
            int32_t profile = 0;
            CListAsso list;
            list = hatch->GetAssoList();
            for (int32_t k = 1; k <= list.GetCount() && profile == 0; ++k)
            {
                CBdd* target = list.GetTargetAt(k);
                // The link has to exist in both directions: the hatch names the profile as an
                // ordinary entity link, and the profile names the hatch as its hatching. One-sided
                // links are passed over.
                if (list.GetKindAt(k) != ASSO_ENT || !target || target->GetType() != des99::kTypeProfile ||
                    !HasLink(target, ASSO_HACHURE, hatch))
                    continue;
                // A matching profile that stayed a filler is not in the map, so the search goes on
                // to the next link.
                if (const auto found = written.find(target); found != written.end())
                    profile = found->second;
            }
            if (profile == 0)
            {
                ++m_dropped[des99::kTypeHatch];
                continue;
            }
            v8::Record r = Plain(hatch, 49);
            r.value[4] = static_cast<float>(profile);
            r.value[5] = hatch->GetHatchAngle();
            r.value[6] = hatch->GetSpacing();
            const int32_t group = hatch->GetGroup() > 11 ? 0 : hatch->GetGroup();
            int32_t code = 0;
            if (hatch->GetLineType() == LineTypes::Cut)
                code = 8;
            else if (hatch->GetLineType() == LineTypes::Construction)
                code = 16;
            else if (hatch->GetLineType() == LineTypes::Crease)
                code = 24;
            // Packs three fields: the group in steps of 32, the line type in steps of 8 and the
            // low three bits of the first attribute. Group 2, a crease line and attribute 3 give
            // 64 + 24 + 3 = 91. This differs from Attribute, which stores the line type unscaled.
            r.attribute = static_cast<int16_t>(group * 32 + code + (hatch->GetAttribute1() & 7));
            m_records[item.record] = r;
            ++m_profileRecords;
        }
    }

    // The profile table (empty without profiles), and whether the drawing's profiles fit it.
    const V8AssociationTable& ProfileLinks() const { return m_table; }
    // Meaningful after ResolveProfiles, which fills the table, the record count and the far member
    // flag it tests.
    bool ProfilesFit() const
    {
        return !m_farMember && m_profileRecords <= V8MostProfileRecords &&
               m_table.size() <= static_cast<std::size_t>(kProfileTableSize);
    }

    const std::vector<v8::Record>& Records() const { return m_records; }
    const std::vector<std::string>& Texts() const { return m_texts; }
    const std::vector<v8::BridgeRecord>& Bridges() const { return m_bridges; }
    const std::map<EntityTypeCode, int32_t>& Dropped() const { return m_dropped; }
    // Number of the last record pushed. Numbers start at 3, so an empty image gives 2.
    int32_t LastNumber() const { return static_cast<int32_t>(m_records.size()) + 2; }
    // Number of the last text added, the first one being kFirstEntityText.
    int32_t LastText() const { return v8::kFirstEntityText - 1 + static_cast<int32_t>(m_texts.size()); }

private:
    // A link still to be written: which slot of which record receives the number of the target.
    // The record is held by index because the vector may move its elements as it grows.
    struct Reference
    {
        std::size_t record;
        std::size_t slot;
        CBdd* target;
    };

    struct Linked
    {
        std::size_t record;
        CBdd* entity;
    };

    int32_t NextNumber() const { return static_cast<int32_t>(m_records.size()) + 3; }

    // First record number of an entity, or 0 when it has none, the same "no link" value that
    // Resolve writes.
    int32_t NumberOf(const CBdd* entity) const
    {
        const auto found = m_numberOf.find(entity);
        return found == m_numberOf.end() ? 0 : found->second;
    }

    // The records a member was written as, in its own order; none when it has no record.
    std::vector<int32_t> RecordNumbersOf(CBdd* member)
    {
        const auto first = m_numberOf.find(member);
        const auto last = m_lastOf.find(member);
        std::vector<int32_t> numbers;
        if (first == m_numberOf.end() || last == m_lastOf.end() || member->GetType() == des99::kTypeProfile ||
            member->GetType() == des99::kTypeHatch)
            return numbers;
        for (int32_t n = first->second; n <= last->second; ++n)
            numbers.push_back(n);
        // A member number of 10000 or more would read back as a profile marker.
        if (last->second >= V8OwnerMarker)
            m_farMember = true;
        return numbers;
    }

    // The first link of the given kind, in list order. Association lists are indexed from 1.
    static CBdd* FirstTarget(CBdd* entity, uint8_t kind)
    {
        CListAsso list;
        list = entity->GetAssoList();
        for (int32_t k = 1; k <= list.GetCount(); ++k)
            if (list.GetKindAt(k) == kind)
                return list.GetTargetAt(k);
        return nullptr;
    }

    static bool HasLink(CBdd* entity, uint8_t kind, const CBdd* target)
    {
        CListAsso list;
        list = entity->GetAssoList();
        for (int32_t k = 1; k <= list.GetCount(); ++k)
            if (list.GetKindAt(k) == kind && list.GetTargetAt(k) == target)
                return true;
        return false;
    }

    // Group and line type in one word: group 3 with line type 2 gives 3 * 32 + 2 = 98. A group
    // above 11 falls back to 0 and a line type above 8 to 1, which keeps the line type below 32
    // and out of the group's bits.
    int16_t Attribute(const CBdd* entity) const
    {
        const int32_t group = entity->GetGroup() > 11 ? 0 : entity->GetGroup();
        const int32_t lineType = entity->GetLineType() > 8 ? 1 : entity->GetLineType();
        return static_cast<int16_t>(group * 32 + lineType);
    }

    // The common start of most records: position, angle, radius, attribute and layer. Callers then
    // fill or replace the slots that their kind uses differently.
    v8::Record Plain(CBdd* entity, int16_t kind) const
    {
        v8::Record r;
        r.kind = kind;
        r.value[0] = entity->GetX();
        r.value[1] = entity->GetY();
        r.value[2] = entity->GetAngle();
        r.value[3] = entity->GetRadius();
        r.attribute = Attribute(entity);
        r.layer = v8::LayerWord(entity->GetLayer());
        return r;
    }

    // Appends a record and returns its number, which is its index plus 3. NextNumber gives the
    // same value just before the push.
    int32_t Push(const v8::Record& r)
    {
        m_records.push_back(r);
        return static_cast<int32_t>(m_records.size()) + 2;
    }

    // Stores a text and returns its number for the record. The clamp only keeps the cast in range;
    // an image that reaches it has too many texts and is refused by WriteDrawing before a file is
    // created.
    int16_t AddText(const std::string& text)
    {
        m_texts.push_back(text);
        return static_cast<int16_t>(std::min(LastText(), v8::kLargestNumber));
    }

    // Puts a multi-line text on one line, since the text is stored as a single string: a carriage
    // return and the character after it become one '@', so "A\r\nB" gives "A@B". A line feed
    // without a carriage return before it is copied as is.
    static std::string LineBreaksToAtSigns(const std::string& text)
    {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            if (text[i] == '\r')
            {
                out += '@';
                ++i; // the line feed after it
            }
            else
                out += text[i];
        }
        return out;
    }

    // Pushes the segment, then its bridges. Slot 3 is half the segment's length, measured from the
    // middle held in slots 0 and 1.
    void AddSegment(CBddSeg* segment)
    {
        v8::Record r = Plain(segment, 1);
        // FLT_MAX marks a segment without finite length. With the construction switch at 0 it gets
        // a half-length of 1.5 times the larger side of the extents: a 400 by 300 window gives
        // 600. The extents must therefore be set before entities are added.
        if (r.value[3] == FLT_MAX && !m_constructionSwitch)
            r.value[3] = 1.5f * std::max(FileExtents[2] - FileExtents[0], FileExtents[3] - FileExtents[1]);
        const int32_t number = Push(r);
        const float* table = segment->GetBridges();
        const int32_t count = segment->GetBridgeCount();
        if (!table || count <= 0)
            return;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        SegmentEndsFromMiddle(r.value[0], r.value[1], r.value[2], r.value[3], &x1, &y1, &x2, &y2);
        const float c = CosDegF(r.value[2]);
        const float s = SinDegF(r.value[2]);
        const float length = 2.0f * r.value[3];
        // The table holds pairs from index 1 on: the bridge's position as a fraction of the
        // length, then its width as a length. On a segment of length 100, the pair 0.25 and 5
        // gives a bridge from 25 to 30, measured from the first end.
        for (int32_t i = 0; i < count; ++i)
        {
            const float from = length * table[1 + 2 * i];
            const float to = from + table[2 + 2 * i];
            AddBridge({x1 + from * c, y1 + from * s}, {x1 + to * c, y1 + to * s}, number);
        }
    }

    void AddArc(CBddArc* arc)
    {
        v8::Record r = Plain(arc, 5);
        r.value[4] = arc->GetSweepAngle();
        const int32_t number = Push(r);
        const float* table = arc->GetBridges();
        const int32_t count = arc->GetBridgeCount();
        // As for segments, the position is a fraction, here of the sweep, but the width is an
        // angle in degrees. An arc starting at 30 with a sweep of 90 and the pair 0.5 and 4 has a
        // bridge from 75 to 79 degrees. It is stored as the straight line between those two
        // points.
        for (int32_t i = 0; table && i < count; ++i)
        {
            const float start = arc->GetAngle() + table[1 + 2 * i] * arc->GetSweepAngle();
            const float end = start + table[2 + 2 * i];
            const float radius = arc->GetRadius();
            AddBridge({arc->GetX() + radius * CosDegF(start), arc->GetY() + radius * SinDegF(start)},
                      {arc->GetX() + radius * CosDegF(end), arc->GetY() + radius * SinDegF(end)}, number);
        }
    }

    // A bridge between two points of its carrier.
    void AddBridge(Point a, Point b, int32_t carrier)
    {
        float angle = 0.0f;
        float length = 0.0f;
        GetSegmentAngleLength(a.x, a.y, b.x, b.y, &angle, &length);
        // Stored like a segment: middle, angle and half-length, plus the number of the record that
        // carries the bridge. The carrier is clamped to fit 16 bits; an image with larger record
        // numbers is refused before writing.
        m_bridges.push_back({(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, NormalizeAngle360(angle), length / 2.0f,
                             static_cast<int16_t>(std::min(carrier, v8::kLargestNumber))});
    }

    // One straight record from a to b, with the attributes of its entity.
    int32_t Chord(const v8::Record& like, Point a, Point b)
    {
        v8::Record r = like;
        float angle = 0.0f;
        float length = 0.0f;
        GetSegmentAngleLength(a.x, a.y, b.x, b.y, &angle, &length);
        r.value[0] = (a.x + b.x) / 2.0f;
        r.value[1] = (a.y + b.y) / 2.0f;
        r.value[2] = angle;
        r.value[3] = length / 2.0f;
        return Push(r);
    }

    // Writes the curve as the chords of its polyline. Around each bridge the walk replaces the
    // polyline by one straight chord, the zone, because a bridge has to lie on a straight carrier.
    // The point index, the current position and the length done move forward together, so zones do
    // not overlap.
    void AddBezier(CBddBezier* curve)
    {
        const std::vector<CJovPoint> polyline = curve->GetCurve().GetPolyline();
        if (polyline.size() < 2)
        {
            // No chord is pushed, so the number has to be given back, or it would designate the
            // next entity's record.
            m_numberOf.erase(curve);
            return;
        }
        std::vector<Point> p;
        std::vector<float> at{0.0f}; // running length at each point
        for (const CJovPoint& point : polyline)
        {
            if (!p.empty())
                at.push_back(at.back() + std::hypot(point.GetX() - p.back().x, point.GetY() - p.back().y));
            p.push_back({point.GetX(), point.GetY()});
        }
        const v8::Record like = Plain(curve, 1);
        const float total = at.back();
        // Point at running length s on the piece that ends at point i. It needs i of at least 1
        // and s within that piece. A piece of zero length, from two equal points, yields its start
        // instead of a division by zero.
        auto pointAt = [&](std::size_t i, float s) {
            const float span = at[i] - at[i - 1];
            const float t = span > 0.0f ? (s - at[i - 1]) / span : 0.0f;
            return Point{p[i - 1].x + t * (p[i].x - p[i - 1].x), p[i - 1].y + t * (p[i].y - p[i - 1].y)};
        };
        const float* table = curve->GetBridges();
        const int32_t count = table ? curve->GetBridgeCount() : 0;
        std::vector<std::pair<float, float>> bridges;
        for (int32_t j = 0; j < count; ++j)
            bridges.emplace_back(table[1 + 2 * j], table[2 + 2 * j]);
        // Bridges are walked from the start of the curve.
        std::sort(bridges.begin(), bridges.end());

        std::size_t i = 1; // the next point to reach
        Point current = p[0];
        float done = 0.0f;
        for (const auto& [position, width] : bridges)
        {
            if (i >= p.size())
                break;
            // Position is a fraction of the whole running length. With a total of 100, position
            // 0.5 and width 3, the target is 50 and the zone runs from 48 to 57. Starting no
            // earlier than the length done keeps a close second bridge out of the previous zone.
            const float target = position * total;
            const float from = std::max(target - kZoneMargin, done);
            // Pieces that end before the zone are written unchanged.
            while (i < p.size() && at[i] <= from)
            {
                Chord(like, current, p[i]);
                current = p[i];
                done = at[i];
                ++i;
            }
            if (i >= p.size())
                break;
            Point zoneStart = current;
            // The piece runs well past the bridge's start, so it is cut where the zone begins. If
            // less than kShortPiece would remain before the cut, no chord is written and the zone
            // starts at the current point.
            if (at[i] > target + kZoneMargin + kShortPiece)
            {
                const Point cut = pointAt(i, from);
                if (from - done >= kShortPiece)
                {
                    Chord(like, current, cut);
                    zoneStart = cut;
                    done = from;
                }
            }
            else
            {
                // The piece ends close to the bridge's start: it is written whole and the zone
                // begins at its end point.
                Chord(like, current, p[i]);
                zoneStart = p[i];
                done = at[i];
                ++i;
            }
            // The zone spans the bridge's width plus the margin on both sides, but stops at the
            // end of the curve. Points inside it are skipped, which is what straightens the curve
            // there.
            const float end = std::min(target + width + 2.0f * kZoneMargin, total);
            while (i < p.size() && at[i] < end)
                ++i;
            Point zoneEnd = p.back();
            if (i >= p.size())
                done = total;
            else if (at[i] - end > kShortPiece)
            {
                zoneEnd = pointAt(i, end);
                done = end;
            }
            else
            {
                zoneEnd = p[i];
                done = at[i];
                ++i;
            }
            const int32_t zone = Chord(like, zoneStart, zoneEnd);
            float angle = 0.0f;
            float length = 0.0f;
            GetSegmentAngleLength(zoneStart.x, zoneStart.y, zoneEnd.x, zoneEnd.y, &angle, &length);
            // The bridge lies at the middle of the zone and keeps its own width as length; its
            // carrier is the zone chord. In the example above the half-length is 1.5.
            m_bridges.push_back({(zoneStart.x + zoneEnd.x) / 2.0f, (zoneStart.y + zoneEnd.y) / 2.0f,
                                 NormalizeAngle360(angle), width / 2.0f,
                                 static_cast<int16_t>(std::min(zone, v8::kLargestNumber))});
            current = zoneEnd;
        }
        // What remains after the last zone, or the whole polyline when there are no bridges. The
        // first chord may start inside a piece.
        for (; i < p.size(); ++i)
        {
            Chord(like, current, p[i]);
            current = p[i];
        }
    }

    // Writes a chain of nodes as straight records: n nodes give n - 1 chords, or n when the chain
    // is closed. With an engine, nodes go through its 3D transform and the resulting x and y are
    // kept; without one, their own x and y are used.
    void AddStructureChain(CBddStructureChain* chain)
    {
        const CListNoeud& nodes = chain->GetNodes();
        std::vector<Point> p;
        for (int32_t k = 1; k <= nodes.GetCount(); ++k)
        {
            const CNoeud& node = const_cast<CListNoeud&>(nodes)[k];
            float x = node.GetX();
            float y = node.GetY();
            float z = node.GetZ();
            if (m_engine)
                m_engine->TransformPoint3D(x, y, z);
            p.push_back({x, y});
        }
        // Facets are closed outlines. For a broken line its own code decides, and replaces the
        // answer drawn from the type.
        bool closed = chain->GetType() == des99::kTypeFacet;
        if (auto* broken = dynamic_cast<CBddIACBrise*>(chain))
            closed = broken->GetCode() != 0;
        v8::Record like;
        like.kind = 1;
        like.attribute = static_cast<int16_t>(chain->GetLineType() > 8 ? 1 : chain->GetLineType());
        like.layer = v8::LayerWord(chain->GetLayer());
        for (std::size_t k = 1; k < p.size(); ++k)
            Chord(like, p[k - 1], p[k]);
        // With two points the closing chord would retrace the first one backwards.
        if (closed && p.size() > 2)
            Chord(like, p.back(), p.front());
        if (p.size() < 2)
            m_numberOf.erase(chain);
    }

    static std::string CoteNumber(float value)
    {
        std::string text;
        FormatCoteValue(value, 1.0f, 3, text);
        return text;
    }

    // Builds one dimension or arrow record. Slots 5 and 6 are shared between the link, the arrow
    // style and the text mode or scale, so a link is given up when its slot is already taken.
    void AddDimension(CBddCote* dimension)
    {
        const EntityTypeCode type = dimension->GetType();
        v8::Record r = Plain(dimension, static_cast<int16_t>(type));
        if (type != des99::kTypeDimRadiusInner && type != des99::kTypeDimDiameterInner)
            r.value[4] = dimension->GetOffset();
        CBdd* linked = nullptr;
        CListAsso& list = dimension->GetAssoList();
        // The first link of kind 1 that has a target; links with a null target are passed over.
        for (int32_t k = 1; k <= list.GetCount() && !linked; ++k)
            if (list.GetKindAt(k) == 1)
                linked = list.GetTargetAt(k);
        std::size_t linkSlot = 5;
        if (type == des99::kTypeArrow)
        {
            r.value[5] = static_cast<float>(static_cast<CBddCoteFleche*>(dimension)->GetArrowStyle());
            // An arrow's style occupies slot 5, which moves its link to slot 6, where text mode or
            // a scale other than 1 takes precedence over it.
            linkSlot = 6;
        }
        bool linkKept = linked != nullptr;
        if (dimension->GetTextMode())
        {
            r.value[6] = 1.0f;
            linkKept = linkKept && linkSlot != 6;
        }
        else if (dimension->GetScale() != 1.0f)
        {
            r.value[6] = dimension->GetScale();
            linkKept = linkKept && linkSlot != 6;
        }
        const int32_t decimals = dimension->GetDecimals();
        // Decimals are stored reversed: 0, 1 and 2 become 3, 2 and 1, and any other count becomes
        // 0.
        const int32_t code = decimals >= 0 && decimals <= 2 ? 3 - decimals : 0;
        const int32_t group = dimension->GetGroup() > 11 ? 0 : dimension->GetGroup();
        int32_t attribute = group * 32 + code;
        // Direction and first option are packed for these two types alone. A distance in group 2
        // with 1 decimal, direction 0 and the option set gives 64 + 2 + 8 + 16 = 90.
        if (type == des99::kTypeDimCylinder || type == des99::kTypeDimDistance)
        {
            if (dimension->GetDirection() == 0)
                attribute += 8;
            else if (dimension->GetDirection() == 1)
                attribute += 4;
            if (dimension->GetOption1() != 0)
                attribute += 16;
        }
        r.attribute = static_cast<int16_t>(attribute);
        // Cylinder dimensions and arrows carry at most their own text. The other types may append
        // two numbers, each after a backslash, so a text "A" with values shown as 1 and 2 becomes
        // "A\1\2"; with no text of its own the string starts at the first backslash.
        if (type == des99::kTypeDimCylinder || type == des99::kTypeArrow)
        {
            if (dimension->GetOption2())
                r.text = AddText(dimension->GetText());
        }
        else if (dimension->GetOption2() || dimension->GetOption3())
        {
            std::string text = dimension->GetOption2() ? dimension->GetText() : std::string();
            if (dimension->GetOption3())
                text +=
                    "\\" + CoteNumber(dimension->GetFloatOption1()) + "\\" + CoteNumber(dimension->GetFloatOption2());
            r.text = AddText(text);
        }
        Push(r);
        // Queued after the push, so that the last index is this dimension's record. Resolve
        // replaces the slot once the target's number is known.
        if (linkKept)
            m_references.push_back({m_records.size() - 1, linkSlot, linked});
    }

    CEG* m_engine;
    // When 0, segments without finite length are shortened to fit the extents; otherwise their
    // FLT_MAX is written as it stands.
    int32_t m_constructionSwitch;
    std::vector<v8::Record> m_records;
    std::vector<std::string> m_texts;
    std::vector<v8::BridgeRecord> m_bridges;
    std::vector<Reference> m_references;
    // The number of the first record of each entity. An entity without a record must not stay in
    // this map.
    std::unordered_map<const CBdd*, int32_t> m_numberOf;
    std::unordered_map<const CBdd*, int32_t> m_lastOf; // the last record of each entity written
    std::map<EntityTypeCode, int32_t> m_dropped;
    std::vector<Linked> m_linked; // profiles and hatches, in drawing order
    // Filled by V8CollectProfileLinks, one written profile after another; value 0 holds the count
    // that is passed to the headers.
    V8AssociationTable m_table;
    int32_t m_profileRecords = 0;
    bool m_farMember = false;
};

// Plural names for the message about entities not saved. Hatches and profiles are listed although
// they have records, since ResolveProfiles can leave them out.
std::string TypeName(EntityTypeCode type)
{
    switch (type)
    {
    case des99::kTypeNurbs:
        return "NURBS curves";
    case des99::kTypeRegisterMark:
        return "register marks";
    case des99::kTypeQuestionnaire:
        return "questionnaires";
    case des99::kTypeHatch:
        return "hatches";
    case des99::kTypeProfile:
        return "profiles";
    case des99::kTypePose:
        return "poses";
    case des99::kTypeSubDrawing:
        return "sub-drawings";
    default:
        return "entities of type " + std::to_string(type);
    }
}

void Warn(const std::string& text)
{
    TraceLog(text);
    AskMessageBox({text, "Message", MB_OK | MB_ICONEXCLAMATION});
}

// The bridge companion: rewritten when there are bridges, reset to none when an old one exists.
bool WriteBridgeCompanion(CDiskFile& file, const std::string& path, const std::vector<v8::BridgeRecord>& bridges)
{
    std::error_code ec;
    if (bridges.empty() && !std::filesystem::exists(path, ec))
        return false;
    if (!file.Open(path, CDiskFile::modeWrite))
        throw CFileException(CFileException::genericException, "cannot create " + path);
    uint8_t bytes[v8::kBridgeRecordSize];
    v8::BridgeRecord count;
    // The cast holds because WriteDrawing refuses an image with more than kLargestNumber bridges.
    count.carrier = static_cast<int16_t>(bridges.size());
    v8::EncodeBridgeRecord(count, bytes);
    file.Write(bytes, sizeof bytes);
    for (const v8::BridgeRecord& bridge : bridges)
    {
        v8::EncodeBridgeRecord(bridge, bytes);
        file.Write(bytes, sizeof bytes);
    }
    return true;
}

// The profile companion: the table's count, then its values after value 0; rewritten when the
// table holds more than one value, reset to none when an old one exists.
bool WriteProfileCompanion(CDiskFile& file, const std::string& path, const V8AssociationTable& table)
{
    const bool needed = !table.empty() && table[0] > 1;
    std::error_code ec;
    if (!needed && !std::filesystem::exists(path, ec))
        return false;
    if (!file.Open(path, CDiskFile::modeWrite))
        throw CFileException(CFileException::genericException, "cannot create " + path);
    std::vector<uint8_t> bytes;
    // Each value takes two bytes, low byte first, whatever the machine's own order: 300 is written
    // as 2C 01.
    const auto put = [&bytes](int16_t value) {
        const auto u = static_cast<uint16_t>(value);
        bytes.push_back(static_cast<uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    };
    // Value 0 is itself the number of values after it, hence the inclusive bound: a count of 4
    // writes 5 values, 10 bytes. The reset form is a single zero count.
    if (needed)
        for (int32_t i = 0; i <= table[0]; ++i)
            put(table[static_cast<std::size_t>(i)]);
    else
        put(0);
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return true;
}

int32_t WriteDrawing(CEG* engine, const std::string& target)
{
    CSuperBase* base = BddSupprGetBase();
    const int32_t n = base->GetCount();
    if (n == 0)
        return 0;
    // Taken before the image is built, because long construction segments are sized from these
    // extents. Without an engine the values already in FileExtents are used, both for that and for
    // the headers.
    if (engine)
    {
        FileExtents[0] = engine->GetWindowXMin();
        FileExtents[1] = engine->GetWindowYMin();
        FileExtents[2] = engine->GetWindowXMax();
        FileExtents[3] = engine->GetWindowYMax();
    }
    const int32_t constructionSwitch = GetProgramProfile().GetProfileInt("Construction", "Segment droite", 0);
    DrawingImage image(engine, constructionSwitch);
    ShowStatusProgress(0, n);
    // Base keys run from 1 to the count. Erased entities and empty places are skipped and take no
    // record number.
    for (int32_t key = 1; key <= n; ++key)
    {
        ShowStatusProgress(key, -1);
        CBdd* entity = base->GetEntityAt(key);
        if (entity && !entity->IsErased())
            image.Add(entity);
    }
    ShowStatusProgress(-1, 0);
    image.Resolve();
    image.ResolveProfiles();

    // Record, text and carrier numbers are stored in 16 bits. The image clamps them while
    // building, so this test has to stop the save before clamped numbers reach a file.
    if (image.LastNumber() > v8::kLargestNumber || image.LastText() > v8::kLargestNumber ||
        image.Bridges().size() > static_cast<std::size_t>(v8::kLargestNumber))
    {
        Warn("The drawing is too large for the V8 format (" + std::to_string(image.LastNumber()) + " records, " +
             std::to_string(image.LastText()) + " texts; at most 32767): it was not saved.");
        return 0;
    }
    if (!image.ProfilesFit())
    {
        Warn("The drawing's profiles do not fit the V8 format (at most " + std::to_string(V8MostProfileRecords) +
             " profiles and hatches, " + std::to_string(kProfileTableSize - 1) +
             " profile links, members among the first 9999 records): it was not saved.");
        return 0;
    }

    V8DrawingFiles files;
    std::unique_ptr<CDiskFile> bridgeFile = std::make_unique<CDiskFile>();
    std::unique_ptr<CDiskFile> profileFile = std::make_unique<CDiskFile>();
    const V8AssociationTable& links = image.ProfileLinks();
    try
    {
        // The throw brings this failure to the same handler as the write errors, which aborts all
        // the outputs and reports the cause.
        if (!files.Create(target, v8::kFreeCatalogue))
            throw CFileException(CFileException::genericException, "cannot create " + target);
        // Written in image order, because the references hold positions: skipping or reordering a
        // record would redirect them. The same holds for the texts, which records name by number.
        for (const v8::Record& record : image.Records())
            files.WriteRecord(record);
        for (const std::string& text : image.Texts())
            files.WriteText(text);
        files.WriteHeaders(FileExtents, links.empty() ? 0 : links[0]);
        WriteBridgeCompanion(*bridgeFile, files.CompanionPath("PON"), image.Bridges());
        WriteProfileCompanion(*profileFile, files.CompanionPath("PRF"), links);
        // The bridges and the profile table before the drawing that names their entities.
        bridgeFile->Commit();
        profileFile->Commit();
    }
    catch (const std::exception& e)
    {
        bridgeFile->Abort();
        profileFile->Abort();
        files.Abort();
        Warn("Failed to write the V8 drawing (" + files.DrawingPath() + "): " + e.what());
        return 0;
    }
    // The drawing's own commit reports failure by its result, so it is tested outside the handler.
    if (!files.Commit())
    {
        Warn("Failed to write the V8 drawing (" + files.DrawingPath() + ").");
        return 0;
    }
    // Reached only after a successful commit: the engine's home window becomes the extents just
    // written to the headers.
    if (engine)
    {
        engine->SetHomeWindow(FileExtents[0], FileExtents[1], FileExtents[2], FileExtents[3], 0);
        engine->SetHomeWindowValid(1);
    }
    // Left-out entities do not make the save fail: the user is told the count for each type and
    // the function still returns 1.
    if (!image.Dropped().empty())
    {
        std::string list;
        for (const auto& [type, count] : image.Dropped())
            list += (list.empty() ? "" : ", ") + std::to_string(count) + " " + TypeName(type);
        Warn("The V8 format has no record for these entities, which were not saved: " + list + ".");
    }
    return 1;
}
} // namespace

int32_t FicV8WriteDrawing(CEG* engine, const std::string& target) { return WriteDrawing(engine, target); }

// Saves without an engine: extents stay as they were, structure nodes are not transformed and no
// home window is set. The shared entity count is first brought in line with the base.
int32_t FicV8WriteCurrent(const std::string& target)
{
    SharedEntityCount() = BddSupprGetBase()->GetCount();
    return WriteDrawing(nullptr, target);
}

// Registers the reader and writer for the V8 drawing routes. The writer picks the variant with or
// without an engine and ignores its third argument.
void InstallV8DrawingRoutes()
{
    SetImportReader(ImportRoute::V8Drawing,
                    [](const std::string& path, CEG* engine) { return FicReadV8(path, engine); });
    SetExportWriter(ExportRoute::V8Drawing, [](CEG* engine, const std::string& path, uint16_t) {
        return engine ? FicV8WriteDrawing(engine, path) : FicV8WriteCurrent(path);
    });
}
