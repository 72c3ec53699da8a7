/*
 * Turns the text of a DXF file into entities and the entities into plain 2D geometry. Scan pulls
 * code and value pairs from Tokens, gathers them in one reused Entity and, at the group 0 that
 * ends it, sets the LayerMap for it and hands it to the Sink. The sink calls the geometry
 * functions, which read the stored groups and return shapes or send spans to a SpanSink.
 * LayerMap::Load must run before Scan, or every entity gets line type 1 on layer 1. A sink has to
 * take what it needs during the call, because the same Entity and LayerMap serve the next entity.
 */
#include "DxfParse.h"
#include "TextImportCommon.h"

#include <Geometry/MathFunctions.h>
#include <Services/StringHelpers.h>
#include <RationalBSpline/RationalBSpline.h>
#include <TextCodec/Cp1252Codec.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

namespace dxf
{
namespace
{
// Checks lead bytes and their continuation bytes only. A lone 0xE9, an accented letter in the
// Windows code page, announces three bytes, so plain letters after it fail the test and TextUtf8
// converts the string.
bool ValidUtf8(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size())
    {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The length test comes before the loop below, which reads up to s[i + n - 1].
        if (n == 0 || i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                return false;
        i += n;
    }
    return true;
}

// Counts the bytes that are not continuation bytes, so a letter stored as 0xC3 0xA9 counts once.
std::size_t CharacterCount(const std::string& utf8)
{
    std::size_t n = 0;
    for (const char c : utf8)
        n += (static_cast<unsigned char>(c) >> 6) != 2;
    return n;
}

// The integer part, 0 outside the int32 range (a damaged file's angle of 1e30).
int32_t Truncated(float v) { return std::fabs(v) < 2e9f ? static_cast<int32_t>(v) : 0; }

bool Near(float ax, float ay, float bx, float by, float tolerance)
{
    return std::fabs(ax - bx) < tolerance && std::fabs(ay - by) < tolerance;
}

// The angle where the arc starts when it is drawn counter-clockwise, seen from the centre. A
// negative theta means the arc runs clockwise from P1, so the start moves back to P2: with P1 at
// 90 and theta -60 it is 30, and a sweep of 60 ends at P1.
float StartFrom(float cx, float cy, float x1, float y1, float theta)
{
    float start = DirectionAngle(cx, cy, x1, y1);
    if (start < 0.0f)
        start += 360.0f;
    if (theta < 0.0f)
    {
        start += theta;
        if (start < 0.0f)
            start += 360.0f;
    }
    return start;
}
} // namespace

// Accepts LF, CR and CR LF as one line end each, and returns true only when the input is used up
// and gave no character.
bool Tokens::ReadLine(std::string& line)
{
    line.clear();
    bool ended = true;
    while (m_at < m_bytes.size())
    {
        const char c = m_bytes[m_at++];
        if (c == '\n')
        {
            ended = false;
            break;
        }
        if (c == '\r')
        {
            if (m_at < m_bytes.size() && m_bytes[m_at] == '\n')
                ++m_at;
            ended = false;
            break;
        }
        // "1..5" is read as 1.5.
        if (c == '.' && !line.empty() && line.back() == '.')
            continue;
        line.push_back(c);
    }
    // A last line without its line end still counts: only a line the input ends before is none.
    ended = ended && line.empty();
    // An empty line reads as "0". This must follow the test above: done first, it would hide the
    // end of the input and Scan would loop forever.
    if (line.empty())
        line = "0";
    return ended;
}

// After a true result the code and value are not a valid pair. Value() and views made from it last
// until the next call, which reuses the string.
bool Tokens::ReadPair()
{
    if (ReadLine(m_line))
        return true;
    m_code = ParseInteger(m_line);
    return ReadLine(m_value);
}

// A leading plus is skipped by hand because from_chars refuses one. Trailing text is ignored, so
// "12abc" gives 12, and a number too large for a double, such as "1e999", gives 0.
double ParseNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && strings::IsIn(text[i], strings::kSpacesAndTabs))
        ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    double value = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    // Only decimal digits, a sign, a point and an exponent make a number: no "inf" or "nan".
    if (first == last || !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '-' || *first == '.'))
        return 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        return 0.0;
    // "-inf" passes the first-character test through its minus sign, and is turned into 0 here.
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

