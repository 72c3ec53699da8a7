/*
 * Turns DXF blocks and their insertions into plain entities placed in the drawing.
 * BlockTable::Record receives entities one at a time and files them under the open block.
 * BlockPlacer::Walk looks up an insertion's block, copies its entities, fills in layer and colour
 * from the insertion where needed, and passes them through PlaceEntity to Place, going down into
 * nested insertions. Placement is the affine map they share, chained with Then from the inner
 * block outwards. Under uneven scaling, arcs and bulges become ellipses. The last functions
 * compute an expansion budget and word a list of unread kinds.
 */
#include "DxfBlocks.h"

#include <Files/DxfReader.h>

#include <algorithm>
#include <cmath>

namespace dxf
{
namespace
{
constexpr double kPi = 3.14159265358979323846;

// Converting a double outside the range of float is undefined, so it is clamped first: 1e300
// becomes 3.4e38. NaN ends up as 3.4e38 too, because std::min keeps its first argument when the
// comparison fails.
float ToFloat(double v) { return static_cast<float>(std::max(-3.4e38, std::min(3.4e38, v))); }

double DirectionOf(double x, double y) { return std::atan2(y, x) * 180.0 / kPi; }

// An elliptic arc around (cx, cy): point(t) = c + u cos t + v sin t for t from t0 to t1 (radians,
// counter-clockwise: u, v not mirrored), placed by p, as an ELLIPSE entity of the file's form.
void PlaceEllipse(const Entity& from, double cx, double cy, double ux, double uy, double vx, double vy, double t0,
                  double t1, const Placement& p, std::vector<Entity>& out)
{
    // The centre goes through Point and so takes the translation; the axes are measured from the
    // centre and get only the linear part.
    float fcx = ToFloat(cx), fcy = ToFloat(cy);
    p.Point(fcx, fcy);
    double au = p.xx * ux + p.xy * uy, av = p.yx * ux + p.yy * uy;
    double bu = p.xx * vx + p.xy * vy, bv = p.yx * vx + p.yy * vy;
    // Mirrored, the curve runs the other way: the second axis turns back and so do the
    // parameters.
    if (p.Mirrored())
    {
        // Negating both v and t leaves v sin t unchanged, so the curve is the same but runs
        // counter-clockwise again: a range of 0 to 1 becomes -1 to 0.
        bu = -bu;
        bv = -bv;
        const double s = -t1;
        t1 = -t0;
        t0 = s;
    }
    // The conjugate axes a, b become the principal ones at the parameter of the longest radius.
    const double aa = au * au + av * av, bb = bu * bu + bv * bv, ab = au * bu + av * bv;
    // For a = (1, 0) and b = (0, 2), atan2(0, -3) is pi and shift is pi/2: the major axis becomes
    // b, the ratio 0.5, and parameters drop by pi/2.
    const double shift = 0.5 * std::atan2(2.0 * ab, aa - bb);
    const double c = std::cos(shift), s = std::sin(shift);
    const double mx = au * c + bu * s, my = av * c + bv * s;
    const double nx = -au * s + bu * c, ny = -av * s + bv * c;
    const double major = std::hypot(mx, my);
    // A placement that shrinks the curve to a point, or overflows, yields no entity.
    if (!(major > 0.0) || !std::isfinite(major))
        return;
    // Rounding can make the minor axis of a circle come out slightly longer than the major one,
    // hence the cap at 1.
    const double ratio = std::min(1.0, std::hypot(nx, ny) / major);
    double sweep = t1 - t0;
    // fmod keeps the sign of its first argument, so a negative start needs one more turn to land
    // between 0 and 2 pi.
    double start = std::fmod(t0 - shift, 2.0 * kPi);
    if (start < 0.0)
        start += 2.0 * kPi;
    Entity e = from;
    e.Begin("ELLIPSE");
    e.layer = from.layer;
    e.colour = from.colour;
    e.x[0] = fcx;
    e.y[0] = fcy;
    e.x[1] = ToFloat(mx);
    e.y[1] = ToFloat(my);
    e.givenX = e.givenY = 3;
    e.real[0] = ToFloat(ratio);
    e.real[1] = ToFloat(start);
    // A full turn ends where it starts: the reader makes it one.
    e.real[2] = ToFloat(sweep >= 2.0 * kPi - 1e-9 ? start : start + sweep);
    out.push_back(std::move(e));
}

// A circle arc as an elliptic one: radius r from start, sweep degrees.
void PlaceArcUnevenly(const Entity& from, double cx, double cy, double r, double start, double sweep,
                      const Placement& p, std::vector<Entity>& out)
{
    const double t0 = start * kPi / 180.0;
    // A circle is the ellipse with axes (r, 0) and (0, r), where the parameter equals the angle.
    PlaceEllipse(from, cx, cy, r, 0.0, 0.0, r, t0, t0 + sweep * kPi / 180.0, p, out);
}

Entity LineEntity(const Entity& from, float x1, float y1, float x2, float y2)
{
    Entity e;
    e.Begin("LINE");
    e.layer = from.layer;
    e.colour = from.colour;
    e.x[0] = x1;
    e.y[0] = y1;
    e.x[1] = x2;
    e.y[1] = y2;
    e.givenX = e.givenY = 3;
    return e;
}

// The spans of a polyline placed unevenly: its bulges become elliptic arcs.
class UnevenSpans final : public SpanSink
{
public:
    // Keeps references only: entity, placement and output list must outlive it, as they do in
    // PlaceEntity, where it is a local.
    UnevenSpans(const Entity& from, const Placement& p, std::vector<Entity>& out) : m_from(from), m_p(p), m_out(out) {}
    void Straight(float x1, float y1, float x2, float y2) override
    {
        m_p.Point(x1, y1);
        m_p.Point(x2, y2);
        m_out.push_back(LineEntity(m_from, x1, y1, x2, y2));
    }
    void Bulge(float x1, float y1, float x2, float y2, float bulge) override
    {
        // The arc is worked out from the unplaced points, where a bulge is still part of a circle;
        // only the result is placed.
        const BulgeArc arc = MakeBulgeArc(x1, y1, x2, y2, bulge);
        if (arc.straight)
            return Straight(x2, y2, x1, y1);
        PlaceArcUnevenly(m_from, arc.cx, arc.cy, arc.radius, arc.start, arc.sweep, m_p, m_out);
    }

private:
    const Entity& m_from;
    const Placement& m_p;
    std::vector<Entity>& m_out;
};

// The angle a direction at angle degrees takes, and how a length across it scales.
void PlaceDirection(const Placement& p, float& angle, float* across)
{
    const double a = angle * kPi / 180.0;
    const double dx = p.xx * std::cos(a) + p.xy * std::sin(a);
    const double dy = p.yx * std::cos(a) + p.yy * std::sin(a);
    const double along = std::hypot(dx, dy);
    angle = ToFloat(DirectionOf(dx, dy));
    // Area grows by the determinant and length along the direction by along, so their quotient is
    // the growth across. With xx = 2, yy = 3 and angle 0 that is 6 / 2 = 3, and a text height of 5
    // becomes 15.
    if (across && along > 0.0)
        *across = ToFloat(*across * std::fabs(p.Determinant()) / along);
}
} // namespace

void Placement::Point(float& x, float& y) const
{
    const double px = x, py = y;
    x = ToFloat(xx * px + xy * py + tx);
    y = ToFloat(yx * px + yy * py + ty);
}

// For directions and lengths: like Point but without the translation.
void Placement::Vector(float& x, float& y) const
{
    const double px = x, py = y;
    x = ToFloat(xx * px + xy * py);
    y = ToFloat(yx * px + yy * py);
}

// True when circles stay circles: both mapped axes have the same length and stand at right angles,
// within a millionth. Mirroring is allowed, so xx = 2, yy = -2 passes while xx = 2, yy = 1 does
// not.
bool Placement::Similar() const
{
    const double a = std::hypot(xx, yx), b = std::hypot(xy, yy);
    const double tolerance = 1e-6 * std::max(a, b);
    return a > 0.0 && std::fabs(a - b) <= tolerance && std::fabs(xx * xy + yx * yy) <= tolerance * std::max(a, b);
}

// The length of the mapped x axis, which speaks for the whole map only if Similar() holds.
double Placement::Scale() const { return std::hypot(xx, yx); }

double Placement::Rotation() const { return DirectionOf(xx, yx); }

// The result applies this placement first and o second; swapping them gives a different map.
Placement Placement::Then(const Placement& o) const
{
    Placement r;
    r.xx = o.xx * xx + o.xy * yx;
    r.xy = o.xx * xy + o.xy * yy;
    r.yx = o.yx * xx + o.yy * yx;
    r.yy = o.yx * xy + o.yy * yy;
    r.tx = o.xx * tx + o.xy * ty + o.tx;
    r.ty = o.yx * tx + o.yy * ty + o.ty;
    return r;
}

Placement Placement::Translation(double dx, double dy)
{
    Placement p;
    p.tx = dx;
    p.ty = dy;
    return p;
}

// Maps the block's base point to the insertion point. With insertion x = 100, base x = 10, scale 2
// and no rotation, tx is 100 - 20 = 80, and 2 * 10 + 80 = 100. A factor of 0 counts as 1.
Placement InsertPlacement(const Entity& insert, double baseX, double baseY, int32_t column, int32_t row)
{
    const double sx = insert.Real(41) == 0.0f ? 1.0 : insert.Real(41);
    const double sy = insert.Real(42) == 0.0f ? 1.0 : insert.Real(42);
    const double a = insert.startAngle * kPi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    Placement p;
    p.xx = c * sx;
    p.xy = -s * sy;
    p.yx = s * sx;
    p.yy = c * sy;
    // Array spacing turns with the insertion but is not multiplied by its scale, so it is added
    // apart from the matrix.
    const double ox = column * static_cast<double>(insert.Real(44)), oy = row * static_cast<double>(insert.Real(45));
    p.tx = insert.x[0] + c * ox - s * oy - (p.xx * baseX + p.xy * baseY);
    p.ty = insert.y[0] + s * ox + c * oy - (p.yx * baseX + p.yy * baseY);
    return p;
}

// Degrees counter-clockwise from start to end, above 0 and at most 360. From 350 to 10 gives -340
// + 360 = 20; equal angles mean a full circle, as do angles that are not finite.
double ArcSweep(double start, double end)
{
    if (!std::isfinite(start) || !std::isfinite(end))
        return 360.0;
    double sweep = std::fmod(end - start, 360.0);
    if (sweep < 0.0)
        sweep += 360.0;
    // A millionth of a degree is no arc any drawing shows: such an end is the start's own.
    return sweep < 1e-6 || sweep > 360.0 - 1e-6 ? 360.0 : sweep;
}

void PlaceEntity(const Entity& e, const Placement& p, std::vector<Entity>& out)
{
    const std::string& n = e.name;
    const bool similar = p.Similar();
    if (n == "CIRCLE" || n == "ARC")
    {
        const bool arc = n == "ARC";
        const double sweep = arc ? ArcSweep(e.startAngle, e.endAngle) : 360.0;
        const double start = arc ? e.startAngle : 0.0;
        if (!similar)
            return PlaceArcUnevenly(e, e.x[0], e.y[0], e.Real(40), start, sweep, p, out);
        Entity placed = e;
        p.Point(placed.x[0], placed.y[0]);
        placed.real[0] = ToFloat(e.Real(40) * p.Scale());
        // Mirrored, the arc starts where its end goes.
        double first = std::fmod(p.Mirrored() ? p.Rotation() - (start + sweep) : p.Rotation() + start, 360.0);
        if (first < 0.0)
            first += 360.0;
        // Mirrored in the y axis, the rotation is 180, so an arc from 0 to 90 starts at 180 - 90 =
        // 90 and ends at 180. The end may exceed 360, which keeps it above the start.
        placed.startAngle = first;
        placed.endAngle = placed.startAngle + sweep;
        // The angles are held twice, as doubles and among the reals, and both must agree.
        placed.real[10] = ToFloat(placed.startAngle);
        placed.real[11] = ToFloat(placed.endAngle);
        out.push_back(std::move(placed));
        return;
    }
    if (n == "ELLIPSE")
    {
        const double ux = e.x[1], uy = e.y[1], ratio = e.Real(40);
        double t0 = e.Real(41), t1 = e.Real(42);
        // An end not beyond the start means passing through zero, so 5 to 1 becomes 5 to about
        // 7.28, and equal values a full turn.
        if (t1 <= t0)
            t1 += 2.0 * kPi;
        // The file gives only the ratio for the minor axis: it is the major one turned by 90
        // degrees, (-uy, ux), times that ratio.
        return PlaceEllipse(e, e.x[0], e.y[0], ux, uy, -uy * ratio, ux * ratio, t0, t1, p, out);
    }
    // A similar placement keeps bulges circular, so the polyline stays whole and only its vertices
    // move, below.
    if (n == "LWPOLYLINE" && !similar)
    {
        UnevenSpans spans(e, p, out);
        return LwPolylineSpans(e, spans);
    }
    Entity placed = e;
    for (std::vector<Vertex>* list : {&placed.vertices, &placed.fitPoints})
        for (Vertex& v : *list)
        {
            p.Point(v.x, v.y);
            // The sign of a bulge tells which side the arc curves to, and mirroring swaps the
            // sides.
            if (p.Mirrored())
                v.bulge = -v.bulge;
        }
    if (n == "TEXT" || n == "MTEXT")
    {
        p.Point(placed.x[0], placed.y[0]);
        if (n == "TEXT")
            p.Point(placed.x[1], placed.y[1]);
        PlaceDirection(p, placed.real[10], &placed.real[0]);
    }
    else if (n == "DIMENSION")
    {
        for (std::size_t k = 0; k < 7; ++k)
            p.Point(placed.x[k], placed.y[k]);
        PlaceDirection(p, placed.real[10], nullptr);
    }
    else
    {
        for (std::size_t k = 0; k < 4; ++k)
            p.Point(placed.x[k], placed.y[k]);
    }
    out.push_back(std::move(placed));
}

// Expects file order: BLOCK, its entities, ENDBLK. Entities arriving while no block is open are
// passed over.
void BlockTable::Record(const Entity& e)
{
    const std::string& n = e.name;
    if (n == "BLOCK")
    {
        // A name defined twice keeps its first definition, as the conversion's insertions do.
        const bool known = m_blocks.count(e.blockName) != 0;
        // m_open points into the table, so adding further blocks must not move those already
        // stored. The entities of a repeated name are gathered in m_ignored, which is emptied each
        // time.
        m_open = known ? &m_ignored : &m_blocks[e.blockName];
        *m_open = Block{};
        m_open->baseX = e.x[0];
        m_open->baseY = e.y[0];
        m_inPolyline = false;
        return;
    }
    if (!m_open)
        return;
    if (n == "ENDBLK")
    {
        m_open = nullptr;
        return;
    }
    if (n == "POLYLINE")
    {
        Entity gathered = e;
        gathered.Begin("LWPOLYLINE");
        gathered.layer = e.layer;
        gathered.colour = e.colour;
        // Only the lowest bit, which marks a closed polyline, is carried over: 129 becomes 1.
        gathered.integer[0] = e.Int(70) & 1;
        m_open->entities.push_back(std::move(gathered));
        // While this is set, the last entity of the block is the gathered polyline, so a VERTEX
        // can be appended to back().
        m_inPolyline = true;
    }
    else if (n == "VERTEX")
    {
        // The spline frame's control points are not drawn.
        if (m_inPolyline && e.Int(70) != 16)
            m_open->entities.back().vertices.push_back({e.x[0], e.y[0], e.z[0], e.Real(42)});
        return;
    }
    else if (n == "SEQEND")
    {
        m_inPolyline = false;
        return;
    }
    else
    {
        m_inPolyline = false;
        m_open->entities.push_back(e);
    }
    // Notes whether anything in the block will take over the insertion's layer. A nested INSERT
    // counts only if the block it names does so itself.
    if (e.layer == "0" || e.layer.empty())
    {
        const Block* inner = n == "INSERT" ? Find(e.blockName) : nullptr;
        m_open->takesInsertLayer = m_open->takesInsertLayer || n != "INSERT" || (inner && inner->takesInsertLayer);
    }
}

// The block still being recorded is not found, so a block that inserts itself gets no half-filled
// definition.
const Block* BlockTable::Find(const std::string& name) const
{
    const auto found = m_blocks.find(name);
    if (found == m_blocks.end() || &found->second == m_open)
        return nullptr;
    return &found->second;
}

void BlockPlacer::Insert(const Entity& insert, const Placement& context) { Walk(insert, context, 0); }

void BlockPlacer::Walk(const Entity& insert, const Placement& context, int32_t depth)
{
    const Block* block = m_blocks.Find(insert.blockName);
    // Unknown blocks, nesting that is too deep and blocks already being placed further up are
    // counted and skipped; the stack test ends a cycle such as A in B in A at once.
    if (!block || depth >= kMaxDepth || std::find(m_stack.begin(), m_stack.end(), block) != m_stack.end())
    {
        ++m_leftOut;
        return;
    }
    m_stack.push_back(block);
    // A missing or negative count becomes 1, and 65536 is the most in either direction.
    const int32_t columns = std::max(1, std::min(insert.Int(70), 1 << 16));
    const int32_t rows = std::max(1, std::min(insert.Int(71), 1 << 16));
    std::vector<Entity> placed;
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column)
        {
            const Placement p = InsertPlacement(insert, block->baseX, block->baseY, column, row).Then(context);
            for (const Entity& own : block->entities)
            {
                // Asked before each entity, so placing can stop in the middle of an array. This
                // exit must pop the block as well, or later insertions of it would look like a
                // cycle.
                if (Stopped())
                {
                    m_stack.pop_back();
                    return;
                }
                Entity e = own;
                // Resolved before a nested insertion is followed, so the outer values are handed
                // down: an inner insertion on layer "0" inside one on "CUT" passes on "CUT".
                if (e.layer == "0" || e.layer.empty())
                    e.layer = insert.layer;
                if (e.colour == 0)
                    e.colour = insert.colour;
                if (e.name == "INSERT")
                {
                    const Block* inner = m_blocks.Find(e.blockName);
                    const bool single = e.Int(70) <= 1 && e.Int(71) <= 1;
                    // TakeInsert may accept a single insertion of a known block whole. Arrays,
                    // unknown blocks and refusals are walked, and Walk counts the unknown ones.
                    if (!inner || !single ||
                        !TakeInsert(e, InsertPlacement(e, inner->baseX, inner->baseY, 0, 0).Then(p), *inner))
                        Walk(e, p, depth + 1);
                    continue;
                }
                placed.clear();
                PlaceEntity(e, p, placed);
                // One entity may have become several, such as a polyline broken into spans, or
                // none.
                for (Entity& one : placed)
                    Place(one);
            }
        }
    m_stack.pop_back();
}

