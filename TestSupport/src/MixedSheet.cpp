#include <TestSupport/MixedSheet.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace TestSupport
{
namespace
{
constexpr double kPi = 3.14159265358979323846;

// A fixed generator and mapping, so a seed draws the same sheet on every library. Each draw
// is its own statement (or a braced list's item): compilers order a call's arguments as they
// like, and clang's order drew another sheet than GCC's. The order is the one GCC took.
class Dice
{
public:
    explicit Dice(const unsigned int& seed) : _state(0x9E3779B97F4A7C15ull ^ seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [lo, hi).
    double Uniform(const double& lo, const double& hi)
    {
        return lo + (hi - lo) * static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    }
    int Below(const int& n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t _state;
};

struct Point
{
    double x, y;
};

class Pen
{
public:
    Pen(std::vector<DieLineStroke>& out, const double& chordError) : _out(out), _chordError(chordError) {}
    void Line(const Point& a, const Point& b, const unsigned char& type)
    {
        if (a.x != b.x || a.y != b.y)
            _out.push_back({a.x, a.y, b.x, b.y, type});
    }
    void Polyline(const std::vector<Point>& points, const unsigned char& type)
    {
        for (std::size_t i = 1; i < points.size(); ++i)
            Line(points[i - 1], points[i], type);
    }
    // Chords of an arc of radius r: as many as keep the sagitta within the chord error.
    int ChordsFor(const double& r, const double& sweep) const
    {
        const double step = r > _chordError ? 2.0 * std::acos(1.0 - _chordError / r) : kPi / 2;
        return std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / step)), 1, 256);
    }
    void Arc(const Point& c, const double& rx, const double& ry, const double& rotation, const double& start,
             const double& sweep, const unsigned char& type)
    {
        const int n = ChordsFor(std::max(rx, ry), sweep);
        std::vector<Point> points;
        const double cr = std::cos(rotation), sr = std::sin(rotation);
        for (int i = 0; i <= n; ++i)
        {
            const double a = start + sweep * i / n;
            const double x = rx * std::cos(a), y = ry * std::sin(a);
            points.push_back({c.x + cr * x - sr * y, c.y + sr * x + cr * y});
        }
        // A closed curve ends where it starts, exactly.
        if (std::fabs(std::fabs(sweep) - 2 * kPi) < 1e-12)
            points.back() = points.front();
        Polyline(points, type);
    }
    // The arc from a to b whose bulge is the tangent of a quarter of its sweep.
    void Bulge(const Point& a, const Point& b, const double& bulge, const unsigned char& type)
    {
        const double dx = b.x - a.x, dy = b.y - a.y, chord = std::hypot(dx, dy);
        if (std::fabs(bulge) < 1e-9 || chord == 0.0)
        {
            Line(a, b, type);
            return;
        }
        const double sweep = 4.0 * std::atan(bulge);
        const double r = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
        // The centre lies off the chord's middle, on the side the bulge's sign gives.
        const double offset = r * std::cos(std::fabs(sweep) / 2.0) * (bulge > 0 ? 1.0 : -1.0);
        const Point c{(a.x + b.x) / 2 - dy / chord * offset, (a.y + b.y) / 2 + dx / chord * offset};
        const int n = ChordsFor(r, sweep);
        const double start = std::atan2(a.y - c.y, a.x - c.x);
        std::vector<Point> points{a};
        for (int i = 1; i < n; ++i)
        {
            const double t = start + sweep * i / n;
            points.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
        }
        points.push_back(b);
        Polyline(points, type);
    }
    void Cubic(const Point (&p)[4], const unsigned char& type)
    {
        const double span = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y) +
                            std::hypot(p[2].x - p[1].x, p[2].y - p[1].y) + std::hypot(p[3].x - p[2].x, p[3].y - p[2].y);
        const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(span / (8.0 * _chordError)))), 2, 256);
        std::vector<Point> points;
        for (int i = 0; i <= n; ++i)
        {
            const double t = static_cast<double>(i) / n, u = 1 - t;
            const double w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
            points.push_back({w[0] * p[0].x + w[1] * p[1].x + w[2] * p[2].x + w[3] * p[3].x,
                              w[0] * p[0].y + w[1] * p[1].y + w[2] * p[2].y + w[3] * p[3].y});
        }
        Polyline(points, type);
    }

private:
    std::vector<DieLineStroke>& _out;
    double _chordError;
};

// Parallel lines at the angle, spacing apart, clipped to the box [x0, x1] x [y0, y1].
void Hatch(Pen& pen, const double& x0, const double& y0, const double& x1, const double& y1, const double& angle,
           const double& spacing, const unsigned char& type)
{
    const double c = std::cos(angle), s = std::sin(angle);
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, reach = std::hypot(x1 - x0, y1 - y0) / 2;
    for (double off = -reach + spacing / 2; off < reach; off += spacing)
    {
        // The line cx + off n + t d, clipped by the slab method.
        const Point base{cx - s * off, cy + c * off};
        double lo = -reach, hi = reach;
        const double d[2] = {c, s}, b[2] = {base.x, base.y}, mins[2] = {x0, y0}, maxs[2] = {x1, y1};
        for (int k = 0; k < 2 && lo < hi; ++k)
        {
            if (std::fabs(d[k]) < 1e-12)
            {
                if (b[k] < mins[k] || b[k] > maxs[k])
                    hi = lo;
                continue;
            }
            double t0 = (mins[k] - b[k]) / d[k], t1 = (maxs[k] - b[k]) / d[k];
            if (t0 > t1)
                std::swap(t0, t1);
            lo = std::max(lo, t0);
            hi = std::min(hi, t1);
        }
        if (hi - lo > 1e-6)
            pen.Line({base.x + c * lo, base.y + s * lo}, {base.x + c * hi, base.y + s * hi}, type);
    }
}
} // namespace