// The limits are compared as doubles, since casting a double outside the int32 range is undefined.
// "3000000000" gives 2147483647 and "-2.9" gives -2.
int32_t ParseInteger(std::string_view text)
{
    const double v = std::trunc(ParseNumber(text));
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

std::string_view Trimmed(std::string_view text) { return strings::Trim(text, strings::kSpacesTabsAndReturns); }

// Clearing the vectors keeps their capacity for the next entity. The name is copied here, so the
// caller's view may point into the tokenizer's buffer.
void Entity::Begin(std::string_view entityName)
{
    name.assign(entityName);
    text.clear();
    layer.clear();
    integer.fill(0);
    real.fill(0.0f);
    x.fill(0.0f);
    y.fill(0.0f);
    vertices.clear();
    fitPoints.clear();
    knots.clear();
    weights.clear();
    dropped = false;
    startAngle = endAngle = 0.0;
    givenX = givenY = 0;
    // Here a group 10 starts a new vertex; for other names it fills a fixed slot of x. Store
    // depends on this being set before the entity's first group.
    vertexMode = name == "SPLINE" || name == "LWPOLYLINE";
}

// Coordinates the file left out stay at 0, so code that tests for an absent point still works
// after a move. The nine slots are the groups 10 to 18 and 20 to 28 that Store marks.
void Entity::Shift(float dx, float dy)
{
    for (std::size_t k = 0; k < 9; ++k)
    {
        if (givenX & (1u << k))
            x[k] += dx;
        if (givenY & (1u << k))
            y[k] += dy;
    }
    for (std::vector<Vertex>* list : {&vertices, &fitPoints})
        for (Vertex& v : *list)
        {
            v.x += dx;
            v.y += dy;
        }
}

// The order of the tests matters: the SPLINE and LWPOLYLINE cases for 40, 41 and 42 come before
// the general 40 to 58 range, which would otherwise put every knot in the same slot. Codes with no
// branch are ignored.
void Entity::Store(int32_t code, const std::string& value)
{
    const bool spline = name == "SPLINE";
    auto number = [&] {
        const double v = ParseNumber(value);
        // Held inside the float range before the cast, because converting a larger double to float
        // is undefined.
        return static_cast<float>(std::max(-3.4e38, std::min(3.4e38, v)));
    };
    // The vertex list a vertex-mode coordinate belongs to: SPLINE fit points (11, 21, 31) are
    // kept apart from its control points; its tangents (12, 13) are not used.
    auto listOf = [&](int32_t digit) -> std::vector<Vertex>* {
        if (digit == 0)
            return &vertices;
        if (spline && digit == 1)
            return &fitPoints;
        return nullptr;
    };
    if (code == 1)
        text = value;
    else if (code == 2)
        blockName.assign(Trimmed(value));
    else if (code == 8)
        layer.assign(Trimmed(value));
    else if (code >= 10 && code <= 18)
    {
        if (!vertexMode)
        {
            x[static_cast<std::size_t>(code - 10)] = number();
            givenX = static_cast<uint16_t>(givenX | (1u << (code - 10)));
        }
        else if (std::vector<Vertex>* list = listOf(code - 10))
            list->push_back({number(), 0.0f, 0.0f, 0.0f});
    }
    else if (code >= 20 && code <= 28)
    {
        if (!vertexMode)
        {
            y[static_cast<std::size_t>(code - 20)] = number();
            givenY = static_cast<uint16_t>(givenY | (1u << (code - 20)));
        }
        else if (std::vector<Vertex>* list = listOf(code - 20); list && !list->empty())
            list->back().y = number();
    }
    else if (code >= 30 && code <= 37)
    {
        if (!vertexMode)
            z[static_cast<std::size_t>(code - 30)] = number();
        else if (std::vector<Vertex>* list = listOf(code - 30); list && !list->empty())
            list->back().z = number();
    }
    else if (code == 40 && spline)
        knots.push_back(ParseNumber(value));
    // Weights come in the order of the control points, before them or each after its point.
    else if (code == 41 && spline)
        weights.push_back(ParseNumber(value));
    else if (code == 42 && name == "LWPOLYLINE")
    {
        // The bulge belongs to the span that starts at this vertex.
        if (!vertices.empty())
            vertices.back().bulge = number();
    }
    else if ((code >= 40 && code <= 48) || (code >= 50 && code <= 58))
    {
        real[static_cast<std::size_t>(code - 40)] = number();
        if (code == 50)
            startAngle = ParseNumber(value);
        else if (code == 51)
            endAngle = ParseNumber(value);
    }
    else if (code == 62)
        colour = ParseInteger(value);
    else if (code >= 70 && code <= 78)
    {
        integer[static_cast<std::size_t>(code - 70)] = ParseInteger(value);
        // A SPLINE with a negative group 73 is marked here, and Scan then does not pass it to the
        // sink.
        if (code == 73 && spline && integer[3] < 0)
            dropped = true;
    }
}

namespace
{
// The tables read from the mapping files, with the bytes each was read from: every DXF read
// loads its map, and the file rarely changes between reads.
struct LoadedMapping
{
    std::string path;
    // Compared in full with what the file holds now, so an edited file is parsed again without any
    // time stamp.
    std::string bytes;
    int32_t count = 0;
    DxfLayerMap table;
};

// Guards loadedMappings, including the iterators into it, which an insertion by another thread
// could invalidate.
std::mutex loadedGuard;
// One entry for each path, replaced when its bytes change and never removed.
std::vector<LoadedMapping> loadedMappings;
} // namespace

// The file is read on every call; what the cache saves is the parsing. The defaults go in first
// because the parser receives the table and count already filled, and the cached copy holds the
// result of both.
void LayerMap::Load(const std::string& settingsName)
{
    m_count = 3;
    m_table[0] = {"0", 1, 0};
    m_table[1] = {"1", 6, 0};
    m_table[2] = {"2", 5, 0};
    const std::string path = ImportMappingPath(settingsName);
    std::string bytes;
    if (!textimport::ReadWholeFile(path, bytes))
    {
        DxfLayerMapLoad(m_count, m_table, path); // missing, or no regular file: read as before
        return ResetPending();
    }
    const std::lock_guard<std::mutex> lock(loadedGuard);
    auto known = std::find_if(loadedMappings.begin(), loadedMappings.end(),
                              [&](const LoadedMapping& m) { return m.path == path; });
    if (known != loadedMappings.end() && known->bytes == bytes)
    {
        m_count = known->count;
        m_table = known->table;
        return ResetPending();
    }
    std::istringstream in(bytes);
    DxfLayerMapParse(m_count, m_table, in);
    // A new path gets an empty entry, which the lines below fill just as they refresh an old one.
    if (known == loadedMappings.end())
        known = loadedMappings.insert(loadedMappings.end(), LoadedMapping{path, {}, 0, {}});
    known->bytes = std::move(bytes);
    known->count = m_count;
    known->table = m_table;
    ResetPending();
}

void LayerMap::ResetPending()
{
    lineType = 1;
    layer = 1;
    layerBit = 0;
}

// The first entry with an equal key wins. By layer the key is the layer name, by colour it is "C"
// and the number, such as "C3". With no match the entity gets line type 1 and layer 1.
void LayerMap::Map(const Entity& entity, bool byLayer)
{
    const std::string key = byLayer ? entity.layer : "C" + std::to_string(entity.colour);
    int32_t type = 1;
    int32_t n = 0;
    for (int32_t i = 0; i < m_count; ++i)
    {
        const DxfLayerMapEntry& entry = m_table[static_cast<std::size_t>(i)];
        if (entry.key == key)
        {
            type = entry.lineType;
            n = entry.layer;
            break;
        }
    }
    // Brings any number into 1 to 14, which the shift below relies on. 0 becomes 1, 16 becomes 1
    // and 29 becomes 14; 15 and 30 leave a remainder of 0 and so become 14, as does a negative
    // number.
    if (n == 0)
        n = 1;
    else if (n > 14)
        n %= 15;
    if (n <= 0)
        n = 14;
    lineType = type;
    layer = n;
    layerBit = 1 << (n - 1);
}

bool CommonKind(const std::string& n)
{
    static const char* const kinds[] = {"LINE",     "3DLINE",    "POINT",  "CIRCLE", "ARC",    "ELLIPSE", "LWPOLYLINE",
                                        "POLYLINE", "VERTEX",    "SEQEND", "SPLINE", "TRACE",  "SOLID",   "TEXT",
                                        "MTEXT",    "DIMENSION", "INSERT", "BLOCK",  "ENDBLK", "ATTDEF",  "VIEWPORT"};
    return std::find(std::begin(kinds), std::end(kinds), n) != std::end(kinds);
}

// The outer loop looks for a BLOCKS or ENTITIES section and passes over everything else; the inner
// loop gathers entities until ENDSEC. Both stop when the input ends. An entity is delivered by the
// group 0 that follows it, so one still open at the end of the input is not.
void Scan(std::string_view bytes, LayerMap& map, bool byLayer, Sink& sink, std::map<std::string, int64_t>& unread)
{
    Tokens in(bytes);
    Entity entity;
    entity.Begin("");
    while (!in.ReadPair())
    {
        if (in.Code() != 0)
            continue;
        const std::string_view value = Trimmed(in.Value());
        if (value == "EOF")
            return;
        if (value != "SECTION")
            continue;
        if (in.ReadPair())
            return;
        const std::string_view section = Trimmed(in.Value());
        if (in.Code() != 2 || (section != "ENTITIES" && section != "BLOCKS"))
            continue;
        if (section == "ENTITIES")
            sink.OnEntitiesSection();
        // The nameless entity takes the groups before the section's first group 0, and the name
        // test below keeps it from the sink.
        entity.Begin("");
        for (;;)
        {
            if (in.ReadPair())
                return;
            if (in.Code() != 0)
            {
                entity.Store(in.Code(), in.Value());
                continue;
            }
            // Mapped before the sink is called, because the sink reads the layer and line type
            // from the same map.
            map.Map(entity, byLayer);
            if (!entity.dropped && !entity.name.empty())
            {
                // A kind that is not read is counted but still handed over, so a sink sees every
                // named entity that is not dropped.
                if (!sink.Reads(entity.name))
                    ++unread[entity.name];
                sink.OnEntity(entity);
            }
            // EOF is tested after the delivery above, so the last entity is not lost when ENDSEC
            // is absent.
            const std::string_view next = Trimmed(in.Value());
            if (next == "EOF")
                return;
            entity.Begin(next == "ENDSEC" ? std::string_view() : next);
            if (next == "ENDSEC")
                break;
        }
    }
}

// The bulge is the tangent of a quarter of the arc's angle, positive when it runs
// counter-clockwise from P1 to P2. For (0,0), (2,0) and 0.4142 the angle is 90, half the chord is
// 1, the radius 1.414 and the centre 1 away from the chord, at (1,1) or (1,-1).
BulgeArc MakeBulgeArc(float x1, float y1, float x2, float y2, float b)
{
    BulgeArc arc;
    float slope = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &slope, &length);
    const float thetaC = AtanDegF(y2 - y1, x2 - x1);
    const float h = length / 2.0f;
    const float mx = (x1 + x2) / 2.0f;
    const float my = (y1 + y2) / 2.0f;
    const float alpha = static_cast<float>(2.0 * std::atan(std::fabs(static_cast<double>(b))) * RadToDeg);
    const float sinAlpha = SinDegF(alpha);
    // A bulge of 0 gives a sine of 0; the radius then avoids the division, and the sweep test
    // further down returns a straight span.
    float r = sinAlpha == 0.0f ? h : std::fabs(h / sinAlpha);
    // Near a half circle, rounding can make r * r slightly less than h * h, so the root is kept
    // from a negative argument.
    const float d = std::sqrt(std::max(0.0f, r * r - h * h));
    // The two centres lie on either side of the chord: q1 to the left of the direction from P1 to
    // P2, q2 to the right.
    const float q1x = mx + d * CosDegF(thetaC + 90.0f);
    const float q1y = my + d * SinDegF(thetaC + 90.0f);
    const float q2x = mx + d * CosDegF(thetaC - 90.0f);
    const float q2y = my + d * SinDegF(thetaC - 90.0f);
    const float theta = static_cast<float>(4.0 * std::atan(static_cast<double>(b)) * RadToDeg);
    float sweep = NormalizeAngle360(std::fabs(theta));
    // An absolute 0.1 would accept either centre on a drawing in inches.
    const float tolerance = std::min(0.1f, 0.01f * length);
    float cx = q1x;
    float cy = q1y;
    // Tries q1: the arc drawn from it must begin and end on the two points, in either order. In
    // the example it starts at 225 and ends at 315, which is (2,0), so q1 stays. With -0.4142 it
    // would start at 135, at (0,2), so q2 is taken.
    float start = StartFrom(q1x, q1y, x1, y1, theta);
    const float ex = q1x + r * CosDegF(start + sweep);
    const float ey = q1y + r * SinDegF(start + sweep);
    const float sx = q1x + r * CosDegF(start);
    const float sy = q1y + r * SinDegF(start);
    const bool q1 = (Near(x1, y1, ex, ey, tolerance) && Near(x2, y2, sx, sy, tolerance)) ||
                    (Near(x2, y2, ex, ey, tolerance) && Near(x1, y1, sx, sy, tolerance));
    if (!q1)
    {
        cx = q2x;
        cy = q2y;
        start = StartFrom(q2x, q2y, x1, y1, theta);
    }
    // For a bulge of 1 both centres fall on the chord's middle, so the half circle is set directly
    // from the chord. Truncation lets in sizes from 1 to just under 1.001; the limit of 32 keeps
    // other values out of the multiplication.
    if (std::fabs(b) < 32.0f)
    {
        const int32_t thousand = Truncated(b * 1000.0f);
        if (thousand == 1000 || thousand == -1000)
        {
            r = length / 2.0f;
            cx = mx;
            cy = my;
            start = DirectionAngle(mx, my, x1, y1);
            if (start < 0.0f)
                start += 360.0f;
            start = NormalizeAngle360(start);
            sweep = 180.0f;
            // Clockwise from P1: the half circle starts at P2.
            if (b < 0.0f)
                start = NormalizeAngle360(start + 180.0f);
        }
    }
    if (sweep > -0.01f && sweep < 0.01f)
        return arc;
    arc.straight = false;
    arc.cx = cx;
    arc.cy = cy;
    arc.radius = r;
    arc.start = start;
    arc.sweep = sweep;
    return arc;
}