// One string for the whole program, read and written through the reference.
std::string& LastUnread()
{
    static std::string unread;
    return unread;
}

// 0 or less means no ceiling; a positive value can lower the budget but not raise it.
int64_t& ExpansionCeiling()
{
    static int64_t ceiling = 0;
    return ceiling;
}

bool& LastOverBudget()
{
    static bool over = false;
    return over;
}

// A sheet of many insertions of a large die stays under a few entities a byte, only blocks
// nested in each other go far beyond.
int64_t ExpansionBudgetOf(uint64_t bytes)
{
    // The byte count is capped before multiplying, so the product cannot exceed INT64_MAX however
    // large the file.
    const int64_t budget =
        static_cast<int64_t>(std::min<uint64_t>(bytes, INT64_MAX / kDxfExpandedPerByte)) * kDxfExpandedPerByte;
    return ExpansionCeiling() > 0 ? std::min(budget, ExpansionCeiling()) : budget;
}

// Three HATCH and one IMAGE give "3 HATCH, 1 IMAGE", in the order of the container, and no kinds
// give an empty text. After 20 kinds the rest are summed up: 23 kinds end in "3 other kinds".
std::string DescribeUnread(const UnreadKinds& kinds)
{
    std::string text;
    std::size_t listed = 0;
    for (const auto& [name, count] : kinds)
    {
        if (listed == 20)
        {
            text += ", " + std::to_string(kinds.size() - listed) + " other kinds";
            break;
        }
        text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + name;
        ++listed;
    }
    return text;
}
} // namespace dxf