std::vector<DieLineStroke> MixedSheet::Strokes(const MixedSheetSize& size, unsigned int seed)
{
    std::vector<DieLineStroke> out;
    Dice dice(seed);
    Pen pen(out, size.chordError);
    const double w = size.width, h = size.height;
    const auto anywhere = [&]() { return Point{dice.Uniform(0, w), dice.Uniform(0, h)}; };
    const auto type = [&]() { return static_cast<unsigned char>(dice.Below(4) == 0 ? 6 : 1); };
    // A block: a rounded rectangle with a crease across it, placed at any angle.
    const auto insert = [&](const Point& at, const double& angle, const unsigned char& t) {
        const double c = std::cos(angle), s = std::sin(angle);
        const auto place = [&](const double& x, const double& y) {
            return Point{at.x + c * x - s * y, at.y + s * x + c * y};
        };
        const double bw = 80, bh = 50, r = 8;
        pen.Line(place(r, 0), place(bw - r, 0), t);
        pen.Line(place(bw, r), place(bw, bh - r), t);
        pen.Line(place(bw - r, bh), place(r, bh), t);
        pen.Line(place(0, bh - r), place(0, r), t);
        pen.Bulge(place(bw - r, 0), place(bw, r), std::tan(kPi / 8), t);
        pen.Bulge(place(bw, bh - r), place(bw - r, bh), std::tan(kPi / 8), t);
        pen.Bulge(place(r, bh), place(0, bh - r), std::tan(kPi / 8), t);
        pen.Bulge(place(0, r), place(r, 0), std::tan(kPi / 8), t);
        pen.Line(place(bw / 2, 0), place(bw / 2, bh), 6);
    };
    for (std::size_t e = 0; e < size.entities; ++e)
    {
        const Point p = anywhere();
        const int kind = dice.Below(20);
        if (kind < 8)
        {
            // Lines, most short, some across a good part of the sheet.
            const double length = dice.Below(10) == 0 ? dice.Uniform(200, 1500) : dice.Uniform(5, 200);
            const double a = dice.Uniform(0, 2 * kPi);
            pen.Line(p, {p.x + length * std::cos(a), p.y + length * std::sin(a)}, type());
        }
        else if (kind < 10)
        {
            const double r = dice.Uniform(3, 300);
            const unsigned char t = type();
            const double sweep = dice.Uniform(0.2, 1.9 * kPi);
            pen.Arc(p, r, r, 0, dice.Uniform(0, 2 * kPi), sweep, t);
        }
        else if (kind < 11)
        {
            const double r = dice.Uniform(2, 200);
            const unsigned char t = type();
            pen.Arc(p, r, r, 0, dice.Uniform(0, 2 * kPi), 2 * kPi, t);
        }
        else if (kind < 13)
        {
            // A polyline with bulges, some of its vertices straight.
            Point at = p;
            const int n = 2 + dice.Below(8);
            for (int k = 0; k < n; ++k)
            {
                const double a = dice.Uniform(0, 2 * kPi), length = dice.Uniform(5, 150);
                const Point next{at.x + length * std::cos(a), at.y + length * std::sin(a)};
                pen.Bulge(at, next, dice.Below(2) == 0 ? 0.0 : dice.Uniform(-1.0, 1.0), 1);
                at = next;
            }
        }
        else if (kind < 14)
        {
            const double span = dice.Uniform(20, 400);
            Point q[4] = {p};
            for (int k = 1; k < 4; ++k)
                q[k] = {q[k - 1].x + dice.Uniform(-span, span), q[k - 1].y + dice.Uniform(-span, span)};
            pen.Cubic(q, type());
        }
        else if (kind < 15)
        {
            const double rx = dice.Uniform(5, 250);
            const unsigned char t = type();
            const double rotation = dice.Uniform(0, kPi);
            pen.Arc(p, rx, rx * dice.Uniform(0.2, 0.9), rotation, 0, 2 * kPi, t);
        }
        else if (kind < 17)
        {
            const unsigned char t = type();
            insert(p, dice.Uniform(0, 2 * kPi), t);
        }
        else if (kind < 19)
        {
            // A line of text: glyphs of a few strokes each, 3 mm high, 2 mm apart.
            const int glyphs = 3 + dice.Below(12);
            for (int g = 0; g < glyphs; ++g)
            {
                const double gx = p.x + 2.2 * g;
                const int strokes = 2 + dice.Below(4);
                for (int k = 0; k < strokes; ++k)
                {
                    const Point to{gx + dice.Uniform(0, 1.8), p.y + dice.Uniform(0, 3)};
                    pen.Line({gx + dice.Uniform(0, 1.8), p.y + dice.Uniform(0, 3)}, to, 1);
                }
            }
        }
        else
        {
            // A hatch over a box, at any angle, over whatever is under it.
            const double bw = dice.Uniform(20, 300), bh = dice.Uniform(20, 300);
            const double spacing = dice.Uniform(2, 10);
            Hatch(pen, p.x, p.y, p.x + bw, p.y + bh, dice.Uniform(0, kPi), spacing, 1);
        }
    }
    return out;
}
} // namespace TestSupport