// Expects POLYLINE, its VERTEX entities and SEQEND in file order. Each span is sent when its
// second vertex arrives, with the bulge saved from its first.
void PolylineState::Step(const Entity& e, SpanSink& out)
{
    if (e.name == "POLYLINE")
    {
        first = true;
        hasVertices = false;
        closed = (e.Int(70) & 1) != 0;
        bulge = 0.0f;
        return;
    }
    if (e.name == "VERTEX")
    {
        // Leaves before the state is touched, so the next vertex joins the one before this.
        if (e.Int(70) == 16)
            return;
        if (first)
        {
            first = false;
            firstX = prevX = e.x[0];
            firstY = prevY = e.y[0];
            bulge = e.Real(42);
            return;
        }
        // Set from the second vertex on, so a polyline of one vertex gets no closing span.
        hasVertices = true;
        out.Span(prevX, prevY, e.x[0], e.y[0], bulge);
        bulge = e.Real(42);
        prevX = e.x[0];
        prevY = e.y[0];
        return;
    }
    // SEQEND
    if (!hasVertices)
        return;
    hasVertices = false;
    // The closing span uses the last vertex's bulge, which the VERTEX branch has just saved.
    if (closed)
        out.Span(prevX, prevY, firstX, firstY, bulge);
}

// The size test on the closing span keeps back() and front() off an empty list, and a single
// vertex from closing on itself.
void LwPolylineSpans(const Entity& e, SpanSink& out)
{
    const std::vector<Vertex>& v = e.vertices;
    for (std::size_t i = 1; i < v.size(); ++i)
        out.Span(v[i - 1].x, v[i - 1].y, v[i].x, v[i].y, v[i - 1].bulge);
    if ((e.Int(70) & 1) != 0 && v.size() > 1)
        out.Span(v.back().x, v.back().y, v.front().x, v.front().y, v.back().bulge);
}

