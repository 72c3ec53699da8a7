#pragma once

// The outside oracle of hatch lines: shapely's intersection of scan lines with the region a
// hatch's boundary encloses (data/hatch_oracle.py), and one order to compare chord lists in.
#include <Compound/CBddHachure.h>
#include <Compound/PolygonModel.h>
#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

struct HatchChord
{
    double x1, y1, x2, y2;
};

// The chords shapely finds on the lines (across-line coordinates v = x*s - y*c); false, with
// the script's output in failure, when it did not run.
inline bool ShapelyHatchChords(const CBddHachure& hatch, const std::vector<double>& lines,
                               std::vector<HatchChord>& chords, std::string& failure)
{
    const std::string input = testing::TempDir() + "hatch_oracle_" + std::to_string(getpid()) + ".txt";
    {
        std::ofstream out(input);
        out.imbue(std::locale::classic());
        out.precision(17);
        out << hatch.GetSine() << ' ' << hatch.GetCosine() << '\n';
        const L_Poly& b = hatch.GetBoundary();
        out << b.GetCount() << '\n';
        for (int32_t i = 0; i < b.GetCount(); ++i)
            out << b[i].x1 << ' ' << b[i].y1 << ' ' << b[i].x2 << ' ' << b[i].y2 << '\n';
        out << lines.size() << '\n';
        for (double v : lines)
            out << v << '\n';
    }
    std::string output;
    const int status = TestSupport::RunProcess(
        {TestSupport::Python3(), JOVGEOM_SOURCE_DIR "/Compound/tests/data/hatch_oracle.py", input}, output);
    std::remove(input.c_str());
    if (status != 0)
    {
        failure = output;
        return false;
    }
    std::istringstream in(output);
    in.imbue(std::locale::classic());
    chords.clear();
    for (HatchChord ch; in >> ch.x1 >> ch.y1 >> ch.x2 >> ch.y2;)
        chords.push_back(ch);
    return true;
}

// Each chord from its smaller end, the list ordered by first ends on a grid of 1 / grid, which
// rounding cannot reorder.
inline void OrderHatchChords(std::vector<HatchChord>& chords, double grid)
{
    for (HatchChord& ch : chords)
        if (std::tie(ch.x2, ch.y2) < std::tie(ch.x1, ch.y1))
            ch = {ch.x2, ch.y2, ch.x1, ch.y1};
    std::sort(chords.begin(), chords.end(), [grid](const HatchChord& a, const HatchChord& b) {
        return std::make_pair(std::round(a.x1 * grid), std::round(a.y1 * grid)) <
               std::make_pair(std::round(b.x1 * grid), std::round(b.y1 * grid));
    });
}
