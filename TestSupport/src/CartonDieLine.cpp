#include <TestSupport/CartonDieLine.h>

#include <cmath>
#include <random>

namespace TestSupport
{
namespace
{
constexpr unsigned char kCut = 1;
constexpr unsigned char kCrease = 6;
// Panels A, B, A, B side by side, H high, glue flap G wide, flaps F high with a 5 mm taper.
constexpr double A = 60, B = 40, H = 100, G = 15, F = 35, Taper = 5;
constexpr double W = 2 * A + 2 * B;
constexpr double PitchX = 240, PitchY = 200;

struct Stroke
{
    double x1, y1, x2, y2;
    unsigned char type;
    // Move the first and the second end outwards along the stroke by this many tolerances
    // (negative: inwards), for T-junctions that stop short or run past.
    double startShift = 0;
    double endShift = 0;
};

std::vector<Stroke> Carton()
{
    std::vector<Stroke> s;
    const double xs[5] = {0, A, A + B, 2 * A + B, W};
    s.push_back({0, 0, 0, H, kCrease});
    for (int i = 1; i < 4; ++i)
        s.push_back({xs[i], 0, xs[i], H, kCrease});
    for (int i = 0; i < 4; ++i)
    {
        s.push_back({xs[i], H, xs[i + 1], H, kCrease});
        s.push_back({xs[i], 0, xs[i + 1], 0, kCrease});
        // Flap outlines; the lid's top edge is drawn in two pieces.
        s.push_back({xs[i], H, xs[i] + Taper, H + F, kCut});
        if (i == 2)
        {
            s.push_back({xs[i] + Taper, H + F, xs[i] + 20, H + F, kCut});
            s.push_back({xs[i] + 20, H + F, xs[i + 1] - Taper, H + F, kCut});
        }
        else
            s.push_back({xs[i] + Taper, H + F, xs[i + 1] - Taper, H + F, kCut});
        s.push_back({xs[i + 1] - Taper, H + F, xs[i + 1], H, kCut});
        s.push_back({xs[i], 0, xs[i] + Taper, -F, kCut});
        s.push_back({xs[i] + Taper, -F, xs[i + 1] - Taper, -F, kCut});
        s.push_back({xs[i + 1] - Taper, -F, xs[i + 1], 0, kCut});
    }
    // Right edge in two pieces, glue flap.
    s.push_back({W, 0, W, 37, kCut});
    s.push_back({W, 37, W, H, kCut});
    s.push_back({0, 0, -G, 5, kCut});
    s.push_back({-G, 5, -G, H - 5, kCut});
    s.push_back({-G, H - 5, 0, H, kCut});
    // A crease across panel 1 meeting both side creases (one end past, one short) and crossed
    // by a crease that meets both hinges.
    s.push_back({A + B, H / 2, A, H / 2, kCrease, -0.4, 0.4});
    s.push_back({A + B / 2, 0, A + B / 2, H, kCrease});
    // Dangling: a nick on the right edge, a two-stroke tail at a corner, a loose stroke.
    s.push_back({W, 60, W + 3, 60, kCut});
    s.push_back({0, 0, -4, -6, kCut});
    s.push_back({-4, -6, -8, -7, kCut});
    s.push_back({W + 5, 50, W + 12, 55, kCrease});
    return s;
}
} // namespace

std::size_t CartonDieLine::StrokesPerCarton() { return Carton().size(); }

std::vector<DieLineStroke> CartonDieLine::Sheet(int columns, int rows, const double& tolerance, unsigned int seed,
                                                const DieLineStyle& style)
{
    std::mt19937 rng(seed);
    const double noise = style.clean ? 0.0 : 0.2 * tolerance;
    std::uniform_real_distribution<double> spread(-noise, noise);
    const auto jitter = [&](std::mt19937& r) { return style.clean ? 0.0 : spread(r); };
    const double shift = style.clean ? 0.0 : tolerance;
    const std::vector<Stroke> carton = Carton();
    std::vector<DieLineStroke> sheet;
    sheet.reserve(carton.size() * static_cast<std::size_t>(columns > 0 ? columns : 0) *
                  static_cast<std::size_t>(rows > 0 ? rows : 0));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            const double ox = c * PitchX, oy = r * PitchY;
            for (const Stroke& k : carton)
            {
                const double length = std::hypot(k.x2 - k.x1, k.y2 - k.y1);
                const double ux = (k.x2 - k.x1) / length * shift, uy = (k.y2 - k.y1) / length * shift;
                const double x1 = k.x1 - ux * k.startShift, y1 = k.y1 - uy * k.startShift;
                const double x2 = k.x2 + ux * k.endShift, y2 = k.y2 + uy * k.endShift;
                const DieLineStroke stroke{ox + x1 + jitter(rng), oy + y1 + jitter(rng), ox + x2 + jitter(rng),
                                           oy + y2 + jitter(rng), k.type};
                switch (style.lines)
                {
                case DieLineStyle::Lines::Once:
                    sheet.push_back(stroke);
                    break;
                case DieLineStyle::Lines::Twice:
                    sheet.push_back(stroke);
                    sheet.push_back({stroke.x2, stroke.y2, stroke.x1, stroke.y1, stroke.type});
                    break;
                case DieLineStyle::Lines::OverlappingHalves:
                {
                    const auto at = [&](double t) {
                        return DieLineStroke{stroke.x1 + t * (stroke.x2 - stroke.x1),
                                             stroke.y1 + t * (stroke.y2 - stroke.y1), 0, 0, stroke.type};
                    };
                    const DieLineStroke a = at(0.55), b = at(0.45);
                    sheet.push_back({stroke.x1, stroke.y1, a.x1, a.y1, stroke.type});
                    sheet.push_back({b.x1, b.y1, stroke.x2, stroke.y2, stroke.type});
                    break;
                }
                }
            }
        }
    return sheet;
}

std::vector<DieLineStroke> CartonDieLine::SheetOfAtLeast(std::size_t strokes, const double& tolerance,
                                                         unsigned int seed, const DieLineStyle& style)
{
    const std::size_t cartons = (strokes + StrokesPerCarton() - 1) / StrokesPerCarton();
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(cartons))));
    const int rows =
        static_cast<int>((cartons + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
    return Sheet(columns, rows, tolerance, seed, style);
}
} // namespace TestSupport