void OutlineSpans(const Entity& e, SpanSink& out)
{
    // The corners come row by row. For (0,0), (1,0), (0,1), (1,1) this order walks round the
    // square, where 0, 1, 2, 3 would cross it.
    const std::size_t order[4] = {0, 1, 3, 2};
    for (std::size_t i = 0; i < 4; ++i)
    {
        const std::size_t a = order[i];
        const std::size_t b = order[(i + 1) % 4];
        if (e.x[a] != e.x[b] || e.y[a] != e.y[b])
            out.Straight(e.x[a], e.y[a], e.x[b], e.y[b]);
    }
}

// The parameters arrive in radians and leave in degrees. The offsets put back what a shift of
// group 11 changed, since the axis end is relative to the centre.
EllipseShape MakeEllipse(const Entity& e, float offsetX, float offsetY)
{
    EllipseShape shape;
    shape.cx = e.x[0];
    shape.cy = e.y[0];
    GetSegmentAngleLength(0.0f, 0.0f, e.x[1] + offsetX, e.y[1] + offsetY, &shape.angle, &shape.length);
    shape.ratio = e.Real(40);
    const float pi = 4.0f * std::atan(1.0f);
    const float p0 = e.Real(41) / (2.0f * pi) * 360.0f;
    float p1 = e.Real(42) / (2.0f * pi) * 360.0f;
    // The ellipse runs counter-clockwise from its start parameter to its end: past 0 when the end
    // is the smaller.
    if (p1 <= p0)
        p1 += 360.0f;
    shape.start = shape.angle + p0;
    if (shape.start >= 360.0f)
        shape.start -= 360.0f;
    shape.sweep = std::min(p1 - p0, 360.0f);
    return shape;
}

