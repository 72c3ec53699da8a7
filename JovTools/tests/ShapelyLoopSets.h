/*
 * Lets shapely check loop sets against the segments they came from. Both are written as text to a
 * temporary directory, segments as four coordinates a line and each set as a polygon, and a Python
 * script compares them and answers through its exit code. The files are closed before the script
 * starts.
 */
#pragma once

#include "JovExtrusionRegions.h"

#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <fstream>
#include <locale>
#include <string>
#include <vector>

namespace ShapelyLoopSets
{
// Runs one index past the end, so that the first point is repeated as the last: a square is
// written with five points. The polygon must not be empty, as its size is the divisor.
inline void WriteRing(std::ostream& out, const Polygon_2& polygon)
{
    out << '(';
    for (std::size_t i = 0; i <= polygon.size(); ++i)
        out << (i ? ", " : "") << polygon[i % polygon.size()].x() << ' ' << polygon[i % polygon.size()].y();
    out << ')';
}

// Whether shapely's polygonize of the same segments finds the same regions.
typedef std::vector<std::vector<const Polygon_2*>> Regions;

inline bool ShapelyAgrees(const std::vector<Segment_2>& segments, const Regions& sets)
{
    TestSupport::ScopedTempDir dir;
    const auto segmentsPath = dir.Path() / "segments.txt";
    const auto setsPath = dir.Path() / "loopsets.txt";
    {
        std::ofstream f(segmentsPath);
        // The classic locale keeps the decimal point whatever the global locale is, and 17 digits
        // bring a double back unchanged.
        f.imbue(std::locale::classic());
        f.precision(17);
        for (const Segment_2& s : segments)
            f << s.source().x() << ' ' << s.source().y() << ' ' << s.target().x() << ' ' << s.target().y() << '\n';
        std::ofstream g(setsPath);
        g.imbue(std::locale::classic());
        g.precision(17);
        for (const auto& set : sets)
        {
            // The first ring of a polygon is its outer boundary and later ones are holes, so each
            // set must begin with its outer loop.
            g << "POLYGON (";
            for (std::size_t i = 0; i < set.size(); ++i)
            {
                g << (i ? ", " : "");
                WriteRing(g, *set[i]);
            }
            g << ")\n";
        }
    }
    const std::string script = std::string(JOV_TEST_DATA_DIR) + "/shapely_loop_sets.py";
    return TestSupport::RunShapely(script, {segmentsPath.string(), setsPath.string()}) == 0;
}

// Borrows the polygons of the sets for the length of the call and copies none.
inline bool ShapelyAgrees(const std::vector<Segment_2>& segments, const std::vector<JovTools::JovLoopSet>& sets)
{
    Regions regions;
    for (const JovTools::JovLoopSet& set : sets)
    {
        regions.emplace_back();
        for (const auto& polygon : set)
            regions.back().push_back(polygon.get());
    }
    return ShapelyAgrees(segments, regions);
}
} // namespace ShapelyLoopSets
