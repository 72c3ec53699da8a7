#pragma once

#include <TestSupport/CartonDieLine.h>

#include <cstddef>
#include <vector>

namespace TestSupport
{
// A dense mixed drawing as a whole sheet arrives from other programs, already flattened to
// strokes: lines, arcs, circles, polylines with bulges, splines, ellipses and a repeated block,
// placed at random so that they cross one another, with texts (short strokes in tight clusters)
// and hatches (families of parallel lines clipped to a box) on top. Curves are flattened to
// chords within chordError of the curve. Cuts (type 1) and creases (type 6) are mixed.
struct MixedSheetSize
{
    // Entities drawn; each curve gives many strokes.
    std::size_t entities = 1000;
    double width = 5000.0;
    double height = 3000.0;
    double chordError = 0.05;
};

class MixedSheet
{
public:
    static std::vector<DieLineStroke> Strokes(const MixedSheetSize& size, unsigned int seed);
};
} // namespace TestSupport