// Starts as left aligned at the first point with the group 40 height, and the cases below override
// that. The position is filled in even when shown is false.
TextPlacement PlaceText(const Entity& e)
{
    TextPlacement t;
    t.shown = !e.text.empty() && e.text.front() != ' ';
    t.x = e.x[0];
    t.y = e.y[0];
    t.height = e.Real(40);
    t.angle = e.Real(50);
    // An MTEXT's group 72 is its writing direction, not an alignment.
    const int32_t a = e.name == "MTEXT" ? 0 : e.Int(72);
    if (a == 1 || a == 2 || a == 4)
    {
        // Centre, right and middle: the alignment point places the text, which keeps its height.
        t.justification = a == 2 ? 3 : 2;
        t.x = e.x[1];
        t.y = e.y[1];
        if (a == 4)
        {
            // Moves half the height at right angles to the text, downwards when the angle is 0: a
            // height of 10 lowers y by 5.
            t.x += t.height / 2.0f * CosDegF(t.angle - 90.0f);
            t.y += t.height / 2.0f * SinDegF(t.angle - 90.0f);
        }
        return t;
    }
    if (a == 3 || a == 5)
    {
        const std::size_t k = CharacterCount(e.text);
        // The height comes from the space for each character: 10 characters over a distance of 50
        // give 5. With coinciding points or no characters the left placement stands.
        const float height = k ? Distance2D(e.x[0], e.y[0], e.x[1], e.y[1]) / static_cast<float>(k) : 0.0f;
        if (height >= 0.001f)
        {
            t.justification = 2;
            t.x = (e.x[0] + e.x[1]) / 2.0f;
            t.y = (e.y[0] + e.y[1]) / 2.0f;
            t.height = height;
        }
    }
    return t;
}

