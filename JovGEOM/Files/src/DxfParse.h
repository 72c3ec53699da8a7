#pragma once

// The one tokenizer, value store, layer map and shared geometry of the two DXF routes (the
// direct reader and the conversion into the import buffer).

#include <Files/ImportSettings.h>

#include <array>
#include <map>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dxf
{
// The lines of a DXF file held in memory: every step consumes input, so the work is bounded by
// the file's size.
class Tokens
{
public:
    explicit Tokens(std::string_view bytes) : m_bytes(bytes) {}
    // The next group: true when the input ended before either of its two lines (a last line
    // without its line end is read).
    bool ReadPair();
    int32_t Code() const { return m_code; }
    const std::string& Value() const { return m_value; }

private:
    bool ReadLine(std::string& line);
    std::string_view m_bytes;
    std::size_t m_at = 0;
    int32_t m_code = 0;
    std::string m_line;
    std::string m_value;
};

// Decimal conversion as the groups want it: leading blanks skipped, the longest numeric prefix,
// 0 when there is none or it is not finite.
double ParseNumber(std::string_view text);
// Truncated to an integer, held to the int32 range.
int32_t ParseInteger(std::string_view text);
// Without the spaces, tabs and returns a DXF value may carry around it.
std::string_view Trimmed(std::string_view text);

struct Vertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float bulge = 0.0f;
};

// The values of the entity being read. Vertices, fit points, knots and weights grow with the
// file and belong to the one entity.
struct Entity
{
    std::string name;
    std::string text;      // group 1
    std::string blockName; // group 2
    std::string layer;     // group 8
    std::array<float, 10> x{};
    std::array<float, 10> y{};
    std::array<float, 10> z{};
    std::array<float, 20> real{};      // groups 40 to 59
    std::array<int32_t, 10> integer{}; // groups 70 to 79
    int32_t colour = 0;
    // Groups 50 and 51 as the file gives them: an arc's sweep is their difference, which single
    // precision would lose near a full turn.
    double startAngle = 0.0;
    double endAngle = 0.0;
    // Bit k: group 10 + k (givenX) or 20 + k (givenY) was read.
    uint16_t givenX = 0;
    uint16_t givenY = 0;
    bool vertexMode = false;
    bool dropped = false;
    std::vector<Vertex> vertices;  // LWPOLYLINE vertices, SPLINE control points
    std::vector<Vertex> fitPoints; // SPLINE
    std::vector<double> knots;
    std::vector<double> weights; // group 41 in file order: one per control point, or none

    float Real(int32_t code) const { return real[static_cast<std::size_t>(code - 40)]; }
    int32_t Int(int32_t code) const { return integer[static_cast<std::size_t>(code - 70)]; }
    // The values the next entity starts without; colour, z and group 2 carry over.
    void Begin(std::string_view entityName);
    // Stores one group.
    void Store(int32_t code, const std::string& value);
    // Moves the coordinates the file gave (and every vertex) by (dx, dy).
    void Shift(float dx, float dy);
};

// The layer map of one read and what it gives the pending entity.
class LayerMap
{
public:
    // The three defaults, then the settings file in the base directory when it opens.
    void Load(const std::string& settingsName);
    // Sets lineType, layer (1 to 14) and layerBit for the entity.
    void Map(const Entity& entity, bool byLayer);
    int32_t lineType = 1;
    int32_t layer = 1;
    int32_t layerBit = 0;

private:
    // What the pending entity is given before the first one is mapped.
    void ResetPending();

    int32_t m_count = 0;
    DxfLayerMap m_table;
};

// What each route does with the sections' entities.
class Sink
{
public:
    virtual ~Sink() = default;
    virtual void OnEntitiesSection() {}
    // The pending entity, its layer mapped, at the group 0 that closes it.
    virtual void OnEntity(Entity& entity) = 0;
    // Whether the route reads entities of that kind (else the scan counts them as left out).
    virtual bool Reads(const std::string& name) const = 0;
};

