#pragma once

#include <cstddef>
#include <vector>

namespace TestSupport
{
// One drawn line of a die-line; type 1 is a cut, 6 a crease.
struct DieLineStroke
{
    double x1, y1, x2, y2;
    unsigned char type;
};

// A step-and-repeat sheet of a four-panel carton with glue flap and top and bottom flaps, laid
// out on whole millimetres, with the noise of a real drawing: every end is moved by up to
// 0.2 * tolerance on each axis, two crease ends stop 0.4 * tolerance short of or past the line
// they meet (T-junctions), a crease crosses another, two edges are drawn in two straight
// pieces, and each carton carries a nick, a two-stroke tail and a loose stroke that dangle.
// Units are separate: no two cartons share or touch a line.
//
// A clean sheet has none of the end noise (no jitter, no ends short of or past their line), as
// a drawing exported on a grid; the way lines are drawn can repeat every stroke, as drawings
// from other programs often do.
struct DieLineStyle
{
    enum class Lines
    {
        Once,
        // Every stroke drawn a second time, reversed.
        Twice,
        // Every stroke drawn as two collinear halves that overlap by a tenth of its length.
        OverlappingHalves
    };
    bool clean = false;
    Lines lines = Lines::Once;
};

class CartonDieLine
{
public:
    // Strokes drawn per carton.
    static std::size_t StrokesPerCarton();
    // columns x rows cartons; seed drives the noise.
    static std::vector<DieLineStroke> Sheet(int columns, int rows, const double& tolerance, unsigned int seed,
                                            const DieLineStyle& style = DieLineStyle());
    // The smallest square-ish sheet with at least that many strokes.
    static std::vector<DieLineStroke> SheetOfAtLeast(std::size_t strokes, const double& tolerance, unsigned int seed,
                                                     const DieLineStyle& style = DieLineStyle());
};
} // namespace TestSupport