// Points 3 and 4 are the ends being measured and point 0 lies on the dimension line. For (0,0),
// (10,0) and point 0 at (10,5) the result is horizontal, offset 5, half length 5, centred at
// (5,0).
DimensionPlacement PlaceDimension(const Entity& e, bool direct)
{
    DimensionPlacement d;
    // The low bits are the kind; 32 (own block) and 128 (moved text) are flags.
    const int32_t type = e.Int(70) & 7;
    if (type != 0 && type != 1)
        return d;
    const float x0 = e.x[0], y0 = e.y[0], x3 = e.x[3], y3 = e.y[3], x4 = e.x[4], y4 = e.y[4];
    d.offset = Distance2D(x4, y4, x0, y0);
    if (x4 < x0)
        d.offset = -d.offset;
    float length = 0.0f;
    GetSegmentAngleLength(x3, y3, x4, y4, &d.direction, &length);
    d.halfLength = length / 2.0f;
    // Compares the angle in hundredths of a degree, so 90.004 still counts as 90. Other angles
    // leave the orientation at 2.
    const int32_t r = Truncated(e.Real(50) * 100.0f);
    if (r == 9000 || r == 27000)
        d.orientation = 1;
    else if (r == 18000 || r == 0)
        d.orientation = 0;
    // Where point 0 lies straight above or below point 4, or level with it, the positions override
    // the angle and give a signed offset.
    const bool above = std::fabs(x0 - x4) < 0.1f;
    const bool beside = std::fabs(y0 - y4) < 0.1f;
    if (above)
    {
        d.orientation = 0;
        d.offset = y0 - y3;
    }
    // When point 0 falls on point 4 both tests hold: the direct route then takes vertical, the
    // other keeps horizontal.
    if (beside && (direct || !above))
    {
        d.orientation = 1;
        d.offset = x3 - x0;
    }
    d.shown = std::fabs(d.halfLength) > 0.1f;
    d.x = (x3 + x4) / 2.0f;
    d.y = (y3 + y4) / 2.0f;
    return d;
}