// The kinds both routes read; the direct route reads 3DFACE as well.
bool CommonKind(const std::string& name);

// Scans the sections, storing the groups of BLOCKS and ENTITIES and closing each entity; the
// kinds the sink does not read are counted in unread.
void Scan(std::string_view bytes, LayerMap& map, bool byLayer, Sink& sink, std::map<std::string, int64_t>& unread);

// The arc a bulge puts between two points, or a straight span.
struct BulgeArc
{
    bool straight = true;
    float cx = 0.0f, cy = 0.0f, radius = 0.0f, start = 0.0f, sweep = 0.0f;
};
BulgeArc MakeBulgeArc(float x1, float y1, float x2, float y2, float bulge);

// The spans of POLYLINE ... SEQEND: the route draws straight spans and bulge arcs.
class SpanSink
{
public:
    virtual ~SpanSink() = default;
    virtual void Straight(float x1, float y1, float x2, float y2) = 0;
    virtual void Bulge(float x1, float y1, float x2, float y2, float bulge) = 0;
    // A straight span or a bulge arc as the bulge asks.
    void Span(float x1, float y1, float x2, float y2, float bulge)
    {
        if (bulge == 0.0f)
            Straight(x1, y1, x2, y2);
        else
            Bulge(x1, y1, x2, y2, bulge);
    }
};
struct PolylineState
{
    bool first = false, hasVertices = false, closed = false;
    float firstX = 0.0f, firstY = 0.0f, prevX = 0.0f, prevY = 0.0f, bulge = 0.0f;
    // POLYLINE, VERTEX or SEQEND.
    void Step(const Entity& entity, SpanSink& out);
};
// The outline of a TRACE or SOLID: its corners in the order 0, 1, 3, 2, sides of no length left out
// (a triangle repeats a corner).
void OutlineSpans(const Entity& entity, SpanSink& out);

// An ELLIPSE as the drawing keeps it: centre, major axis direction and length, ratio, the start
// (axis direction plus start parameter) and the sweep, in degrees counter-clockwise.
struct EllipseShape
{
    float cx = 0.0f, cy = 0.0f, angle = 0.0f, length = 0.0f, ratio = 1.0f, start = 0.0f, sweep = 360.0f;
};
// offsetX, offsetY: the block offset the store took off the major axis, which is relative.
EllipseShape MakeEllipse(const Entity& entity, float offsetX, float offsetY);

// Every span of an LWPOLYLINE, its closing span when bit 0 of its flags is set.
void LwPolylineSpans(const Entity& entity, SpanSink& out);

struct TextPlacement
{
    bool shown = false;
    float x = 0.0f, y = 0.0f, height = 0.0f, angle = 0.0f;
    int32_t justification = 1;
};
// Left at the insertion point; centre, right and middle at the alignment point with the text's
// height; aligned and fit centred between the two points.
TextPlacement PlaceText(const Entity& entity);

struct DimensionPlacement
{
    bool shown = false;
    float x = 0.0f, y = 0.0f, direction = 0.0f, halfLength = 0.0f, offset = 0.0f;
    int32_t orientation = 2; // 0 horizontal, 1 vertical, 2 aligned
};
DimensionPlacement PlaceDimension(const Entity& entity, bool direct);

// The curve of a SPLINE: its control points, knots and own weights when they make a curve,
// else the polyline (degree 1) through its fit points; false when it has neither.
struct SplineCurve
{
    int32_t degree = 1;
    std::vector<float> xy; // x, y pairs
    std::vector<double> knots;
    std::vector<double> weights;
};
bool MakeSpline(const Entity& entity, SplineCurve& curve);

// The settings file of a read: "pdfjov.jov" for PostScript work files, else by mapping.
std::string SettingsName(bool postScript, bool byLayer);
// Text bytes of the file as UTF-8 (DXF texts of older versions are in the Windows code page).
std::string TextUtf8(const std::string& bytes);
} // namespace dxf