// On false the curve is left as it was.
bool MakeSpline(const Entity& e, SplineCurve& curve)
{
    const int32_t degree = e.Int(71);
    const std::size_t count = e.vertices.size();
    // No weights at all means every weight is 1.
    std::vector<double> weights = e.weights.empty() ? std::vector<double>(count, 1.0) : e.weights;
    // The degree is tested for at least 1 before its cast, since a negative one would become a
    // huge size. CheckDefinition reports problems as text, so an empty result means the definition
    // holds.
    const bool controlled =
        degree >= 1 && count >= 2 && static_cast<std::size_t>(degree) < count && weights.size() == count &&
        RationalBSpline::CheckDefinition(static_cast<std::size_t>(degree), count, e.knots, weights).empty();
    const std::vector<Vertex>& source = controlled ? e.vertices : e.fitPoints;
    if (source.size() < 2)
        return false;
    curve.xy.clear();
    curve.xy.reserve(source.size() * 2);
    for (const Vertex& v : source)
    {
        curve.xy.push_back(v.x);
        curve.xy.push_back(v.y);
    }
    if (controlled)
    {
        curve.degree = degree;
        curve.knots = e.knots;
        curve.weights = std::move(weights);
        return true;
    }
    // A degree 1 curve needs two more knots than points, so the first and last are doubled: three
    // points give 0, 0, 1, 2, 2, and the curve passes through each.
    curve.degree = 1;
    curve.knots.assign(1, 0.0);
    for (std::size_t i = 0; i < source.size(); ++i)
        curve.knots.push_back(static_cast<double>(i));
    curve.knots.push_back(static_cast<double>(source.size() - 1));
    curve.weights.assign(source.size(), 1.0);
    return true;
}

// The PostScript choice wins over the mapping choice.
std::string SettingsName(bool postScript, bool byLayer)
{
    if (postScript)
        return "pdfjov.jov";
    return byLayer ? "dxfjov.jov" : "dxfjovc.jov";
}

std::string TextUtf8(const std::string& bytes)
{
    return ValidUtf8(bytes) ? bytes : TextCodec::Cp1252Codec::ToUtf8(bytes);
}
} // namespace dxf
